// Feeds arbitrary bytes to the icon readers: as an .ico file (its directory, then each image
// it points at), as an icon group directory, and as one icon image at its own size and
// stretched. Every icon made draws and is destroyed, and nothing is left behind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/image_list.h"
#include "platform/resources/icon_directory.h"
#include "platform/resources/icon_image.h"
#include "platform/resources/resources.h"
#include "platform/windows/test_api.h"

namespace {

// A 32-bit screen-sized target, made once before the first input.
HDC Target() {
  static HDC hdc = [] {
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pvBits = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    HDC hdcMem = CreateCompatibleDC(nullptr);
    SelectObject(hdcMem, hbm);
    return hdcMem;
  }();
  return hdc;
}

void Use(HICON hIcon) {
  if (hIcon == nullptr) return;
  ICONINFO info = {};
  if (!GetIconInfo(hIcon, &info)) __builtin_trap();
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DrawIconEx(Target(), -3, 5, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
  if (!DestroyIcon(hIcon)) __builtin_trap();
}

void DecodeImage(const uint8_t* data, size_t size, bool bIcon) {
  // A copy of exactly the image's size, so that a read past its end is caught.
  std::vector<BYTE> image(data, data + size);
  for (int side : {0, 24}) {
    HICON hIcon = nullptr;
    if (px::DecodeIconImage(image.data(), image.size(), bIcon, side, side, &hIcon) == ERROR_SUCCESS) {
      if (hIcon == nullptr) __builtin_trap();
      Use(hIcon);
    } else if (hIcon != nullptr) {
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool bWarm = (Target() != nullptr);
  if (!bWarm || size > (1 << 16)) return 0;
  const px::HandleCounts before = PxTestLiveHandles();

  std::vector<px::IconDirectoryEntry> entries;
  if (px::ReadIconDirectory(data, size, px::IconDirectoryForm::kFile, true, &entries).empty()) {
    if (px::PickIconEntry(entries, 32, 32, 32) < 0) __builtin_trap();
    for (const px::IconDirectoryEntry& entry : entries) {
      if (entry.location > size || entry.bytes > size - entry.location) __builtin_trap();
      DecodeImage(data + entry.location, entry.bytes, true);
    }
  }
  std::vector<BYTE> group(data, data + size);
  px::LookupIconId(group.data(), group.size(), true, 16, 16, 0);
  DecodeImage(data, size, true);
  DecodeImage(data, size, false);

  if (!(PxTestLiveHandles() == before)) __builtin_trap();  // a load or a draw left objects behind
  return 0;
}
