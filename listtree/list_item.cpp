/*
 * Finds a row's style records by column with a linear search and adds them on demand.
 */
#include "listtree/list_item.h"

CListItemInfo* CListItem::FindStyle(int nColumn) const {
  for (CUNode* pNode = m_styles.GetHeadNode(); pNode; pNode = pNode->GetNext()) {
    auto* pInfo = static_cast<CListItemInfo*>(pNode->GetData());
    if (pInfo && pInfo->m_nColumn == nColumn) return pInfo;
  }
  return nullptr;
}

CListItemInfo* CListItem::StyleFor(int nColumn) {
  CListItemInfo* pInfo = FindStyle(nColumn);
  if (!pInfo) {
    pInfo = new CListItemInfo(nColumn);
    // Owned by the list from here; the destructor deletes it.
    m_styles.AddTail(pInfo);
  }
  return pInfo;
}
