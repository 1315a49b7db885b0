// CMapPtrToPtr: a map from pointer keys to pointer values, walked by POSITION in no
// particular order.
#pragma once

#include <unordered_map>

#include "platform/framework/collections/ptr_list.h"

class CMapPtrToPtr : public CObject {
  DECLARE_DYNAMIC(CMapPtrToPtr)
 public:
  CMapPtrToPtr() = default;
  ~CMapPtrToPtr() override { RemoveAll(); }

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_index.empty(); }

  BOOL Lookup(void* key, void*& rValue) const;
  // The value of key, made null when the key was not there.
  void*& operator[](void* key);
  void SetAt(void* key, void* newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(void* key);
  void RemoveAll();

  POSITION GetStartPosition() const { return m_entries.GetHeadPosition(); }
  // The entry at rNextPosition; rNextPosition moves on (null after the last).
  void GetNextAssoc(POSITION& rNextPosition, void*& rKey, void*& rValue) const;

 private:
  struct Entry {
    void* key;
    void* value;
  };
  // Entries live in a list so that positions stay valid while others are added.
  class EntryList : public px::TypedList<Entry*> {};

  EntryList m_entries;
  std::unordered_map<void*, POSITION> m_index;
};
