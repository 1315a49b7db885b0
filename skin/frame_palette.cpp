/*
 * Realizes a frame's palette and tells outside palette changes from those of the frame or its
 * children.
 */
#include "skin/frame_palette.h"

#include "platform/framework/afxwin.h"

namespace skin {

int RealizeFramePalette(CWnd& frame, CPalette* pPalette) {
  if (!pPalette || !frame.GetSafeHwnd()) return 0;
  const MSG* pMsg = CWnd::GetCurrentMessage();
  // When another window changed the palette, this one is realized as background, so the two do not
  // keep displacing each other's colors.
  const BOOL bBackground = pMsg && pMsg->message == WM_PALETTECHANGED;
  UINT nChanged = 0;
  {
    CClientDC dc(&frame);
    CPalette* pOldPalette = dc.SelectPalette(pPalette, bBackground);
    nChanged = dc.RealizePalette();
    if (pOldPalette) dc.SelectPalette(pOldPalette, TRUE);
  }
  // No changed entries means no repaint.
  if (nChanged == 0) return 0;
  frame.Invalidate(TRUE);
  return 1;
}

bool IsPaletteChangeFromOutside(CWnd& frame, CWnd* pChanger) {
  if (!pChanger) return true;
  return pChanger->GetSafeHwnd() != frame.GetSafeHwnd() && !frame.IsChild(pChanger);
}

}  // namespace skin
