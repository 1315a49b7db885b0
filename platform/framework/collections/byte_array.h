// CByteArray: a growable array of bytes; zero when grown (see TypedArray).
#pragma once

#include "platform/framework/collections/typed_array.h"

class CByteArray : public px::TypedArray<BYTE, BYTE> {
  DECLARE_DYNAMIC(CByteArray)
 public:
  CByteArray() = default;
};
