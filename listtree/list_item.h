// CListItem: the record a list row carries as its item data: the bound application object
// (not owned) and the row's style records (owned).
#pragma once

#include "listtree/list_item_info.h"
#include "support/u_ob_list.h"

class CListItem : public CUObject {
 public:
  explicit CListItem(CUObject* pObject = nullptr) : m_pObject(pObject) {}
  CListItem(const CListItem&) = delete;
  ~CListItem() override { m_styles.DeleteAll(); }

  // The row's record for exactly nColumn (-1 the whole row), or null.
  CListItemInfo* FindStyle(int nColumn) const;
  // As FindStyle, made and appended when missing.
  CListItemInfo* StyleFor(int nColumn);

  CUObject* m_pObject;  // not owned
  CUObList m_styles;    // of CListItemInfo; owned
};
