// CDao's connection: opening a table or a composed query, closing, re-keying a file and the
// message box of a data-access error.
#include "db/dao.h"

#include "platform/dialogs/message_box.h"
#include "platform/framework/app/win_app.h"

namespace {

// The connect text of every open: ";pwd=" and the password, nothing else.
CUString ConnectFor(const char* pszPassword) {
  // A null password must not reach "%s", so it counts as empty: null and "" both give ";pwd=",
  // while "abc" gives ";pwd=abc".
  CUString connect;
  connect.Format(";pwd=%s", pszPassword ? pszPassword : "");
  return connect;
}

const char* TextOrEmpty(const char* psz) { return psz ? psz : ""; }

// Runs one step; a data-access error is shown, deleted and turned into 0.
template <class Step>
int Guarded(Step step) {
  try {
    // An exception of another type passes through to the caller.
    step();
  } catch (CDaoException* e) {
    CDao::DisplayDaoException(e);
    e->Delete();
    return 0;
  }
  return 1;
}

}  // namespace

CDao::~CDao() { Close(); }

int CDao::OpenDatabase(const char* pszDatabase, const char* pszPassword) {
  // Overwrites m_pDatabase without deleting it, so both callers run Close first.
  m_pDatabase = new CDaoDatabase(nullptr);
  const CUString connect = ConnectFor(pszPassword);
  return Guarded([&] { m_pDatabase->Open(pszDatabase, FALSE, FALSE, connect); });
}

int CDao::Open(const char* pszDatabase, const char* pszTable, const char* pszPassword) {
  Close();
  // Returning here or after the table definition leaves m_pRecordset null, so later field and
  // cursor calls take their no-recordset path.
  if (!OpenDatabase(pszDatabase, pszPassword)) return 0;
  m_pTableDef = new CDaoTableDef(m_pDatabase);
  if (!Guarded([&] { m_pTableDef->Open(pszTable); })) return 0;
  m_pRecordset = new CDaoRecordset(m_pDatabase);
  return Guarded([&] { m_pRecordset->Open(m_pTableDef, dbOpenTable, 0); });
}

int CDao::OpenSQL(const char* pszDatabase, const char* pszFields, const char* pszTable, const char* pszCondition,
                  const char* pszPassword) {
  Close();
  if (!OpenDatabase(pszDatabase, pszPassword)) return 0;
  CUString where;
  // The leading space belongs to the clause, so without a condition nothing trails the table name.
  // Fields "*", database "a.mdb", table "T" and condition "N=1" give "SELECT * FROM a.mdb.T WHERE
  // N=1".
  if (pszCondition && *pszCondition) where.Format(" WHERE %s", pszCondition);
  CUString statement;
  statement.Format("SELECT %s FROM %s.%s%s", TextOrEmpty(pszFields), TextOrEmpty(pszDatabase), TextOrEmpty(pszTable),
                   static_cast<const char*>(where));
  m_pRecordset = new CDaoRecordset(m_pDatabase);
  return Guarded([&] { m_pRecordset->Open(dbOpenDynaset, statement, 0); });
}

void CDao::Close() {
  // The recordset was built on the other two objects, so it goes first. IsOpen is tested because a
  // failed Open leaves an object that never opened, and nulling each pointer makes a repeated
  // Close, such as the destructor's, do nothing.
  if (m_pRecordset) {
    if (m_pRecordset->IsOpen()) m_pRecordset->Close();
    delete m_pRecordset;
    m_pRecordset = nullptr;
  }
  if (m_pTableDef) {
    if (m_pTableDef->IsOpen()) m_pTableDef->Close();
    delete m_pTableDef;
    m_pTableDef = nullptr;
  }
  if (m_pDatabase) {
    if (m_pDatabase->IsOpen()) m_pDatabase->Close();
    delete m_pDatabase;
    m_pDatabase = nullptr;
  }
}

void CDao::SetDBPassword(const char* pszDatabase, const char* pszOld, const char* pszNew) {
  CDaoDatabase database(nullptr);
  database.Open(pszDatabase, TRUE, FALSE, ConnectFor(pszOld));
  COleVariant oldPassword(pszOld, VT_BSTRT);
  COleVariant newPassword(pszNew, VT_BSTRT);
  // A failing HRESULT becomes a CDaoException here, which skips the Close below; the local
  // database object is then cleaned up by its destructor.
  AfxDaoCheck(database.m_pDAODatabase->NewPassword(oldPassword.bstrVal, newPassword.bstrVal),
              "DAODatabase::NewPassword", __FILE__, __LINE__);
  database.Close();
}

void CDao::DisplayDaoException(CDaoException* e) {
  CUString text;
  if (e->m_pErrorInfo) {
    text.Format("%s   (%d)\n\n", static_cast<LPCTSTR>(e->m_pErrorInfo->m_strDescription),
                static_cast<int>(e->m_pErrorInfo->m_lErrorCode));
  } else {
    // The mask after the shift drops the severity and sign bits: 0x800A0BCD shows code 3021,
    // facility 10, severity 1.
    const SCODE s = e->m_scode;
    text.Format("ERROR:CDaoException\n\nSCODE_CODE\t\t=%d\nSCODE_FACILITY\t=%d\nSCODE_SEVERITY\t=%d\nResultFromScode\t=%d\n",
                static_cast<int>(s & 0xFFFF), static_cast<int>((s >> 16) & 0x1FFF), s < 0 ? 1 : 0,
                static_cast<int>(s));
  }
  AfxMessageBox(text, MB_OK, 0);
}
