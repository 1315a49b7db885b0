/*
 * Keeps raw object pointers in index order and stores or reloads them through a buffer. Removing
 * only forgets pointers, while deleting first detaches them and then destroys the objects. Read
 * fills the objects already present, so the array must hold the same number and order of types as
 * when it was written.
 */
#include "support/u_ob_array.h"

#include <algorithm>

#include "support/u_buffer.h"

CUObArray::CUObArray(int bOwnsObjects) : m_bOwnsObjects(bOwnsObjects != 0) {}

CUObArray::~CUObArray() {
  if (m_bOwnsObjects) DeleteAll();
}

int CUObArray::Add(CUObject* pObject, int bAllowDuplicate) {
  if (!bAllowDuplicate) {
    // Compares pointers, not contents, and finds the first match; null counts as a value too.
    auto it = std::find(m_objects.begin(), m_objects.end(), pObject);
    if (it != m_objects.end()) return static_cast<int>(it - m_objects.begin());
  }
  m_objects.push_back(pObject);
  return GetSize() - 1;
}

CUObject* CUObArray::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetSize()) return nullptr;
  return m_objects[static_cast<size_t>(nIndex)];
}

// Clips the end: with 5 objects, index 3 and count 10 give the range 3 to 5, end excluded. The
// outputs are set only when the result is true.
bool CUObArray::Range(int nIndex, int nCount, size_t* pFirst, size_t* pLast) const {
  if (nIndex < 0 || nIndex >= GetSize() || nCount < 1) return false;
  *pFirst = static_cast<size_t>(nIndex);
  *pLast = std::min(m_objects.size(), *pFirst + static_cast<size_t>(nCount));
  return true;
}

void CUObArray::RemoveAt(int nIndex, int nCount) {
  size_t first, last;
  if (!Range(nIndex, nCount, &first, &last)) return;
  m_objects.erase(m_objects.begin() + static_cast<ptrdiff_t>(first), m_objects.begin() + static_cast<ptrdiff_t>(last));
}

void CUObArray::RemoveAll() { m_objects.clear(); }

void CUObArray::DeleteAt(int nIndex, int nCount) {
  size_t first, last;
  if (!Range(nIndex, nCount, &first, &last)) return;
  // Take the objects out before destroying them, so a destructor sees a consistent array.
  std::vector<CUObject*> doomed(m_objects.begin() + static_cast<ptrdiff_t>(first),
                                m_objects.begin() + static_cast<ptrdiff_t>(last));
  RemoveAt(nIndex, nCount);
  for (CUObject* pObject : doomed) delete pObject;
}

void CUObArray::DeleteAll() {
  std::vector<CUObject*> doomed;
  // The array is already empty when the first destructor runs, so a destructor that looks at it
  // meets no dangling pointer.
  doomed.swap(m_objects);
  for (CUObject* pObject : doomed) delete pObject;
}

void CUObArray::Write(CUBuffer& buffer) {
  buffer << GetSize();
  for (CUObject* pObject : m_objects) {
    if (!pObject) {
      // A missing element cannot be stored; writing on would break the count.
      buffer.SetFailed();
      return;
    }
    buffer << *pObject;
  }
}

void CUObArray::Read(CUBuffer& buffer) {
  int nCount = 0;
  buffer >> nCount;
  if (buffer.IsFailed()) return;
  if (nCount != GetSize()) {
    buffer.SetFailed();
    return;
  }
  for (CUObject* pObject : m_objects) {
    // Stops at the first object that fails; those before it keep their newly read values.
    if (buffer.IsFailed()) return;
    if (!pObject) {
      buffer.SetFailed();
      return;
    }
    buffer >> *pObject;
  }
}
