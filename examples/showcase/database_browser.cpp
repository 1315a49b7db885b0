#include "database_browser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/language_strings.h"
#include "platform/dialogs/message_box.h"
#include "platform/framework/afxwin.h"
#include "db/dao.h"
#include "platform/controls/common_controls.h"
#include "sample_database.h"
#include "showcase_ids.h"

BEGIN_MESSAGE_MAP(CDatabaseBrowser, CDibDialog)
  ON_BN_CLICKED(IDC_FIND, &CDatabaseBrowser::OnFind)
  ON_NOTIFY(LVN_COLUMNCLICK, IDC_ITEMS, &CDatabaseBrowser::OnColumnClick)
  ON_NOTIFY(TVN_SELCHANGED, IDC_CATEGORIES, &CDatabaseBrowser::OnTreeSelChanged)
  ON_NOTIFY(LVN_ENDLABELEDIT, IDC_ITEMS, &CDatabaseBrowser::OnEndLabelEdit)
  ON_CBN_SELENDOK(IDC_CATEGORY_PICKER, &CDatabaseBrowser::OnCategoryPicked)
END_MESSAGE_MAP()

namespace {

const char* String(UINT nID) {
  const char* pszText = ::LoadStringA(::GetModuleHandleA(nullptr), nID);
  return pszText ? pszText : "";
}

// The word as a LIKE pattern matching it anywhere: quotes doubled, and the pattern
// characters of the Jet dialect taken literally by putting them in brackets.
CString ContainsPattern(const CString& strWord) {
  CString strPattern = "'*";
  for (const char* p = strWord; *p; ++p) {
    if (*p == '\'')
      strPattern += "''";
    else if (std::strchr("*?#[", *p))
      strPattern += CString("[") + *p + "]";
    else
      strPattern += *p;
  }
  return strPattern + "*'";
}

constexpr int kMaxNameLength = 40;  // the Name field's size

// What a row of the category picker's tree stands for, in its item data: 0 every category,
// -1 - n the category n, else an item's id.
constexpr LONG_PTR kEveryCategory = 0;
LONG_PTR CategoryData(int nCategory) { return -1 - nCategory; }

bool IsNumber(const CString& strText) {
  if (strText.IsEmpty() || strText.GetLength() > 9) return false;
  for (const char* p = strText; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return true;
}

}  // namespace

CDatabaseBrowser::CDatabaseBrowser(std::string strPath, CString strPassword, CWnd* pParent)
    : CDibDialog(IDD_BROWSER, pParent), m_strPath(std::move(strPath)), m_strPassword(std::move(strPassword)) {}

BOOL CDatabaseBrowser::OpenBrowser() {
  if (!ReadItems()) return FALSE;
  if (!Create(IDD_BROWSER, m_pParentWnd) || !Init(nullptr, IDB_PANEL_TILE, 0, 1)) return FALSE;
  SetTextColor(RGB(255, 255, 255));
  m_hwndList = ::GetDlgItem(m_hWnd, IDC_ITEMS);
  ::SendMessage(m_hwndList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  struct Column {
    const char* pszName;
    int cx;
    int nFormat;
  } kColumns[] = {{"Name", 130, LVCFMT_LEFT}, {"ID", 34, LVCFMT_RIGHT}, {"Category", 100, LVCFMT_LEFT},
                  {"Price", 64, LVCFMT_RIGHT}, {"Stock", 52, LVCFMT_RIGHT}};
  for (int i = 0; i < 5; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = kColumns[i].nFormat;
    column.cx = kColumns[i].cx;
    column.pszText = const_cast<char*>(kColumns[i].pszName);
    column.iSubItem = i;
    ::SendMessage(m_hwndList, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  FillList();
  m_hwndTree = ::GetDlgItem(m_hWnd, IDC_CATEGORIES);
  FillTree();
  if (!m_categoryPicker.SubclassDlgItem(IDC_CATEGORY_PICKER, this)) return FALSE;
  FillCategoryPicker();
  CString strReady;
  strReady.Format(String(IDS_BROWSER_READY), static_cast<int>(m_arrItems.size()));
  SetStatus(strReady);
  CenterWindow();
  ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CDatabaseBrowser::ReadItems() {
  CDao dao;
  if (!dao.OpenSQL(m_strPath.c_str(), "ID, Name, Category, Price, Stock", "Items", nullptr, m_strPassword)) {
    return FALSE;
  }
  m_arrItems.clear();
  for (; !dao.IsEOF(); dao.MoveNext()) {
    Item item{};
    CUString strName, strCategory;
    dao.GetField(0, item.nId);
    dao.GetField(1, strName);
    dao.GetField(2, strCategory);
    dao.GetField(3, item.dPrice);
    dao.GetField(4, item.nStock);
    item.strName = static_cast<const char*>(strName);
    item.strCategory = static_cast<const char*>(strCategory);
    m_arrItems.push_back(item);
  }
  return TRUE;
}

void CDatabaseBrowser::FillList() {
  ::SendMessage(m_hwndList, LVM_DELETEALLITEMS, 0, 0);
  int nRow = 0;
  for (const Item& item : m_arrItems) {
    if (!m_strCategoryShown.IsEmpty() && item.strCategory != m_strCategoryShown) continue;
    char szId[16], szPrice[32], szStock[16];
    std::snprintf(szId, sizeof szId, "%d", item.nId);
    std::snprintf(szPrice, sizeof szPrice, "%.2f", item.dPrice);
    std::snprintf(szStock, sizeof szStock, "%d", item.nStock);
    LVITEMA row{};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.iItem = nRow++;
    row.pszText = const_cast<char*>(static_cast<const char*>(item.strName));  // the label: edited in place
    row.lParam = item.nId;
    const int nIndex = static_cast<int>(::SendMessage(m_hwndList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
    const char* arrTexts[] = {szId, item.strCategory, szPrice, szStock};
    for (int nColumn = 1; nColumn <= 4; ++nColumn) {
      LVITEMA cell{};
      cell.iSubItem = nColumn;
      cell.pszText = const_cast<char*>(arrTexts[nColumn - 1]);
      ::SendMessage(m_hwndList, LVM_SETITEMTEXTA, nIndex, reinterpret_cast<LPARAM>(&cell));
    }
  }
}

// The categories as roots, their items below; the first category opened.
void CDatabaseBrowser::FillTree() {
  for (int nCategory = 0; nCategory < kSampleCategoryCount; ++nCategory) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(kSampleCategories[nCategory]);
    insert.item.lParam = 0;
    auto hCategory = reinterpret_cast<HTREEITEM>(
        ::SendMessage(m_hwndTree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    for (const Item& item : m_arrItems) {
      if (item.strCategory != kSampleCategories[nCategory]) continue;
      TVINSERTSTRUCTA child = insert;
      child.hParent = hCategory;
      child.item.pszText = const_cast<char*>(static_cast<const char*>(item.strName));
      child.item.lParam = item.nId;
      ::SendMessage(m_hwndTree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&child));
    }
    if (nCategory == 0) ::SendMessage(m_hwndTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(hCategory));
  }
}

// Every category first, then the categories with their items, as in the tree beside the list.
void CDatabaseBrowser::FillCategoryPicker() {
  CTreeCtrl& tree = m_categoryPicker.GetTreeCtrl();
  HTREEITEM hEvery = tree.InsertItem(String(IDS_EVERY_CATEGORY));
  tree.SetItemData(hEvery, kEveryCategory);
  for (int nCategory = 0; nCategory < kSampleCategoryCount; ++nCategory) {
    HTREEITEM hCategory = tree.InsertItem(kSampleCategories[nCategory]);
    tree.SetItemData(hCategory, CategoryData(nCategory));
    for (const Item& item : m_arrItems) {
      if (item.strCategory != kSampleCategories[nCategory]) continue;
      tree.SetItemData(tree.InsertItem(item.strName, hCategory), item.nId);
    }
  }
  tree.SelectItem(hEvery);
  m_categoryPicker.HideTree(1, hEvery);
}

void CDatabaseBrowser::OnCategoryPicked() {
  CTreeCtrl& tree = m_categoryPicker.GetTreeCtrl();
  HTREEITEM hPicked = m_categoryPicker.GetSelectedItem();
  const LONG_PTR lData = hPicked ? static_cast<LONG_PTR>(tree.GetItemData(hPicked)) : kEveryCategory;
  CString strStatus;
  if (lData > 0) {
    // An item: its category, with its row selected.
    const Item* pItem = ItemById(static_cast<int>(lData));
    if (!pItem) return;
    ShowCategory(pItem->strCategory);
    SelectId(pItem->nId);
    strStatus.Format("%s: %s", static_cast<const char*>(pItem->strCategory), static_cast<const char*>(pItem->strName));
  } else {
    const int nCategory = static_cast<int>(-1 - lData);
    ShowCategory(lData < 0 && nCategory < kSampleCategoryCount ? kSampleCategories[nCategory] : "");
    if (m_strCategoryShown.IsEmpty())
      strStatus.Format(String(IDS_BROWSER_READY), CountRows());
    else
      strStatus.Format(String(IDS_CATEGORY_SHOWN), static_cast<const char*>(m_strCategoryShown), CountRows());
  }
  SetStatus(strStatus);
}

void CDatabaseBrowser::ShowCategory(const CString& strCategory) {
  if (strCategory == m_strCategoryShown) return;
  m_strCategoryShown = strCategory;
  FillList();
  if (m_nSortColumn >= 0)
    ::SendMessage(m_hwndList, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareItems));
}

void CDatabaseBrowser::OnTreeSelChanged(NMHDR* pNotify, LRESULT* pResult) {
  const int nId = static_cast<int>(reinterpret_cast<NMTREEVIEW*>(pNotify)->itemNew.lParam);
  if (const Item* pItem = ItemById(nId)) {
    SelectId(nId);
    CString strStatus;
    strStatus.Format("%s: %s", static_cast<const char*>(pItem->strCategory), static_cast<const char*>(pItem->strName));
    SetStatus(strStatus);
  }
  *pResult = 0;
}

const CDatabaseBrowser::Item* CDatabaseBrowser::ItemById(int nId) const {
  for (const Item& item : m_arrItems) {
    if (item.nId == nId) return &item;
  }
  return nullptr;
}

int CALLBACK CDatabaseBrowser::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  auto* pThis = reinterpret_cast<CDatabaseBrowser*>(lParamSort);
  const Item* a = pThis->ItemById(static_cast<int>(lParam1));
  const Item* b = pThis->ItemById(static_cast<int>(lParam2));
  if (!a || !b) return 0;
  switch (pThis->m_nSortColumn) {
    case 0: return std::strcmp(a->strName, b->strName);
    case 2: return std::strcmp(a->strCategory, b->strCategory);
    case 3: return a->dPrice < b->dPrice ? -1 : a->dPrice > b->dPrice;
    case 4: return a->nStock - b->nStock;
    default: return a->nId - b->nId;
  }
}

void CDatabaseBrowser::OnColumnClick(NMHDR* pNotify, LRESULT* pResult) {
  m_nSortColumn = reinterpret_cast<NMLISTVIEW*>(pNotify)->iSubItem;
  ::SendMessage(m_hwndList, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareItems));
  *pResult = 0;
}

int CDatabaseBrowser::FindByKey(int nKey) {
  CDao dao;
  if (!dao.Open(m_strPath.c_str(), "Items", m_strPassword)) return 0;
  int nId = 0;
  try {
    if (dao.Seek("PrimaryKey", nKey, "=")) dao.GetField("ID", nId);
  } catch (CDaoException* e) {
    CDao::DisplayDaoException(e);
    e->Delete();
  }
  return nId;
}

int CDatabaseBrowser::FindByName(const CString& strWord) {
  CDao dao;
  if (!dao.OpenSQL(m_strPath.c_str(), "ID, Name", "Items", nullptr, m_strPassword)) return 0;
  int nId = 0;
  try {
    if (dao.FindFirst(CString("Name LIKE ") + ContainsPattern(strWord))) dao.GetField("ID", nId);
  } catch (CDaoException* e) {
    CDao::DisplayDaoException(e);
    e->Delete();
  }
  return nId;
}

// A new name goes to the file first; the list keeps it only when the write succeeded.
void CDatabaseBrowser::OnEndLabelEdit(NMHDR* pNotify, LRESULT* pResult) {
  const LVITEMA& edited = reinterpret_cast<NMLVDISPINFO*>(pNotify)->item;
  *pResult = FALSE;
  CString strName = edited.pszText ? edited.pszText : "";
  strName.Trim();
  const int nId = RowId(edited.iItem);
  auto it = std::find_if(m_arrItems.begin(), m_arrItems.end(), [&](const Item& item) { return item.nId == nId; });
  if (!edited.pszText || strName.IsEmpty() || strName.GetLength() > kMaxNameLength || it == m_arrItems.end()) return;
  if (!WriteName(nId, strName)) return;
  it->strName = strName;
  ::SendMessage(m_hwndTree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  FillTree();
  // The picker's rows stay (it keeps the chosen one); only the renamed one's text changes.
  CTreeCtrl& picker = m_categoryPicker.GetTreeCtrl();
  for (HTREEITEM hCategory = picker.GetRootItem(); hCategory; hCategory = picker.GetNextSiblingItem(hCategory)) {
    for (HTREEITEM hItem = picker.GetChildItem(hCategory); hItem; hItem = picker.GetNextSiblingItem(hItem)) {
      if (static_cast<LONG_PTR>(picker.GetItemData(hItem)) == nId) picker.SetItemText(hItem, strName);
    }
  }
  CString strStatus;
  strStatus.Format(String(IDS_RENAMED), nId, static_cast<const char*>(strName));
  SetStatus(strStatus);
  *pResult = TRUE;
}

bool CDatabaseBrowser::WriteName(int nId, const char* pszName) {
  CDao dao;
  if (!dao.Open(m_strPath.c_str(), "Items", m_strPassword)) return false;
  try {
    if (!dao.Seek("PrimaryKey", nId, "=")) return false;
    dao.Edit();
    dao.SetField("Name", pszName);
    dao.Update();
  } catch (CDaoException* e) {
    CDao::DisplayDaoException(e);
    e->Delete();
    return false;
  }
  return true;
}

void CDatabaseBrowser::OnFind() {
  CString strText;
  GetDlgItem(IDC_SEARCH)->GetWindowText(strText);
  strText.Trim();
  if (strText.IsEmpty()) return;
  const bool bKey = IsNumber(strText);
  const int nId = bKey ? FindByKey(std::atoi(strText)) : FindByName(strText);
  const Item* pItem = ItemById(nId);
  if (pItem && !m_strCategoryShown.IsEmpty() && pItem->strCategory != m_strCategoryShown) {
    CTreeCtrl& picker = m_categoryPicker.GetTreeCtrl();
    picker.SelectItem(picker.GetRootItem());
    m_categoryPicker.HideTree(1, picker.GetRootItem());  // every category again
    GetDlgItem(IDC_SEARCH)->SetFocus();
  }
  SelectId(nId);
  CString strStatus;
  if (pItem)
    strStatus.Format(String(bKey ? IDS_FOUND_KEY : IDS_FOUND_NAME), pItem->nId, static_cast<const char*>(pItem->strName));
  else
    strStatus = String(IDS_NOT_FOUND);
  SetStatus(strStatus);
}

// The label draws its text straight on the skin: hidden for the change, the skin under it is
// painted again before the new text.
void CDatabaseBrowser::SetStatus(const char* pszText) {
  CWnd* pLabel = GetDlgItem(IDC_BROWSER_STATUS);
  pLabel->ShowWindow(SW_HIDE);
  pLabel->SetWindowText(pszText);
  pLabel->ShowWindow(SW_SHOW);
}

void CDatabaseBrowser::SelectId(int nId) {
  LVFINDINFOA find{};
  find.flags = LVFI_PARAM;
  find.lParam = nId;
  const int nIndex = nId ? static_cast<int>(::SendMessage(m_hwndList, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                                          reinterpret_cast<LPARAM>(&find)))
                         : -1;
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  ::SendMessage(m_hwndList, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  if (nIndex < 0) return;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessage(m_hwndList, LVM_SETITEMSTATE, nIndex, reinterpret_cast<LPARAM>(&state));
  ::SendMessage(m_hwndList, LVM_ENSUREVISIBLE, nIndex, FALSE);
}

int CDatabaseBrowser::CountRows() const {
  return static_cast<int>(::SendMessage(m_hwndList, LVM_GETITEMCOUNT, 0, 0));
}

int CDatabaseBrowser::SelectedId() const {
  return RowId(static_cast<int>(::SendMessage(m_hwndList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)));
}

int CDatabaseBrowser::RowId(int nIndex) const {
  if (nIndex < 0) return 0;
  LVITEMA row{};
  row.mask = LVIF_PARAM;
  row.iItem = nIndex;
  if (!::SendMessage(m_hwndList, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row))) return 0;
  return static_cast<int>(row.lParam);
}

BOOL CDatabaseBrowser::GetLabelRect(int nId, RECT* prcListClient) const {
  LVFINDINFOA find{};
  find.flags = LVFI_PARAM;
  find.lParam = nId;
  const auto nIndex = ::SendMessage(m_hwndList, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
  if (nIndex < 0) return FALSE;
  prcListClient->left = LVIR_LABEL;
  return static_cast<BOOL>(::SendMessage(m_hwndList, LVM_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(prcListClient)));
}

CString CDatabaseBrowser::StatusText() const {
  CString strText;
  GetDlgItem(IDC_BROWSER_STATUS)->GetWindowText(strText);
  return strText;
}

void CDatabaseBrowser::OnCancel() { DestroyWindow(); }
