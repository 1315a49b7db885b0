// A small set of numbered bits (0 .. bit count - 1) kept in one int; clear when made.
#pragma once

#include "platform/base/wintypes.h"

class CUFlag {
 public:
  // nBits is how many bits the set holds (4 and 5 are the usual sizes), at most 32.
  explicit CUFlag(int nBits = 32);
  CUFlag(const CUFlag& other) = default;
  // Copies the bits and the bit count.
  CUFlag& operator=(const CUFlag& other) = default;

  // Sets the bit when bValue is nonzero, clears it otherwise. Bits outside the set are
  // ignored.
  void SetFlag(int nBit, int bValue = TRUE);
  void ClearFlag(int nBit);  // SetFlag(nBit, FALSE)
  // FALSE for a bit outside the set.
  BOOL IsSet(int nBit) const;

  int GetBitCount() const { return m_nBits; }  // the size given when made
  // All bits as one int (bit n of the set is bit n of the value), the stored form.
  int GetValue() const { return static_cast<int>(m_bits); }
  // Replaces all bits; bits beyond the set's size are dropped.
  void SetValue(int nValue);

 private:
  bool Holds(int nBit) const { return nBit >= 0 && nBit < m_nBits; }
  DWORD Mask() const { return m_nBits >= 32 ? 0xFFFFFFFFu : ((1u << m_nBits) - 1u); }

  int m_nBits;
  DWORD m_bits = 0;
};
