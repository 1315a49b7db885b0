/*
 * Exercises the DAO recordset, table definition and index classes against a small Orders table of
 * five fruit. SetUp makes the table and opens it before each test body runs. Many tests list
 * inputs and expected results in a local array and loop over it, running calls that should fail
 * through ErrorOf and comparing the number it returns. In several of these arrays a case starts
 * from the record or value the previous one left, so their order matters.
 */
#include <climits>
#include <cstring>

#include "tests/dao/dao_fixture.h"

namespace {

using daotest::DaoTest;
using daotest::ErrorOf;
using daotest::kFruit;
using daotest::Text;

// Fixture that has Orders open in m_db before the test body starts. Recordsets local to a test
// body are destroyed before the fixture is, so the database object outlives them.
class RecordsetTest : public DaoTest {
 protected:
  void SetUp() override {
    DaoTest::SetUp();
    m_path = MakeOrders();
    m_db.Open(m_path.c_str(), FALSE, FALSE, ";pwd=");
  }
  std::string Name(CDaoRecordset& rs) { return Text(rs.GetFieldValue("Name")); }
  // ByQty: Qty descending, then Name.
  static void CreateByQty(CDaoTableDef& table) {
    // The index description holds only a pointer to this array, so the array has to stay in scope
    // until CreateIndex returns. Array order is key order: Qty decides first and Name breaks ties.
    CDaoIndexFieldInfo fields[2];
    fields[0].m_strName = "Qty";
    fields[0].m_bDescending = TRUE;
    fields[1].m_strName = "Name";
    CDaoIndexInfo index;
    index.m_strName = "ByQty";
    index.m_pFieldInfos = fields;
    index.m_nFields = 2;
    table.CreateIndex(index);
  }

  // Kept so that a test can open a second connection to the same file.
  std::string m_path;
  CDaoDatabase m_db;
};

// One step of a walk over the cursor: the move, then what must hold.
struct Step {
  const char* move;
  LONG error;
  const char* current;  // the Name of the current record; "BOF" / "EOF" at the ends
};

// Steps share one cursor, so each starts where the last one stopped. The position is checked after
// a failed move too, which shows that the failure left the cursor where it was. A move text
// without a branch here moves nothing, so a new kind of step needs its own branch.
void Walk(CDaoRecordset& rs, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    const std::string move = step.move;
    const LONG error = ErrorOf([&] {
      if (move == "next") rs.MoveNext();
      else if (move == "prev") rs.MovePrev();
      else if (move == "first") rs.MoveFirst();
      else if (move == "last") rs.MoveLast();
      else if (move == "+2") rs.Move(2);
      else if (move == "-3") rs.Move(-3);
    });
    EXPECT_EQ(error, step.error) << move;
    std::string current;
    // IsBOF is asked first, so a recordset with both flags set reads as "BOF". The field is read
    // only when the cursor is at neither end.
    if (rs.IsBOF()) current = "BOF";
    else if (rs.IsEOF()) current = "EOF";
    else current = Text(rs.GetFieldValue("Name"));
    EXPECT_EQ(current, step.current) << "after " << move;
  }
}

TEST_F(RecordsetTest, CursorMovesAndStopsAtTheEnds) {
  for (int type : {dbOpenTable, dbOpenDynaset, dbOpenSnapshot}) {
    SCOPED_TRACE(type);
    CDaoRecordset rs(&m_db);
    // A table-type recordset takes a table name and refuses SQL, so it is opened apart from the
    // other two types.
    if (type == dbOpenTable) rs.Open(dbOpenTable, "Orders");
    else rs.Open(type, "SELECT * FROM Orders");
    EXPECT_FALSE(rs.IsBOF());
    EXPECT_FALSE(rs.IsEOF());
    // Positions count from 0, with Apple at 0 and Elder at 4. "-3" from Elder gives 4 - 3 = 1,
    // banana. The last "+2" would give 6 and stops at EOF without an error; an error comes only
    // when a move starts at an end and goes further the same way.
    Walk(rs, {{"next", 0, "banana"},
              {"last", 0, "Elder"},
              {"next", 0, "EOF"},
              {"next", DAOERR_NO_CURRENT_RECORD, "EOF"},
              {"prev", 0, "Elder"},
              {"-3", 0, "banana"},
              {"prev", 0, "Apple"},
              {"prev", 0, "BOF"},
              {"prev", DAOERR_NO_CURRENT_RECORD, "BOF"},
              {"next", 0, "Apple"},
              {"+2", 0, "Cherry"},
              {"+2", 0, "Elder"},
              {"+2", 0, "EOF"},
              {"first", 0, "Apple"}});
    EXPECT_EQ(rs.GetAbsolutePosition(), 0);
    // Position 3 is the fourth record. With five records the highest valid position is 4, so 5 is
    // the first one refused.
    rs.SetAbsolutePosition(3);
    EXPECT_EQ(Name(rs), "date");
    EXPECT_EQ(ErrorOf([&] { rs.SetAbsolutePosition(5); }), DAOERR_INVALID_ARGUMENT);
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 5);
  }
}

// The query matches nothing, so the recordset is at both ends at once. Even MoveFirst and MoveLast
// raise here, so callers have to test for an empty result before moving.
TEST_F(RecordsetTest, EmptyRecordsetHasNoCurrentRecord) {
  CDaoRecordset rs(&m_db);
  rs.Open(dbOpenDynaset, "SELECT * FROM Orders WHERE Qty > 100");
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_EQ(rs.GetRecordCount(), 0);
  for (auto call : std::vector<std::function<void()>>{[&] { rs.MoveFirst(); }, [&] { rs.MoveLast(); },
                                                      [&] { rs.MoveNext(); }, [&] { rs.GetFieldValue("Name"); },
                                                      [&] { rs.Edit(); }, [&] { rs.GetBookmark(); }})
    EXPECT_EQ(ErrorOf(call), DAOERR_NO_CURRENT_RECORD);
}

TEST_F(RecordsetTest, RecordCountFollowsDaoMeaning) {
  CDaoRecordset table(&m_db);
  table.Open(dbOpenTable, "Orders");
  EXPECT_EQ(table.GetRecordCount(), 5);  // exact at once
  CDaoRecordset dynaset(&m_db);
  // Opening lands on the first record, which is why the count starts at 1 and not 0. A caller who
  // wants the full count must call MoveLast first. Ascending Qty puts banana, which has the
  // largest, at the end.
  dynaset.Open(dbOpenDynaset, "SELECT Name FROM Orders ORDER BY Qty");
  EXPECT_EQ(dynaset.GetRecordCount(), 1);  // records reached so far
  dynaset.MoveNext();
  EXPECT_EQ(dynaset.GetRecordCount(), 2);
  dynaset.MoveLast();
  EXPECT_EQ(dynaset.GetRecordCount(), 5);
  EXPECT_EQ(Name(dynaset), "banana");
}

// Writes one value of each listed field type, then reads it back with its type. The arrays of
// fields and values run in parallel: entry i of one belongs to entry i of the other, and the 11 in
// the loops is their common length, so a new type means changing all three.
TEST_F(RecordsetTest, FieldValuesCarryTheirDaoTypes) {
  CDaoTableDef table(&m_db);
  table.Create("Kinds");
  struct Field {
    const char* name;
    short type;
    VARTYPE vt;
  };
  const Field fields[] = {{"T", dbText, VT_BSTR},   {"L", dbLong, VT_I4},     {"I", dbInteger, VT_I2},
                          {"B", dbByte, VT_UI1},     {"S", dbSingle, VT_R4},   {"D", dbDouble, VT_R8},
                          {"W", dbDate, VT_DATE},    {"Y", dbBoolean, VT_BOOL}, {"C", dbCurrency, VT_CY},
                          {"M", dbMemo, VT_BSTR},    {"X", dbLongBinary, VT_ARRAY | VT_UI1}};
  for (const Field& field : fields) table.CreateField(field.name, field.type, 0);
  table.Append();
  CY cy;
  cy.int64 = -123456789;  // -12345.6789
  const char blob[] = {0, 1, 2, '\xff'};
  COleVariant binary;
  binary.SetBinary(blob, sizeof blob);
  // Several values sit at the edge of their type: the smallest Long and Integer, the largest Byte,
  // a Double far beyond the range of a Single. The 1875 date lies before the OLE epoch of 1899, so
  // its serial number is negative. The memo's 70,000 characters exceed what a 16-bit length can
  // hold, and the blob begins with a zero byte, which would cut it short if it were handled as a C
  // string.
  const COleVariant values[] = {COleVariant("h\xc3\xa9llo", VT_BSTRT),
                                COleVariant(static_cast<LONG>(INT_MIN)),
                                COleVariant(static_cast<short>(-32768)),
                                COleVariant(static_cast<BYTE>(255)),
                                COleVariant(1.5f),
                                COleVariant(-2.0e300),
                                COleVariant(COleDateTime(1875, 6, 1, 13, 14, 15)),
                                COleVariant(static_cast<short>(1), VT_BOOL),
                                COleVariant(cy),
                                COleVariant(CString('m', 70000)),
                                binary};
  CDaoRecordset rs(&m_db);
  rs.Open(dbOpenTable, "Kinds");
  rs.AddNew();
  for (int i = 0; i < 11; ++i) rs.SetFieldValue(i, values[i]);
  rs.Update();
  rs.AddNew();
  rs.Update();  // every field NULL
  // The first pass reads through a dynaset and the second through a snapshot, so both ways of
  // fetching must return the same types and values.
  for (int reopen = 0; reopen < 2; ++reopen) {
    rs.Close();
    rs.Open(reopen ? dbOpenSnapshot : dbOpenDynaset, "SELECT * FROM Kinds");
    ASSERT_EQ(rs.GetFieldCount(), 11);
    for (int i = 0; i < 11; ++i) {
      const COleVariant value = rs.GetFieldValue(i);
      EXPECT_EQ(value.vt, fields[i].vt) << fields[i].name;
      EXPECT_TRUE(value == values[i]) << fields[i].name;
      CDaoFieldInfo info;
      rs.GetFieldInfo(i, info);
      EXPECT_EQ(info.m_nType, fields[i].type) << fields[i].name;
    }
    rs.MoveNext();
    // The second record was added without setting a field. Its values come back as VT_NULL
    // whatever the column type, so vt no longer tells the type; GetFieldInfo does.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(rs.GetFieldValue(fields[i].name).vt, VT_NULL) << fields[i].name;
  }
}

TEST_F(RecordsetTest, WrittenValuesConvertToTheFieldType) {
  CDaoRecordset rs(&m_db);
  rs.Open(dbOpenTable, "Orders");
  // One Edit covers all the cases, so the buffer carries over from one to the next. A refused
  // write must leave the earlier value: Qty becomes 42, then 2, and stays 2 through "forty" and
  // through 40000, which is above the Integer limit of 32767. Name likewise stays "12" after the
  // texts that are longer than its 20 characters.
  rs.Edit();
  struct Case {
    const char* field;
    COleVariant value;
    LONG error;
    VARTYPE vtAfter;
  };
  const Case cases[] = {
      {"Qty", COleVariant("42", VT_BSTRT), 0, VT_I2},
      {"Qty", COleVariant(2.5), 0, VT_I2},
      {"Qty", COleVariant("forty", VT_BSTRT), DAOERR_TYPE_CONVERSION, VT_I2},
      {"Qty", COleVariant(static_cast<LONG>(40000)), DAOERR_TYPE_CONVERSION, VT_I2},
      {"Price", COleVariant(static_cast<LONG>(12)), 0, VT_CY},
      {"Name", COleVariant(static_cast<LONG>(12)), 0, VT_BSTR},
      {"Name", COleVariant(CString('x', 21)), DAOERR_FIELD_TOO_SMALL, VT_BSTR},
      {"Name", COleVariant(CString('x', 1 << 20)), DAOERR_FIELD_TOO_SMALL, VT_BSTR},
      {"Nothing", COleVariant(1.0), DAOERR_ITEM_NOT_FOUND, VT_EMPTY},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { rs.SetFieldValue(c.field, c.value); }), c.error) << c.field;
    // VT_EMPTY marks the case whose field does not exist, where there is no value to read back.
    if (c.vtAfter != VT_EMPTY) {
      EXPECT_EQ(rs.GetFieldValue(c.field).vt, c.vtAfter);
    }
  }
  rs.Update();
  EXPECT_EQ(rs.GetFieldValue("Qty").iVal, 2);  // 2.5 rounds to even
  // Currency is an integer scaled by 10,000, so 12 is held as 120000.
  EXPECT_EQ(rs.GetFieldValue("Price").cyVal.int64, 120000);
  EXPECT_EQ(Name(rs), "12");
  // Orders has four fields, so the valid ordinals are 0 to 3.
  EXPECT_EQ(ErrorOf([&] { rs.GetFieldValue(11); }), DAOERR_ITEM_NOT_FOUND);
  EXPECT_EQ(ErrorOf([&] { rs.GetFieldValue(-1); }), DAOERR_ITEM_NOT_FOUND);
}

TEST_F(RecordsetTest, EditingAndItsFailures) {
  CDaoRecordset rs(&m_db);
  rs.Open(dbOpenDynaset, "SELECT ID, Name, Qty FROM Orders");
  EXPECT_TRUE(rs.CanUpdate());
  // Both setting a field and Update need an Edit or AddNew before them.
  EXPECT_EQ(ErrorOf([&] { rs.SetFieldValue("Qty", COleVariant(1.0)); }), DAOERR_NO_EDIT);
  EXPECT_EQ(ErrorOf([&] { rs.Update(); }), DAOERR_NO_EDIT);
  rs.Edit();
  EXPECT_EQ(rs.GetEditMode(), dbEditInProgress);
  // The value goes in as a LONG but is read back through iVal: the edit buffer already holds it in
  // the field's own Integer type.
  rs.SetFieldValue("Qty", COleVariant(static_cast<LONG>(99)));
  EXPECT_EQ(rs.GetFieldValue("Qty").iVal, 99);  // the buffer
  rs.Update();
  EXPECT_EQ(rs.GetEditMode(), dbEditNone);
  EXPECT_EQ(rs.GetFieldValue("Qty").iVal, 99);

  // A duplicate key fails; record and buffer stay as they were.
  rs.MoveNext();
  rs.Edit();
  // ID 1 belongs to Apple, and ID is the primary key. The failed Update leaves the edit open, so
  // CancelUpdate is needed to drop the buffer and bring the stored name back.
  rs.SetFieldValue("ID", COleVariant(static_cast<LONG>(1)));
  rs.SetFieldValue("Name", "Blueberry");
  EXPECT_EQ(ErrorOf([&] { rs.Update(); }), DAOERR_DUPLICATE_KEY);
  EXPECT_EQ(rs.GetEditMode(), dbEditInProgress);
  EXPECT_EQ(Name(rs), "Blueberry");
  rs.CancelUpdate();
  EXPECT_EQ(Name(rs), "banana");

  // Moving away discards an edit.
  rs.Edit();
  rs.SetFieldValue("Name", "Lost");
  rs.MoveNext();
  rs.MovePrev();
  EXPECT_EQ(Name(rs), "banana");

  // A new record joins the end; the current record stays.
  const COleVariant before = rs.GetBookmark();
  // AddNew shows an empty buffer in place of banana's fields until Update. Comparing bookmarks
  // afterwards proves that the position itself did not change, which an equal name alone would
  // not.
  rs.AddNew();
  EXPECT_EQ(rs.GetFieldValue("Name").vt, VT_NULL);
  rs.SetFieldValue("Name", "Fig");
  rs.Update();
  EXPECT_EQ(Name(rs), "banana");
  EXPECT_TRUE(rs.GetBookmark() == before);
  // After AddNew and Update this bookmark is the direct way to the new record. Its ID is 6, the
  // number after the five fruit.
  rs.SetBookmark(rs.GetLastModifiedBookmark());
  EXPECT_EQ(Name(rs), "Fig");
  EXPECT_EQ(rs.GetFieldValue("ID").lVal, 6);
  rs.MoveLast();
  EXPECT_EQ(Name(rs), "Fig");

  // Delete: the record stays current but reads as deleted until the next move.
  rs.MoveFirst();
  rs.Delete();
  EXPECT_TRUE(rs.IsDeleted());
  EXPECT_EQ(ErrorOf([&] { rs.GetFieldValue("Name"); }), DAOERR_RECORD_DELETED);
  rs.MoveNext();
  EXPECT_EQ(Name(rs), "banana");
  rs.MoveLast();
  // Fig is the last record, so the move after its deletion ends at EOF. Requery then drops both
  // deleted records: 5 fruit + 1 added - 2 deleted = 4.
  rs.Delete();
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEOF());
  rs.Requery();
  rs.MoveLast();
  EXPECT_EQ(rs.GetRecordCount(), 4);
  EXPECT_EQ(Name(rs), "Elder");
}

TEST_F(RecordsetTest, DynasetSeesRowsDeletedElsewhereAsDeleted) {
  CDaoRecordset rs(&m_db);
  rs.Open(dbOpenDynaset, "SELECT * FROM Orders");
  // Reaching the end before the other connection changes the table gives Cherry its place in the
  // dynaset. It is then met there as a deleted record instead of being skipped.
  rs.MoveLast();
  CDaoDatabase other;
  other.Open(m_path.c_str());
  other.Execute("DELETE FROM Orders WHERE Name = 'Cherry'");
  other.Execute("UPDATE Orders SET Qty = 77 WHERE Name = 'date'");
  rs.MoveFirst();
  rs.MoveNext();
  rs.MoveNext();
  EXPECT_EQ(ErrorOf([&] { rs.GetFieldValue("Name"); }), DAOERR_RECORD_DELETED);
  rs.MoveNext();
  // A dynaset reads the values as they now stand in the table, so the other connection's update
  // shows without a Requery.
  EXPECT_EQ(rs.GetFieldValue("Qty").iVal, 77);

  CDaoRecordset snapshot(&m_db);
  snapshot.Open(dbOpenSnapshot, "SELECT * FROM Orders");
  // MoveLast takes the snapshot through all its rows before the table is emptied.
  snapshot.MoveLast();
  other.Execute("DELETE FROM Orders");
  snapshot.MoveFirst();
  EXPECT_EQ(Name(snapshot), "Apple");  // a copy
  EXPECT_FALSE(snapshot.CanUpdate());
  EXPECT_EQ(ErrorOf([&] { snapshot.Edit(); }), DAOERR_READ_ONLY);
}

// A snapshot much larger than its first block of copied rows reads every value back,
// texts of every length and NULLs among them, forwards and backwards.
TEST_F(RecordsetTest, LargeSnapshotsKeepEveryValue) {
  m_db.Execute("CREATE TABLE Big (ID INTEGER, T TEXT, R DOUBLE)");
  // One transaction around the 400 inserts means one commit instead of one for each row.
  m_db.m_pWorkspace->BeginTrans();
  for (int i = 0; i < 400; ++i) {
    // Row i holds 3 * i copies of one letter, so row 1 is "bbb" and row 398 has 1,194 letters.
    // Multiples of 7 get a NULL text and multiples of 5 a NULL number; rows 0 and 35 are among
    // those with both. The values depend only on i, so the reading loop can work them out again.
    const std::string text = i % 7 == 0 ? "NULL" : "'" + std::string(size_t(i * 3), char('a' + i % 26)) + "'";
    const std::string real = i % 5 == 0 ? "NULL" : std::to_string(i) + ".5";
    m_db.Execute(("INSERT INTO Big VALUES (" + std::to_string(i) + ", " + text + ", " + real + ")").c_str());
  }
  m_db.m_pWorkspace->CommitTrans();
  CDaoRecordset rs(&m_db);
  rs.Open(dbOpenSnapshot, "SELECT * FROM Big ORDER BY ID");
  rs.MoveLast();
  // MovePrev runs after each check, so the one that follows row 0 steps to BOF, as the final check
  // expects.
  for (int i = 399; i >= 0; --i, rs.MovePrev()) {
    ASSERT_FALSE(rs.IsBOF());
    EXPECT_EQ(rs.GetFieldValue("ID").lVal, i);
    const COleVariant text = rs.GetFieldValue("T"), real = rs.GetFieldValue("R");
    if (i % 7 == 0)
      EXPECT_EQ(text.vt, VT_NULL) << i;
    else
      EXPECT_EQ(Text(text), std::string(size_t(i * 3), char('a' + i % 26))) << i;
    if (i % 5 == 0)
      EXPECT_EQ(real.vt, VT_NULL) << i;
    else
      EXPECT_DOUBLE_EQ(real.dblVal, i + 0.5) << i;
  }
  EXPECT_TRUE(rs.IsBOF());
}

TEST_F(RecordsetTest, JoinsAndAggregatesAreReadOnly) {
  m_db.Execute("CREATE TABLE Stock (Name VARCHAR(20), Shelf INTEGER)");
  m_db.Execute("INSERT INTO Stock VALUES ('Apple', 4), ('Cherry', 9)");
  const char* queries[] = {
      "SELECT Orders.Name, Shelf FROM Orders INNER JOIN Stock ON Orders.Name = Stock.Name",
      "SELECT Name, count(*) AS N FROM Orders GROUP BY Name",
      "SELECT DISTINCT Qty FROM Orders",
      "SELECT sum(Qty) FROM Orders",
  };
  // Opening such a query as a dynaset succeeds; the refusal comes only with AddNew. Code that may
  // be handed any query should ask CanUpdate first.
  for (const char* sql : queries) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, sql);
    EXPECT_FALSE(rs.CanUpdate()) << sql;
    EXPECT_EQ(ErrorOf([&] { rs.AddNew(); }), DAOERR_READ_ONLY) << sql;
  }
  CDaoRecordset sum(&m_db);
  sum.Open(dbOpenDynaset, "SELECT sum(Qty) AS Total FROM Orders");
  // The sum of an Integer column comes back as a Long, since a total can pass 32767. The field is
  // found by name without regard to case.
  EXPECT_EQ(sum.GetFieldValue("Total").vt, VT_I4);
  EXPECT_EQ(sum.GetFieldValue("total").lVal, 26);
}

TEST_F(RecordsetTest, FindWalksTheRecordsInOrder) {
  for (int type : {dbOpenDynaset, dbOpenSnapshot}) {
    SCOPED_TRACE(type);
    CDaoRecordset rs(&m_db);
    rs.Open(type, "SELECT Name, Qty FROM Orders ORDER BY Name");
    struct Case {
      long findType;
      const char* criteria;
      BOOL found;
      const char* current;
    };
    // By name, the records with Qty over 4 are banana, Cherry and Elder. The third AFX_DAO_NEXT
    // finds nothing more and the record stays Elder, from which AFX_DAO_PREV goes back to Cherry.
    // In the same way the search for 'Kiwi' leaves date from the case before it.
    const Case cases[] = {
        {AFX_DAO_FIRST, "Qty > 4", TRUE, "banana"},
        {AFX_DAO_NEXT, "Qty > 4", TRUE, "Cherry"},
        {AFX_DAO_NEXT, "Qty > 4", TRUE, "Elder"},
        {AFX_DAO_NEXT, "Qty > 4", FALSE, "Elder"},
        {AFX_DAO_PREV, "Qty > 4", TRUE, "Cherry"},
        {AFX_DAO_LAST, "Qty < 4", TRUE, "date"},
        {AFX_DAO_FIRST, "Name = 'CHERRY'", TRUE, "Cherry"},
        {AFX_DAO_FIRST, "Name Like 'b*'", TRUE, "banana"},
        {AFX_DAO_FIRST, "Name Like '?pple' And Qty = 3", TRUE, "Apple"},
        {AFX_DAO_FIRST, "[Name] = \"date\"", TRUE, "date"},
        {AFX_DAO_FIRST, "Name = 'Kiwi'", FALSE, "date"},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(rs.Find(c.findType, c.criteria), c.found) << c.criteria;
      EXPECT_EQ(Name(rs), c.current) << c.criteria;
    }
    EXPECT_EQ(ErrorOf([&] { rs.FindFirst("Qty >"); }), DAOERR_EXPRESSION_SYNTAX);
    // A name that is not a field counts as a parameter without a value, hence this error and not
    // the syntax one.
    EXPECT_EQ(ErrorOf([&] { rs.FindFirst("Nothing = 1"); }), DAOERR_TOO_FEW_PARAMETERS);
    EXPECT_EQ(ErrorOf([&] { rs.FindFirst(""); }), DAOERR_EXPRESSION_SYNTAX);
    // Seek works on the current index of a table-type recordset, and Find on dynasets and
    // snapshots; each raises on the other's types.
    EXPECT_EQ(ErrorOf([&] { rs.Seek("=", nullptr); }), DAOERR_NOT_SUPPORTED);
  }
  CDaoRecordset table(&m_db);
  table.Open(dbOpenTable, "Orders");
  EXPECT_EQ(ErrorOf([&] { table.FindFirst("Qty > 1"); }), DAOERR_NOT_SUPPORTED);
}

TEST_F(RecordsetTest, SeekOnIndexes) {
  CDaoRecordset rs(&m_db);
  rs.Open(dbOpenTable, "Orders");
  EXPECT_STREQ(rs.GetCurrentIndex(), "");
  COleVariant key("cherry", VT_BSTRT);
  // A table-type recordset opens with no current index, and Seek needs one to be set first.
  EXPECT_EQ(ErrorOf([&] { rs.Seek("=", &key); }), DAOERR_NO_CURRENT_INDEX);
  EXPECT_EQ(ErrorOf([&] { rs.SetCurrentIndex("ByNothing"); }), DAOERR_NO_INDEX);
  // Index names match without regard to case, and the name reported back is the one stored with
  // the index.
  rs.SetCurrentIndex("byname");
  EXPECT_STREQ(rs.GetCurrentIndex(), "ByName");
  // Index order, letters compared without case.
  std::vector<std::string> order;
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) order.push_back(Name(rs));
  EXPECT_EQ(order, (std::vector<std::string>{"Apple", "banana", "Cherry", "date", "Elder"}));
  struct Case {
    const char* op;
    const char* key;
    BOOL found;
    const char* current;
  };
  // ">=" and ">" take the first record on their side of the key, "<=" and "<" the last one on
  // theirs. "c" sorts before "cherry", so ">=" lands on Cherry. A Seek that finds nothing keeps
  // the current record, which is why "kiwi", "zzz" and "a" still show Cherry.
  const Case cases[] = {
      {"=", "cherry", TRUE, "Cherry"}, {">=", "c", TRUE, "Cherry"}, {">", "cherry", TRUE, "date"},
      {"<", "cherry", TRUE, "banana"}, {"<=", "CHERRY", TRUE, "Cherry"}, {"=", "kiwi", FALSE, "Cherry"},
      {">", "zzz", FALSE, "Cherry"},   {"<", "a", FALSE, "Cherry"},
  };
  for (const Case& c : cases) {
    COleVariant value(c.key, VT_BSTRT);
    EXPECT_EQ(rs.Seek(c.op, &value), c.found) << c.op << c.key;
    EXPECT_EQ(Name(rs), c.current) << c.op << c.key;
  }
  rs.MoveNext();
  EXPECT_EQ(Name(rs), "date");  // moves go on in index order from the record found
  EXPECT_EQ(ErrorOf([&] { rs.Seek("~", &key); }), DAOERR_INVALID_ARGUMENT);
  // ByName has a single field, so a second key value is refused.
  EXPECT_EQ(ErrorOf([&] { rs.Seek("=", &key, &key); }), DAOERR_INVALID_ARGUMENT);

  rs.SetCurrentIndex("PrimaryKey");
  // Key values are converted to the type of the indexed field: the text "2" is compared as ID 2
  // and finds banana.
  COleVariant id(static_cast<LONG>(4)), idText("2", VT_BSTRT);
  EXPECT_TRUE(rs.Seek("=", &id));
  EXPECT_EQ(Name(rs), "date");
  EXPECT_TRUE(rs.Seek("<=", &idText));
  EXPECT_EQ(Name(rs), "banana");
  ASSERT_EQ(rs.GetIndexCount(), 2);
  CDaoIndexInfo info;
  rs.GetIndexInfo(0, info);
  EXPECT_STREQ(info.m_strName, "PrimaryKey");
  EXPECT_TRUE(info.m_bPrimary);
  ASSERT_EQ(info.m_nFields, 1);
  EXPECT_STREQ(info.m_pFieldInfos[0].m_strName, "ID");
}

TEST_F(RecordsetTest, SeekOnACompoundDescendingIndex) {
  CDaoTableDef table(&m_db);
  table.Open("orders");
  CreateByQty(table);
  m_db.Execute("INSERT INTO Orders (Name, Qty) VALUES ('Avocado', 7)");
  CDaoRecordset rs(&m_db);
  rs.Open(&table);
  rs.SetCurrentIndex("ByQty");
  std::vector<std::string> order;
  // Setting the index leaves the recordset on the first record in that order, so the loop needs no
  // MoveFirst.
  for (; !rs.IsEOF(); rs.MoveNext()) order.push_back(Name(rs));
  EXPECT_EQ(order, (std::vector<std::string>{"banana", "Avocado", "Cherry", "Elder", "Apple", "date"}));
  COleVariant seven(static_cast<LONG>(7)), name("B", VT_BSTRT);
  // The operators follow index order, not the size of the value. With Qty descending, the key (7,
  // "B") falls between Avocado and Cherry, which both have Qty 7. A key for the first field alone
  // matches both of them: ">" passes over the two to Elder, whose Qty is smaller, and "=" takes
  // the first, Avocado.
  EXPECT_TRUE(rs.Seek(">=", &seven, &name));
  EXPECT_EQ(Name(rs), "Cherry");
  EXPECT_TRUE(rs.Seek("<", &seven, &name));
  EXPECT_EQ(Name(rs), "Avocado");
  EXPECT_TRUE(rs.Seek(">", &seven));
  EXPECT_EQ(Name(rs), "Elder");
  EXPECT_TRUE(rs.Seek("=", &seven));
  EXPECT_EQ(Name(rs), "Avocado");
}

// A table-type recordset with a current index keeps added records in index order at once,
// as a new recordset on the same index reads them; the current record stays current and the
// added one's bookmark leads to its place.
TEST_F(RecordsetTest, AddedRecordsTakeTheirPlaceInTheCurrentIndex) {
  CDaoTableDef table(&m_db);
  table.Open("Orders");
  CreateByQty(table);
  struct Added {
    const char* name;  // null: a NULL name
    short qty;
  };
  // The rows aim at different places. "Zucchini" goes to the very end by name, one name is NULL,
  // and "cherry" equals an existing key when case is ignored. Qty 7 and Qty 3 tie with Cherry and
  // Apple, so there the second field of ByQty has to decide.
  const Added added[] = {{"avocado", 4}, {"Zucchini", 10}, {nullptr, 7}, {"cherry", 7}, {"Aardvark", 0}, {"Fig", 3}};
  auto nameOf = [this](CDaoRecordset& rs) { return rs.GetFieldValue("Name").vt == VT_NULL ? "(null)" : Name(rs); };
  auto walk = [&](CDaoRecordset& rs) {
    std::vector<std::string> order;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) order.push_back(nameOf(rs));
    return order;
  };
  for (const char* index : {"ByName", "ByQty"}) {
    CDaoRecordset rs(&m_db);
    rs.Open(&table);
    rs.SetCurrentIndex(index);
    for (const Added& a : added) {
      // Seeking Cherry puts the cursor on a known record before each addition. Once "cherry" with
      // Qty 7 is in the table the key matches two records, and the test relies on the older one
      // being found first.
      COleVariant cherry("Cherry", VT_BSTRT), seven(static_cast<LONG>(7));
      ASSERT_TRUE(std::string(index) == "ByName" ? rs.Seek("=", &cherry) : rs.Seek("=", &seven, &cherry));
      rs.AddNew();
      if (a.name) rs.SetFieldValue("Name", a.name);
      rs.SetFieldValue("Qty", COleVariant(a.qty));
      rs.Update();
      EXPECT_EQ(Name(rs), "Cherry") << index << " after " << (a.name ? a.name : "(null)");
      // A recordset opened after the Update takes the whole order from the stored index, so its
      // walk is the order that rs must match.
      CDaoRecordset fresh(&m_db);
      fresh.Open(&table);
      fresh.SetCurrentIndex(index);
      const std::vector<std::string> expected = walk(fresh);
      // The added record's place: what follows it there follows it here.
      rs.SetBookmark(rs.GetLastModifiedBookmark());
      // Both recordsets read the same table, so a bookmark from one is used on the other.
      // Comparing the records that follow checks the place itself; if the added record is the
      // last, both must be at EOF instead.
      fresh.SetBookmark(rs.GetLastModifiedBookmark());
      rs.MoveNext();
      fresh.MoveNext();
      ASSERT_EQ(rs.IsEOF(), fresh.IsEOF()) << index;
      if (!rs.IsEOF()) {
        EXPECT_EQ(nameOf(rs), nameOf(fresh)) << index;
      }
      EXPECT_EQ(walk(rs), expected) << index << " after " << (a.name ? a.name : "(null)");
    }
    // IDs above 5 are the added records. Removing them lets the second index start from the same
    // five fruit.
    m_db.Execute("DELETE FROM Orders WHERE ID > 5");
  }
}

// An edit that changes a column of the current index moves the record to its new place;
// it stays current, and moves go on from there.
TEST_F(RecordsetTest, EditedRecordsMoveToTheirPlaceInTheCurrentIndex) {
  CDaoRecordset rs(&m_db);
  rs.Open(dbOpenTable, "Orders");
  rs.SetCurrentIndex("ByName");
  // Each case works on the order the previous one left. After Cherry becomes "Aaron" the order is
  // Aaron, Apple, banana, date, Elder, so Apple follows. Apple then becomes "zest" and is last.
  // Writing "date" over itself must not move the record, and "Bz" falls between banana and date.
  const struct {
    const char* from;
    const char* to;
    const char* next;  // null: the edited record is the last
  } cases[] = {{"Cherry", "Aaron", "Apple"}, {"Apple", "zest", nullptr}, {"date", "date", "Elder"}, {"Elder", "Bz", "date"}};
  for (const auto& c : cases) {
    COleVariant from(c.from, VT_BSTRT);
    ASSERT_TRUE(rs.Seek("=", &from)) << c.from;
    rs.Edit();
    rs.SetFieldValue("Name", c.to);
    rs.Update();
    EXPECT_EQ(Name(rs), c.to);
    rs.MoveNext();
    if (c.next)
      EXPECT_EQ(Name(rs), c.next) << c.from;
    else
      EXPECT_TRUE(rs.IsEOF()) << c.from;
  }
  std::vector<std::string> order;
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) order.push_back(Name(rs));
  EXPECT_EQ(order, (std::vector<std::string>{"Aaron", "banana", "Bz", "date", "zest"}));
}

TEST_F(RecordsetTest, TableDefinitionsDescribeTheTable) {
  CDaoTableDef table(&m_db);
  EXPECT_EQ(ErrorOf([&] { table.Open("Nowhere"); }), DAOERR_ITEM_NOT_FOUND);
  // The lookup ignores case, while GetName returns the stored spelling.
  table.Open("ORDERS");
  EXPECT_STREQ(table.GetName(), "Orders");
  ASSERT_EQ(table.GetFieldCount(), 4);
  struct Expected {
    const char* name;
    short type;
    long size;
  };
  const Expected expected[] = {{"ID", dbLong, 4}, {"Name", dbText, 20}, {"Qty", dbInteger, 2}, {"Price", dbCurrency, 8}};
  for (int i = 0; i < 4; ++i) {
    CDaoFieldInfo info;
    table.GetFieldInfo(i, info);
    EXPECT_STREQ(info.m_strName, expected[i].name);
    EXPECT_EQ(info.m_nType, expected[i].type);
    EXPECT_EQ(info.m_lSize, expected[i].size);
  }
  CDaoFieldInfo id;
  table.GetFieldInfo("id", id);
  // Attributes are bit flags, so one is tested with a mask and not by equality.
  EXPECT_TRUE(id.m_lAttributes & dbAutoIncrField);
  EXPECT_EQ(ErrorOf([&] { table.GetFieldInfo("Colour", id); }), DAOERR_ITEM_NOT_FOUND);
  ASSERT_EQ(table.GetIndexCount(), 2);
  CDaoIndexInfo byName;
  table.GetIndexInfo("BYNAME", byName);
  EXPECT_STREQ(byName.m_strName, "ByName");
  EXPECT_FALSE(byName.m_bUnique);
  EXPECT_EQ(table.GetRecordCount(), 5);

  CDaoTableDef withDefault(&m_db);
  withDefault.Create("Defaults");
  CDaoFieldInfo field;
  field.m_strName = "N";
  field.m_nType = dbLong;
  // A default has to be a single expression. This text closes the brackets and goes on with a
  // second statement, so Append must raise, and the record count at the end of the test shows that
  // Orders is still there.
  field.m_strDefaultValue = "1)); DROP TABLE Orders; --";
  withDefault.CreateField(field);
  EXPECT_EQ(ErrorOf([&] { withDefault.Append(); }), DAOERR_QUERY_SYNTAX);
  field.m_strDefaultValue = "7";
  // The definition is started over because the first one already has a field N, and a repeated
  // name would raise DAOERR_FIELD_EXISTS.
  withDefault.Close();
  withDefault.Create("Defaults");
  withDefault.CreateField(field);
  withDefault.Append();
  m_db.Execute("INSERT INTO Defaults DEFAULT VALUES");
  CDaoRecordset defaults(&m_db);
  defaults.Open(&withDefault);
  EXPECT_EQ(defaults.GetFieldValue("N").lVal, 7);

  CDaoTableDef twice(&m_db);
  // Create accepts a name already in use; the clash is raised only by Append. Field names, by
  // contrast, are compared at once and without regard to case.
  twice.Create("Orders");
  twice.CreateField("X", dbLong, 4);
  EXPECT_EQ(ErrorOf([&] { twice.CreateField("x", dbText, 10); }), DAOERR_FIELD_EXISTS);
  EXPECT_EQ(ErrorOf([&] { twice.Append(); }), DAOERR_TABLE_EXISTS);
  // The two tables are Orders and Defaults, so neither failed Append added one.
  EXPECT_EQ(m_db.GetTableDefCount(), 2);
  EXPECT_EQ(table.GetRecordCount(), 5);
}

TEST_F(RecordsetTest, OpenOptions) {
  CDaoRecordset readOnly(&m_db);
  readOnly.Open(dbOpenDynaset, "Orders", dbReadOnly);
  EXPECT_FALSE(readOnly.CanUpdate());
  EXPECT_EQ(ErrorOf([&] { readOnly.Delete(); }), DAOERR_READ_ONLY);

  CDaoRecordset appendOnly(&m_db);
  appendOnly.Open(dbOpenDynaset, "SELECT * FROM Orders", dbAppendOnly);
  EXPECT_TRUE(appendOnly.IsEOF());  // none of the existing records
  appendOnly.AddNew();
  appendOnly.SetFieldValue("Name", "Guava");
  appendOnly.Update();
  // The recordset holds what was added through it, so the first record is Guava and not Apple.
  appendOnly.MoveFirst();
  EXPECT_EQ(Name(appendOnly), "Guava");

  CDaoRecordset forward(&m_db);
  forward.Open(dbOpenSnapshot, "SELECT Name FROM Orders", dbForwardOnly);
  EXPECT_FALSE(forward.CanScroll());
  // The cursor goes from Apple to banana. Calls that would have to go back, or search from the
  // end, raise but leave it usable: FindNext still runs on past Cherry to date.
  forward.MoveNext();
  EXPECT_EQ(ErrorOf([&] { forward.MovePrev(); }), DAOERR_NOT_SUPPORTED);
  EXPECT_EQ(ErrorOf([&] { forward.MoveFirst(); }), DAOERR_NOT_SUPPORTED);
  EXPECT_EQ(ErrorOf([&] { forward.FindLast("Name = 'Apple'"); }), DAOERR_NOT_SUPPORTED);
  EXPECT_TRUE(forward.FindNext("Name = 'date'"));
  EXPECT_EQ(Name(forward), "date");

  CDaoFieldInfo info;
  readOnly.GetFieldInfo("price", info);
  EXPECT_STREQ(info.m_strName, "Price");
  EXPECT_EQ(info.m_nType, dbCurrency);
  EXPECT_STREQ(info.m_strSourceTable, "Orders");
  EXPECT_STREQ(readOnly.GetSQL(), "Orders");
  EXPECT_EQ(readOnly.GetType(), dbOpenDynaset);
}

TEST_F(RecordsetTest, BadQueriesRaiseTheirNumbers) {
  struct Case {
    int type;
    const char* sql;
    LONG error;
  };
  // An unknown column and an unfilled ? share one number, since both are names or places without a
  // value. A bare table name is required for dbOpenTable, a snapshot refuses a statement that
  // returns no rows, and text after the first statement is refused before either part runs.
  const Case cases[] = {
      {dbOpenDynaset, "SELECT * FROM Nowhere", DAOERR_TABLE_NOT_FOUND},
      {dbOpenDynaset, "SELECT Colour FROM Orders", DAOERR_TOO_FEW_PARAMETERS},
      {dbOpenDynaset, "SELECT * FROM Orders WHERE Qty = ?", DAOERR_TOO_FEW_PARAMETERS},
      {dbOpenDynaset, "SELECT * FROM Orders WHERE", DAOERR_QUERY_SYNTAX},
      {dbOpenDynaset, "SELECT [Name FROM Orders", DAOERR_QUERY_SYNTAX},
      {dbOpenDynaset, "SELECT * FROM Orders WHERE When = #13/45/2020#", DAOERR_QUERY_SYNTAX},
      {dbOpenSnapshot, "", DAOERR_QUERY_SYNTAX},
      {dbOpenSnapshot, "DELETE FROM Orders", DAOERR_INVALID_OPERATION},
      {dbOpenDynaset, "SELECT * FROM Orders; DELETE FROM Orders", DAOERR_QUERY_SYNTAX},
      {dbOpenSnapshot, "SELECT * FROM Orders; DELETE FROM Orders", DAOERR_QUERY_SYNTAX},
      {dbOpenTable, "SELECT * FROM Orders", DAOERR_NOT_SUPPORTED},
      {dbOpenTable, "Nowhere", DAOERR_TABLE_NOT_FOUND},
      {99, "Orders", DAOERR_INVALID_ARGUMENT},
  };
  for (const Case& c : cases) {
    CDaoRecordset rs(&m_db);
    EXPECT_EQ(ErrorOf([&] { rs.Open(c.type, c.sql); }), c.error) << c.sql;
    EXPECT_FALSE(rs.IsOpen());
  }
  // Two kinds of case contain a DELETE, alone or after a SELECT, so a full count of 5 is the proof
  // that none of them took effect.
  CDaoRecordset rs(&m_db);
  rs.Open(dbOpenTable, "Orders");
  EXPECT_EQ(rs.GetRecordCount(), 5);  // nothing above ran
}

}  // namespace
