// Growable in-memory byte stream with one read/write position, and the fixed little-endian
// encoding of every value type: char and unsigned char 1 byte, short and unsigned short 2,
// int, long, unsigned int, unsigned long, float and CUFlag 4, double 8 (IEEE); CUString and
// char* as an int byte count followed by the bytes, no terminator.
//
// Failure is sticky: a read past the end (or of a string count the remaining bytes cannot
// hold), a write that cannot be encoded or stored, and a seek outside the data all set the
// failed state. From then on every read yields zero values (empty strings) and consumes
// nothing, and every write stores nothing, until ClearFailed().
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/uninitialized_bytes.h"
#include "platform/base/wintypes.h"
#include "support/u_object.h"

class CUFlag;
class CUString;

class CUBuffer : public CUObject {
 public:
  CUBuffer() = default;
  // A buffer holding a copy of nSize bytes, positioned at the start.
  CUBuffer(const BYTE* pData, int nSize);
  CUBuffer(const CUBuffer&) = delete;
  ~CUBuffer() override = default;

  using CUObject::Read;
  using CUObject::Write;

  // Moves the position to nOffset from the start (nFrom 0), the current position (1) or the
  // end (2). Returns the new position; -1 and the failed state when nFrom is none of these
  // or the target lies before the start or after the end (the position stays).
  virtual int Seek(int nOffset, int nFrom);
  virtual int SeekToBegin();  // Seek(0, 0)
  virtual int SeekToEnd();    // Seek(0, 2)
  // Reads backwards: copies the nCount bytes that end at the position into pData (in their
  // stored order) and moves the position back to their start, undoing the movement of the
  // matching Read or Write. Returns nCount, or 0 and the failed state when fewer bytes lie
  // before the position (pData is then zeroed).
  virtual int ReverseRead(BYTE* pData, int nCount);
  // Copies nCount bytes from the position into pData and advances. Returns nCount, or 0 and
  // the failed state when fewer bytes remain (pData is then zeroed and nothing is consumed).
  virtual int Read(BYTE* pData, int nCount);
  // Stores nCount bytes at the position, overwriting and then extending, and advances.
  // Returns nCount, or 0 and the failed state when they cannot be stored.
  virtual int Write(const BYTE* pData, int nCount);

  // An object writes itself through its Write; a long or unsigned long outside 32 bits
  // fails instead of being cut.
  virtual CUBuffer& operator<<(CUObject& object);
  virtual CUBuffer& operator<<(const CUString& text);
  virtual CUBuffer& operator<<(const CUFlag& flags);
  virtual CUBuffer& operator<<(const char* pszText);  // null writes an empty string
  virtual CUBuffer& operator<<(double value);
  virtual CUBuffer& operator<<(float value);
  virtual CUBuffer& operator<<(long value);
  virtual CUBuffer& operator<<(int value);
  virtual CUBuffer& operator<<(unsigned long value);
  virtual CUBuffer& operator<<(unsigned short value);
  virtual CUBuffer& operator<<(short value);
  virtual CUBuffer& operator<<(char value);
  virtual CUBuffer& operator<<(unsigned char value);

  // An object reads itself through its Read; a string count that is negative or larger
  // than the remaining bytes fails without allocating.
  virtual CUBuffer& operator>>(CUObject& object);
  virtual CUBuffer& operator>>(CUString& text);
  virtual CUBuffer& operator>>(CUFlag& flags);
  virtual CUBuffer& operator>>(double& value);
  virtual CUBuffer& operator>>(float& value);
  virtual CUBuffer& operator>>(long& value);
  virtual CUBuffer& operator>>(int& value);
  virtual CUBuffer& operator>>(unsigned long& value);
  virtual CUBuffer& operator>>(unsigned short& value);
  virtual CUBuffer& operator>>(short& value);
  virtual CUBuffer& operator>>(char& value);
  virtual CUBuffer& operator>>(unsigned char& value);

  // DWORD and COLORREF are unsigned int here; they keep the 4-byte form of unsigned long.
  virtual CUBuffer& operator<<(unsigned int value);
  virtual CUBuffer& operator>>(unsigned int& value);

  // Like Read, but hands out the stored bytes themselves, kept alive by the pointer, when
  // the buffer is read-only; null and nothing consumed when it is not, or when fewer than
  // nCount (at least 1) bytes remain (the buffer then fails).
  std::shared_ptr<const BYTE> ReadShared(int nCount);
  // Whether nothing can be written (a file opened for reading): its bytes never change.
  virtual bool IsReadOnly() const { return false; }

  int GetSize() const { return m_pBytes ? static_cast<int>(m_pBytes->size()) : 0; }  // bytes stored
  int GetPosition() const { return m_nPosition; }                     // bytes from the start
  int GetRemaining() const { return GetSize() - m_nPosition; }        // bytes after the position
  // The stored bytes (null when empty), valid until the next write.
  const BYTE* GetData() const { return GetSize() ? m_pBytes->data() : nullptr; }

  BOOL IsFailed() const { return m_bFailed; }  // the sticky failed state
  void ClearFailed() { m_bFailed = false; }
  // For objects whose Read or Write meets data they cannot take or give.
  void SetFailed() { m_bFailed = true; }
  // Drops all bytes, returns to position 0 and clears the failed state.
  void Empty();

 protected:
  // Replaces the contents by the given bytes, position 0 (used when a file is loaded).
  void Assign(px::UninitializedBytes&& data);

 private:
  // Whether nCount bytes can be read into pData with nAvailable left in that direction; a
  // refused read zeroes pData and fails the buffer.
  bool CanRead(BYTE* pData, int nCount, int nAvailable);
  void WriteLittleEndian(uint64_t value, int nBytes);
  uint64_t ReadLittleEndian(int nBytes);

  // Null when empty; shared with the holders of ReadShared's pointers, so a write to bytes
  // that are shared copies them first.
  std::shared_ptr<px::UninitializedBytes> m_pBytes;
  int m_nPosition = 0;
  bool m_bFailed = false;
};
