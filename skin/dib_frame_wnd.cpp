/*
 * Keeps a frame's palette realized: SetPalette and both palette messages lead to
 * OnQueryNewPalette, which passes m_pPalette to the shared helper. Only the pointer is stored, so
 * the palette must outlive its use here.
 */
#include "skin/dib_frame_wnd.h"

#include "skin/frame_palette.h"

IMPLEMENT_DYNCREATE(CDibFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CDibFrameWnd, CFrameWnd)
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

CDibFrameWnd::CDibFrameWnd() : m_pPalette(&cm_palette) {}

CPalette* CDibFrameWnd::SetPalette(CPalette* pPalette) {
  CPalette* pOld = m_pPalette;
  m_pPalette = pPalette;
  OnQueryNewPalette();
  return pOld;
}

BOOL CDibFrameWnd::OnQueryNewPalette() { return skin::RealizeFramePalette(*this, m_pPalette); }

void CDibFrameWnd::OnPaletteChanged(CWnd* pChanger) {
  if (skin::IsPaletteChangeFromOutside(*this, pChanger)) OnQueryNewPalette();
}
