// The image size of an image list a control may or may not have (0 without one).
#pragma once

#include "platform/graphics/image_list.h"

namespace px::controls {

inline int ImageListWidth(HIMAGELIST himl) {
  int cx = 0, cy = 0;
  return himl && ImageList_GetIconSize(himl, &cx, &cy) ? cx : 0;
}

inline int ImageListHeight(HIMAGELIST himl) {
  int cx = 0, cy = 0;
  return himl && ImageList_GetIconSize(himl, &cx, &cy) ? cy : 0;
}

}  // namespace px::controls
