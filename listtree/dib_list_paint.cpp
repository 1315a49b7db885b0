// The list's painting: the whole control composed off screen over the skin, each row drawn
// cell by cell with the colors and fonts its style records resolve to.
#include <algorithm>
#include <cstring>

#include "listtree/dib_list_ctrl.h"

namespace {

// OnPaint draws the control through Draw, PreBlt has the platform list send its rows to the DC it
// is given, and DrawItem paints one row cell by cell. While drawing, DrawItem notes in the column
// records how much width an auto-width column lacks; OnPaint applies those widths after the paint,
// so they don't change between rows. Bits of m_state steer the path: a cleared kPaintSkin skips
// one skin pass, and kUpdatesLocked makes OnNotify draw as well.
constexpr int kTextBufferSize = 260;  // cell texts are cut at 259 characters
// DT_NOPREFIX shows an ampersand as typed, and DT_NOCLIP lets text run past a cell that has not
// been widened yet.
constexpr UINT kCellTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX;

// The byte length of the first n characters of UTF-8 text (n counted in characters).
bool IsCharStart(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }

// Measures nLength bytes in the font now selected in the DC, so the cell's font has to be selected
// first.
int TextWidth(CDC* pDC, LPCSTR lpszText, int nLength) { return pDC->GetTextExtent(lpszText, nLength).cx; }

}  // namespace

BOOL CDibListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// A cleared kPaintSkin works once: that paint leaves out the skin pass and sets the bit again, so
// the next one is complete. OnKeyDown clears it before the platform scrolls a page.
void CDibListCtrl::OnPaint() {
  if (m_state.IsSet(kPaintSkin)) {
    CClientDC dc(this);
    Draw(&dc, CPoint(0, 0));
  } else {
    m_state.SetFlag(kPaintSkin);
  }
  Default();
  if (!GetEditControl()) ValidateRect(nullptr);

  bool bWidened = false;
  for (int c = 0; c < GetColumnCount(); ++c) {
    CListItemInfo* pRecord = GetColumnInfo(c);
    if (!pRecord || pRecord->m_nColumn <= GetColumnWidth(c)) continue;
    SetColumnWidth(c, pRecord->m_nColumn);
    // Zero withdraws the request, so a later paint widens the column again only if DrawItem
    // measures a new shortage.
    pRecord->m_nColumn = 0;
    bWidened = true;
  }
  if (bWidened) StretchColumn(m_nStretchColumn);
}

void CDibListCtrl::PreBlt(CDC* pDC, CDib* pDib) {
  CDibWnd::PreBlt(pDC, pDib);
  // The platform list draws every visible row into the given DC through DrawItem.
  DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0);
}

void CDibListCtrl::ExcludeClipRect(CDC* pDC) {
  CWnd* pChild = GetWindow(GW_CHILD);
  // A hidden header (LVS_NOCOLUMNHEADER) covers nothing.
  if (!pChild || !pDC || !pChild->IsWindowVisible()) return;
  CRect rcChild;
  pChild->GetWindowRect(&rcChild);
  ScreenToClient(&rcChild);
  pDC->ExcludeClipRect(&rcChild);
}

// A background equal to m_clrWindow is not filled, which leaves what was already painted there
// showing through. A null font keeps the one selected before. The DC stays changed; DrawItem
// undoes that with RestoreDC.
void CDibListCtrl::SetCellInfo(CDC* pDC, CRect& rect, COLORREF clrText, COLORREF clrBkgrnd, CFont* pFont) {
  pDC->SetTextColor(clrText);
  pDC->SetBkColor(clrBkgrnd);
  if (clrBkgrnd != static_cast<COLORREF>(m_clrWindow)) pDC->FillSolidRect(&rect, clrBkgrnd);
  if (pFont) pDC->SelectObject(pFont);
}

// Returns the caller's own pointer when the text is null, empty or fits, and the static buffer
// otherwise. With characters 10 wide, dots 5 wide and nWidth 50, an eight-letter text measures 80;
// four letters plus dots need 55, three need 45, so three are kept. At nWidth 20 even one letter
// needs 25, and the result is empty.
LPCSTR CDibListCtrl::AbbreviateString(CDC* pDC, LPCSTR lpszText, int nWidth) {
  static char s_szBuffer[kTextBufferSize];
  if (!lpszText || !*lpszText) return lpszText;
  int nLength = static_cast<int>(std::strlen(lpszText));
  if (TextWidth(pDC, lpszText, nLength) <= nWidth) return lpszText;

  nLength = std::min(nLength, kTextBufferSize - 1);
  while (nLength > 0 && !IsCharStart(lpszText[nLength])) --nLength;  // never half a character
  std::memcpy(s_szBuffer, lpszText, static_cast<size_t>(nLength));
  s_szBuffer[nLength] = '\0';
  static const char kEllipsis[] = "...";
  const int cxEllipsis = TextWidth(pDC, kEllipsis, 3);

  // The first character alone when nothing shorter fits.
  int nFirstChar = 1;
  while (nFirstChar < nLength && !IsCharStart(s_szBuffer[nFirstChar])) ++nFirstChar;
  int nKeep = nFirstChar;
  for (int n = nLength - 1; n >= 1; --n) {
    if (!IsCharStart(s_szBuffer[n])) continue;
    if (TextWidth(pDC, s_szBuffer, n) + cxEllipsis <= nWidth) {
      nKeep = n;
      break;
    }
  }
  nKeep = std::min(nKeep, nLength);
  std::memcpy(s_szBuffer + nKeep, kEllipsis, sizeof kEllipsis);
  if (TextWidth(pDC, s_szBuffer, static_cast<int>(std::strlen(s_szBuffer))) > nWidth) s_szBuffer[0] = '\0';
  return s_szBuffer;
}

void CDibListCtrl::DrawColumnCell(CDC* pDC, LPCSTR lpszText, CRect& rect, LVCOLUMN* pColumn, BOOL bAbbreviate) {
  if (!lpszText) return;
  CRect rcText(rect.left + 2, rect.top, rect.right - 2, rect.bottom);
  LPCSTR lpszShown = bAbbreviate ? AbbreviateString(pDC, lpszText, rect.Width() - 4) : lpszText;
  UINT nAlign = DT_LEFT;
  // An unchanged pointer means the text was not shortened. Shortened text stays left-aligned
  // whatever the column's format.
  if (pColumn && lpszShown == lpszText) {
    int nFormat = pColumn->fmt & LVCFMT_JUSTIFYMASK;
    if (nFormat == LVCFMT_RIGHT) nAlign = DT_RIGHT;
    else if (nFormat == LVCFMT_CENTER) nAlign = DT_CENTER;
  }
  pDC->DrawText(lpszShown, -1, &rcText, kCellTextFormat | nAlign);
}

void CDibListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (!lpDIS) return;
  const int nItem = static_cast<int>(lpDIS->itemID);
  const CRect rcRow(lpDIS->rcItem);
  if (rcRow.left >= rcRow.right) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const int nSavedDC = pDC->SaveDC();

  char szText[kTextBufferSize] = {};
  LVITEM item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
  item.iItem = nItem;
  item.stateMask = 0xFFFF;
  item.pszText = szText;
  item.cchTextMax = kTextBufferSize;
  GetItem(&item);
  // The parent may have pointed the text elsewhere; it is read up to 259 characters.
  LPCSTR lpszLabel = item.pszText && item.pszText != LPSTR_TEXTCALLBACK ? item.pszText : "";
  if (lpszLabel != szText) {
    std::strncpy(szText, lpszLabel, kTextBufferSize - 1);
  }
  szText[kTextBufferSize - 1] = '\0';

  CRect rcHilite;
  GetItemRect(nItem, rcHilite, LVIR_LABEL);
  rcHilite.right = m_nRowWidth;
  const BOOL bFocus = ::GetFocus() == m_hWnd;
  BOOL bHilite = ((item.state & LVIS_SELECTED) && (bFocus || (GetStyle() & LVS_SHOWSELALWAYS))) ||
                 (item.state & LVIS_DROPHILITED);
  // The row of a pending or open label edit is drawn in its own colors, even while selected.
  if (nItem == m_nEditItem) bHilite = FALSE;

  if (bHilite) {
    SetCellInfo(pDC, rcHilite, ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT), GetFont(nItem, -1));
  } else {
    SetCellInfo(pDC, rcHilite, GetTextColor(nItem, -1), GetBkgrndColor(nItem, -1), GetFont(nItem, -1));
  }

  CImageList* pSmallImages = GetImageList(LVSIL_SMALL);
  if (pSmallImages && item.iImage >= 0) {
    CRect rcIcon;
    GetItemRect(nItem, rcIcon, LVIR_ICON);
    pSmallImages->Draw(pDC, item.iImage, rcIcon.TopLeft(), bHilite ? ILD_BLEND50 : ILD_NORMAL);
  }
  pDC->SetBkMode(TRANSPARENT);

  LVCOLUMN column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH;
  CRect rcCell;
  for (int c = 0; GetColumn(c, &column); ++c) {
    CListItemInfo* pRecord = GetColumnInfo(c);
    const BOOL bAbbreviate = pRecord && !pRecord->IsAutoWidth();
    if (c == 0) {
      GetItemRect(nItem, rcCell, LVIR_LABEL);
    } else {
      rcCell.left = rcCell.right;
      rcCell.right = rcCell.left + column.cx;
      // Tested after rcCell has moved on, so the next column still starts in the right place. An
      // auto-width column of width 0 is not skipped, because it has to be measured before it can
      // grow.
      if (column.cx == 0 && bAbbreviate) continue;
    }
    if (!bHilite) SetCellInfo(pDC, rcCell, GetTextColor(nItem, c), GetBkgrndColor(nItem, c), GetFont(nItem, c));
    char szSubText[kTextBufferSize];
    LPCSTR lpszCell = szText;
    if (c > 0) {
      GetItemText(nItem, c, szSubText, kTextBufferSize);
      if (!szSubText[0]) continue;
      lpszCell = szSubText;
    }
    DrawColumnCell(pDC, lpszCell, rcCell, &column, bAbbreviate);
    if (pRecord && !bAbbreviate) {
      const int cxText = TextWidth(pDC, lpszCell, static_cast<int>(std::strlen(lpszCell)));
      // Column 0 counts from the list's left edge: the image and any indentation too.
      const int cxNeed = c == 0 ? cxText + rcCell.left + 4 : cxText + 4;
      const int cxHave = c == 0 ? rcCell.right : rcCell.Width();
      // The widest shortage of all drawn rows wins. In column 0, a label starting at 20 with text
      // 90 wide needs 114; if the cell ends at 100, 114 is requested. In a later column the same
      // text needs 94, whatever its position.
      if (cxNeed > cxHave) pRecord->m_nColumn = std::max(pRecord->m_nColumn, cxNeed);
    }
  }

  if ((item.state & LVIS_FOCUSED) && bFocus) pDC->DrawFocusRect(&rcHilite);
  DrawLines(pDC, nItem);
  if (!GetEditControl()) ValidateRect(&rcHilite);
  pDC->RestoreDC(nSavedDC);
}

void CDibListCtrl::OnSize(UINT nType, int cx, int cy) {
  Default();
  Init(cx);
}

// The platform's default handling sends WM_SIZE, so OnSize has already run when the stretch column
// is fitted to the new width.
void CDibListCtrl::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  Default();
  StretchColumn(m_nStretchColumn);
}

// Unlocks after the scroll step only if LockUpdate returned nonzero here. SB_ENDSCROLL unlocks in
// either case, so a lock does not outlast the scroll.
void CDibListCtrl::ScrollLocked(UINT nSBCode) {
  BOOL bLocked = LockUpdate(TRUE);
  Default();
  if (bLocked || nSBCode == SB_ENDSCROLL) LockUpdate(FALSE);
}

void CDibListCtrl::OnHScroll(UINT nSBCode, UINT, CScrollBar*) { ScrollLocked(nSBCode); }

void CDibListCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*) { ScrollLocked(nSBCode); }

BOOL CDibListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (!pNMHDR || pNMHDR->code != static_cast<UINT>(NM_CUSTOMDRAW)) return CListCtrl::OnNotify(wParam, lParam, pResult);
  // Custom draw from a child window, such as the header, also arrives while updates are locked.
  // The whole control is then drawn here and validated, so no further WM_PAINT is due for it. The
  // zero result lets the child draw itself as usual.
  if (m_state.IsSet(kUpdatesLocked)) {
    CClientDC dc(this);
    Draw(&dc, CPoint(0, 0));
    ValidateRect(nullptr);
  }
  *pResult = 0;
  return TRUE;
}
