/*
 * Implements the parent window and the helpers that the list and tree tests share. The parent
 * fills in display requests from the bound objects and records the other notifications that reach
 * it, except custom draw, after setting the answer a test has chosen. SetUp creates that window
 * and TearDown destroys it, both between the set-up and tear-down of the base class.
 */
#include "list_tree_fixture.h"

#include <cstring>

std::vector<Notice> TestParent::Of(int code) const {
  std::vector<Notice> found;
  for (const Notice& notice : m_notices) {
    if (notice.code == code) found.push_back(notice);
  }
  return found;
}

BOOL TestParent::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The base class goes first; a notification it handles is neither answered nor recorded here.
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
  const int code = static_cast<int>(pHeader->code);
  *pResult = 0;
  if (code == LVN_GETDISPINFO) {
    auto* pInfo = reinterpret_cast<LV_DISPINFO*>(lParam);
    auto* pNamed = static_cast<Named*>(CDibListCtrl::GetObject(pInfo));
    if (!pNamed) return TRUE;
    if (pInfo->item.mask & LVIF_TEXT) {
      const size_t nCol = static_cast<size_t>(pInfo->item.iSubItem);
      CDibListCtrl::SetDisplayText(pInfo, nCol < pNamed->m_cells.size() ? pNamed->m_cells[nCol].c_str() : "");
    }
    if (pInfo->item.mask & LVIF_IMAGE) pInfo->item.iImage = pNamed->m_nImage;
    return TRUE;
  }
  if (code == NM_CUSTOMDRAW) return TRUE;
  Notice notice{code, -1, 0, 0, nullptr, "<null>"};
  if (code == LVN_ITEMCHANGING || code == LVN_ITEMCHANGED) {
    auto* pNM = reinterpret_cast<NMLISTVIEW*>(lParam);
    notice.iItem = pNM->iItem;
    notice.pObject = CDibListCtrl::GetObject(pNM);
    // The test is consulted just when a row with old state 0 becomes exactly LVIS_SELECTED; other
    // state changes don't reach m_refuse.
    if (code == LVN_ITEMCHANGING && m_refuse && pNM->uOldState == 0 && pNM->uNewState == LVIS_SELECTED) *pResult = m_refuse(pNM->iItem);
  } else if (code == LVN_KEYDOWN) {
    auto* pKey = reinterpret_cast<NMLVKEYDOWN*>(lParam);
    notice.nExtra = pKey->wVKey;
  } else if (code == LVN_BEGINLABELEDIT || code == LVN_ENDLABELEDIT || code == TVN_ITEMEXPANDING ||
             code == TVN_ITEMEXPANDED) {
    // The tree's expand notifications are read in the same LV_DISPINFO layout as label edits, so
    // one branch serves them all.
    auto* pInfo = reinterpret_cast<LV_DISPINFO*>(lParam);
    notice.iItem = pInfo->item.iItem;
    notice.iSubItem = pInfo->item.iSubItem;
    notice.nExtra = CDibListCtrl::GetCode(pInfo);
    notice.pObject = CDibListCtrl::GetObject(pInfo);
    if (pInfo->item.pszText) notice.text = pInfo->item.pszText;
    if (code == LVN_BEGINLABELEDIT && m_beginEdit) *pResult = m_beginEdit(pInfo);
  }
  // This runs last, so an answer set for the code overrides those of m_refuse and m_beginEdit.
  auto it = m_answers.find(code);
  if (it != m_answers.end()) *pResult = it->second;
  m_notices.push_back(notice);
  return TRUE;
}

void ListTreeTest::SetUp() {
  SessionTest::SetUp();
  ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr));
}

void ListTreeTest::TearDown() {
  if (m_parent.m_hWnd) m_parent.DestroyWindow();
  SessionTest::TearDown();
}

CPoint ListTreeTest::ScreenOf(CWnd& wnd, CPoint ptClient) {
  ::ClientToScreen(wnd.m_hWnd, &ptClient);
  return ptClient;
}

CRect ListTreeTest::RowRect(CListCtrl& list, int nRow, UINT nCode) {
  CRect rect;
  list.CListCtrl::GetItemRect(nRow, &rect, nCode);
  return rect;
}

void ListTreeTest::ClickClient(CWnd& wnd, CPoint ptClient) {
  CPoint pt = ScreenOf(wnd, ptClient);
  PxTestClick(pt.x, pt.y, PX_BUTTON_LEFT);
  PxRunUntilIdle();
}

Named* ListTreeTest::Object(const std::string& text, const std::string& col1, const std::string& col2) {
  // The objects live behind unique_ptr, so the returned pointer stays valid when the vector grows,
  // until the fixture is destroyed.
  m_objects.push_back(std::make_unique<Named>(std::vector<std::string>{text, col1, col2}));
  return m_objects.back().get();
}
