// CCatalogItem: one item of the catalog as the program holds it; the list's rows are bound to
// these objects.
#pragma once

#include "platform/framework/afxwin.h"
#include "support/u_object.h"

class CCatalogItem : public CUObject {
 public:
  int m_nId = 0;
  CString m_strName;
  CString m_strCategory;
  double m_dPrice = 0;
  int m_nStock = 0;
};
