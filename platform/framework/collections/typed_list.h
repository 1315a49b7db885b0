// The lists of the framework (CObList, CPtrList) share this one doubly linked list of
// values, walked by POSITION. A null position or an empty list where an element is needed
// throws CInvalidArgException; a position must belong to the list it is used with.
#pragma once

#include "platform/framework/collections/position.h"
#include "platform/framework/exception.h"
#include "platform/framework/object.h"

namespace px {

template <class T>
class TypedList : public CObject {
  struct Node : __POSITION {
    Node* pNext;
    Node* pPrev;
    T data;
  };

 public:
  ~TypedList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  T& GetHead() { return NodeOf(m_pHead)->data; }
  const T& GetHead() const { return NodeOf(m_pHead)->data; }
  T& GetTail() { return NodeOf(m_pTail)->data; }
  const T& GetTail() const { return NodeOf(m_pTail)->data; }
  T RemoveHead() { return TakeAt(m_pHead); }
  T RemoveTail() { return TakeAt(m_pTail); }
  POSITION AddHead(T newElement) { return InsertBefore(m_pHead, newElement); }
  POSITION AddTail(T newElement) { return InsertAfter(m_pTail, newElement); }
  void RemoveAll() {
    while (m_pHead) TakeAt(m_pHead);
  }

  POSITION GetHeadPosition() const { return m_pHead; }
  POSITION GetTailPosition() const { return m_pTail; }
  // The element at rPosition; rPosition moves to the next (previous) one, null after the end.
  T& GetNext(POSITION& rPosition) {
    Node* pNode = NodeOf(rPosition);
    rPosition = pNode->pNext;
    return pNode->data;
  }
  const T& GetNext(POSITION& rPosition) const { return const_cast<TypedList*>(this)->GetNext(rPosition); }
  T& GetPrev(POSITION& rPosition) {
    Node* pNode = NodeOf(rPosition);
    rPosition = pNode->pPrev;
    return pNode->data;
  }
  const T& GetPrev(POSITION& rPosition) const { return const_cast<TypedList*>(this)->GetPrev(rPosition); }
  T& GetAt(POSITION position) { return NodeOf(position)->data; }
  const T& GetAt(POSITION position) const { return NodeOf(position)->data; }
  void SetAt(POSITION position, T newElement) { NodeOf(position)->data = newElement; }
  void RemoveAt(POSITION position) { TakeAt(position); }

  // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION position, T newElement) {
    Node* pNext = position ? NodeOf(position) : m_pHead;
    Node* pNode = new Node{{}, pNext, pNext ? pNext->pPrev : m_pTail, newElement};
    Link(pNode);
    return pNode;
  }
  POSITION InsertAfter(POSITION position, T newElement) {
    Node* pPrev = position ? NodeOf(position) : m_pTail;
    Node* pNode = new Node{{}, pPrev ? pPrev->pNext : m_pHead, pPrev, newElement};
    Link(pNode);
    return pNode;
  }

  // The first element equal to searchValue after startAfter (null: from the head), or null.
  POSITION Find(T searchValue, POSITION startAfter = nullptr) const {
    for (Node* pNode = startAfter ? NodeOf(startAfter)->pNext : m_pHead; pNode; pNode = pNode->pNext) {
      if (pNode->data == searchValue) return pNode;
    }
    return nullptr;
  }
  // The position of the nIndex-th element, or null.
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    Node* pNode = m_pHead;
    while (nIndex-- > 0) pNode = pNode->pNext;
    return pNode;
  }

 protected:
  TypedList() = default;

 private:
  static Node* NodeOf(POSITION position) {
    if (!position) AfxThrowInvalidArgException();
    return static_cast<Node*>(position);
  }
  void Link(Node* pNode) {
    (pNode->pPrev ? pNode->pPrev->pNext : m_pHead) = pNode;
    (pNode->pNext ? pNode->pNext->pPrev : m_pTail) = pNode;
    ++m_nCount;
  }
  T TakeAt(POSITION position) {
    Node* pNode = NodeOf(position);
    (pNode->pPrev ? pNode->pPrev->pNext : m_pHead) = pNode->pNext;
    (pNode->pNext ? pNode->pNext->pPrev : m_pTail) = pNode->pPrev;
    --m_nCount;
    T data = pNode->data;
    delete pNode;
    return data;
  }

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  INT_PTR m_nCount = 0;
};

}  // namespace px
