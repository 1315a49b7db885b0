// Base of every object the support containers hold and the buffers serialize: a virtual
// destructor, ordering hooks and the Read/Write pair that buffers call for << and >>.
#pragma once

#include "platform/base/wintypes.h"

class CUBuffer;

class CUObject {
 public:
  CUObject() = default;
  CUObject(const CUObject&) = default;
  virtual ~CUObject() = default;

  // Ordering for classes that define one; a plain object is neither less nor greater.
  virtual BOOL operator<(const CUObject& other) const;
  virtual BOOL operator>(const CUObject& other) const;

  // Serialization hooks called by CUBuffer's >> and <<; a plain object stores nothing.
  virtual void Read(CUBuffer& buffer);
  virtual void Write(CUBuffer& buffer);

 private:
  // Objects are not assignable through the base: assigning changes nothing.
  virtual CUObject& operator=(const CUObject& other);
};
