// Palettes and image files for the film tool: the palette of a BMP file or a gray ramp, and
// 8-bit bitmaps saved as BMP or PNG by the file's extension.
#pragma once

#include <string>

#include "bitmap/dib.h"
#include "platform/framework/palette.h"

namespace flmtool {

// The color table of an 8-bit BMP file, or (empty path) 256 grays with index i at level i,
// except the outline index 253 (navy) and the transparent index 254 (magenta).
bool LoadPalette(const std::string& strBmpPath, CPalette* pPalette, std::string* pError);
// ".bmp" or ".png" (case-insensitive); anything else is an error.
bool SaveImage(CDib& dib, const std::string& strPath, std::string* pError);

}  // namespace flmtool
