/*
 * Keeps each entry in a list for walking and its list position in a hash index for lookup, so
 * adding and removing must update both.
 */
#include "platform/framework/collections/map_ptr_to_ptr.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

BOOL CMapPtrToPtr::Lookup(void* key, void*& rValue) const {
  auto it = m_index.find(key);
  if (it == m_index.end()) return FALSE;
  // Reached only on a hit; after a miss rValue keeps its old value.
  rValue = m_entries.GetAt(it->second)->value;
  return TRUE;
}

void*& CMapPtrToPtr::operator[](void* key) {
  auto it = m_index.find(key);
  if (it == m_index.end()) it = m_index.emplace(key, m_entries.AddTail(new Entry{key, nullptr})).first;
  return m_entries.GetAt(it->second)->value;
}

BOOL CMapPtrToPtr::RemoveKey(void* key) {
  auto it = m_index.find(key);
  if (it == m_index.end()) return FALSE;
  // The list holds bare pointers, so the entry is deleted here; the index goes last because
  // it->second is still needed.
  delete m_entries.GetAt(it->second);
  m_entries.RemoveAt(it->second);
  m_index.erase(it);
  return TRUE;
}

void CMapPtrToPtr::RemoveAll() {
  while (!m_entries.IsEmpty()) delete m_entries.RemoveHead();
  m_index.clear();
}

void CMapPtrToPtr::GetNextAssoc(POSITION& rNextPosition, void*& rKey, void*& rValue) const {
  const Entry* pEntry = m_entries.GetNext(rNextPosition);
  rKey = pEntry->key;
  rValue = pEntry->value;
}
