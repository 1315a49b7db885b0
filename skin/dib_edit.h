// CDibEdit: an edit control whose own text is painted over its skin inside the mixin's
// off-screen composition; redraw is off while the control scrolls itself, so the screen only
// ever gets the composed picture.
#pragma once

#include "platform/framework/controls/edit.h"
#include "skin/dib_wnd.h"

class CDibEdit : public CEdit, public CDibWnd {
 public:
  CDibEdit() = default;

  CWnd* GetWnd() override { return this; }
  // CEdit::Create with WS_VISIBLE added; then the text font, if there is one, and soft line
  // breaks off. 0 (and no message sent) when the window cannot be made.
  int Create(unsigned long dwStyle, CRect& rect, CWnd* pParent, unsigned int nID);
  // The mixin's font and mode, then the control's own painting into the composed bitmap.
  void PreBlt(CDC* pDC, CDib* pDib) override;

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);  // reflected: transparent text on the skin
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnHscroll();  // reflected EN_HSCROLL: the control is about to scroll its text
  void OnVscroll();

  DECLARE_MESSAGE_MAP()
};
