// CDaoWorkspace: a session of the engine in which databases are opened, and whose
// transactions span every database open in it. CDaoDatabase objects made without a
// workspace join the default one ("#Default Workspace#"), which is always open.
#pragma once

#include <vector>

#include "platform/framework/afx_string.h"
#include "platform/framework/object.h"

class CDaoDatabase;

class CDaoWorkspace : public CObject {
  DECLARE_DYNAMIC(CDaoWorkspace)
 public:
  CDaoWorkspace();
  ~CDaoWorkspace() override;

  // A null or empty name opens a workspace under the default name.
  virtual void Open(LPCTSTR lpszName = nullptr);
  virtual void Close();
  BOOL IsOpen() const { return m_bOpen; }
  CString GetName() const;

  // Transactions nest; each level covers every database open in the workspace. Commit or
  // Rollback without BeginTrans raises 3034.
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  int GetTransactionDepth() const { return m_nTransactionDepth; }

  // The workspace of databases made with a null workspace.
  static CDaoWorkspace* GetDefault();

 private:
  friend class CDaoDatabase;
  void AddDatabase(CDaoDatabase* pDatabase);
  void RemoveDatabase(CDaoDatabase* pDatabase);

  BOOL m_bOpen = FALSE;
  CString m_strName;
  int m_nTransactionDepth = 0;
  std::vector<CDaoDatabase*> m_databases;  // not owned: each removes itself when it closes
};
