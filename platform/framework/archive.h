// CArchive: a buffered binary stream of values over a CFile, either storing (writing) or
// loading (reading). Values are little-endian; a CString is its length (1, 3, 7 or 15
// bytes of prefix as it grows) followed by its characters. Errors throw CArchiveException*
// or, from the file, CFileException*.
#pragma once

#include <vector>

#include "platform/framework/afx_string.h"
#include "platform/framework/archive_exception.h"
#include "platform/framework/file.h"

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // The file stays owned by the caller and must outlive the archive.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
  // Writes what is still buffered (unless bNoFlushOnDelete); errors are lost here, so call
  // Close() to see them.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  CFile* GetFile() const { return m_pFile; }

  // The bytes read: nMax, or fewer at the end of the file.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Storing: writes the buffer to the file. Loading: gives back what was read ahead, so that
  // the file position is just after the last value loaded.
  void Flush();
  // Flushes and detaches from the file (which stays open).
  void Close();
  // Detaches from the file without writing what is buffered.
  void Abort();

  // A line of text without its line end ("\n" or "\r\n"); FALSE at the end of the file.
  BOOL ReadString(CString& rString);
  // The text as it is (add "\n" for a line end).
  void WriteString(LPCTSTR lpsz);

  CArchive& operator<<(BYTE by) { return Store(by); }
  CArchive& operator<<(char ch) { return Store(ch); }
  CArchive& operator<<(bool b) { return Store(static_cast<BYTE>(b)); }
  CArchive& operator<<(WORD w) { return Store(w); }
  CArchive& operator<<(short n) { return Store(n); }
  CArchive& operator<<(int n) { return Store(static_cast<int32_t>(n)); }
  CArchive& operator<<(unsigned int n) { return Store(static_cast<uint32_t>(n)); }
  CArchive& operator<<(LONGLONG n) { return Store(n); }
  CArchive& operator<<(ULONGLONG n) { return Store(n); }
  CArchive& operator<<(float f) { return Store(f); }
  CArchive& operator<<(double d) { return Store(d); }
  CArchive& operator<<(const CString& str);

  CArchive& operator>>(BYTE& by) { return Load(by); }
  CArchive& operator>>(char& ch) { return Load(ch); }
  CArchive& operator>>(bool& b);
  CArchive& operator>>(WORD& w) { return Load(w); }
  CArchive& operator>>(short& n) { return Load(n); }
  CArchive& operator>>(int& n) { return LoadAs<int32_t>(n); }
  CArchive& operator>>(unsigned int& n) { return LoadAs<uint32_t>(n); }
  CArchive& operator>>(LONGLONG& n) { return Load(n); }
  CArchive& operator>>(ULONGLONG& n) { return Load(n); }
  CArchive& operator>>(float& f) { return Load(f); }
  CArchive& operator>>(double& d) { return Load(d); }
  CArchive& operator>>(CString& str);

 private:
  template <typename T>
  CArchive& Store(T value) {
    Write(&value, sizeof(value));  // this platform is little-endian, as the format is
    return *this;
  }
  template <typename T>
  CArchive& Load(T& value) {
    ReadExactly(&value, sizeof(value));
    return *this;
  }
  template <typename Stored, typename T>
  CArchive& LoadAs(T& value) {
    Stored stored;
    Load(stored);
    value = static_cast<T>(stored);
    return *this;
  }
  void ReadExactly(void* lpBuf, UINT nCount);
  void FillBuffer();
  void CheckMode(bool bLoading) const;

  CFile* m_pFile;
  UINT m_nMode;
  std::vector<BYTE> m_buffer;
  size_t m_nBufSize;
  size_t m_nReadPos = 0;  // loading: next unread byte of m_buffer
};
