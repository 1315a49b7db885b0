/*
 * Shows the catalog's items in a list, a tree and a drop-down tree, and searches and renames them
 * in the database file. OpenBrowser reads the whole table into m_arrItems once; list rows and tree
 * nodes are bound to those objects and fetch their texts from them on request, while the picker
 * keeps its own texts and item ids. Each search and each rename opens a recordset of its own and
 * hands back an id or a success flag, after which the objects in memory are looked up by id. The
 * category filter only decides which items have a list row.
 */
#include "database_browser.h"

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
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_CATEGORIES, &CDatabaseBrowser::OnTreeItemChanged)
  ON_NOTIFY(LVN_GETDISPINFO, IDC_CATEGORIES, &CDatabaseBrowser::OnTreeGetDispInfo)
  ON_NOTIFY(LVN_GETDISPINFO, IDC_ITEMS, &CDatabaseBrowser::OnGetDispInfo)
  ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_ITEMS, &CDatabaseBrowser::OnBeginLabelEdit)
  ON_NOTIFY(LVN_ENDLABELEDIT, IDC_ITEMS, &CDatabaseBrowser::OnEndLabelEdit)
  ON_CBN_SELENDOK(IDC_CATEGORY_PICKER, &CDatabaseBrowser::OnCategoryPicked)
END_MESSAGE_MAP()

namespace {

// A missing string comes back as an empty one, so the result can go straight to Format or a window
// text without a null check.
const char* String(UINT nID) {
  const char* pszText = ::LoadStringA(::GetModuleHandleA(nullptr), nID);
  return pszText ? pszText : "";
}

// The word as a LIKE pattern matching it anywhere: quotes doubled, and the pattern
// characters of the Jet dialect taken literally by putting them in brackets.
CString ContainsPattern(const CString& strWord) {
  // The enclosing quotes belong to the result, so the caller can append it directly after LIKE.
  // For example, O'Neil? becomes '*O''Neil[?]*'.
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
// Category 0 becomes -1 and category 7 becomes -8, which keeps them apart from kEveryCategory and
// from the positive item ids. The formula is its own inverse, and OnCategoryPicked uses it that
// way.
LONG_PTR CategoryData(int nCategory) { return -1 - nCategory; }

// Nine digits at most keep the later atoi within int, as 999999999 is below 2147483647. A longer
// run of digits is therefore searched as a name.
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
  // The items come before the window: a file that does not open leaves no window behind, and the
  // three fill methods below need m_arrItems complete.
  if (!ReadItems()) return FALSE;
  if (!Create(IDD_BROWSER, m_pParentWnd) || !Init(nullptr, IDB_PANEL_TILE, 0, 1)) return FALSE;
  SetTextColor(RGB(255, 255, 255));
  // The category takes the width the others leave; they grow to their widest text.
  if (!m_list.Attach(IDC_ITEMS, this)) return FALSE;
  m_list.AddColumn("Name", LVCFMT_LEFT, 0);
  m_list.AddColumn("ID", LVCFMT_RIGHT, 0);
  m_list.AddColumn("Category", LVCFMT_LEFT, -1);
  m_list.AddColumn("Price", LVCFMT_RIGHT, 0);
  m_list.AddColumn("Stock", LVCFMT_RIGHT, 0);
  // The size is in tenths of a point, so 80 asks for 8 points. The lists are given the address of
  // m_fontCells, which is why the font is a member and not a local.
  if (m_fontCells.CreatePointFont(80, "MS Sans Serif")) m_list.SetFont(-1, -1, &m_fontCells);
  m_list.SetFont(-1, CCatalogList::kName, CDibWnd::GetGlobalFont());  // the names in bold
  FillList();
  if (!m_tree.Attach(IDC_CATEGORIES, this)) return FALSE;
  m_tree.AddColumn("Category", LVCFMT_LEFT, -1);
  m_tree.SetFont(-1, -1, &m_fontCells);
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
  // Clearing destroys the objects that rows and nodes are bound to. That does no harm on the way
  // from OpenBrowser, where nothing is bound yet; a later call would have to empty the list and
  // the tree first.
  m_arrItems.clear();
  for (; !dao.IsEOF(); dao.MoveNext()) {
    auto pItem = std::make_unique<Item>();
    CUString strName, strCategory;
    // The indexes follow the column list given to OpenSQL, from 0 for ID to 4 for Stock; a change
    // to one needs the same change in the other.
    dao.GetField(0, pItem->m_nId);
    dao.GetField(1, strName);
    dao.GetField(2, strCategory);
    dao.GetField(3, pItem->m_dPrice);
    dao.GetField(4, pItem->m_nStock);
    pItem->m_strName = static_cast<const char*>(strName);
    pItem->m_strCategory = static_cast<const char*>(strCategory);
    m_arrItems.push_back(std::move(pItem));
  }
  return TRUE;
}

void CDatabaseBrowser::FillList() {
  // The old rows go together with their colors, so each row added below is styled anew. An empty
  // m_strCategoryShown lets every item through.
  m_list.DeleteAllItems();
  for (const auto& pItem : m_arrItems) {
    if (!m_strCategoryShown.IsEmpty() && pItem->m_strCategory != m_strCategoryShown) continue;
    m_list.AddItem(pItem.get());
    StyleRow(*pItem);
  }
}

// Sold out in red, nearly so in orange.
void CDatabaseBrowser::StyleRow(const Item& item) {
  // The row is looked up by its object, since its place is not the item's place in m_arrItems once
  // rows are filtered or sorted. An item without a row is left alone.
  const int nRow = m_list.GetItemByObject(const_cast<Item*>(&item));
  if (nRow < 0) return;
  // A stock of 0 is red, 1 to 4 is orange, and from 5 on the cell keeps its default color.
  if (item.m_nStock == 0)
    m_list.SetTextColor(nRow, CCatalogList::kStock, RGB(200, 0, 0));
  else if (item.m_nStock < 5)
    m_list.SetTextColor(nRow, CCatalogList::kStock, RGB(210, 110, 0));
}

void CDatabaseBrowser::OnGetDispInfo(NMHDR* pNotify, LRESULT* pResult) {
  auto* pInfo = reinterpret_cast<LV_DISPINFO*>(pNotify);
  *pResult = 0;
  const auto* pItem = static_cast<const Item*>(CDibListCtrl::GetObject(pInfo));
  // The request may be for something other than text; then the notification is left unanswered.
  if (!pItem || !(pInfo->item.mask & LVIF_TEXT)) return;
  char szText[32] = "";
  switch (pInfo->item.iSubItem) {
    case CCatalogList::kName: CDibListCtrl::SetDisplayText(pInfo, pItem->m_strName); return;
    case CCatalogList::kCategory: CDibListCtrl::SetDisplayText(pInfo, pItem->m_strCategory); return;
    case CCatalogList::kId: std::snprintf(szText, sizeof szText, "%d", pItem->m_nId); break;
    case CCatalogList::kPrice: std::snprintf(szText, sizeof szText, "%.2f", pItem->m_dPrice); break;
    case CCatalogList::kStock: std::snprintf(szText, sizeof szText, "%d", pItem->m_nStock); break;
    default: break;
  }
  CDibListCtrl::SetDisplayText(pInfo, szText);
}

// Only a name is edited in place.
void CDatabaseBrowser::OnBeginLabelEdit(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = reinterpret_cast<LV_DISPINFO*>(pNotify)->item.iSubItem != CCatalogList::kName;
}

// The categories as top nodes, their items below; the first category opened.
void CDatabaseBrowser::FillTree() {
  // The nodes point at the category objects, so m_arrCategories must keep them as long as the tree
  // shows them. The vector holds pointers, and its growth does not move the objects themselves.
  m_arrCategories.clear();
  for (int nCategory = 0; nCategory < kSampleCategoryCount; ++nCategory) {
    m_arrCategories.push_back(std::make_unique<CCatalogCategory>(kSampleCategories[nCategory]));
    HTREEITEM hCategory = m_tree.InsertItem(m_arrCategories.back().get());
    for (const auto& pItem : m_arrItems) {
      // The node is bound to the same object as the list's row, so a rename made there shows here
      // after a redraw. An item whose category is not in kSampleCategories gets no node.
      if (pItem->m_strCategory == kSampleCategories[nCategory]) m_tree.InsertItem(pItem.get(), hCategory);
    }
    if (nCategory == 0) m_tree.Expand(hCategory, TVE_EXPAND);
  }
}

void CDatabaseBrowser::OnTreeGetDispInfo(NMHDR* pNotify, LRESULT* pResult) {
  auto* pInfo = reinterpret_cast<LV_DISPINFO*>(pNotify);
  *pResult = 0;
  // The nodes carry two kinds of object, so the type is found out at run time: a category or an
  // item, each with its own m_strName.
  CUObject* pObject = CDibListCtrl::GetObject(pInfo);
  if (!(pInfo->item.mask & LVIF_TEXT) || !pObject) return;
  if (auto* pCategory = dynamic_cast<CCatalogCategory*>(pObject))
    CDibListCtrl::SetDisplayText(pInfo, pCategory->m_strName);
  else if (auto* pItem = dynamic_cast<CCatalogItem*>(pObject))
    CDibListCtrl::SetDisplayText(pInfo, pItem->m_strName);
}

// Every category first, then the categories with their items, as in the tree beside the list.
void CDatabaseBrowser::FillCategoryPicker() {
  CTreeCtrl& tree = m_categoryPicker.GetTreeCtrl();
  HTREEITEM hEvery = tree.InsertItem(String(IDS_EVERY_CATEGORY));
  tree.SetItemData(hEvery, kEveryCategory);
  for (int nCategory = 0; nCategory < kSampleCategoryCount; ++nCategory) {
    HTREEITEM hCategory = tree.InsertItem(kSampleCategories[nCategory]);
    tree.SetItemData(hCategory, CategoryData(nCategory));
    for (const auto& pItem : m_arrItems) {
      if (pItem->m_strCategory != kSampleCategories[nCategory]) continue;
      // The id is stored as it is and must be above 0, because OnCategoryPicked tells an item from
      // a category by the sign.
      tree.SetItemData(tree.InsertItem(pItem->m_strName, hCategory), pItem->m_nId);
    }
  }
  tree.SelectItem(hEvery);
  m_categoryPicker.HideTree(1, hEvery);
}

void CDatabaseBrowser::OnCategoryPicked() {
  CTreeCtrl& tree = m_categoryPicker.GetTreeCtrl();
  HTREEITEM hPicked = m_categoryPicker.GetSelectedItem();
  // No picked row counts as every category.
  const LONG_PTR lData = hPicked ? static_cast<LONG_PTR>(tree.GetItemData(hPicked)) : kEveryCategory;
  CString strStatus;
  if (lData > 0) {
    // An item: its category, with its row selected.
    const Item* pItem = ItemById(static_cast<int>(lData));
    if (!pItem) return;
    // The category is switched before the selection, because SelectId can only select an item that
    // has a row in the list.
    ShowCategory(pItem->m_strCategory);
    SelectId(pItem->m_nId);
    strStatus.Format("%s: %s", static_cast<const char*>(pItem->m_strCategory), static_cast<const char*>(pItem->m_strName));
  } else {
    // Item data -3 gives category 2, Tables. For kEveryCategory the result is -1, which the test
    // of lData below keeps from being used as an index; the empty string then lifts the filter.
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
  // Picking the category already shown leaves the rows untouched instead of building them again.
  if (strCategory == m_strCategoryShown) return;
  m_strCategoryShown = strCategory;
  FillList();
}

void CDatabaseBrowser::OnTreeItemChanged(NMHDR* pNotify, LRESULT* pResult) {
  auto* pChange = reinterpret_cast<NMLISTVIEW*>(pNotify);
  *pResult = 0;
  // The notification also comes when a node loses its selection; only the newly selected one
  // counts.
  if (!CDibListCtrl::IsSelected(pChange)) return;
  const auto* pItem = dynamic_cast<const Item*>(CDibListCtrl::GetObject(pChange));
  // A category node is no CCatalogItem, so the cast gives null and selecting it leaves the list as
  // it was.
  if (!pItem) return;
  SelectId(pItem->m_nId);
  CString strStatus;
  strStatus.Format("%s: %s", static_cast<const char*>(pItem->m_strCategory), static_cast<const char*>(pItem->m_strName));
  SetStatus(strStatus);
}

const CDatabaseBrowser::Item* CDatabaseBrowser::ItemById(int nId) const {
  for (const auto& pItem : m_arrItems) {
    if (pItem->m_nId == nId) return pItem.get();
  }
  return nullptr;
}

void CDatabaseBrowser::OnColumnClick(NMHDR* pNotify, LRESULT* pResult) {
  m_list.SortBy(reinterpret_cast<NMLISTVIEW*>(pNotify)->iSubItem);
  *pResult = 0;
}

int CDatabaseBrowser::FindByKey(int nKey) {
  CDao dao;
  if (!dao.Open(m_strPath.c_str(), "Items", m_strPassword)) return 0;
  // An id of 0 stands for nothing found. It also remains after an exception, which is shown here
  // and goes no further, so OnFind treats both cases alike.
  int nId = 0;
  try {
    // The index name must match the one CreateSampleDatabase gives to the key on ID.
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
    // Only the first matching record counts: with "Lamp" the pattern is '*Lamp*', and the search
    // ends at the first name holding it.
    if (dao.FindFirst(CString("Name LIKE ") + ContainsPattern(strWord))) dao.GetField("ID", nId);
  } catch (CDaoException* e) {
    CDao::DisplayDaoException(e);
    e->Delete();
  }
  return nId;
}

// A new name goes to the file first; the list shows it only when the write succeeded.
void CDatabaseBrowser::OnEndLabelEdit(NMHDR* pNotify, LRESULT* pResult) {
  auto* pInfo = reinterpret_cast<LV_DISPINFO*>(pNotify);
  *pResult = 0;
  auto* pItem = static_cast<Item*>(CDibListCtrl::GetObject(pInfo));
  if (!pInfo->item.pszText || !pItem || pInfo->item.iSubItem != CCatalogList::kName) return;  // cancelled
  CString strName = pInfo->item.pszText;
  strName.Trim();
  const int nId = pItem->m_nId;
  // The write stands last in the condition, so it is tried only with a usable name. The length is
  // taken after trimming: 40 characters pass, 41 do not. Any failure leaves the item in memory
  // with its old name.
  if (strName.IsEmpty() || strName.GetLength() > kMaxNameLength || !WriteName(nId, strName)) return;
  pItem->m_strName = strName;
  // The object already has its new name here, so a sort by name puts the row in its new place
  // before the redraw.
  m_list.Sort();
  m_list.RedrawItems();
  m_tree.CDibListCtrl::RedrawItems();  // its nodes show the items' names
  // The picker's rows stay (it keeps the chosen one); only the renamed one's text changes.
  CTreeCtrl& picker = m_categoryPicker.GetTreeCtrl();
  // Items sit one level below the categories, so two nested loops reach them all. The row for
  // every category has no children and is simply passed over.
  for (HTREEITEM hCategory = picker.GetRootItem(); hCategory; hCategory = picker.GetNextSiblingItem(hCategory)) {
    for (HTREEITEM hItem = picker.GetChildItem(hCategory); hItem; hItem = picker.GetNextSiblingItem(hItem)) {
      if (static_cast<LONG_PTR>(picker.GetItemData(hItem)) == nId) picker.SetItemText(hItem, strName);
    }
  }
  CString strStatus;
  strStatus.Format(String(IDS_RENAMED), nId, static_cast<const char*>(strName));
  SetStatus(strStatus);
}

bool CDatabaseBrowser::WriteName(int nId, const char* pszName) {
  CDao dao;
  if (!dao.Open(m_strPath.c_str(), "Items", m_strPassword)) return false;
  try {
    // Seek makes the record current, Edit opens it for change, and only Update stores the new
    // name. Without a record of that id nothing is edited.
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
  // Digits alone mean a key, so "12" is looked up as an id while "Lamp 12" is searched as a name.
  const bool bKey = IsNumber(strText);
  const int nId = bKey ? FindByKey(std::atoi(strText)) : FindByName(strText);
  const Item* pItem = ItemById(nId);
  // A found item outside the shown category has no row to select, so the filter is lifted before
  // SelectId runs.
  if (pItem && !m_strCategoryShown.IsEmpty() && pItem->m_strCategory != m_strCategoryShown) {
    CTreeCtrl& picker = m_categoryPicker.GetTreeCtrl();
    picker.SelectItem(picker.GetRootItem());
    m_categoryPicker.HideTree(1, picker.GetRootItem());  // every category again
    GetDlgItem(IDC_SEARCH)->SetFocus();
  }
  // Without a hit nId is 0; the call then only clears the old selection.
  SelectId(nId);
  CString strStatus;
  if (pItem)
    strStatus.Format(String(bKey ? IDS_FOUND_KEY : IDS_FOUND_NAME), pItem->m_nId, static_cast<const char*>(pItem->m_strName));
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
  // Clearing first leaves at most one row selected. If the id is unknown, or its item is filtered
  // out, no row is selected afterwards.
  m_list.SelectAllItems(FALSE);
  const Item* pItem = ItemById(nId);
  const int nRow = pItem ? m_list.GetItemByObject(const_cast<Item*>(pItem)) : -1;
  if (nRow < 0) return;
  m_list.SelectItem(nRow, TRUE);
  m_list.SetFocusItem(nRow);
  m_list.EnsureVisible(nRow, FALSE);
}

int CDatabaseBrowser::CountRows() { return m_list.GetItemCount(); }

int CDatabaseBrowser::SelectedId() { return RowId(m_list.GetSelectedItem()); }

// Row numbers change with sorting and filtering while ids do not, so callers compare ids. An index
// outside the list gives 0, which covers the -1 of an empty selection.
int CDatabaseBrowser::RowId(int nIndex) {
  if (nIndex < 0 || nIndex >= m_list.GetItemCount()) return 0;
  const auto* pItem = static_cast<const Item*>(m_list.GetObject(nIndex));
  return pItem ? pItem->m_nId : 0;
}

BOOL CDatabaseBrowser::GetLabelRect(int nId, RECT* prcListClient) {
  const Item* pItem = ItemById(nId);
  const int nRow = pItem ? m_list.GetItemByObject(const_cast<Item*>(pItem)) : -1;
  CRect rcLabel;
  // The caller's rectangle is written only on success and keeps its old content when FALSE is
  // returned.
  if (nRow < 0 || !m_list.GetItemRect(nRow, rcLabel, LVIR_LABEL)) return FALSE;
  *prcListClient = rcLabel;
  return TRUE;
}

CString CDatabaseBrowser::StatusText() const {
  CString strText;
  GetDlgItem(IDC_BROWSER_STATUS)->GetWindowText(strText);
  return strText;
}

// The stock OnCancel calls EndDialog, which would only hide a modeless dialog; its window has to
// be destroyed explicitly.
void CDatabaseBrowser::OnCancel() { DestroyWindow(); }
