/*
 * Drives dialogs in a headless session and logs what reaches their procedure. The log and the
 * optional handler are globals because a dialog procedure is a plain callback with no fixture to
 * reach them through; SetUp and TearDown both reset them, so no test sees another's messages. The
 * input helpers offer each message to IsDialogMessageA first, then run the session until idle, so
 * a test can check the result at once.
 */
#include "dialog_fixture.h"

namespace {

std::vector<LoggedMessage> g_dialogLog;
DialogTest::DialogHandler g_dialogHandler;

bool IsNoise(UINT message) {
  return message == WM_NCHITTEST || message == WM_SETCURSOR || message == WM_GETTEXT || message == WM_GETTEXTLENGTH ||
         message == WM_NCMOUSEMOVE || message == WM_MOUSEMOVE || message == WM_CTLCOLORSTATIC ||
         message == WM_CTLCOLORBTN || message == WM_CTLCOLOREDIT || message == WM_CTLCOLORDLG || message == WM_ENTERIDLE;
}

}  // namespace

void DialogTest::SetUp() {
  WindowTest::SetUp();
  if (HasFatalFailure()) return;
  PxRegisterStandardControls();
  PxTestClearMessageBoxes();
  g_dialogLog.clear();
  g_dialogHandler = nullptr;
  m_hwndOwner = MakePopup(0, 0, kDialogScreenWidth, kDialogScreenHeight, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  PxRunUntilIdle();
}

void DialogTest::TearDown() {
  g_dialogHandler = nullptr;
  g_dialogLog.clear();
  PxTestClearMessageBoxes();
  WindowTest::TearDown();
}

HWND DialogTest::MakeForm(LPCSTR lpTemplate) {
  HWND hDlg = CreateDialogParamA(nullptr, lpTemplate, m_hwndOwner, RecordingDlgProc, 0);
  if (hDlg) ShowWindow(hDlg, SW_SHOW);
  PxRunUntilIdle();
  return hDlg;
}

INT_PTR CALLBACK DialogTest::RecordingDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Logged before the handler runs, so a message it answers is in the log too. Noise is left out
  // of the log but still reaches the handler.
  if (!IsNoise(msg)) g_dialogLog.push_back({hDlg, msg, wParam, lParam, {}});
  if (g_dialogHandler) {
    if (std::optional<INT_PTR> result = g_dialogHandler(hDlg, msg, wParam, lParam)) return *result;
  }
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}

std::vector<LoggedMessage> DialogTest::DialogMessages(UINT message) {
  std::vector<LoggedMessage> out;
  // Zero (WM_NULL) stands for every message.
  for (const LoggedMessage& m : g_dialogLog)
    if (!message || m.message == message) out.push_back(m);
  return out;
}

void DialogTest::SetDialogHandler(DialogHandler handler) { g_dialogHandler = std::move(handler); }

void DialogTest::PressKey(HWND hDlg, int vk, bool bShift) {
  if (bShift) PxTestKeyDown(VK_SHIFT);
  PxTestKeyDown(vk);
  PxTestKeyUp(vk);
  if (bShift) PxTestKeyUp(VK_SHIFT);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessageA(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  PxRunUntilIdle();
}

void DialogTest::TypeChar(HWND hDlg, char ch, bool bAlt) {
  // Going through unsigned char keeps a character above 127 from being sign-extended: '\xE9'
  // arrives as 0xE9.
  MSG msg = {GetFocus(), static_cast<UINT>(bAlt ? WM_SYSCHAR : WM_CHAR), static_cast<WPARAM>(static_cast<unsigned char>(ch)),
             0, 0, {}};
  if (!IsDialogMessageA(hDlg, &msg)) DispatchMessage(&msg);
  PxRunUntilIdle();
}
