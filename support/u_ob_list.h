// Doubly linked list of CUObject pointers. The list owns its nodes, never its objects, except
// that DeleteAll destroys them. Object lookups compare addresses.
#pragma once

#include "platform/base/wintypes.h"
#include "support/u_node.h"
#include "support/u_object.h"

class CUObList : public CUObject {
 public:
  CUObList() = default;
  CUObList(const CUObList&) = delete;
  // Frees the nodes; the objects stay.
  ~CUObList() override;

  // Link pObject in at the head / tail; returns its new node.
  CUNode* AddHead(CUObject* pObject);
  CUNode* AddTail(CUObject* pObject);
  // Inserts after pAfter; a null node or a node of another list appends at the tail.
  CUNode* InsertAfter(CUNode* pAfter, CUObject* pObject);
  // Inserts after the first node carrying pAfter; an object not in the list appends at the
  // tail.
  CUNode* InsertAfter(CUObject* pAfter, CUObject* pObject);

  // The first node carrying pObject after pStartAfter (from the head when null), or null.
  CUNode* Find(CUObject* pObject, CUNode* pStartAfter = nullptr) const;
  // Unlinks the first node carrying pObject; the object stays. FALSE when not found.
  BOOL Remove(CUObject* pObject);
  // Unlinks every node; the objects stay.
  void RemoveAll();
  // Destroys every object and empties the list.
  void DeleteAll();

  // Head and tail objects, or null when empty.
  CUObject* GetHead() const;
  CUObject* GetTail() const;
  // The object after / before the first node carrying pObject; null at the ends or when
  // pObject is not in the list.
  CUObject* GetNext(CUObject* pObject) const;
  CUObject* GetPrev(CUObject* pObject) const;
  CUNode* GetHeadNode() const { return m_pHead; }  // for walking the nodes; null when empty
  CUNode* GetTailNode() const { return m_pTail; }
  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // The first object after pStartAfter (from the head when null) whose integer key equals
  // nKey, or null. The key is the object's first data member, an int that directly follows
  // the virtual-table pointer of its CUObject base. nKeyOffset is the key's byte offset
  // with that pointer counted as 4 bytes and nKeySize its size: (4, 4) names the first
  // member, the only key supported (other values find nothing). Every object searched must
  // be of a class whose first data member is an int; null objects are skipped.
  CUObject* GetByValue(int nKeyOffset, int nKey, int nKeySize, CUNode* pStartAfter = nullptr) const;

  // The count as an int, then each object through its Write; a null object fails the
  // buffer.
  void Write(CUBuffer& buffer) override;
  // Reads a count and then each object of the list in place; a count that differs from
  // GetCount() fails the buffer and reads no object (objects are not made here: callers
  // that load a list of new objects read the count and each object themselves).
  void Read(CUBuffer& buffer) override;

 private:
  void Link(CUNode* pNode, CUNode* pAfter);
  void Unlink(CUNode* pNode);

  CUNode* m_pHead = nullptr;
  CUNode* m_pTail = nullptr;
  int m_nCount = 0;
};
