/*
 * Creates tab controls and wraps the tab messages that need some packing: a text with an optional
 * image goes into a TCITEM, an image list travels as its handle.
 */
#include "platform/framework/controls/tab_ctrl.h"

#include "platform/framework/controls/owner_draw_notify.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  TCITEM item = {};
  // The default nImage of -1 leaves TCIF_IMAGE out, so the control ignores iImage.
  item.mask = TCIF_TEXT | (nImage >= 0 ? TCIF_IMAGE : 0);
  item.pszText = const_cast<LPTSTR>(lpszItem);
  item.iImage = nImage;
  return InsertItem(nItem, &item);
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
  // A null pImageList sends a null handle, which takes the images off the tabs.
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
      SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr))));
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (px::ForwardDrawItem(*this, message, lParam)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
