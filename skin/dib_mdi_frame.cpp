#include "skin/dib_mdi_frame.h"

#include "skin/frame_palette.h"

BEGIN_MESSAGE_MAP(CDibMDIFrame, CMDIFrameWnd)
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

CDibMDIFrame::CDibMDIFrame() : m_pPalette(&cm_palette) {}

int CDibMDIFrame::Init(HINSTANCE hInstance, int nID, int bTransparent, int bTiled) {
  if (!m_wndClient.GetSafeHwnd() && !m_wndClient.SubclassWindow(m_hWndMDIClient)) return 0;
  if (!m_wndClient.Init(hInstance, nID, bTransparent, bTiled)) return 0;
  // Only the flags: the frame's own mixin has no background to size the frame to, and the
  // client has just given the frame the size its skin needs.
  SetFlag(DIBWND_TILED, bTiled);
  SetFlag(DIBWND_TRANSPARENT, bTransparent);
  return 1;
}

CPalette* CDibMDIFrame::SetPalette(CPalette* pPalette) {
  CPalette* pOld = m_pPalette;
  m_pPalette = pPalette;
  OnQueryNewPalette();
  return pOld;
}

BOOL CDibMDIFrame::OnQueryNewPalette() { return skin::RealizeFramePalette(*this, m_pPalette); }

void CDibMDIFrame::OnPaletteChanged(CWnd* pChanger) {
  if (skin::IsPaletteChangeFromOutside(*this, pChanger)) OnQueryNewPalette();
}
