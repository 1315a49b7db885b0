// Decoding of icon images (RT_ICON resources, the images of .ico files) into icons.
#pragma once

#include <cstddef>

#include "platform/base/wintypes.h"

namespace px {

// The icon of one image; cx, cy 0 keep the image's size, else it is stretched (sides up to
// 4096). A cursor's
// image (bIcon false) starts with its hot spot. A DIB or a PNG image. ERROR_SUCCESS,
// ERROR_INVALID_DATA for a malformed image, ERROR_NOT_ENOUGH_MEMORY.
DWORD DecodeIconImage(const BYTE* pData, size_t cbData, bool bIcon, int cx, int cy, HICON* phIcon);

// The id of the image of a group directory (RT_GROUP_ICON) that suits cx by cy best (0 for
// the system's icon size), 0 when the directory is malformed.
int LookupIconId(const BYTE* pData, size_t cbData, bool bIcon, int cx, int cy, UINT flags);

// The display's depth, which decides how many colors the chosen image may have.
int DisplayBitsForIcons();

}  // namespace px
