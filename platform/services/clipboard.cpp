// CF_TEXT kept in the process; while the SDL display runs (SDL's video is up) the text also
// goes to and comes from the desktop's clipboard, so a copy in one program can be pasted in
// the other.
#include "platform/services/clipboard.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/services/internal/global_block.h"
#include "platform/windows/window.h"

namespace px {
namespace {

// The one clipboard of the process. bOpen is kept apart from hwndOpener because the clipboard may
// be opened with a NULL window; hwndOwner outlasts closing.
struct ClipboardState {
  bool bOpen = false;
  HWND hwndOpener = nullptr;
  HWND hwndOwner = nullptr;
  HGLOBAL hText = nullptr;  // the clipboard's own block
};

ClipboardState& State() {
  static ClipboardState s_state;
  return s_state;
}

bool DesktopClipboardShared() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// strnlen stops at the first zero or at the end of the block, so a 4-byte block "abcd" without a
// terminator still reads as "abcd".
std::string TextOfBlock(HGLOBAL hMem) {
  GlobalBlock* pBlock = LookupGlobalBlock(hMem);
  if (!pBlock) return std::string();
  const auto* p = reinterpret_cast<const char*>(pBlock->bytes.data());
  return std::string(p, strnlen(p, pBlock->bytes.size()));
}

void StoreText(const std::string& text) {
  ClipboardState& state = State();
  FreeGlobalBlock(state.hText);
  std::vector<BYTE> bytes(text.begin(), text.end());
  bytes.push_back(0);
  state.hText = NewGlobalBlock(std::move(bytes));
}

// Takes over what the desktop's clipboard holds when it differs from ours.
void PullDesktopText() {
  if (!DesktopClipboardShared() || !SDL_HasClipboardText()) return;
  char* psz = SDL_GetClipboardText();
  if (!psz) return;
  // Copied so that SDL's buffer can go back through SDL_free at once.
  std::string text = psz;
  SDL_free(psz);
  // Equal text keeps the existing block, so repeated reads return the same handle until the
  // desktop's text changes. A block holding "abc", a zero and more bytes compares as "abc".
  if (!State().hText || TextOfBlock(State().hText) != text) StoreText(text);
}

bool IsTextFormat(UINT uFormat) { return uFormat == CF_TEXT || uFormat == CF_OEMTEXT; }

}  // namespace
}  // namespace px

BOOL OpenClipboard(HWND hWndNewOwner) {
  px::ClipboardState& state = px::State();
  if (hWndNewOwner && !IsWindow(hWndNewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A second open fails even for the same window until CloseClipboard is called.
  if (state.bOpen) {
    SetLastError(5);  // ERROR_ACCESS_DENIED
    return FALSE;
  }
  state.bOpen = true;
  state.hwndOpener = hWndNewOwner;
  return TRUE;
}

BOOL CloseClipboard() {
  px::ClipboardState& state = px::State();
  if (!state.bOpen) return FALSE;
  state.bOpen = false;
  state.hwndOpener = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  px::ClipboardState& state = px::State();
  if (!state.bOpen) return FALSE;
  px::FreeGlobalBlock(state.hText);
  state.hText = nullptr;
  // NULL when the clipboard was opened without a window.
  state.hwndOwner = state.hwndOpener;
  return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  px::ClipboardState& state = px::State();
  // On failure the block has not been taken over and still belongs to the caller.
  if (!state.bOpen || !px::IsTextFormat(uFormat) || !px::LookupGlobalBlock(hMem)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Setting the block the clipboard already holds must not free it, since it is stored again on
  // the next line.
  if (state.hText != hMem) px::FreeGlobalBlock(state.hText);
  state.hText = hMem;
  if (px::DesktopClipboardShared()) SDL_SetClipboardText(px::TextOfBlock(hMem).c_str());
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  px::ClipboardState& state = px::State();
  if (!state.bOpen || !px::IsTextFormat(uFormat)) return nullptr;
  px::PullDesktopText();
  return state.hText;
}

// Works on a closed clipboard too, and only asks whether the desktop has text without fetching it.
BOOL IsClipboardFormatAvailable(UINT format) {
  if (!px::IsTextFormat(format)) return FALSE;
  if (px::DesktopClipboardShared() && SDL_HasClipboardText()) return TRUE;
  return px::State().hText != nullptr;
}

// The owner may have been destroyed since EmptyClipboard, so the stored handle is checked on each
// call.
HWND GetClipboardOwner() { return IsWindow(px::State().hwndOwner) ? px::State().hwndOwner : nullptr; }

// NULL means either closed or opened without a window.
HWND GetOpenClipboardWindow() { return px::State().bOpen ? px::State().hwndOpener : nullptr; }
