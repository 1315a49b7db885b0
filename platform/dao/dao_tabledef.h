// CDaoTableDef: the definition of one table: its fields and indexes, read from the file,
// or made with Create / CreateField / CreateIndex and written by Append.
#pragma once

#include <memory>

#include "platform/dao/dao_info.h"
#include "platform/framework/afx_string.h"
#include "platform/framework/object.h"

class CDaoDatabase;
namespace pxdao {
struct TableSchema;
}

class CDaoTableDef : public CObject {
  DECLARE_DYNAMIC(CDaoTableDef)
 public:
  explicit CDaoTableDef(CDaoDatabase* pDatabase);
  ~CDaoTableDef() override;

  // Opens the definition of an existing table (name compared ignoring case); 3265 if none.
  virtual void Open(LPCTSTR lpszName);
  // Starts a new table; fields and indexes follow, Append writes it.
  virtual void Create(LPCTSTR lpszName, long lAttributes = 0, LPCTSTR lpszSrcTable = nullptr,
                      LPCTSTR lpszConnect = nullptr);
  virtual void Append();
  virtual void Close();
  BOOL IsOpen() const;

  CString GetName() const;
  BOOL CanUpdate() const;
  long GetRecordCount();

  short GetFieldCount();
  void GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
  void GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
  short GetIndexCount();
  void GetIndexInfo(int nIndex, CDaoIndexInfo& indexinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
  void GetIndexInfo(LPCTSTR lpszName, CDaoIndexInfo& indexinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);

  // On a new table the field is kept until Append; on an existing one it is added at once.
  void CreateField(LPCTSTR lpszName, short nType, long lSize, long lAttributes = 0);
  void CreateField(CDaoFieldInfo& fieldinfo);
  // An index on an existing table is made at once; on a new one with Append. A primary
  // index becomes the table's primary key (and is named "PrimaryKey").
  void CreateIndex(CDaoIndexInfo& indexinfo);
  void DeleteIndex(LPCTSTR lpszName);

  CDaoDatabase* m_pDatabase;  // not owned

  // The table as read from the file (open definitions only).
  const pxdao::TableSchema& GetSchema() const;

 private:
  void Reload();
  std::string IndexSql(const CDaoIndexInfo& indexinfo) const;

  enum State { Closed, New, Opened };
  State m_state = Closed;
  CString m_strName;
  std::unique_ptr<pxdao::TableSchema> m_pSchema;
  std::vector<CDaoFieldInfo> m_newFields;
  std::vector<CDaoIndexInfo> m_newIndexes;
};
