// Stock objects that DCs start with, made once and never deleted.
#pragma once

#include "platform/graphics/gdi_types.h"

namespace px {

// The 1 x 1 monochrome bitmap every new memory DC has selected.
HBITMAP StockBitmap();

}  // namespace px
