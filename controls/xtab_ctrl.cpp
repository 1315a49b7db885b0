/*
 * Hosts a dialog page behind each tab and draws the tabs itself. The page pointer travels in the
 * tab's lParam and the enabled state in m_arrEnabled under the same index, so both must stay in
 * step with the tabs. AddItem appends to both and lays the pages out again; OnSelchanging may
 * refuse a change, and OnSelchange then shows one page and hides the others. DrawItem composes a
 * tab in memory, lets DrawDisabled emboss it when needed, and copies the result to the screen.
 */
#include "controls/xtab_ctrl.h"

#include <algorithm>
#include <cstring>

namespace {

// Longer labels are cut when read back: 99 characters and the terminator fit.
constexpr int kLabelBufferSize = 100;
// Where the mask is 0 the pattern is painted, where it is 1 the destination stays.
constexpr DWORD kRopPaintWhereMaskIsBlack = 0x00B8074A;

}  // namespace

BEGIN_MESSAGE_MAP(CXTabCtrl, CTabCtrl)
  ON_NOTIFY_REFLECT(TCN_SELCHANGING, &CXTabCtrl::OnSelchanging)
  ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CXTabCtrl::OnSelchange)
END_MESSAGE_MAP()

void CXTabCtrl::PreSubclassWindow() {
  m_clrFace = ::GetSysColor(COLOR_BTNFACE);
  m_clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  m_clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
  CWnd::PreSubclassWindow();
}

void CXTabCtrl::AddItem(const char* pszText, int nImage, LONG_PTR lPage) {
  int nItem = GetItemCount();
  CString strLabel = pszText;
  auto* pPage = reinterpret_cast<CDialog*>(lPage);
  // A page's window caption replaces pszText as the label; the caption bar is then removed, since
  // the page sits inside the control.
  if (pPage) {
    pPage->GetWindowText(strLabel);
    pPage->ModifyStyle(WS_CAPTION, 0);
  }
  TCITEM item = {};
  item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
  item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(strLabel));
  item.iImage = nImage;
  item.lParam = lPage;
  InsertItem(nItem, &item);
  m_arrEnabled.SetAtGrow(nItem, 1);
  LayOutPages();
}

// Works in two passes: the first grows the control to hold the largest page, the second fits all
// pages into the resulting display area. Starting from the current client size means the control
// is not shrunk to smaller pages.
void CXTabCtrl::LayOutPages() {
  CRect rcClient;
  GetClientRect(&rcClient);
  int cx = rcClient.Width(), cy = rcClient.Height();
  int nCount = GetItemCount();
  for (int i = 0; i < nCount; ++i) {
    CDialog* pPage = GetPage(i);
    if (!pPage) continue;
    CRect rcPage;
    pPage->GetClientRect(&rcPage);
    // TRUE converts a page area to the control size it needs; FALSE below goes the other way.
    AdjustRect(TRUE, &rcPage);
    cx = std::max(cx, rcPage.Width());
    cy = std::max(cy, rcPage.Height());
  }
  SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
  CRect rcDisplay;
  GetClientRect(&rcDisplay);
  AdjustRect(FALSE, &rcDisplay);
  for (int i = 0; i < nCount; ++i)
    if (CDialog* pPage = GetPage(i)) pPage->MoveWindow(rcDisplay.left, rcDisplay.top, rcDisplay.Width(), rcDisplay.Height(), TRUE);
}

void CXTabCtrl::EnableItem(int nItem, int bEnabled) {
  if (!IsTab(nItem) || nItem >= m_arrEnabled.GetSize()) return;
  BYTE value = static_cast<BYTE>(bEnabled);
  if (m_arrEnabled.GetAt(nItem) == value) return;
  m_arrEnabled.SetAt(nItem, value);
  CRect rcTab;
  // No background erase is needed, because DrawItem paints the background of the tab itself.
  if (GetItemRect(nItem, &rcTab)) InvalidateRect(&rcTab, FALSE);
}

int CXTabCtrl::IsEnabled(int nItem) {
  // A tab without an entry in the array counts as disabled.
  if (!IsTab(nItem) || nItem >= m_arrEnabled.GetSize()) return 0;
  return m_arrEnabled.GetAt(nItem);
}

// Gives null for a bad index and for a tab added without a page, so callers test the result.
CDialog* CXTabCtrl::GetPage(int nItem) {
  TCITEM item = {};
  item.mask = TCIF_PARAM;
  if (!IsTab(nItem) || !GetItem(nItem, &item)) return nullptr;
  return reinterpret_cast<CDialog*>(item.lParam);
}

CString CXTabCtrl::GetItemText(int nItem) {
  char szLabel[kLabelBufferSize] = {};
  TCITEM item = {};
  item.mask = TCIF_TEXT;
  item.pszText = szLabel;
  item.cchTextMax = kLabelBufferSize;
  if (!IsTab(nItem) || !GetItem(nItem, &item)) return CString();
  return item.pszText;
}

void CXTabCtrl::OnSelchanging(NMHDR*, LRESULT* pResult) {
  // The tab under the mouse decides, also for a change made with the keyboard.
  TCHITTESTINFO hit = {};
  ::GetCursorPos(&hit.pt);
  ScreenToClient(&hit.pt);
  // Off the tabs HitTest gives -1 and the change goes ahead; a result of 1 refuses it.
  int nItem = HitTest(&hit);
  *pResult = nItem != -1 && !IsEnabled(nItem) ? 1 : 0;
}

void CXTabCtrl::OnSelchange(NMHDR*, LRESULT* pResult) {
  int nSelected = GetCurSel();
  int nCount = GetItemCount();
  for (int i = 0; i < nCount; ++i)
    if (CDialog* pPage = GetPage(i)) pPage->ShowWindow(i == nSelected ? SW_SHOW : SW_HIDE);
  *pResult = 0;
}

void CXTabCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const RECT& rcItem = lpDrawItemStruct->rcItem;
  // One pixel wider and taller than the item rectangle.
  const int cx = rcItem.right - rcItem.left + 1;
  const int cy = rcItem.bottom - rcItem.top + 1;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CDC memDC;
  CBitmap bitmap;
  if (!memDC.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, cx, cy)) return;
  CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
  memDC.SetBkMode(TRANSPARENT);
  if (CFont* pFont = GetFont()) memDC.SelectObject(pFont);
  memDC.FillSolidRect(0, 0, cx, cy, ::GetSysColor(COLOR_BTNFACE));

  const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
  char szLabel[kLabelBufferSize] = {};
  TCITEM item = {};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = szLabel;
  item.cchTextMax = kLabelBufferSize;
  // Preset so that a failed GetItem draws neither image nor text.
  item.iImage = -1;
  GetItem(nItem, &item);

  int x = nItem == GetCurSel() ? 8 : 4;
  int y = 2;
  if (item.iImage != -1) {
    if (HIMAGELIST hImageList = reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST))) {
      IMAGEINFO info = {};
      int cxImage = 0, cyImage = 0;
      if (::ImageList_GetImageInfo(hImageList, 0, &info)) {
        cxImage = info.rcImage.right - info.rcImage.left;
        cyImage = info.rcImage.bottom - info.rcImage.top;
      }
      if (HICON hIcon = ::ImageList_GetIcon(hImageList, item.iImage, ILD_NORMAL)) {
        ::DrawIconEx(memDC.GetSafeHdc(), x, 2, hIcon, cxImage, cyImage, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(hIcon);
      }
      // On an unselected tab with 16-pixel images the icon starts at 4 and the text at 4 + 16 + 6
      // = 26.
      x += cxImage + 6;
      y = 4;
    }
  } else {
    y = 4;
  }
  CRect rcClip(0, 0, cx, cy);
  // Reads item.pszText and not szLabel, because the control may point it at its own text.
  memDC.ExtTextOut(x, y, ETO_CLIPPED, &rcClip, item.pszText, static_cast<UINT>(strlen(item.pszText)), nullptr);
  if (!IsEnabled(nItem)) DrawDisabled(&memDC, cx, cy);

  pDC->BitBlt(rcItem.left, rcItem.top, cx, cy, &memDC, 0, 0, SRCCOPY);
  // The bitmap must leave the DC before its destructor runs: GDI does not delete a bitmap that is
  // still selected.
  memDC.SelectObject(pOldBitmap);
}

void CXTabCtrl::DrawDisabled(CDC* pDC, int cx, int cy) {
  // Smaller than the mask's offsets: nothing to emboss.
  if (cx < 4 || cy < 4) return;
  CDC maskDC;
  CBitmap mask;
  if (!maskDC.CreateCompatibleDC(pDC) || !mask.CreateBitmap(cx, cy, 1, 1, nullptr)) return;
  CBitmap* pOldMask = maskDC.SelectObject(&mask);
  maskDC.PatBlt(0, 0, cx, cy, WHITENESS);
  CBrush brHilite, brShadow;
  brHilite.CreateSolidBrush(m_clrHilite);
  brShadow.CreateSolidBrush(m_clrShadow);

  // Mask bit 1 where the face or the highlight shows, 0 on the content; mask pixel (x, y)
  // stands for dc pixel (x + 1, y + 1).
  pDC->SetBkColor(m_clrFace);
  // A blit from colour to monochrome gives 1 where the source pixel equals the source DC's
  // background colour, so SetBkColor chooses the key.
  maskDC.BitBlt(0, 0, cx - 3, cy - 3, pDC, 1, 1, SRCCOPY);
  pDC->SetBkColor(m_clrHilite);
  // SRCPAINT ORs the second key into the mask, so a bit stays 0 only where neither colour matched.
  maskDC.BitBlt(0, 0, cx - 3, cy - 3, pDC, 1, 1, SRCPAINT);

  // Back from monochrome to colour, 0 takes the text colour and 1 the background colour; the
  // raster operation needs pure black and white here.
  pDC->SetBkColor(RGB(255, 255, 255));
  pDC->SetTextColor(RGB(0, 0, 0));
  // The highlight one pixel right and down of the content, then the content in shadow.
  CBrush* pOldBrush = pDC->SelectObject(&brHilite);
  // A content pixel at (10, 10) is mask pixel (9, 9), so its highlight lands on (11, 11).
  pDC->BitBlt(2, 2, cx - 4, cy - 4, &maskDC, 0, 0, kRopPaintWhereMaskIsBlack);
  pDC->SelectObject(&brShadow);
  // Painted second, so the shadow at (10, 10) wins wherever it overlaps a neighbour's highlight.
  pDC->BitBlt(1, 1, cx - 3, cy - 3, &maskDC, 0, 0, kRopPaintWhereMaskIsBlack);
  // Both brushes are destroyed on return while the caller's DC lives on, so neither may stay
  // selected.
  pDC->SelectObject(pOldBrush);
  maskDC.SelectObject(pOldMask);
}
