/*
 * Stores each check mark as the item's image index, so no separate array has to follow insertions.
 * GetCheck and SetCheck translate between item and mark, and ToggleItem, SetSelectedItems and
 * SelectAll are built on them. OnLButtonDown decides whether a click changes marks before the base
 * class handles selection.
 */
#include "controls/select_list_ctrl.h"

#include "controls/resources/controls_resources.h"

namespace {

constexpr int kCheckBoxWidth = 16;
constexpr COLORREF kCheckBoxMask = RGB(0, 128, 128);

}  // namespace

BEGIN_MESSAGE_MAP(CSelectListCtrl, CDibListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_SIZE()
END_MESSAGE_MAP()

int CSelectListCtrl::Init(UINT nID, CWnd* pParent, const char* pszHeading) {
  // Attaching comes first: the image list and the column both go to the control's window.
  if (!Attach(nID, pParent)) return 0;
  if (!CreateSmallImageList(IDB_CHECK_BOXES, kCheckBoxWidth, kCheckBoxMask)) return 0;
  AddColumn(pszHeading, LVCFMT_LEFT, -1);
  return 1;
}

int CSelectListCtrl::InsertItem(const char* pszText, int nCheck, LONG_PTR lData) {
  LVITEM item = {};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  item.iItem = GetItemCount();
  item.pszText = const_cast<LPSTR>(pszText);
  item.iImage = nCheck;
  item.lParam = lData;
  return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

int CSelectListCtrl::GetCheck(int nItem) {
  LVITEM item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = nItem;
  if (!IsItem(nItem) || !GetItem(&item)) return -1;
  return item.iImage;
}

void CSelectListCtrl::SetCheck(int nItem, int nCheck) {
  if (!IsItem(nItem)) return;
  LVITEM item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = nItem;
  item.iImage = nCheck;
  SetItem(&item);
}

void CSelectListCtrl::ToggleItem(int nItem) {
  if (!IsItem(nItem)) return;
  SetCheck(nItem, GetCheck(nItem) ^ 1);
}

void CSelectListCtrl::SetSelectedItems(int nCheck) {
  // The search starts before item 0 and ends at -1; SetCheck changes just the image, so the
  // selection being walked stays intact.
  for (int nItem = GetNextItem(-1, LVNI_SELECTED); nItem >= 0; nItem = GetNextItem(nItem, LVNI_SELECTED))
    SetCheck(nItem, nCheck);
}

// Sets check marks and leaves the selection state alone.
void CSelectListCtrl::SelectAll(int) {
  int nCount = GetItemCount();
  for (int nItem = 0; nItem < nCount; ++nItem) SetCheck(nItem, 1);
}

void CSelectListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_bReadOnly) {
    int nItem = HitTest(point);
    CRect rcIcon;
    if (nItem >= 0 && GetItemRect(nItem, rcIcon, LVIR_ICON) && rcIcon.PtInRect(point)) {
      // The clicked item's new mark goes to all selected items: marks 1, 0, 0 with a click on the
      // first become 0, 0, 0.
      if (GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) {
        // The whole selection follows, and stays as it is.
        SetSelectedItems(GetCheck(nItem) ^ 1);
        // The default click handling is skipped because it could reduce the selection to the
        // clicked item.
        return;
      }
      ToggleItem(nItem);  // then the click selects it as usual
    }
  }
  CDibListCtrl::OnLButtonDown(nFlags, point);
}

void CSelectListCtrl::OnSize(UINT nType, int cx, int cy) {
  CDibListCtrl::OnSize(nType, cx, cy);
  // Narrowed with the control, never widened here.
  if (m_hWnd && GetColumnWidth(0) > cx) SetColumnWidth(0, cx);
}
