// CLabelEdit: the in-place edit a list opens over one cell. Enter commits and Escape cancels
// (a thread keyboard hook sees them before any dialog does); losing the focus cancels. The
// end is posted to the list as command 1025 with the committed text, or 0 when cancelled.
// One label edit is open at a time in the process.
#pragma once

#include "platform/framework/afxwin.h"

// The command a label edit posts to its list when it ends; also the list's slow-click timer.
constexpr UINT LABELEDIT_ENDED = 0x401;

class CLabelEdit : public CEdit {
 public:
  enum { kCommit = 1, kCancel = 2 };

  CLabelEdit() = default;
  ~CLabelEdit() override;

  // Makes this the open edit and installs the keyboard hook; FALSE when the hook fails.
  BOOL BeginEdit();
  // Posts the end to the list, removes the hook and destroys the window.
  void EndEdit(int nResult);

 protected:
  afx_msg void OnKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  static LRESULT CALLBACK KeyboardHook(int nCode, WPARAM wParam, LPARAM lParam);
  void RemoveHook();

  bool m_bEnding = false;  // the window is going: a nested end only posts
};
