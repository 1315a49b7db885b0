/*
 * Lets an exception remember whether it was made with new, so that Delete can decide by itself
 * whether to free it. operator new raises a per-thread flag, and the base constructor folds it
 * into m_bAutoDelete. The kinds that have a message hand a fixed text to CopyErrorMessage.
 */
#include "platform/framework/exception.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)

namespace {
// Set by operator new, taken by the constructor that runs right after it on this thread.
thread_local bool t_bAllocatingException = false;
}  // namespace

void* CException::operator new(size_t nSize) {
  void* p = ::operator new(nSize);
  // Set after the allocation: if that throws, no flag is left behind for an unrelated exception.
  t_bAllocatingException = true;
  return p;
}

void CException::operator delete(void* p) noexcept { ::operator delete(p); }

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete && t_bAllocatingException) {
  // Lowered at once, or the next local exception on this thread would pass for a heap one and
  // Delete would free it.
  t_bAllocatingException = false;
}

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Empties the buffer, so a caller that ignores the FALSE does not read old text.
  if (lpszError && nMaxError > 0) lpszError[0] = '\0';
  if (pnHelpContext) *pnHelpContext = 0;
  return FALSE;
}

BOOL CException::CopyErrorMessage(LPCTSTR lpszMessage, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  size_t n = std::strlen(lpszMessage);
  // Keeps a place for the terminator: with nMaxError 8, "Out of memory." is cut to its first 7
  // characters. The zero check above keeps the subtraction from wrapping.
  if (n > nMaxError - 1) n = nMaxError - 1;
  std::memcpy(lpszError, lpszMessage, n);
  lpszError[n] = '\0';
  return TRUE;
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyErrorMessage("Out of memory.", lpszError, nMaxError, pnHelpContext);
}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyErrorMessage("A required resource was unavailable.", lpszError, nMaxError, pnHelpContext);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  return CopyErrorMessage("An invalid argument was encountered.", lpszError, nMaxError, pnHelpContext);
}

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
