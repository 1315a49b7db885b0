/*
 * Translates errno values into portable causes, and causes into English text. ThrowOsError derives
 * the cause from errno, while AfxThrowFileException takes the cause as given, for callers that
 * know more than errno tells. The message is built from the cause and the file name; the errno
 * value does not appear in it.
 */
#include "platform/framework/file_exception.h"

#include <cerrno>

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

// The texts have no final period because GetErrorMessage adds it after the file name.
LPCTSTR CauseDescription(int cause) {
  switch (cause) {
    case CFileException::none: return "No error occurred";
    case CFileException::fileNotFound: return "The file could not be found";
    case CFileException::badPath: return "All or part of the path is invalid";
    case CFileException::tooManyOpenFiles: return "Too many files are open";
    case CFileException::accessDenied: return "Access to the file was denied";
    case CFileException::invalidFile: return "The file is not open or its handle is invalid";
    case CFileException::removeCurrentDir: return "The current directory cannot be removed";
    case CFileException::directoryFull: return "The directory is full";
    case CFileException::badSeek: return "The file position could not be set";
    case CFileException::hardIO: return "A hardware error occurred";
    case CFileException::sharingViolation: return "The file is in use";
    case CFileException::lockViolation: return "The file is locked";
    case CFileException::diskFull: return "The disk is full";
    case CFileException::endOfFile: return "The end of the file was reached";
    // genericException has no case of its own and ends here, together with values outside the
    // enum.
    default: return "An unknown file error occurred";
  }
}

}  // namespace

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

// Several errno values share a cause, so the mapping cannot be reversed; m_lOsError keeps the
// exact number.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOTEMPTY: return removeCurrentDir;
    case ESPIPE:
    // EINVAL counts as a bad position, which is what lseek means by it. Code that uses it for a
    // bad name, such as CFile::Open, sets badPath itself.
    case EINVAL:
    case EOVERFLOW: return badSeek;
    case EIO: return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  CString message(CauseDescription(m_cause));
  // With cause fileNotFound and name /tmp/a.txt the result is "The file could not be found
  // (/tmp/a.txt)." Without a name the parentheses are left out.
  if (!m_strFileName.IsEmpty()) message.AppendFormat(" (%s)", static_cast<LPCTSTR>(m_strFileName));
  message += '.';
  // Truncation comes last, so a short buffer loses the end of the name first.
  return CopyErrorMessage(message, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
