/*
 * Turns a numeric archive failure into a heap-allocated exception and, later, into text for the
 * user. AfxThrowArchiveException stores the cause and the archive name in the object, and
 * GetErrorMessage builds the sentence from both when a handler asks for it.
 */
#include "platform/framework/archive_exception.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// The texts carry no final period, because the caller may still add the archive name after them. A
// cause without its own case, such as genericException, gets the default text.
LPCTSTR CauseDescription(int cause) {
  switch (cause) {
    case CArchiveException::none: return "No error occurred";
    case CArchiveException::readOnly: return "The archive is open for loading and cannot store";
    case CArchiveException::endOfFile: return "The end of the archive was reached unexpectedly";
    case CArchiveException::writeOnly: return "The archive is open for storing and cannot load";
    case CArchiveException::badIndex: return "The archive holds a malformed value";
    case CArchiveException::badClass: return "The archive holds an object of an unexpected class";
    case CArchiveException::badSchema: return "The archive holds an object of another version";
    case CArchiveException::bufferFull: return "The archive buffer is full";
    default: return "An unknown archive error occurred";
  }
}

}  // namespace

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

// With cause endOfFile and name "a.dat" the text is "The end of the archive was reached
// unexpectedly (a.dat)."; without a name the parentheses are left out.
BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  CString message(CauseDescription(m_cause));
  if (!m_strFileName.IsEmpty()) message.AppendFormat(" (%s)", static_cast<LPCTSTR>(m_strFileName));
  message += '.';
  return CopyErrorMessage(message, lpszError, nMaxError, pnHelpContext);
}

// Throws a pointer, so handlers must catch CArchiveException* or a base class pointer, not a
// reference.
void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
  throw new CArchiveException(cause, lpszArchiveName);
}
