// CDataExchange: the context of one DoDataExchange pass. The DDX_ and DDV_ functions use it to
// find their controls, to know the direction (m_bSaveAndValidate: controls into members), and
// to stop the pass at a field that failed, with the focus on that field.
#pragma once

#include "platform/framework/window/wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  UINT m_idLastControl = 0;        // the control the last DDX_ call exchanged with
  BOOL m_bEditLastControl = FALSE;  // it is an edit (or a combo's edit part)

  // The dialog's control nIDC, made the last control; a missing control fails the pass.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Puts the focus on the last control (selecting an edit's text) and ends the pass with a
  // CUserException; the caller told the user what was wrong before.
  [[noreturn]] void Fail();
};

namespace px {

// Tells the user what is wrong with the last field (an exclamation box) and fails the pass.
[[noreturn]] void FailExchange(CDataExchange* pDX, LPCTSTR lpszPrompt);

}  // namespace px
