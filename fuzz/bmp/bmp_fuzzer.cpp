// Feeds arbitrary bytes to the BMP decoder, as a file and as a packed DIB (a resource), and
// through a bitmap resource to the library's bitmap: what loads converts to the 8-bit model,
// draws, saves nothing and leaves no object behind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bitmap/dib.h"
#include "platform/framework/afxwin.h"
#include "platform/resources/bmp_decoder.h"
#include "platform/resources/resource_table.h"
#include "platform/windows/test_api.h"
#include "tests/common/test_palette.h"

namespace {

void Show(CDib& dib) {
  CWindowDC dc(nullptr);
  dib.Draw(&dc, CPoint(-3, 5));
  dib.DrawTransparent(&dc, CPoint(10, -2), 0);
}

void LoadAsResource(const uint8_t* data, size_t size) {
  // What is made once and kept (stock objects, the screen's DC) exists before the first input.
  static bool bSession = [] {
    if (!PxTestBeginSession(64, 48, 32)) return false;
    CPalette palette;
    palette.CreatePalette(test_support::TestPalette(256, [](int i) { return RGB(i, i, i); }).Log());
    CDib warm;
    if (!warm.Create(&palette, 2, 2)) return false;
    Show(warm);
    AfxDeleteTempObjects();
    return true;
  }();
  if (!bSession) return;
  // A copy of exactly the resource's size, so that a read past its end is caught.
  std::vector<BYTE> resource(data, data + size);
  const PxResourceEntry entry = {RT_BITMAP, MAKEINTRESOURCE(1), resource.data(), static_cast<DWORD>(resource.size())};
  PxRegisterResources(nullptr, &entry, 1);
  const px::HandleCounts before = PxTestLiveHandles();
  {
    CDib dib;
    if (dib.Load(nullptr, 1)) {
      if (dib.Width() <= 0 || dib.Height() <= 0 || !dib.GetBits()) __builtin_trap();
      Show(dib);
      unsigned char nIndex = 0;
      dib.GetPixel(dib.Width() - 1, dib.Height() - 1, nIndex);
    }
  }
  AfxDeleteTempObjects();
  if (!(PxTestLiveHandles() == before)) __builtin_trap();  // the load or a draw left objects behind
  PxUnregisterResources(&entry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool hasFileHeader : {true, false}) {
    px::DecodedBitmap image;
    if (px::DecodeBmp(data, size, hasFileHeader, &image) == ERROR_SUCCESS) {
      // A decoded image always holds exactly its rows.
      if (image.bits.size() != image.stride * static_cast<size_t>(image.height)) __builtin_trap();
      if (image.bitsPerPixel <= 8 && image.colors.size() > (size_t{1} << image.bitsPerPixel)) __builtin_trap();
    }
  }
  if (size <= (1 << 16)) LoadAsResource(data, size);
  return 0;
}
