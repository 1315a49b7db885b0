/*
 * Supplies the palette that films are drawn with and saves the finished bitmaps. LoadPalette
 * either builds a gray ramp or takes the colors of a BMP file, and SaveImage picks the format from
 * the extension. Both return false with a message in *pError.
 */
#include "tools/flmtool/image_io.h"

#include <algorithm>
#include <vector>

#include "anim/frame_codec.h"
#include "platform/resources/png_writer.h"
#include "tools/flmtool/input_files.h"

namespace flmtool {

namespace {

constexpr PALETTEENTRY kOutlineColor{0, 0, 128, 0};         // navy
constexpr PALETTEENTRY kTransparentColor{255, 0, 255, 0};  // magenta

// The result includes the dot: "out.PNG" gives ".png", and a path without a dot gives an empty
// string, which SaveImage refuses.
std::string LowerExtension(const std::string& path) {
  size_t dot = path.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

}  // namespace

bool LoadPalette(const std::string& strBmpPath, CPalette* pPalette, std::string* pError) {
  if (strBmpPath.empty()) {
    // LOGPALETTE already contains one entry, so 255 more make room for 256.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) pLog->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(i), BYTE(i), 0};
    // The two frame indices would be all but the same light gray: they get colors of their own.
    pLog->palPalEntry[anim::kOutlineIndex] = kOutlineColor;
    // Both replacements must follow the gray loop, which would otherwise overwrite them.
    pLog->palPalEntry[anim::kTransparentIndex] = kTransparentColor;
    if (!pPalette->CreatePalette(pLog)) {
      *pError = "cannot make a gray palette";
      return false;
    }
    return true;
  }
  CDib dib;
  // LoadBmp has set *pError already; the prefix tells the user which input was meant.
  if (!LoadBmp(strBmpPath, &dib, pError)) {
    *pError = "palette: " + *pError;
    return false;
  }
  if (!dib.CreatePalette(*pPalette, 0)) {
    *pError = "cannot make a palette from '" + strBmpPath + "'";
    return false;
  }
  return true;
}

bool SaveImage(CDib& dib, const std::string& strPath, std::string* pError) {
  std::string ext = LowerExtension(strPath);
  bool ok;
  if (ext == ".bmp") {
    ok = dib.Save(strPath.c_str());
  } else if (ext == ".png") {
    ok = PxSaveBitmapPng(static_cast<HBITMAP>(dib.GetSafeHandle()), strPath.c_str());
  } else {
    *pError = "output must end in .bmp or .png: '" + strPath + "'";
    return false;
  }
  if (!ok) *pError = "cannot write '" + strPath + "'";
  return ok;
}

}  // namespace flmtool
