/*
 * Keeps the bits in one word and ignores or masks positions outside the clamped count, so GetValue
 * never shows a bit beyond the set.
 */
#include "support/u_flag.h"

CUFlag::CUFlag(int nBits) : m_nBits(nBits < 0 ? 0 : nBits > 32 ? 32 : nBits) {}

void CUFlag::SetFlag(int nBit, int bValue) {
  if (!Holds(nBit)) return;
  DWORD bit = 1u << nBit;
  if (bValue) {
    m_bits |= bit;
  } else {
    m_bits &= ~bit;
  }
}

void CUFlag::ClearFlag(int nBit) { SetFlag(nBit, FALSE); }

BOOL CUFlag::IsSet(int nBit) const { return Holds(nBit) && (m_bits & (1u << nBit)) != 0; }

void CUFlag::SetValue(int nValue) { m_bits = static_cast<DWORD>(nValue) & Mask(); }
