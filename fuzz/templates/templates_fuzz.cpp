// Compiled templates from anywhere, fed to the readers as the resources they load: the first
// byte picks a menu, an accelerator table, a dialog or a RIFF/WAVE sound, the rest is the
// resource. A menu that loads is walked, shown in a window's menu bar and opened as a pop-up;
// a dialog that loads is shown, run and destroyed; every template leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/dialogs/dialog.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"
#include "platform/services/internal/wave_format.h"
#include "platform/windows/menu.h"
#include "platform/windows/test_api.h"
#include "platform/windows/window.h"

namespace {

constexpr int kMaxWalkDepth = 40;

// Reads every item's text, state and id, and the pop-ups below.
void Walk(HMENU hMenu, int depth) {
  if (depth > kMaxWalkDepth) __builtin_trap();  // the loader caps nesting below this
  int nItems = GetMenuItemCount(hMenu);
  for (int i = 0; i < nItems; ++i) {
    char szText[80];
    GetMenuStringA(hMenu, static_cast<UINT>(i), szText, sizeof szText, MF_BYPOSITION);
    GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    GetMenuItemID(hMenu, i);
    if (HMENU hSub = GetSubMenu(hMenu, i)) Walk(hSub, depth + 1);
  }
}

constexpr const char* kClass = "FuzzMenuHost";

void ShowMenu(HMENU hMenu) {
  Walk(hMenu, 0);
  HWND hWnd = CreateWindowEx(0, kClass, "menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 120, nullptr, nullptr,
                             nullptr, nullptr);
  if (!hWnd) return;
  if (SetMenu(hWnd, hMenu)) {
    PxRunUntilIdle();  // paints the bar
    RECT rcItemScreen;
    GetMenuItemRect(hWnd, hMenu, 0, &rcItemScreen);
    if (HMENU hSub = GetSubMenu(hMenu, 0)) {
      // Nothing arrives in the pop-up's loop, so it gives up after painting.
      TrackPopupMenu(hSub, TPM_RETURNCMD, 10, 10, 0, hWnd, nullptr);
    }
  } else {
    DestroyMenu(hMenu);
  }
  DestroyWindow(hWnd);  // destroys the menu it holds
}

INT_PTR CALLBACK FuzzDlgProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

enum class Kind { Menu, Accelerators, Dialog, Wave };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1 << 16)) return 0;
  static bool bSession = [] {
    if (!PxTestBeginSession(240, 160, 32)) return false;
    WNDCLASS wc = {};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = kClass;
    return RegisterClass(&wc) != 0;
  }();
  if (!bSession) return 0;
  const px::HandleCounts before = PxTestLiveHandles();
  // A copy of exactly the resource's size, so that a read past its end is caught.
  std::vector<BYTE> resource(data + 1, data + size);
  const Kind kind = static_cast<Kind>(data[0] & 3);
  if (kind == Kind::Wave) {
    if (auto sound = px::ParseWave(resource.data(), resource.size())) {
      size_t frame = static_cast<size_t>(sound->nChannels) * (sound->wBitsPerSample / 8);
      if (frame == 0 || sound->samples.size() % frame != 0 || sound->samples.size() > resource.size()) __builtin_trap();
    }
    return 0;
  }
  const LPCSTR types[] = {RT_MENU, RT_ACCELERATOR, RT_DIALOG};
  const PxResourceEntry entry = {types[static_cast<int>(kind)], MAKEINTRESOURCE(1), resource.data(),
                                 static_cast<DWORD>(resource.size())};
  PxRegisterResources(nullptr, &entry, 1);
  switch (kind) {
    case Kind::Menu:
      if (HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCE(1))) ShowMenu(hMenu);
      break;
    case Kind::Accelerators:
      if (HACCEL hAccel = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(1))) {
        ACCEL table[8];
        CopyAcceleratorTableA(hAccel, table, 8);
        DestroyAcceleratorTable(hAccel);
      }
      break;
    default:
      if (HWND hDlg = CreateDialogParamA(nullptr, MAKEINTRESOURCE(1), nullptr, FuzzDlgProc, 0)) {
        PxRunUntilIdle();
        DestroyWindow(hDlg);
      }
      break;
  }
  PxUnregisterResources(&entry);
  PxRunUntilIdle();
  // Stock objects and the module are made on first use; what a load makes must all be gone.
  const px::HandleCounts after = PxTestLiveHandles();
  bool bLeft = false;
  for (px::HandleType type : {px::HandleType::Menu, px::HandleType::Accel, px::HandleType::Window, px::HandleType::DC})
    bLeft |= after[type] != before[type];
  if (bLeft) {
    fprintf(stderr, "left behind: %s\n", px::DescribeHandleChanges(before, after).c_str());
    __builtin_trap();
  }
  return 0;
}
