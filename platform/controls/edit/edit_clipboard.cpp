/*
 * Moves text to and from the clipboard as CF_TEXT, copying it through global memory so that the
 * clipboard is open only during the call.
 */
#include "platform/controls/edit/edit_clipboard.h"

#include <cstring>

#include "platform/services/clipboard.h"

namespace px::controls {

bool CopyTextToClipboard(HWND hwndOwner, std::string_view text) {
  if (!OpenClipboard(hwndOwner)) return false;
  EmptyClipboard();
  HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  bool bDone = false;
  if (void* p = hMem ? GlobalLock(hMem) : nullptr) {
    std::memcpy(p, text.data(), text.size());
    static_cast<char*>(p)[text.size()] = '\0';
    GlobalUnlock(hMem);
    bDone = SetClipboardData(CF_TEXT, hMem) != nullptr;
  }
  // After a successful SetClipboardData the system owns the block, so it is freed here only when
  // the hand-over did not happen.
  if (!bDone && hMem) GlobalFree(hMem);
  CloseClipboard();
  return bDone;
}

std::optional<std::string> TextFromClipboard(HWND hwndOwner) {
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(hwndOwner)) return std::nullopt;
  std::optional<std::string> text;
  HANDLE hMem = GetClipboardData(CF_TEXT);
  if (const char* p = hMem ? static_cast<const char*>(GlobalLock(hMem)) : nullptr) {
    size_t cbMax = GlobalSize(hMem);
    // The search for the terminator is bounded by the block's size, so data without one is not
    // read past its end.
    text = std::string(p, strnlen(p, cbMax));
    GlobalUnlock(hMem);
  }
  CloseClipboard();
  return text;
}

}  // namespace px::controls
