// CException, the base of the framework's exceptions, and its simple kinds. Exceptions are
// thrown as pointers to objects made with new (AfxThrow... functions) and released by the
// handler with Delete():  catch (CException* e) { ...; e->Delete(); }
#pragma once

#include "platform/framework/object.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  // bAutoDelete FALSE: Delete() leaves the object alone even when it was made with new.
  explicit CException(BOOL bAutoDelete = TRUE);

  // Frees an exception made with new (unless made with bAutoDelete FALSE); does nothing for
  // a local or static one, so handlers may call it on whatever they catch.
  void Delete();

  // Marks the object under construction as made with new.
  static void* operator new(size_t nSize);
  static void operator delete(void* p) noexcept;

  // A readable description of the error, truncated to nMaxError - 1 characters and always
  // terminated. FALSE when there is no message; the base class has none.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

  BOOL m_bAutoDelete;

 protected:
  // Copies lpszMessage into the caller's buffer as GetErrorMessage promises.
  static BOOL CopyErrorMessage(LPCTSTR lpszMessage, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext);
};

// Out of memory.
class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  using CException::CException;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

// A resource (graphics object, string, bitmap) could not be created or loaded.
class CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  using CException::CException;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

// An argument out of the range the operation accepts.
class CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  using CException::CException;
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

// An operation the user stopped, or input that failed validation after the user was told
// (a dialog's data exchange): handlers end the operation quietly.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  using CException::CException;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowInvalidArgException();
