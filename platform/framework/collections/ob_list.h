// CObList: a list of object pointers (not owned), walked by POSITION (see TypedList).
#pragma once

#include "platform/framework/collections/typed_list.h"

class CObList : public px::TypedList<CObject*> {
  DECLARE_DYNAMIC(CObList)
 public:
  CObList() = default;
};
