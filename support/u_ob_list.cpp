/*
 * Maintains a doubly linked list whose nodes refer to objects without owning them. Insertions go
 * through Link and removals through Unlink, which keep the head, tail, count and both neighbour
 * links in step. Lookups by object scan from the head and match the pointer, so for an object held
 * twice they find the first node. Write and Read walk from head to tail, and Read needs the list
 * already filled with matching objects.
 */
#include "support/u_ob_list.h"

#include <cstring>

#include "support/u_buffer.h"

namespace {

// Where the first data member of a class derived from CUObject sits: right after the base,
// which holds nothing but the virtual-table pointer.
constexpr size_t kFirstMemberOffset = sizeof(CUObject);

}  // namespace

// Frees the nodes only; the objects survive unless DeleteAll was called before.
CUObList::~CUObList() { RemoveAll(); }

// A null pAfter means insertion at the head. The new node takes its successor from pAfter before
// pAfter's own link is overwritten; the other order would lose the rest of the list.
void CUObList::Link(CUNode* pNode, CUNode* pAfter) {
  pNode->m_pPrev = pAfter;
  pNode->m_pNext = pAfter ? pAfter->m_pNext : m_pHead;
  if (pNode->m_pNext) {
    pNode->m_pNext->m_pPrev = pNode;
  } else {
    m_pTail = pNode;
  }
  if (pAfter) {
    pAfter->m_pNext = pNode;
  } else {
    m_pHead = pNode;
  }
  ++m_nCount;
}

// Frees the node but not its object, so node pointers held by callers are invalid afterwards.
void CUObList::Unlink(CUNode* pNode) {
  if (pNode->m_pPrev) {
    pNode->m_pPrev->m_pNext = pNode->m_pNext;
  } else {
    m_pHead = pNode->m_pNext;
  }
  if (pNode->m_pNext) {
    pNode->m_pNext->m_pPrev = pNode->m_pPrev;
  } else {
    m_pTail = pNode->m_pPrev;
  }
  --m_nCount;
  delete pNode;
}

CUNode* CUObList::AddHead(CUObject* pObject) {
  CUNode* pNode = new CUNode(this, pObject);
  Link(pNode, nullptr);
  return pNode;
}

CUNode* CUObList::AddTail(CUObject* pObject) {
  CUNode* pNode = new CUNode(this, pObject);
  Link(pNode, m_pTail);
  return pNode;
}

CUNode* CUObList::InsertAfter(CUNode* pAfter, CUObject* pObject) {
  // A null node or one from another list falls back to appending, so the object is always added.
  // The overload below relies on this when Find returns null.
  if (!pAfter || pAfter->m_pList != this) return AddTail(pObject);
  CUNode* pNode = new CUNode(this, pObject);
  Link(pNode, pAfter);
  return pNode;
}

CUNode* CUObList::InsertAfter(CUObject* pAfter, CUObject* pObject) {
  return InsertAfter(Find(pAfter), pObject);
}

// The search starts behind pStartAfter, so passing the last hit back in finds the next duplicate.
CUNode* CUObList::Find(CUObject* pObject, CUNode* pStartAfter) const {
  if (pStartAfter && pStartAfter->m_pList != this) return nullptr;
  for (CUNode* pNode = pStartAfter ? pStartAfter->m_pNext : m_pHead; pNode; pNode = pNode->m_pNext) {
    if (pNode->m_pData == pObject) return pNode;
  }
  return nullptr;
}

BOOL CUObList::Remove(CUObject* pObject) {
  CUNode* pNode = Find(pObject);
  if (!pNode) return FALSE;
  Unlink(pNode);
  return TRUE;
}

void CUObList::RemoveAll() {
  while (m_pHead) Unlink(m_pHead);
}

void CUObList::DeleteAll() {
  // Unlink first: a destructor may look at (or remove itself from) this list.
  while (m_pHead) {
    // Read before Unlink, which frees the node that holds the pointer.
    CUObject* pObject = m_pHead->m_pData;
    Unlink(m_pHead);
    delete pObject;
  }
}

CUObject* CUObList::GetHead() const { return m_pHead ? m_pHead->m_pData : nullptr; }

CUObject* CUObList::GetTail() const { return m_pTail ? m_pTail->m_pData : nullptr; }

// With A, B, A, C this gives B for A each time, so stepping through a list with duplicates needs
// the nodes instead. Null means not found, last, or a null neighbour.
CUObject* CUObList::GetNext(CUObject* pObject) const {
  CUNode* pNode = Find(pObject);
  return pNode && pNode->m_pNext ? pNode->m_pNext->m_pData : nullptr;
}

CUObject* CUObList::GetPrev(CUObject* pObject) const {
  CUNode* pNode = Find(pObject);
  return pNode && pNode->m_pPrev ? pNode->m_pPrev->m_pData : nullptr;
}

// Finds the first object whose first data member equals nKey. Only offset 4 with size 4 is
// accepted, and the offset is not used as an address: the read happens at kFirstMemberOffset,
// which follows the real size of the base. The objects must therefore have an int-sized value
// directly after CUObject.
CUObject* CUObList::GetByValue(int nKeyOffset, int nKey, int nKeySize, CUNode* pStartAfter) const {
  if (nKeyOffset != 4 || nKeySize != 4) return nullptr;
  if (pStartAfter && pStartAfter->m_pList != this) return nullptr;
  for (CUNode* pNode = pStartAfter ? pStartAfter->m_pNext : m_pHead; pNode; pNode = pNode->m_pNext) {
    if (!pNode->m_pData) continue;
    int nValue;
    // Copied bytewise because the member's actual type is unknown here.
    std::memcpy(&nValue, reinterpret_cast<const char*>(pNode->m_pData) + kFirstMemberOffset, sizeof nValue);
    if (nValue == nKey) return pNode->m_pData;
  }
  return nullptr;
}

void CUObList::Write(CUBuffer& buffer) {
  buffer << m_nCount;
  for (CUNode* pNode = m_pHead; pNode; pNode = pNode->m_pNext) {
    if (!pNode->m_pData) {
      // A missing element cannot be stored; writing on would break the count.
      buffer.SetFailed();
      return;
    }
    buffer << *pNode->m_pData;
  }
}

void CUObList::Read(CUBuffer& buffer) {
  int nCount = 0;
  buffer >> nCount;
  if (buffer.IsFailed()) return;
  // The count must match before an object is touched, since the list creates none and could not
  // place extra ones.
  if (nCount != m_nCount) {
    buffer.SetFailed();
    return;
  }
  for (CUNode* pNode = m_pHead; pNode && !buffer.IsFailed(); pNode = pNode->m_pNext) {
    if (!pNode->m_pData) {
      buffer.SetFailed();
      return;
    }
    buffer >> *pNode->m_pData;
  }
}
