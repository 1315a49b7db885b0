/*
 * Runs a label edit from keyboard hook to destruction. BeginEdit hooks the current thread's
 * keyboard; Enter, Escape and loss of focus all lead to EndEdit, which posts the outcome to the
 * parent and destroys the window. Hook, open edit and committed text are shared by the whole
 * process.
 */
#include "listtree/label_edit.h"

#include <string>

#include "platform/windows/hook.h"

namespace {

// The process-wide label-edit state.
HHOOK g_hKeyboardHook = nullptr;
CLabelEdit* g_pOpenEdit = nullptr;

std::string& CommittedText() {
  static std::string s_strText;  // overwritten by every commit
  return s_strText;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLabelEdit, CEdit)
  ON_CONTROL_REFLECT(EN_KILLFOCUS, &CLabelEdit::OnKillFocus)
END_MESSAGE_MAP()

CLabelEdit::~CLabelEdit() {
  if (g_pOpenEdit == this) RemoveHook();
}

BOOL CLabelEdit::BeginEdit() {
  if (g_pOpenEdit && g_pOpenEdit != this) g_pOpenEdit->RemoveHook();
  HHOOK hHook = ::SetWindowsHookEx(WH_KEYBOARD, &CLabelEdit::KeyboardHook, nullptr, ::GetCurrentThreadId());
  if (!hHook) return FALSE;
  g_hKeyboardHook = hHook;
  g_pOpenEdit = this;
  m_bEnding = false;
  return TRUE;
}

void CLabelEdit::RemoveHook() {
  if (g_hKeyboardHook) ::UnhookWindowsHookEx(g_hKeyboardHook);
  g_hKeyboardHook = nullptr;
  g_pOpenEdit = nullptr;
}

void CLabelEdit::EndEdit(int nResult) {
  if (!m_hWnd) return;
  LPARAM lParam = 0;
  if (nResult == kCommit) {
    CString strText;
    GetWindowText(strText);
    // The post is handled after this window is gone, so the text is kept in static storage; the
    // pointer holds until the next commit.
    CommittedText() = static_cast<LPCTSTR>(strText);
    lParam = reinterpret_cast<LPARAM>(CommittedText().c_str());
  }
  ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, LABELEDIT_ENDED, lParam);
  // DestroyWindow can take the focus away and re-enter through OnKillFocus; stopping here prevents
  // a second destruction.
  if (m_bEnding) return;
  m_bEnding = true;
  if (g_pOpenEdit == this) RemoveHook();
  DestroyWindow();
}

void CLabelEdit::OnKillFocus() { EndEdit(kCancel); }

LRESULT CALLBACK CLabelEdit::KeyboardHook(int nCode, WPARAM wParam, LPARAM lParam) {
  HHOOK hHook = g_hKeyboardHook;
  if (nCode == HC_ACTION && g_pOpenEdit && (wParam == VK_ESCAPE || wParam == VK_RETURN)) {
    g_pOpenEdit->EndEdit(wParam == VK_RETURN ? kCommit : kCancel);
    // Nonzero swallows the key.
    return 1;
  }
  return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}
