// Growable array of CUObject pointers, addressed by index. Whether it destroys its objects
// when it goes is chosen at construction; DeleteAt and DeleteAll always destroy.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"
#include "support/u_object.h"

class CUObArray : public CUObject {
 public:
  // bOwnsObjects 0: the array only refers to its objects and its destructor leaves them;
  // nonzero: the destructor destroys them (DeleteAll).
  explicit CUObArray(int bOwnsObjects = 0);
  CUObArray(const CUObArray&) = delete;
  ~CUObArray() override;

  // Appends pObject (null allowed) and returns its index. bAllowDuplicate 1 always
  // appends; 0 returns the index of pObject when the array already holds it.
  int Add(CUObject* pObject, int bAllowDuplicate = 1);
  // The object at nIndex, or null outside 0 .. GetSize() - 1.
  CUObject* GetAt(int nIndex) const;
  int GetSize() const { return static_cast<int>(m_objects.size()); }
  // Drops nCount objects from nIndex on (as many as exist); later objects move down. The
  // objects stay. An index outside the array or a count below 1 changes nothing.
  void RemoveAt(int nIndex, int nCount = 1);
  void RemoveAll();  // drops every object; the objects stay
  // As RemoveAt and RemoveAll, destroying the dropped objects.
  void DeleteAt(int nIndex, int nCount = 1);
  void DeleteAll();

  // The count as an int, then each object through its Write; a null object fails the
  // buffer.
  void Write(CUBuffer& buffer) override;
  // Reads a count and then each object of the array in place; a count that differs from
  // GetSize() fails the buffer and reads no object (objects are not made here: callers
  // that load an array of new objects read the count and each object themselves).
  void Read(CUBuffer& buffer) override;

 private:
  // The index range [first, last) that nIndex and nCount address, clipped to the array.
  bool Range(int nIndex, int nCount, size_t* pFirst, size_t* pLast) const;

  std::vector<CUObject*> m_objects;
  bool m_bOwnsObjects;
};
