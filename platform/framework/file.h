// CFile: unbuffered binary access to a file through its descriptor. Open returns FALSE on
// failure (optionally filling a CFileException); every other failing operation, and the
// opening constructor, throw a heap-made CFileException*.
#pragma once

#include "platform/framework/afx_string.h"
#include "platform/framework/file_exception.h"
#include "platform/framework/object.h"

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  // Open flags. Sharing modes are accepted and not enforced: the file system has no
  // mandatory sharing locks. typeText and typeBinary are the same: no newline translation.
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
  static constexpr int hFileNull = -1;

  CFile();
  // Wraps an open descriptor; the file does not close it on destruction.
  explicit CFile(int hFile);
  // Opens the file or throws CFileException*.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  // Closes the file if open (errors ignored: destructors do not throw).
  ~CFile() override;

  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  virtual void Close();
  // Closes without reporting errors; safe on a closed file.
  virtual void Abort();

  // The bytes read: nCount, or fewer at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  // Writes all nCount bytes, or throws (diskFull when the device is full).
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual void Flush();

  // The new position from the start; a negative resulting position throws badSeek.
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual ULONGLONG GetPosition() const;
  virtual void SetLength(ULONGLONG dwNewLen);

  // The absolute path given at Open, its last component, and that without its extension.
  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual void SetFilePath(LPCTSTR lpszNewName);

  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void Remove(LPCTSTR lpszFileName);

  void AssertValid() const override;

  int m_hFile;

 protected:
  BOOL m_bCloseOnDelete;
  CString m_strFileName;

 private:
  [[noreturn]] void ThrowLastError(int nErrno) const;
  void CheckOpen() const;
};
