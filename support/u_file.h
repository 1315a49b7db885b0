// A CUBuffer on a file: opening loads the whole file into the buffer, every read, write and
// seek works on the buffer, and Close saves a written file in one atomic step (px::AtomicFile):
// a failed or abandoned write leaves any old file untouched. Only regular files are read or
// replaced; a symbolic link is written through to the file it names.
#pragma once

#include "platform/base/atomic_file.h"
#include "platform/base/wintypes.h"
#include "support/u_buffer.h"
#include "support/u_string.h"

class CUFile : public CUBuffer {
 public:
  CUFile() = default;
  CUFile(const CUFile&) = delete;
  // An open file that was not closed is abandoned: nothing is saved.
  ~CUFile() override;

  using CUBuffer::Read;
  using CUBuffer::Write;

  // Opens an existing regular file. nMode 1: for reading; 2: for reading and writing in
  // place, saved by Close. The position is at the start. 0 when the file cannot be read,
  // is not a regular file (a FIFO or device is refused at once, never waited on), is larger
  // than an int can address, or this object already has a file open.
  virtual BOOL Open(const char* pszPath, int nMode = 1);
  // Opens a file for reading and writing with the position at its end, starting an empty
  // one when it does not exist; saved by Close.
  virtual BOOL Append(const char* pszPath);
  // Starts a new, empty file for writing, saved by Close. bReplace 1: an existing file is
  // replaced at Close; 0: fails when the path already exists. 0 also when the folder takes
  // no new file, the path names something other than a regular file, or the user may not
  // write the file it names.
  virtual BOOL Create(const char* pszPath, int bReplace = 1);
  // Saves what was written (when the file was opened for writing) and closes; the buffer
  // is then empty and the failed state clear. 0 when nothing is open, or when a write
  // failed or the file cannot be saved: the old file is then untouched.
  virtual BOOL Close();
  // Reads one line (up to a line feed, which is consumed; a carriage return before it is
  // dropped). 0 and an empty string at the end of the data.
  virtual BOOL ReadString(CUString& strLine);
  // Reads a decimal integer in text, after any white space. 0 and nothing consumed when no
  // number in the range of an int follows.
  virtual BOOL ReadInt(int& nValue);
  // Moves past the end of the current line. 0 when the data ends before a line feed (the
  // position is then at the end).
  virtual BOOL SeekEOL();
  virtual BOOL IsEOF() const;  // the position is at the end of the data
  // Writes the formatted text (printf rules), without a terminator. Returns the bytes
  // written, 0 on failure.
  virtual int Write(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

  // Raw writes fail unless the file is open for writing.
  int Write(const BYTE* pData, int nCount) override;

  BOOL IsOpen() const { return m_bOpen; }  // a file is open (for reading or writing)
  bool IsReadOnly() const override { return m_bOpen && !m_bWritable; }  // opened with nMode 1

 private:
  BOOL OpenForWriting(const char* pszPath, bool bLoadExisting, bool bMustExist, bool bReplace);
  BOOL Save();
  void Release();

  px::AtomicFile m_file;  // the save under way while open for writing
  bool m_bOpen = false;
  bool m_bWritable = false;
};
