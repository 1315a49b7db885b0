// CCatalogList: the catalog's owner-drawn list of CCatalogItem rows, kept sorted by the column
// last clicked (the order of the file until then).
#pragma once

#include "listtree/dib_list_ctrl.h"

class CCatalogList : public CDibListCtrl {
 public:
  enum Column { kName, kId, kCategory, kPrice, kStock, kColumnCount };

  void SortBy(int nColumn);
  PFNLVCOMPARE GetSortFunction() override;
  DWORD_PTR GetSortParam() override { return reinterpret_cast<DWORD_PTR>(this); }

 private:
  static int CALLBACK Compare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
  int m_nSortColumn = -1;
};
