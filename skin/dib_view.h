// CDibView: a view painted with a skin. Untiled, it fits its frame to the skin; transparent,
// it shapes the frame like the skin's opaque pixels; a caption image stamped into the skin
// drags the whole frame. Made by document templates through dynamic creation ("CDibView").
#pragma once

#include "platform/framework/afxwin.h"
#include "skin/dib_wnd.h"

class CDibView : public CView, public CDibWnd {
  DECLARE_DYNCREATE(CDibView)
 public:
  CWnd* GetWnd() override { return this; }

  // Loads the skin, then fits and shapes the parent frame. Needs the view and its frame.
  int Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled) override;
  using CDibWnd::Init;
  void OnDraw(CDC* pDC) override;

  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // Over an opaque pixel of the caption image the frame is told its caption was pressed.
  LRESULT OnNcHitTest(CPoint ptScreen);
  void OnChildActivate();  // brings the frame to the top
  BOOL OnEraseBkgnd(CDC* pDC);

 protected:
  CDibView() = default;
  ~CDibView() override = default;

  DECLARE_MESSAGE_MAP()
};
