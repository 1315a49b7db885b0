/*
 * Draws the label's text in the hook before the transfer, after the base call has set background
 * mode and font.
 */
#include "skin/dib_static.h"

int CDibStatic::Create(unsigned long dwStyle, CRect& rect, CWnd* pParent, unsigned int nID) {
  return CDibCtrl::Create(dwStyle | WS_VISIBLE | 0x00000800, rect, pParent, int(nID));
}

void CDibStatic::PreBlt(CDC* pDC, CDib* pDib) {
  CDibWnd::PreBlt(pDC, pDib);
  if (!m_strText.IsEmpty()) TextOut(pDC, m_ptText.x, m_ptText.y, const_cast<char*>(static_cast<const char*>(m_strText)));
}
