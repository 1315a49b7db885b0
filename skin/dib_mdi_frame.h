// CDibMDIFrame: a multiple-document frame whose MDI client is skinned; it realizes the
// shared palette (or another one) when activated and when another window changes the
// system palette.
#pragma once

#include "platform/framework/docview/mdi_frame_wnd.h"
#include "skin/dib_mdi_client.h"
#include "skin/dib_wnd.h"

class CDibMDIFrame : public CMDIFrameWnd, public CDibWnd {
 public:
  CDibMDIFrame();

  CWnd* GetWnd() override { return this; }
  // Subclasses the frame's MDI client with m_wndClient and skins it; records the flags here,
  // where the client's painting reads them. Needs the frame and its client.
  int Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled) override;
  using CDibWnd::Init;

  CPalette* SetPalette(CPalette* pPalette);  // as CDibFrameWnd::SetPalette
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* pChanger);

  CDibMDIClient m_wndClient;
  CPalette* m_pPalette;  // not owned; initially the shared palette

  DECLARE_MESSAGE_MAP()
};
