// CDataExchange and CWnd::UpdateData: one pass of a window's DoDataExchange.
#include "platform/framework/dialogs/data_exchange.h"

#include "platform/controls/edit.h"
#include "platform/dialogs/message_box.h"
#include "platform/framework/app/win_app.h"
#include "platform/framework/exception.h"
#include "platform/framework/window/internal/thread_state.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Id 0 is refused because m_idLastControl uses 0 for "no control", and Fail would then have
// nowhere to put the focus.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWndCtrl = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
  if (!hWndCtrl || nIDC == 0 || nIDC == -1) {
    m_idLastControl = 0;  // nothing to put the focus on
    AfxThrowUserException();
  }
  m_idLastControl = static_cast<UINT>(nIDC);
  // Cleared here so that a check box exchanged after an edit does not inherit the edit's flag;
  // PrepareEditCtrl must therefore set it after this call.
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

void CDataExchange::Fail() {
  // Only a save moves the focus. On load there is no input to correct, so the pass just throws.
  if (m_bSaveAndValidate && m_idLastControl != 0 && m_pDlgWnd) {
    HWND hWndLast = ::GetDlgItem(m_pDlgWnd->m_hWnd, static_cast<int>(m_idLastControl));
    if (hWndLast) {
      ::SetFocus(hWndLast);
      // The range 0 to -1 selects the whole text, ready to be typed over.
      if (m_bEditLastControl) ::SendMessage(hWndLast, EM_SETSEL, 0, -1);
    }
  }
  AfxThrowUserException();
}

void px::FailExchange(CDataExchange* pDX, LPCTSTR lpszPrompt) {
  AfxMessageBox(lpszPrompt, MB_ICONEXCLAMATION);
  pDX->Fail();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  // Controls changed by the exchange notify their parent: those notifications are dropped
  // until the pass is over.
  px::FrameworkThreadState& state = px::ThreadState();
  // Kept for nested passes: if window B runs UpdateData during window A's pass, A's handle is put
  // back when B is done.
  HWND hWndLockoutOuter = state.hWndLockoutNotify;
  state.hWndLockoutNotify = m_hWnd;
  BOOL bOK = FALSE;
  try {
    DoDataExchange(&dx);
    // Reached only when DoDataExchange returns normally; after either handler the result stays
    // FALSE, which keeps CDialog::OnOK from ending the dialog.
    bOK = TRUE;
  } catch (CUserException* e) {
    e->Delete();  // the user was told
  } catch (CException* e) {
    char szMessage[256] = "";
    if (!e->GetErrorMessage(szMessage, sizeof szMessage)) snprintf(szMessage, sizeof szMessage, "%s", "Internal application error.");
    AfxMessageBox(szMessage, MB_ICONEXCLAMATION);
    e->Delete();
  }
  state.hWndLockoutNotify = hWndLockoutOuter;
  return bOK;
}

void CWnd::DoDataExchange(CDataExchange*) {}
