// CPtrArray: a growable array of untyped pointers (see TypedArray).
#pragma once

#include "platform/framework/collections/typed_array.h"

class CPtrArray : public px::TypedArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
 public:
  CPtrArray() = default;
};
