// CDaoDatabase: one database file, opened in a workspace. Files are SQLite databases; with
// a password (";pwd=SECRET" in the connect text) they are SQLCipher-encrypted. An
// exclusive open keeps every other connection, in this process or another, out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dao/dao_exception.h"
#include "platform/dao/dao_info.h"
#include "platform/framework/afx_string.h"
#include "platform/framework/object.h"
#include "platform/framework/ole_automation.h"

struct sqlite3;
class CDaoDatabase;
class CDaoRecordset;
class CDaoTableDef;
class CDaoWorkspace;
namespace pxdao {
class DatabaseLock;
}

// The engine's interface of an open database (what m_pDAODatabase points at).
class DAODatabase {
 public:
  explicit DAODatabase(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}
  // Changes the file's password from bstrOld to bstrNew (8-bit BSTRs; null is ""): a new
  // key for an encrypted file, or the file rewritten encrypted / plain and put in place of
  // the old one. Fails (with the engine's error recorded for AfxDaoCheck) when bstrOld is
  // not the current password, or when recordsets are still open on the database.
  SCODE NewPassword(BSTR bstrOld, BSTR bstrNew);

 private:
  CDaoDatabase* m_pDatabase;
};

#define dbLangGeneral ";LANGID=0x0409;CP=1252;COUNTRY=0"

class CDaoDatabase : public CObject {
  DECLARE_DYNAMIC(CDaoDatabase)
 public:
  explicit CDaoDatabase(CDaoWorkspace* pWorkspace = nullptr);
  ~CDaoDatabase() override;

  // Opens the file lpszName. lpszConnect ";pwd=SECRET" (any letter case) gives the
  // password; a plain SQLite file opens without one. Raises 3024 (missing file), 3031
  // (wrong password), 3343 (not a database), 3045 / 3356 (in use / opened exclusively).
  virtual void Open(LPCTSTR lpszName, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE, LPCTSTR lpszConnect = "");
  // Makes a new file (3204 if it exists); ";pwd=SECRET" in lpszLocale encrypts it.
  virtual void Create(LPCTSTR lpszName, LPCTSTR lpszLocale = dbLangGeneral, int dwOptions = 0);
  // Closes the recordsets and table definitions still open on it, then the file.
  virtual void Close();
  BOOL IsOpen() const;

  CString GetName() const;
  CString GetConnect() const;
  BOOL CanUpdate() const;
  BOOL CanTransact() const;

  // Runs an action query (or several, separated by ';'). A SELECT raises 3065.
  void Execute(LPCTSTR lpszSQL, int nOptions = dbFailOnError);
  long GetRecordsAffected() const { return m_lRecordsAffected; }

  short GetTableDefCount();
  void GetTableDefInfo(int nIndex, CDaoTableDefInfo& tabledefinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
  void GetTableDefInfo(LPCTSTR lpszName, CDaoTableDefInfo& tabledefinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
  void DeleteTableDef(LPCTSTR lpszName);

  CDaoWorkspace* m_pWorkspace;  // not owned; must stay alive while the database is open
  DAODatabase* m_pDAODatabase = nullptr;  // owned; set while open

  // Used by the recordsets, table definitions and workspace of this engine.
  sqlite3* GetConnection() const { return m_db; }
  void CheckOpen() const;
  // Before anything writes through the connection: recordsets finish reading ahead.
  void PrepareForWrite();
  void AddRecordset(CDaoRecordset* pRecordset);
  void RemoveRecordset(CDaoRecordset* pRecordset);
  void AddTableDef(CDaoTableDef* pTableDef);
  void RemoveTableDef(CDaoTableDef* pTableDef);
  void BeginTransLevel(int nDepth);
  void EndTransLevel(int nDepth, bool bCommit);

 private:
  friend class DAODatabase;
  // Opens the SQLite connection on the file with key (empty: none) and sets it up.
  void OpenConnection(bool bExclusive, bool bReadOnly, const std::string& key, bool bCreate);
  void CloseConnection();
  // Membership of the workspace, which may close (and be gone) before this object.
  void Register();
  void Unregister();
  // Writes the file again under newKey and puts it in place; reopens the connection.
  void ReplaceWithCopy(const std::string& newKey);

  sqlite3* m_db = nullptr;
  std::unique_ptr<pxdao::DatabaseLock> m_pLock;
  CString m_strName;
  CString m_strConnect;
  std::string m_key;  // the password the file is keyed with; empty for a plain file
  bool m_bReadOnly = false;
  bool m_bExclusive = false;
  bool m_bEncrypted = false;
  bool m_bRegistered = false;
  std::vector<int> m_transactionLevels;  // the workspace depths this file takes part in
  long m_lRecordsAffected = 0;
  std::vector<CDaoRecordset*> m_recordsets;  // not owned
  std::vector<CDaoTableDef*> m_tabledefs;    // not owned
};
