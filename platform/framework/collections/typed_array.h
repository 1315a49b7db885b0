// The arrays of the framework (CByteArray, CPtrArray, CStringArray) share this one growable
// array of values. Indexes outside the array throw CInvalidArgException; SetAtGrow grows the
// array with zero (default) elements.
#pragma once

#include <vector>

#include "platform/framework/exception.h"
#include "platform/framework/object.h"

namespace px {

template <class T, class ARG = const T&>
class TypedArray : public CObject {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_items.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  // nGrowBy is accepted for compatibility; growth is amortized anyway.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    (void)nGrowBy;
    if (nNewSize < 0) AfxThrowInvalidArgException();
    m_items.resize(static_cast<size_t>(nNewSize));
  }
  void FreeExtra() { m_items.shrink_to_fit(); }
  void RemoveAll() { m_items.clear(); }

  const T& GetAt(INT_PTR nIndex) const { return m_items[Checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG newElement) { m_items[Checked(nIndex)] = newElement; }
  T& ElementAt(INT_PTR nIndex) { return m_items[Checked(nIndex)]; }
  const T& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  T& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
  const T* GetData() const { return m_items.data(); }
  T* GetData() { return m_items.data(); }

  void SetAtGrow(INT_PTR nIndex, ARG newElement) {
    if (nIndex < 0) AfxThrowInvalidArgException();
    if (nIndex >= GetSize()) m_items.resize(static_cast<size_t>(nIndex) + 1);
    m_items[static_cast<size_t>(nIndex)] = newElement;
  }
  INT_PTR Add(ARG newElement) {
    m_items.push_back(newElement);
    return GetSize() - 1;
  }
  // Returns the index of the first element appended.
  INT_PTR Append(const TypedArray& src) {
    INT_PTR nOldSize = GetSize();
    if (&src == this) {
      std::vector<T> copy = src.m_items;
      m_items.insert(m_items.end(), copy.begin(), copy.end());
    } else {
      m_items.insert(m_items.end(), src.m_items.begin(), src.m_items.end());
    }
    return nOldSize;
  }
  void Copy(const TypedArray& src) {
    if (&src != this) m_items = src.m_items;
  }
  // nIndex may be GetSize() (append); beyond it the array grows first.
  void InsertAt(INT_PTR nIndex, ARG newElement, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
    if (nIndex > GetSize()) m_items.resize(static_cast<size_t>(nIndex));
    T value = newElement;  // newElement may live in the array
    m_items.insert(m_items.begin() + nIndex, static_cast<size_t>(nCount), value);
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) AfxThrowInvalidArgException();
    m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
  }

 protected:
  TypedArray() = default;

 private:
  size_t Checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(nIndex);
  }

  std::vector<T> m_items;
};

}  // namespace px
