/*
 * Turns typed values into bytes and back around a single position in a shared byte vector. The
 * numeric operators go through WriteLittleEndian and ReadLittleEndian, which call the virtual
 * Write and Read, so a derived class that overrides those also governs the operators; strings and
 * flags build on the int operator. The position stays between 0 and the size, because bounds are
 * checked before it moves. Refusals are recorded in m_bFailed instead of being thrown, so a caller
 * can chain many operators and test once at the end.
 */
#include "support/u_buffer.h"

#include <climits>
#include <cstring>
#include <new>

#include "support/u_flag.h"
#include "support/u_string.h"

CUBuffer::CUBuffer(const BYTE* pData, int nSize) {
  if (pData && nSize > 0) m_pBytes = std::make_shared<px::UninitializedBytes>(pData, pData + nSize);
}

int CUBuffer::Seek(int nOffset, int nFrom) {
  // 64 bits wide, so that base plus offset cannot overflow an int: 2,000,000,000 + 2,000,000,000
  // is still compared correctly with the size.
  int64_t base;
  switch (nFrom) {
    case 0:
      base = 0;
      break;
    case 1:
      base = m_nPosition;
      break;
    case 2:
      base = GetSize();
      break;
    default:
      SetFailed();
      return -1;
  }
  int64_t target = base + nOffset;
  // A target equal to the size is valid: it is the position from which Write appends.
  if (target < 0 || target > GetSize()) {
    SetFailed();
    return -1;
  }
  m_nPosition = static_cast<int>(target);
  return m_nPosition;
}

int CUBuffer::SeekToBegin() { return Seek(0, 0); }

int CUBuffer::SeekToEnd() { return Seek(0, 2); }

// The refused buffer is zeroed even when the failure happened earlier, so callers that ignore the
// result still see defined bytes.
bool CUBuffer::CanRead(BYTE* pData, int nCount, int nAvailable) {
  if (!pData || nCount < 0 || m_bFailed || nCount > nAvailable) {
    if (pData && nCount > 0) std::memset(pData, 0, static_cast<size_t>(nCount));
    SetFailed();
    return false;
  }
  return true;
}

int CUBuffer::ReverseRead(BYTE* pData, int nCount) {
  // A zero count succeeds before the pointer is looked at, so null is allowed here, but not once
  // the buffer has failed.
  if (nCount == 0 && !m_bFailed) return 0;
  if (!CanRead(pData, nCount, m_nPosition)) return 0;
  // Moving first makes the position the start of the block: from position 10, a count of 4 copies
  // bytes 6 to 9 and leaves the position at 6.
  m_nPosition -= nCount;
  std::memcpy(pData, m_pBytes->data() + m_nPosition, static_cast<size_t>(nCount));
  return nCount;
}

int CUBuffer::Read(BYTE* pData, int nCount) {
  if (nCount == 0 && !m_bFailed) return 0;
  if (!CanRead(pData, nCount, GetRemaining())) return 0;
  std::memcpy(pData, m_pBytes->data() + m_nPosition, static_cast<size_t>(nCount));
  m_nPosition += nCount;
  return nCount;
}

int CUBuffer::Write(const BYTE* pData, int nCount) {
  if (nCount == 0 && !m_bFailed) return 0;
  // Positions are ints, so the data never grows past INT_MAX bytes.
  if (!pData || nCount < 0 || m_bFailed || nCount > INT_MAX - m_nPosition) {
    SetFailed();
    return 0;
  }
  // Cannot exceed INT_MAX after the check above, which subtracts instead of adding so that it
  // cannot overflow itself.
  size_t end = static_cast<size_t>(m_nPosition) + static_cast<size_t>(nCount);
  try {
    // Bytes also held through ReadShared must not change under their holder, so this buffer moves
    // to its own copy before writing.
    if (!m_pBytes)
      m_pBytes = std::make_shared<px::UninitializedBytes>();
    else if (m_pBytes.use_count() > 1)
      m_pBytes = std::make_shared<px::UninitializedBytes>(*m_pBytes);
    // Grows only for the part past the end: with 10 bytes and position 8, a count of 4 overwrites
    // two and adds two. The position is never past the size, so the copy below leaves no gap
    // unfilled.
    if (end > m_pBytes->size()) m_pBytes->resize(end);
  } catch (const std::bad_alloc&) {
    SetFailed();
    return 0;
  }
  std::memcpy(m_pBytes->data() + m_nPosition, pData, static_cast<size_t>(nCount));
  m_nPosition += nCount;
  return nCount;
}

std::shared_ptr<const BYTE> CUBuffer::ReadShared(int nCount) {
  // These refusals leave the failed state alone, so a caller can fall back to Read; only a count
  // beyond the remaining bytes fails the buffer.
  if (!IsReadOnly() || m_bFailed || nCount <= 0) return nullptr;
  if (nCount > GetRemaining()) {
    SetFailed();
    return nullptr;
  }
  // Points into the middle of the vector but shares ownership of the whole of it, so the bytes
  // outlive Empty, Assign and this buffer.
  std::shared_ptr<const BYTE> pBytes(m_pBytes, m_pBytes->data() + m_nPosition);
  m_nPosition += nCount;
  return pBytes;
}

// Shifting makes the stored order independent of the machine: 0x0102 in two bytes is stored as 02
// 01. nBytes must not exceed 8, the size of the local array.
void CUBuffer::WriteLittleEndian(uint64_t value, int nBytes) {
  BYTE bytes[8];
  for (int i = 0; i < nBytes; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
  Write(bytes, nBytes);
}

uint64_t CUBuffer::ReadLittleEndian(int nBytes) {
  BYTE bytes[8];
  Read(bytes, nBytes);  // zeroed on failure, so the value is 0
  uint64_t value = 0;
  for (int i = 0; i < nBytes; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

CUBuffer& CUBuffer::operator<<(CUObject& object) {
  object.Write(*this);
  return *this;
}

CUBuffer& CUBuffer::operator<<(const CUString& text) {
  int nLength = text.GetLength();
  *this << nLength;
  Write(reinterpret_cast<const BYTE*>(static_cast<const char*>(text)), nLength);
  return *this;
}

CUBuffer& CUBuffer::operator<<(const CUFlag& flags) { return *this << flags.GetValue(); }

CUBuffer& CUBuffer::operator<<(const char* pszText) {
  size_t nLength = pszText ? std::strlen(pszText) : 0;
  if (nLength > INT_MAX) {
    SetFailed();
    return *this;
  }
  *this << static_cast<int>(nLength);
  // For null the count is 0, and Write returns before it would reject the pointer.
  Write(reinterpret_cast<const BYTE*>(pszText), static_cast<int>(nLength));
  return *this;
}

CUBuffer& CUBuffer::operator<<(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  WriteLittleEndian(bits, 8);
  return *this;
}

CUBuffer& CUBuffer::operator<<(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  WriteLittleEndian(bits, 4);
  return *this;
}

CUBuffer& CUBuffer::operator<<(long value) {
  // Where long has 64 bits, a larger value would lose its upper half in the 4-byte form.
  if (value < INT32_MIN || value > INT32_MAX) {
    SetFailed();
    return *this;
  }
  return *this << static_cast<int>(value);
}

CUBuffer& CUBuffer::operator<<(int value) {
  WriteLittleEndian(static_cast<uint32_t>(value), 4);
  return *this;
}

CUBuffer& CUBuffer::operator<<(unsigned long value) {
  if (value > UINT32_MAX) {
    SetFailed();
    return *this;
  }
  WriteLittleEndian(value, 4);
  return *this;
}

CUBuffer& CUBuffer::operator<<(unsigned int value) {
  WriteLittleEndian(value, 4);
  return *this;
}

CUBuffer& CUBuffer::operator<<(unsigned short value) {
  WriteLittleEndian(value, 2);
  return *this;
}

CUBuffer& CUBuffer::operator<<(short value) {
  WriteLittleEndian(static_cast<uint16_t>(value), 2);
  return *this;
}

CUBuffer& CUBuffer::operator<<(char value) {
  WriteLittleEndian(static_cast<BYTE>(value), 1);
  return *this;
}

CUBuffer& CUBuffer::operator<<(unsigned char value) {
  WriteLittleEndian(value, 1);
  return *this;
}

CUBuffer& CUBuffer::operator>>(CUObject& object) {
  object.Read(*this);
  return *this;
}

CUBuffer& CUBuffer::operator>>(CUString& text) {
  int nLength = 0;
  *this >> nLength;
  // Checked before the vector is made, so a damaged count cannot cause a huge allocation.
  if (m_bFailed || nLength < 0 || nLength > GetRemaining()) {
    SetFailed();
    text = "";
    return *this;
  }
  std::vector<char> bytes(static_cast<size_t>(nLength));
  Read(reinterpret_cast<BYTE*>(bytes.data()), nLength);
  text = m_bFailed ? CUString() : CUString(bytes.data(), nLength);
  return *this;
}

CUBuffer& CUBuffer::operator>>(CUFlag& flags) {
  int nValue = 0;
  *this >> nValue;
  // After a failed read nValue is 0, which clears the flags; otherwise SetValue drops bits beyond
  // the set's size.
  flags.SetValue(nValue);
  return *this;
}

CUBuffer& CUBuffer::operator>>(double& value) {
  uint64_t bits = ReadLittleEndian(8);
  std::memcpy(&value, &bits, sizeof value);
  return *this;
}

CUBuffer& CUBuffer::operator>>(float& value) {
  uint32_t bits = static_cast<uint32_t>(ReadLittleEndian(4));
  std::memcpy(&value, &bits, sizeof value);
  return *this;
}

CUBuffer& CUBuffer::operator>>(long& value) {
  // The cast through int32_t restores the sign where long is wider: FF FF FF FF reads as -1, not
  // 4294967295.
  value = static_cast<int32_t>(ReadLittleEndian(4));
  return *this;
}

CUBuffer& CUBuffer::operator>>(int& value) {
  value = static_cast<int32_t>(ReadLittleEndian(4));
  return *this;
}

CUBuffer& CUBuffer::operator>>(unsigned long& value) {
  value = static_cast<uint32_t>(ReadLittleEndian(4));
  return *this;
}

CUBuffer& CUBuffer::operator>>(unsigned int& value) {
  value = static_cast<uint32_t>(ReadLittleEndian(4));
  return *this;
}

CUBuffer& CUBuffer::operator>>(unsigned short& value) {
  value = static_cast<uint16_t>(ReadLittleEndian(2));
  return *this;
}

CUBuffer& CUBuffer::operator>>(short& value) {
  value = static_cast<int16_t>(ReadLittleEndian(2));
  return *this;
}

CUBuffer& CUBuffer::operator>>(char& value) {
  value = static_cast<char>(ReadLittleEndian(1));
  return *this;
}

CUBuffer& CUBuffer::operator>>(unsigned char& value) {
  value = static_cast<unsigned char>(ReadLittleEndian(1));
  return *this;
}

void CUBuffer::Empty() {
  m_pBytes.reset();
  m_nPosition = 0;
  m_bFailed = false;
}

void CUBuffer::Assign(px::UninitializedBytes&& data) {
  // An empty vector becomes null, keeping the rule that no bytes means no allocation. A new vector
  // is installed instead of refilling the old one, so pointers from ReadShared stay valid.
  m_pBytes = data.empty() ? nullptr : std::make_shared<px::UninitializedBytes>(std::move(data));
  m_nPosition = 0;
  m_bFailed = false;
}
