// CDibMDIClient: the MDI client of a skinned MDI frame, painted with a skin; it fits and
// shapes the frame as a skinned view does.
#pragma once

#include "skin/dib_ctrl.h"

class CDibMDIClient : public CDibCtrl {
 public:
  CDibMDIClient() = default;

  // Loads the skin, then fits and shapes the frame; a transparent client also loses its
  // caption bits and the frame its menu.
  int Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled) override;
  using CDibWnd::Init;
  // The skin at (-2, -2) under a transparent frame (past the client edge it had), else at
  // the origin.
  void OnPaint();

  DECLARE_MESSAGE_MAP()
};
