// CDibButton: a push button drawn entirely from bitmaps (normal, pressed, hover, disabled),
// shaped by the opaque pixels of its normal image, reporting clicks to its parent as a push
// button does.
#pragma once

#include "skin/dib_ctrl.h"

class CDibButton : public CDibCtrl {
 public:
  CDibButton() = default;

  // Creates the button hidden at ptParent (the parent's client coordinates), loads the images
  // (resource id 0: none) and shows it. 0 when the window or an image fails; the hidden window
  // then stays.
  int CreateButton(CPoint ptParent, CWnd* pParent, int nID, HINSTANCE hInstance, int nNormal, int nPressed,
                   int nHover, int nDisabled);
  // The current image, with the text, at pt; always transparent.
  void Draw(CDC* pDC, CPoint pt) override;

  void OnLButtonDown(UINT nFlags, CPoint ptClient);
  void OnMouseMove(UINT nFlags, CPoint ptClient);
  void OnLButtonUp(UINT nFlags, CPoint ptClient);

  CDib m_dibPressed;
  CDib m_dibHover;
  CDib m_dibDisabled;

 protected:
  int Init(HINSTANCE hInstance, int nNormal, int nPressed, int nHover, int nDisabled);
  // Takes (unless another window holds it) or gives up the mouse capture, and redraws.
  void Capture(int bOn);

  DECLARE_MESSAGE_MAP()
};
