/*
 * Builds DAO exceptions from engine error numbers and turns them into messages. Errors travel two
 * ways: Throw raises an exception at once, while Record parks the error per thread for a call that
 * returns a status, and AfxDaoCheck later moves it into an exception. Failures of the framework's
 * own go through AfxThrowDaoException and carry a code but no engine error. GetErrorMessage serves
 * all of these, preferring the selected engine error when there is one.
 */
#include "platform/dao/dao_exception.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDaoException, CException)

namespace {

struct ErrorText {
  LONG code;
  LPCTSTR description;  // '%s' is the subject of the call when one is known
};

// The first entry must stay first, because Describe falls back to it for unlisted codes. The order
// of the others is free, as the lookup compares codes one by one.
const ErrorText kErrorTexts[] = {
    {DAOERR_RESERVED, "Reserved error; there is no message for this error."},
    {DAOERR_INVALID_ARGUMENT, "Invalid argument."},
    {DAOERR_TABLE_EXISTS, "Table '%s' already exists."},
    {DAOERR_NO_EDIT, "Update or CancelUpdate without AddNew or Edit."},
    {DAOERR_NO_CURRENT_RECORD, "No current record."},
    {DAOERR_DUPLICATE_KEY,
     "The changes you requested to the table were not successful because they would create duplicate values in the "
     "index, primary key, or relationship."},
    {DAOERR_FILE_NOT_FOUND, "Could not find file '%s'."},
    {DAOERR_DISK_FULL, "Not enough space on disk."},
    {DAOERR_DISK_IO, "Disk or network error."},
    {DAOERR_READ_ONLY, "Cannot update. Database or object is read-only."},
    {DAOERR_INVALID_PASSWORD, "Not a valid password."},
    {DAOERR_OUT_OF_MEMORY, "System resource exceeded."},
    {DAOERR_FILE_IN_USE, "Could not use '%s'; file already in use."},
    {DAOERR_CANNOT_OPEN, "Cannot open database '%s'. It may not be a database that your application recognizes, "
                         "or the file may be corrupt."},
    {DAOERR_TOO_FEW_PARAMETERS, "Too few parameters. Expected 1: '%s' is not a field of the tables queried."},
    {DAOERR_QUERY_SYNTAX, "Syntax error in query expression '%s'."},
    {DAOERR_EXPRESSION_SYNTAX, "Syntax error in expression."},
    {DAOERR_TABLE_NOT_FOUND, "The database engine cannot find the input table or query '%s'."},
    {DAOERR_INVALID_SQL, "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."},
    {DAOERR_FIELD_TOO_SMALL, "The field is too small to accept the amount of data you attempted to add."},
    {DAOERR_RECORD_DELETED, "Record is deleted."},
    {DAOERR_FIELD_EXISTS, "Cannot define field '%s' more than once."},
    {DAOERR_LOCKED, "Could not update; currently locked."},
    {DAOERR_INVALID_OPERATION, "Invalid operation."},
    {DAOERR_NOT_SUPPORTED, "Operation is not supported for this type of object."},
    {DAOERR_ITEM_NOT_FOUND, "Item '%s' not found in this collection."},
    {DAOERR_NULL_NOT_ALLOWED, "Field '%s' cannot contain a Null value."},
    {DAOERR_VALIDATION, "One or more values are prohibited by the validation rule set for the table."},
    {DAOERR_UNRECOGNIZED_FORMAT, "Unrecognized database format '%s'."},
    {DAOERR_OPENED_EXCLUSIVELY, "The database '%s' is already opened exclusively by another user."},
    {DAOERR_OBJECT_CLOSED, "Object invalid or no longer set."},
    {DAOERR_TYPE_CONVERSION, "Data type conversion error."},
    {DAOERR_NO_INDEX, "'%s' is not an index in this table."},
    {DAOERR_NO_CURRENT_INDEX, "Operation invalid without a current index."},
    {DAOERR_NO_TRANSACTION, "You tried to commit or roll back a transaction without first beginning a transaction."},
    {DAOERR_SELECT_EXECUTE, "Cannot execute a select query."},
    {DAOERR_INVALID_BOOKMARK, "Not a valid bookmark."},
    {DAOERR_DATABASE_EXISTS, "Database '%s' already exists."},
    {DAOERR_SHARED_PASSWORD, "Cannot change the password of a database that is open shared; open it exclusively."},
};

// The subject is shown as given but never longer than this.
constexpr int kMaxSubject = 200;

// One record per thread, so a failed call and the AfxDaoCheck that follows must run on the same
// thread.
thread_local std::vector<CDaoErrorInfo> t_lastErrors;

}  // namespace

CDaoException::CDaoException() = default;
CDaoException::~CDaoException() = default;

short CDaoException::GetErrorCount() { return static_cast<short>(m_errors.size()); }

// Selects the error that GetErrorMessage reports. The pointer leads into m_errors, so adding to
// that vector afterwards could leave it dangling.
void CDaoException::GetErrorInfo(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_errors.size())) AfxThrowInvalidArgException();
  m_pErrorInfo = &m_errors[static_cast<size_t>(nIndex)];
}

BOOL CDaoException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (m_pErrorInfo) return CopyErrorMessage(m_pErrorInfo->m_strDescription, lpszError, nMaxError, pnHelpContext);
  CString text;
  if (m_nAfxDaoError == AFX_DAO_ERROR_OBJECT_NOT_OPEN) text = "The object is not open.";
  else if (m_nAfxDaoError == AFX_DAO_ERROR_ENGINE_INITIALIZATION) text = "The database engine could not start.";
  else text.Format("The database call failed with status %d.", static_cast<int>(m_scode));
  return CopyErrorMessage(text, lpszError, nMaxError, pnHelpContext);
}

LPCTSTR PxDaoErrors::Describe(LONG lErrorCode) {
  for (const ErrorText& text : kErrorTexts) {
    if (text.code == lErrorCode) return text.description;
  }
  return kErrorTexts[0].description;
}

CDaoErrorInfo PxDaoErrors::MakeInfo(LONG lErrorCode, LPCTSTR pszSubject) {
  CDaoErrorInfo info;
  info.m_lErrorCode = lErrorCode;
  info.m_strSource = "DAO.Database";
  CString subject(pszSubject ? pszSubject : "");
  // A 250-character subject becomes its first 200 characters plus "...", 203 in all.
  if (subject.GetLength() > kMaxSubject) subject = subject.Left(kMaxSubject) + "...";
  CString description(Describe(lErrorCode));
  // Plain text replacement rather than formatting, so a percent sign inside a path or query is not
  // taken as a format code. Descriptions without the placeholder ignore the subject, and a null
  // subject leaves empty quotes.
  description.Replace("%s", subject);
  info.m_strDescription = description;
  return info;
}

// Error 3024 is 0x0BD0 and gives 0x800A0BD0. The high bit makes SUCCEEDED false, which AfxDaoCheck
// relies on; only the low 16 bits of the number are kept.
SCODE PxDaoErrors::StatusOf(LONG lErrorCode) {
  // Severity error, facility control, the error number as the code.
  return static_cast<SCODE>(0x800A0000u | (static_cast<uint32_t>(lErrorCode) & 0xFFFFu));
}

// Allocated with new and thrown by pointer, so whoever catches it for good must call Delete on it,
// as NewPassword does. The pointer to the error is taken after push_back, which may move the
// elements.
void PxDaoErrors::Throw(LONG lErrorCode, LPCTSTR pszSubject) {
  auto* e = new CDaoException;
  e->m_scode = StatusOf(lErrorCode);
  e->m_errors.push_back(MakeInfo(lErrorCode, pszSubject));
  e->m_pErrorInfo = &e->m_errors.front();
  throw e;
}

// Replaces whatever was recorded before, so just the latest failure is kept.
void PxDaoErrors::Record(LONG lErrorCode, LPCTSTR pszSubject) {
  t_lastErrors.assign(1, MakeInfo(lErrorCode, pszSubject));
}

void PxDaoErrors::ClearRecord() { t_lastErrors.clear(); }

// Does nothing on success. With bMemOnly, running out of memory becomes a memory exception instead
// of a DAO one.
void AfxDaoCheck(SCODE scode, LPCSTR lpszDaoCall, LPCSTR lpszFile, int nLine, int nError, BOOL bMemOnly) {
  if (SUCCEEDED(scode)) return;
  if (bMemOnly && scode == E_OUTOFMEMORY) AfxThrowMemoryException();
  auto* e = new CDaoException;
  e->m_scode = scode;
  e->m_nAfxDaoError = nError;
  // Takes the record over, leaving none behind for a later check to report again. If the failing
  // call recorded nothing, the exception carries only the status and nError, and GetErrorMessage
  // builds its text from those.
  e->m_errors.swap(t_lastErrors);
  t_lastErrors.clear();
  if (!e->m_errors.empty()) e->m_pErrorInfo = &e->m_errors.front();
  throw e;
}

// Adds no engine error, so handlers must test m_pErrorInfo before reading an error number from it.
void AfxThrowDaoException(int nAfxDaoError, SCODE scode) {
  auto* e = new CDaoException;
  e->m_nAfxDaoError = nAfxDaoError;
  e->m_scode = scode;
  throw e;
}
