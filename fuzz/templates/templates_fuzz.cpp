// Feeds arbitrary bytes to the template readers: menu templates, dialog templates (the dialog
// is made and destroyed when the bytes read as one) and RIFF/WAVE sound images.
#include <cstddef>
#include <cstdint>

#include "platform/dialogs/dialog.h"
#include "platform/services/internal/wave_format.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"

namespace {

INT_PTR CALLBACK FuzzDlgProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool s_session = PxTestBeginSession(320, 240, 32) != FALSE;
  if (!s_session) return 0;
  DWORD cb = static_cast<DWORD>(size);
  if (HMENU hMenu = PxLoadMenuFromTemplate(data, cb)) {
    // Whatever was read is a menu that answers every call.
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    DestroyMenu(hMenu);
  }
  if (HWND hDlg = PxCreateDialogFromTemplate(nullptr, data, cb, nullptr, FuzzDlgProc, 0)) {
    PxRunUntilIdle();
    DestroyWindow(hDlg);
  }
  if (auto sound = px::ParseWave(data, size)) {
    size_t frame = static_cast<size_t>(sound->nChannels) * (sound->wBitsPerSample / 8);
    if (frame == 0 || sound->samples.size() % frame != 0 || sound->samples.size() > size) __builtin_trap();
  }
  return 0;
}
