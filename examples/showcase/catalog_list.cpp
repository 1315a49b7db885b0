/*
 * Sorts the rows by a chosen column: SortBy stores it before calling Sort, because Compare reads
 * it through the list pointer that GetSortParam supplies.
 */
#include "catalog_list.h"

#include <cstring>

#include "catalog_item.h"

void CCatalogList::SortBy(int nColumn) {
  m_nSortColumn = nColumn;
  Sort();
}

// Null until a column is chosen, while m_nSortColumn is still -1.
PFNLVCOMPARE CCatalogList::GetSortFunction() { return m_nSortColumn >= 0 ? &Compare : nullptr; }

// The rows' item data are the list's records, which carry the bound items.
int CALLBACK CCatalogList::Compare(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  auto* pList = reinterpret_cast<CCatalogList*>(lParamSort);
  auto* a = static_cast<CCatalogItem*>(reinterpret_cast<CListItem*>(lParam1)->m_pObject);
  auto* b = static_cast<CCatalogItem*>(reinterpret_cast<CListItem*>(lParam2)->m_pObject);
  if (!a || !b) return 0;
  switch (pList->m_nSortColumn) {
    case kName: return std::strcmp(a->m_strName, b->m_strName);
    case kCategory: return std::strcmp(a->m_strCategory, b->m_strCategory);
    // Prices 2.5 and 2.0 fail the first test, then the second comparison yields 1; equal prices
    // yield 0.
    case kPrice: return a->m_dPrice < b->m_dPrice ? -1 : a->m_dPrice > b->m_dPrice;
    case kStock: return a->m_nStock - b->m_nStock;
    default: return a->m_nId - b->m_nId;
  }
}
