/*
 * Shows the edit control's text over its skin as one composed picture. OnPaint starts Draw, PreBlt
 * has the control paint into the bitmap, and CtlColor supplies a hollow brush. Scroll
 * notifications switch redraw off, and the scroll and key handlers switch it on again.
 */
#include "skin/dib_edit.h"

#include "platform/framework/window/window_dc.h"

BEGIN_MESSAGE_MAP(CDibEdit, CEdit)
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_CONTROL_REFLECT(EN_HSCROLL, &CDibEdit::OnHscroll)
  ON_CONTROL_REFLECT(EN_VSCROLL, &CDibEdit::OnVscroll)
END_MESSAGE_MAP()

int CDibEdit::Create(unsigned long dwStyle, CRect& rect, CWnd* pParent, unsigned int nID) {
  if (!CEdit::Create(dwStyle | WS_VISIBLE, rect, pParent, nID)) return 0;
  if (CFont* pFont = GetTextFont()) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), 1);
  SendMessage(EM_FMTLINES, 0, 0);
  return 1;
}

void CDibEdit::OnPaint() {
  HideCaret();
  {
    CClientDC dc(this);
    Draw(&dc, CPoint(0, 0));
  }
  // A client DC, unlike a paint DC, does not validate the window; without this, WM_PAINT would
  // keep arriving.
  ValidateRect(nullptr);
  ShowCaret();
}

void CDibEdit::PreBlt(CDC* pDC, CDib* pDib) {
  CDibWnd::PreBlt(pDC, pDib);
  // Goes straight to the default procedure, because sending WM_PAINT would enter OnPaint again.
  if (pDC) CWnd::DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0);
}

BOOL CDibEdit::OnEraseBkgnd(CDC*) { return TRUE; }

HBRUSH CDibEdit::CtlColor(CDC* pDC, UINT) {
  CDibWnd::PreBlt(pDC, nullptr);
  if (pDC) pDC->SetTextColor(m_clrText);
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CDibEdit::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  SetRedraw(FALSE);
  CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
  SetRedraw(TRUE);
}

void CDibEdit::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  SetRedraw(FALSE);
  CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
  SetRedraw(TRUE);
}

void CDibEdit::OnKeyDown(UINT, UINT, UINT) {
  Default();
  // The key may have scrolled the text, and OnHscroll or OnVscroll then left redraw off.
  SetRedraw(TRUE);
}

void CDibEdit::OnChar(UINT, UINT, UINT) {
  Default();
  SetRedraw(TRUE);
}

void CDibEdit::OnHscroll() { SetRedraw(FALSE); }

void CDibEdit::OnVscroll() { SetRedraw(FALSE); }
