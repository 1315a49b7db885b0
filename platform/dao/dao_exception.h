// CDaoException: a failed data-access call, with the engine's error records (number,
// description, source) when the engine reported any, and AfxDaoCheck, which raises one
// for a failure status. Thrown as a pointer made with new; the handler calls Delete().
#pragma once

#include <vector>

#include "platform/dao/dao_constants.h"
#include "platform/framework/afx_string.h"
#include "platform/framework/exception.h"
#include "platform/framework/ole_automation.h"

struct CDaoErrorInfo {
  LONG m_lErrorCode = 0;
  CString m_strSource;
  CString m_strDescription;
  CString m_strHelpFile;
  LONG m_lHelpContext = 0;
};

class CDaoException : public CException {
  DECLARE_DYNAMIC(CDaoException)
 public:
  CDaoException();
  ~CDaoException() override;

  // The engine's error records of the failure (0 when it reported none).
  short GetErrorCount();
  // Makes record nIndex the one m_pErrorInfo points at.
  void GetErrorInfo(int nIndex);

  // "<description>" of the first record, or of the status / framework error.
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  SCODE m_scode = S_OK;
  int m_nAfxDaoError = NO_AFX_DAO_ERROR;
  CDaoErrorInfo* m_pErrorInfo = nullptr;  // owned; null without engine error records

 private:
  friend class PxDaoErrors;
  friend void AfxDaoCheck(SCODE, LPCSTR, LPCSTR, int, int, BOOL);
  std::vector<CDaoErrorInfo> m_errors;
};

// Raises a CDaoException when scode is a failure. The engine's records of the failing call,
// if it left any, go with it; without them m_pErrorInfo stays null.
void AfxDaoCheck(SCODE scode, LPCSTR lpszDaoCall = nullptr, LPCSTR lpszFile = nullptr, int nLine = 0,
                 int nError = NO_AFX_DAO_ERROR, BOOL bMemOnly = FALSE);

// Raises a CDaoException for a framework failure (AFX_DAO_ERROR_...), with status scode.
[[noreturn]] void AfxThrowDaoException(int nAfxDaoError = NO_AFX_DAO_ERROR, SCODE scode = S_OK);

// The engine side: its calls record what failed here, and raise or return a status.
class PxDaoErrors {
 public:
  // The engine's own description of an error number.
  static LPCTSTR Describe(LONG lErrorCode);
  // Raises a CDaoException carrying the error record lErrorCode. pszSubject fills the
  // description's '%s' (a file, table or field name; never a password or connect text).
  [[noreturn]] static void Throw(LONG lErrorCode, LPCTSTR pszSubject = nullptr);
  // Keeps lErrorCode as the last error record of this thread, for AfxDaoCheck.
  static void Record(LONG lErrorCode, LPCTSTR pszSubject = nullptr);
  static void ClearRecord();
  // The status the engine returns for a recorded failure.
  static SCODE StatusOf(LONG lErrorCode);

 private:
  static CDaoErrorInfo MakeInfo(LONG lErrorCode, LPCTSTR pszSubject);
};
