/*
 * Groups databases so that transactions run across them together. Databases are added and removed
 * through AddDatabase and RemoveDatabase, and one depth counter is shared by the whole group: each
 * begin, commit or rollback is passed to every listed database with the level it concerns. Close
 * rolls back open levels first and then closes the databases.
 */
#include "platform/dao/dao_workspace.h"

#include <algorithm>

#include "platform/dao/dao_database.h"
#include "platform/dao/dao_exception.h"

IMPLEMENT_DYNAMIC(CDaoWorkspace, CObject)

namespace {
const char kDefaultName[] = "#Default Workspace#";
}

CDaoWorkspace::CDaoWorkspace() = default;

CDaoWorkspace::~CDaoWorkspace() { Close(); }

CDaoWorkspace* CDaoWorkspace::GetDefault() {
  static CDaoWorkspace* s_pDefault = [] {
    auto* workspace = new CDaoWorkspace;  // lives as long as the process: databases may outlive statics
    workspace->Open();
    return workspace;
  }();
  return s_pDefault;
}

void CDaoWorkspace::Open(LPCTSTR lpszName) {
  m_strName = lpszName && *lpszName ? lpszName : kDefaultName;
  m_bOpen = TRUE;
}

void CDaoWorkspace::Close() {
  if (!m_bOpen) return;
  if (m_nTransactionDepth > 0) {
    // Closing a workspace abandons its transactions.
    while (m_nTransactionDepth > 0) Rollback();
  }
  // Loops over a copy, because a RemoveDatabase call during Close would erase from m_databases and
  // invalidate the iteration.
  std::vector<CDaoDatabase*> databases = m_databases;
  for (CDaoDatabase* pDatabase : databases) pDatabase->Close();
  m_bOpen = FALSE;
}

CString CDaoWorkspace::GetName() const { return m_strName; }

void CDaoWorkspace::BeginTrans() {
  if (!m_bOpen) AfxThrowDaoException(AFX_DAO_ERROR_OBJECT_NOT_OPEN, E_FAIL);
  const int depth = m_nTransactionDepth + 1;
  for (size_t i = 0; i < m_databases.size(); ++i) {
    try {
      m_databases[i]->BeginTransLevel(depth);
    } catch (...) {
      // If the database at position 2 fails, those at 0 and 1 are rolled back, and the depth stays
      // as it was.
      for (size_t j = 0; j < i; ++j) m_databases[j]->EndTransLevel(depth, false);
      throw;
    }
  }
  m_nTransactionDepth = depth;
}

void CDaoWorkspace::CommitTrans() {
  if (m_nTransactionDepth == 0) PxDaoErrors::Throw(DAOERR_NO_TRANSACTION);
  // Ends the innermost level only: at depth 2, level 2 is committed and level 1 stays open.
  for (CDaoDatabase* pDatabase : m_databases) pDatabase->EndTransLevel(m_nTransactionDepth, true);
  --m_nTransactionDepth;
}

void CDaoWorkspace::Rollback() {
  if (m_nTransactionDepth == 0) PxDaoErrors::Throw(DAOERR_NO_TRANSACTION);
  for (CDaoDatabase* pDatabase : m_databases) pDatabase->EndTransLevel(m_nTransactionDepth, false);
  --m_nTransactionDepth;
}

void CDaoWorkspace::AddDatabase(CDaoDatabase* pDatabase) { m_databases.push_back(pDatabase); }

void CDaoWorkspace::RemoveDatabase(CDaoDatabase* pDatabase) {
  m_databases.erase(std::remove(m_databases.begin(), m_databases.end(), pDatabase), m_databases.end());
}
