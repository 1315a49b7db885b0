// CCatalogCategory: a category of the catalog, the object a top node of the category tree is
// bound to (its items' nodes are bound to the CCatalogItem objects).
#pragma once

#include "platform/framework/afxwin.h"
#include "support/u_object.h"

class CCatalogCategory : public CUObject {
 public:
  explicit CCatalogCategory(const char* pszName) : m_strName(pszName) {}
  CString m_strName;
};
