// CDumpContext: a text stream for diagnostic dumps of objects (CObject::Dump), written to a
// CFile or, without one, to standard error. afxDump is the stream on standard error.
#pragma once

#include "platform/framework/afx_string.h"

class CFile;
class CObject;

class CDumpContext {
 public:
  // pFile stays owned by the caller; null: standard error.
  explicit CDumpContext(CFile* pFile = nullptr) : m_pFile(pFile) {}
  CDumpContext(const CDumpContext&) = delete;
  CDumpContext& operator=(const CDumpContext&) = delete;

  // How deep objects dump what they contain (0: the object itself only).
  int GetDepth() const { return m_nDepth; }
  void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

  CDumpContext& operator<<(LPCTSTR lpsz);
  CDumpContext& operator<<(const CString& str) { return *this << str.GetString(); }
  CDumpContext& operator<<(int n);
  CDumpContext& operator<<(unsigned int n);
  CDumpContext& operator<<(int64_t n);
  CDumpContext& operator<<(uint64_t n);
  CDumpContext& operator<<(double d);
  CDumpContext& operator<<(const void* lp);
  // The object's own Dump; "NULL" for a null pointer.
  CDumpContext& operator<<(const CObject* pOb);
  CDumpContext& operator<<(const CObject& obj);

  void Flush();

 private:
  CFile* m_pFile;
  int m_nDepth = 0;
};

extern CDumpContext afxDump;
