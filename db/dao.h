// CDao: one database connection with one open recordset over the data-access classes:
// opening a whole table or a composed SELECT, reading and writing fields of the current
// record by name or position, moving, finding and seeking, and the one message box that
// shows a data-access error to the user.
//
// Open, OpenSQL and the two variant reads catch CDaoException (shown with
// DisplayDaoException, then deleted; the result is 0). Every other operation lets it reach
// the caller. With no recordset held every operation is harmless: 0 (GetNumberFields -1).
#pragma once

#include "platform/dao/afxdao.h"
#include "platform/framework/object.h"
#include "platform/framework/ole_date_time.h"
#include "platform/framework/ole_variant.h"
#include "support/u_string.h"

class CDao : public CObject {
 public:
  CDao() = default;
  ~CDao() override;

  // Opens the table as a table-type recordset of a fresh connection ("database" is the
  // file, password null or "" for a plain file). 1 when open; 0 after a data-access error,
  // with what was made so far held (not open) until Close.
  int Open(const char* pszDatabase, const char* pszTable, const char* pszPassword);
  // Opens "SELECT fields FROM database.table[ WHERE condition]" as a dynaset. The parts are
  // the caller's SQL text and go in unchanged; a null or empty condition adds no WHERE.
  int OpenSQL(const char* pszDatabase, const char* pszFields, const char* pszTable, const char* pszCondition,
              const char* pszPassword);
  // Releases the recordset, the table definition and the database, in that order.
  void Close();

  // Re-keys the file: afterwards only pszNew opens it ("" or null: a plain file). Opens
  // the file exclusively; a wrong old password or a file in use raises CDaoException.
  static void SetDBPassword(const char* pszDatabase, const char* pszOld, const char* pszNew);
  // "<description>   (<error number>)" for an engine error, else the status code's parts,
  // in a message box with the application's caption. Does not delete e.
  static void DisplayDaoException(CDaoException* e);

  CDaoRecordset* GetRecordSet() { return m_pRecordset; }  // still owned by this object

  // Fields of the current record by name or 0-based position; 1 on success.
  int GetField(const char* pszName, COleVariant& value);
  int GetField(int nIndex, COleVariant& value);
  int GetField(const char* pszName, CUString& text);
  int GetField(int nIndex, CUString& text);
  int GetField(const char* pszName, int& n);
  int GetField(int nIndex, int& n);
  int GetField(const char* pszName, double& x);
  int GetField(int nIndex, double& x);
  // The variant's date value, whatever the field's type.
  int GetField(const char* pszName, COleDateTime& date);
  int GetField(int nIndex, COleDateTime& date);

  // Into the edit buffer (Edit or Add first): text as 8-bit text, int as a 32-bit number,
  // double as a double, a date by its value alone.
  int SetField(const char* pszName, COleVariant& value);
  int SetField(int nIndex, COleVariant& value);
  int SetField(const char* pszName, const char* pszText);
  int SetField(int nIndex, const char* pszText);
  int SetField(const char* pszName, int n);
  int SetField(int nIndex, int n);
  int SetField(const char* pszName, double x);
  int SetField(int nIndex, double x);
  int SetField(const char* pszName, COleDateTime& date);
  int SetField(int nIndex, COleDateTime& date);

  // Plain values of a variant; 1 when its type converts, else 0 with the output untouched.
  // Text: empty and null give "", numbers print with "%d" / "%ld" / "%f" / "%lf".
  static int DeVar(COleVariant& value, CUString& text);
  // Whole numbers and booleans (true is -1).
  static int DeVar(COleVariant& value, int& n);
  // Whole numbers, booleans and floating values.
  static int DeVar(COleVariant& value, double& x);

  int Edit();
  int Add();
  int Update();
  int CancelUpdate();
  // Deletes the current record and moves to the next one, or to the previous one at the end.
  int Delete();

  void MoveFirst();
  void MoveLast();
  // 1 after a move (onto the end position too); 0 when already at that end.
  int MoveNext();
  int MovePrev();
  int IsBOF();
  int IsEOF();
  // 0 for an empty recordset; otherwise the engine's count, at least 1 (a dynaset counts
  // the records reached so far until MoveLast).
  int GetRecordCount();
  int GetNumberFields();

  // Criteria are a WHERE clause without the word; nonzero when a record was found.
  int FindFirst(const char* pszCriteria);
  int FindNext(const char* pszCriteria);
  int FindPrev(const char* pszCriteria);
  int FindLast(const char* pszCriteria);

  // Selects the index unless it is already current (names compare ignoring case).
  void SetCurrentIndex(const char* pszIndex);
  // Seeks on the index with "=", "<", "<=", ">" or ">="; nonzero when a record matched.
  int Seek(const char* pszIndex, const char* pszKey, const char* pszComparison);
  int Seek(const char* pszIndex, int nKey, const char* pszComparison);

 private:
  // Creates the database object on the default workspace and opens it; 0 after an error.
  int OpenDatabase(const char* pszDatabase, const char* pszPassword);
  template <class Key>
  int ReadVariant(Key key, COleVariant& value);
  template <class Key, class Value>
  int ReadConverted(Key key, Value& out);
  template <class Key>
  int ReadDate(Key key, COleDateTime& date);
  template <class Key>
  int WriteVariant(Key key, const COleVariant& value);
  int SeekVariant(const char* pszIndex, COleVariant& key, const char* pszComparison);

  CDaoDatabase* m_pDatabase = nullptr;    // owned; made by Open / OpenSQL
  CDaoTableDef* m_pTableDef = nullptr;    // owned; made by Open only
  CDaoRecordset* m_pRecordset = nullptr;  // owned
};
