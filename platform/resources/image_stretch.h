// Stretching of decoded images to the size a caller asks for.
#pragma once

#include "platform/resources/bmp_decoder.h"

namespace px {

// Stretches to cx by cy (nearest pixel), keeping depth and colors. False when the result
// would be too large.
bool StretchImage(DecodedBitmap* pImage, int cx, int cy);

}  // namespace px
