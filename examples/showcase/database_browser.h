// CDatabaseBrowser: the catalog in a skinned, modeless dialog: an owner-drawn tree of the
// categories with their items, an owner-drawn list of the items (stock shown in colors by its value) sorted
// by a click on a column's header, a tree
// combo box that shows one category's items (or picks one item), and a search box that finds
// an item by its key (Seek on the table) or by a word of its name (FindFirst on a dynaset).
// A slow second click on a name edits it, and the new name is written back to the file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog_category.h"
#include "catalog_item.h"
#include "catalog_list.h"
#include "controls/tree_combo_box.h"
#include "listtree/dib_tree_ctrl.h"
#include "skin/dib_dialog.h"

class CDatabaseBrowser : public CDibDialog {
 public:
  CDatabaseBrowser(std::string strPath, CString strPassword, CWnd* pParent);
  // Makes the window and reads the items; FALSE (a message box said why) when the file does
  // not open with the password.
  BOOL OpenBrowser();

  // What the tour looks at.
  int CountRows();
  int SelectedId();         // the selected row's item id, 0 without a selection
  int RowId(int nIndex);    // the item id of a row, 0 past the rows
  // The label of the item's row in the list's client coordinates; FALSE without such a row.
  BOOL GetLabelRect(int nId, RECT* prcListClient);
  CString StatusText() const;
  CTreeComboBox& CategoryPicker() { return m_categoryPicker; }
  CDibTreeCtrl& CategoryTree() { return m_tree; }
  const CString& CategoryShown() const { return m_strCategoryShown; }  // empty: every category
  const std::string& Path() const { return m_strPath; }
  const CString& Password() const { return m_strPassword; }

  void OnFind();
  void OnCancel() override;  // the modeless window goes
  void OnColumnClick(NMHDR* pNotify, LRESULT* pResult);
  void OnGetDispInfo(NMHDR* pNotify, LRESULT* pResult);  // the cells' texts
  void OnBeginLabelEdit(NMHDR* pNotify, LRESULT* pResult);  // names only
  void OnTreeItemChanged(NMHDR* pNotify, LRESULT* pResult);  // an item there selects its row
  void OnTreeGetDispInfo(NMHDR* pNotify, LRESULT* pResult);
  void OnEndLabelEdit(NMHDR* pNotify, LRESULT* pResult);
  void OnCategoryPicked();  // CBN_SELENDOK of the tree combo box

 private:
  using Item = CCatalogItem;
  BOOL ReadItems();
  void FillList();
  void FillTree();
  void FillCategoryPicker();
  void ShowCategory(const CString& strCategory);  // the list keeps that category's rows
  void SelectId(int nId);
  void StyleRow(const Item& item);  // the stock's color by its value
  void SetStatus(const char* pszText);
  int FindByKey(int nKey);                   // Seek on the primary key of the table
  int FindByName(const CString& strWord);    // FindFirst on a dynaset of every item
  bool WriteName(int nId, const char* pszName);  // Seek, Edit, SetField, Update
  const Item* ItemById(int nId) const;

  std::string m_strPath;
  CString m_strPassword;  // kept only in memory, for the searches' own recordsets
  std::vector<std::unique_ptr<Item>> m_arrItems;  // the list's rows are bound to them
  std::vector<std::unique_ptr<CCatalogCategory>> m_arrCategories;  // the tree's top nodes are bound to them
  CFont m_fontCells;  // the dialog's face, plain; the names use the program's bold font
  CCatalogList m_list;
  CDibTreeCtrl m_tree;
  CString m_strCategoryShown;
  CTreeComboBox m_categoryPicker;

  DECLARE_MESSAGE_MAP()
};
