// CDaoRecordset: the records of a table or a query, with a current record, editing and
// searching.
//  - table-type (dbOpenTable): the whole table in the order of its current index (none:
//    storage order); updatable; Seek, no Find; GetRecordCount is the table's count.
//  - dynaset (dbOpenDynaset): a query's rows as a set of keys read as the cursor goes; over
//    one table it is updatable, sees its own changes at once and reads rows deleted
//    elsewhere as deleted (3167); over joins, groups or aggregates it is read-only. Find,
//    no Seek; GetRecordCount counts the records reached so far (exact after MoveLast).
//  - snapshot (dbOpenSnapshot): a read-only copy of the query's rows as they were when
//    read (the copy is finished before this process writes to the file).
// Records added through a table-type recordset or dynaset join the end of its order until
// Requery. A failed Update leaves the record and the edit buffer as they were.
#pragma once

#include <memory>

#include "platform/dao/dao_info.h"
#include "platform/framework/afx_string.h"
#include "platform/framework/object.h"
#include "platform/framework/ole_variant.h"

class CDaoDatabase;
class CDaoTableDef;
namespace pxdao {
struct RecordsetState;
}

#define AFX_DAO_USE_DEFAULT_TYPE (-1)

class CDaoRecordset : public CObject {
  DECLARE_DYNAMIC(CDaoRecordset)
 public:
  explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
  ~CDaoRecordset() override;

  // lpszSQL is a SELECT statement or a table name. Default type: dynaset.
  virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = nullptr, int nOptions = 0);
  virtual void Open(CDaoTableDef* pTableDef, int nOpenType = dbOpenTable, int nOptions = 0);
  virtual void Close();
  BOOL IsOpen() const;
  // Reads the records again; the first one becomes current.
  virtual void Requery();

  CString GetName() const;
  CString GetSQL() const;
  short GetType() const;
  BOOL CanUpdate() const;
  BOOL CanAppend() const;
  BOOL CanBookmark() const;
  BOOL CanScroll() const;
  BOOL CanTransact() const;

  // Cursor. Moving past an end lands on BOF / EOF; moving again from there raises 3021.
  BOOL IsBOF() const;
  BOOL IsEOF() const;
  BOOL IsDeleted() const;
  void MoveNext();
  void MovePrev();
  void MoveFirst();
  void MoveLast();
  void Move(long lRows);
  long GetRecordCount();
  // 0-based position of the current record; -1 without one.
  long GetAbsolutePosition();
  void SetAbsolutePosition(long lPosition);
  float GetPercentPosition();
  COleVariant GetBookmark();
  void SetBookmark(COleVariant varBookmark);
  COleVariant GetLastModifiedBookmark();

  // Fields, by name (ignoring case) or 0-based position; 3265 for a field not there.
  short GetFieldCount();
  void GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
  void GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
  COleVariant GetFieldValue(LPCTSTR lpszName);
  COleVariant GetFieldValue(int nIndex);
  void GetFieldValue(LPCTSTR lpszName, COleVariant& varValue);
  void GetFieldValue(int nIndex, COleVariant& varValue);
  // Into the edit buffer (Edit or AddNew first, else 3020); converted to the field's type.
  void SetFieldValue(LPCTSTR lpszName, const COleVariant& varValue);
  void SetFieldValue(int nIndex, const COleVariant& varValue);
  void SetFieldValue(LPCTSTR lpszName, LPCTSTR lpszValue);
  void SetFieldValue(int nIndex, LPCTSTR lpszValue);
  void SetFieldValueNull(LPCTSTR lpszName);
  void SetFieldValueNull(int nIndex);

  // Editing.
  void Edit();
  void AddNew();
  void Update();
  void CancelUpdate();
  void Delete();
  short GetEditMode();

  // Finding (dynasets and snapshots): criteria are a WHERE clause without the word. The
  // match becomes current; without one the current record stays and the result is FALSE.
  BOOL FindFirst(LPCTSTR lpszFilter);
  BOOL FindNext(LPCTSTR lpszFilter);
  BOOL FindPrev(LPCTSTR lpszFilter);
  BOOL FindLast(LPCTSTR lpszFilter);
  BOOL Find(long lFindType, LPCTSTR lpszFilter);

  // Indexes and seeking (table-type). "PrimaryKey" names the primary key; names compare
  // ignoring case. Seek: "=", ">=", ">" give the first match in index order, "<", "<="
  // the last; FALSE, with the current record unchanged, when none matches.
  CString GetCurrentIndex();
  void SetCurrentIndex(LPCTSTR lpszIndex);
  short GetIndexCount();
  void GetIndexInfo(int nIndex, CDaoIndexInfo& indexinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
  BOOL Seek(LPCTSTR lpszComparison, COleVariant* pKey1, COleVariant* pKey2 = nullptr, COleVariant* pKey3 = nullptr);

  CDaoDatabase* m_pDatabase;  // not owned unless made by the recordset itself
  int m_nOpenType = dbOpenDynaset;

  // The database calls this before anything writes through its connection.
  void FinishReadAhead();

 private:
  std::unique_ptr<pxdao::RecordsetState> m_pState;
};

#define AFX_DAO_NEXT 1
#define AFX_DAO_PREV 2
#define AFX_DAO_FIRST 3
#define AFX_DAO_LAST 4
