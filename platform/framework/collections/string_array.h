// CStringArray: a growable array of strings (see TypedArray).
#pragma once

#include "platform/framework/afx_string.h"
#include "platform/framework/collections/typed_array.h"

class CStringArray : public px::TypedArray<CString, const CString&> {
  DECLARE_DYNAMIC(CStringArray)
 public:
  CStringArray() = default;
};
