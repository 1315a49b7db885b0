// CPtrList: a list of untyped pointers, walked by POSITION (see TypedList).
#pragma once

#include "platform/framework/collections/typed_list.h"

class CPtrList : public px::TypedList<void*> {
  DECLARE_DYNAMIC(CPtrList)
 public:
  CPtrList() = default;
};
