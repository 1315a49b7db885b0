// Fields by name and position, the variant conversions, editing, the cursor, finds and
// seeks on an index.
#include <cmath>
#include <string>

#include "db_fixture.h"

namespace {

using dbtest::DbTest;
using dbtest::ErrorOf;

// Sets only the type tag; the caller fills the matching union member if the test reads it, as the
// date case does. It suits types held by value, since a string or object type would make the
// variant's cleanup release whatever pointer the union holds.
COleVariant Typed(VARTYPE vt) {
  COleVariant value;
  value.vt = vt;
  return value;
}

// Runs each variant through the text, int and double overloads of DeVar. The contract checked is
// the same for all three: 1 with the output written, or 0 with the output left alone.
TEST(DeVar, ConvertsByVariantType) {
  COleVariant date = Typed(VT_DATE);
  date.date = 36526.5;
  COleVariant null = Typed(VT_NULL);
  COleVariant cy = Typed(VT_CY);
  // An expected value counts only where its Ok flag is 1; the zeros and nulls beside a 0 flag are
  // fillers. Empty and null variants convert to "" but to no number, fractional types refuse int
  // instead of rounding, and a true boolean reads as -1, the variant form of true, while refusing
  // text.
  struct Case {
    const char* pszWhat;
    COleVariant value;
    int nTextOk;
    const char* pszText;
    int nIntOk;
    int n;
    int nDoubleOk;
    double x;
  } cases[] = {
      {"empty", COleVariant(), 1, "", 0, 0, 0, 0},
      {"null", null, 1, "", 0, 0, 0, 0},
      {"short", COleVariant(static_cast<short>(-7)), 1, "-7", 1, -7, 1, -7},
      {"long", COleVariant(static_cast<LONG>(-70000)), 1, "-70000", 1, -70000, 1, -70000},
      {"single", COleVariant(0.5f), 1, "0.500000", 0, 0, 1, 0.5},
      {"double", COleVariant(2.25), 1, "2.250000", 0, 0, 1, 2.25},
      {"text", COleVariant("a\xc3\xa9z", VT_BSTRT), 1, "a\xc3\xa9z", 0, 0, 0, 0},
      {"byte", COleVariant(static_cast<BYTE>(200)), 1, "200", 1, 200, 1, 200},
      {"true", COleVariant(static_cast<short>(1), VT_BOOL), 0, nullptr, 1, -1, 1, -1},
      {"false", COleVariant(static_cast<short>(0), VT_BOOL), 0, nullptr, 1, 0, 1, 0},
      {"date", date, 0, nullptr, 0, 0, 0, 0},
      {"currency", cy, 0, nullptr, 0, 0, 0, 0},
  };
  for (Case& c : cases) {
    // The start values are made anew for each case and match no expected result, so a conversion
    // that fails but still writes is noticed.
    CUString text("untouched");
    int n = 12345;
    double x = 99.5;
    EXPECT_EQ(CDao::DeVar(c.value, text), c.nTextOk) << c.pszWhat;
    EXPECT_STREQ(text, c.nTextOk ? c.pszText : "untouched") << c.pszWhat;
    EXPECT_EQ(CDao::DeVar(c.value, n), c.nIntOk) << c.pszWhat;
    EXPECT_EQ(n, c.nIntOk ? c.n : 12345) << c.pszWhat;
    EXPECT_EQ(CDao::DeVar(c.value, x), c.nDoubleOk) << c.pszWhat;
    // Exact comparison works because the fractions used, 0.5 and 2.25, have exact binary forms,
    // also when widened from float.
    EXPECT_EQ(x, c.nDoubleOk ? c.x : 99.5) << c.pszWhat;
  }
}

TEST_F(DbTest, FieldsReadByNameAndPositionAlike) {
  const std::string path = MakeItems();
  CDao dao;
  ASSERT_EQ(dao.Open(path.c_str(), "Items", nullptr), 1);
  // Positions count from 0 and the key ID takes the first, so Name is 1 and the last field, Small,
  // is 8.
  ASSERT_EQ(dao.GetNumberFields(), 9);
  struct Case {
    const char* pszName;
    int nIndex;
    const char* pszText;  // null: reading as text fails
  } cases[] = {{"Name", 1, "Apple"},     {"Qty", 2, "3"},       {"Total", 3, "70000"}, {"Ratio", 4, "0.500000"},
               {"Price", 5, "2.250000"}, {"Stamp", 6, nullptr}, {"Paid", 7, nullptr},  {"Small", 8, "200"}};
  for (const Case& c : cases) {
    CUString byName("untouched"), byIndex("untouched");
    EXPECT_EQ(dao.GetField(c.pszName, byName), c.pszText ? 1 : 0) << c.pszName;
    EXPECT_EQ(dao.GetField(c.nIndex, byIndex), c.pszText ? 1 : 0) << c.pszName;
    EXPECT_STREQ(byName, c.pszText ? c.pszText : "untouched") << c.pszName;
    // Compared even when the read fails: both strings must then still hold "untouched".
    EXPECT_STREQ(byIndex, byName) << c.pszName;
  }
  int nPaid = 0, nQty = 0;
  double dPrice = 0;
  EXPECT_EQ(dao.GetField("Paid", nPaid), 1);
  // MakeItems stores a 1 tagged VT_BOOL for Apple; it comes back as -1, so callers should test for
  // nonzero and not for 1.
  EXPECT_EQ(nPaid, -1);
  EXPECT_EQ(dao.GetField(2, nQty), 1);
  EXPECT_EQ(nQty, 3);
  // The field exists, but its single value 0.5 has no int conversion. That gives a quiet 0,
  // without the message box a missing field causes.
  EXPECT_EQ(dao.GetField("Ratio", nQty), 0);
  EXPECT_EQ(dao.GetField("Price", dPrice), 1);
  EXPECT_EQ(dPrice, 2.25);
  COleDateTime stamp;
  EXPECT_EQ(dao.GetField("Stamp", stamp), 1);
  // 36526.5 is noon on 1 January 2000: whole days in the integer part, half a day in the fraction.
  // The date overload reads what the text overload refused above.
  EXPECT_EQ(stamp.m_dt, 36526.5);
  EXPECT_EQ(stamp.GetStatus(), COleDateTime::valid);
  ASSERT_EQ(dao.MoveNext(), 1);
  EXPECT_EQ(dao.GetField(7, nPaid), 1);
  // A stored false converts to 0 and reports success, unlike a NULL field, which reports failure.
  EXPECT_EQ(nPaid, 0);

  // The last record's fields are NULL: text reads as "", numbers fail and stay untouched.
  dao.MoveLast();
  CUString name("untouched");
  int n = 42;
  double x = 4.5;
  COleVariant value;
  EXPECT_EQ(dao.GetField("Name", name), 1);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(dao.GetField("Qty", n), 0);
  EXPECT_EQ(dao.GetField(5, x), 0);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(x, 4.5);
  EXPECT_EQ(dao.GetField(1, value), 1);
  // The variant overload hands the NULL through as a success, so it is the way to tell NULL from
  // an empty name.
  EXPECT_EQ(value.vt, VT_NULL);
  EXPECT_EQ(PxTestMessageBoxCount(), 0);

  // A field that is not there: one box each, the output untouched.
  AnswerBoxes(2);
  EXPECT_EQ(dao.GetField("NoSuchField", n), 0);
  EXPECT_EQ(dao.GetField(99, name), 0);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(PxTestMessageBoxCount(), 2);
}

TEST_F(DbTest, WritesGoThroughTheEditBufferAndErrorsReachTheCaller) {
  const std::string path = MakeItems();
  CDao dao;
  ASSERT_EQ(dao.Open(path.c_str(), "Items", nullptr), 1);
  // Outside Edit or Add the engine refuses, to the caller.
  EXPECT_EQ(ErrorOf([&] { dao.SetField("Name", "nope"); }), 3020);

  COleDateTime stamp(2024, 2, 29, 6, 0, 0);
  // Add opens a buffer for a new record, and the SetField calls fill it by name or by position, 2
  // being Qty and 6 Stamp. Nothing is stored until Update.
  ASSERT_EQ(dao.Add(), 1);
  EXPECT_EQ(dao.SetField("Name", "Fig"), 1);
  EXPECT_EQ(dao.SetField(2, 11), 1);
  EXPECT_EQ(dao.SetField("Price", 3.5), 1);
  EXPECT_EQ(dao.SetField(6, stamp), 1);
  COleVariant paid(static_cast<short>(1), VT_BOOL);
  EXPECT_EQ(dao.SetField("Paid", paid), 1);
  ASSERT_EQ(dao.Update(), 1);

  // Adding a record does not make it the current one in DAO, so it has to be looked up before it
  // is read back. The lower-case key also shows that the index ignores case.
  ASSERT_EQ(dao.Seek("ByName", "fig", "="), 1);
  CUString name;
  int nQty = 0, nPaid = 0;
  double dPrice = 0;
  COleDateTime readStamp;
  EXPECT_EQ(dao.GetField(1, name), 1);
  EXPECT_STREQ(name, "Fig");
  EXPECT_EQ(dao.GetField("Qty", nQty), 1);
  EXPECT_EQ(nQty, 11);
  EXPECT_EQ(dao.GetField("Price", dPrice), 1);
  EXPECT_EQ(dPrice, 3.5);
  EXPECT_EQ(dao.GetField("Paid", nPaid), 1);
  EXPECT_EQ(nPaid, -1);
  EXPECT_EQ(dao.GetField("Stamp", readStamp), 1);
  // Six o'clock is 0.25 of a day, which a double holds exactly, so the stamp survives the round
  // trip bit for bit.
  EXPECT_EQ(readStamp.m_dt, stamp.m_dt);

  ASSERT_EQ(dao.Edit(), 1);
  EXPECT_EQ(dao.SetField("Name", "Grape"), 1);
  // Dropping the buffer leaves the stored record as it was, so the next read gives "Fig" again.
  ASSERT_EQ(dao.CancelUpdate(), 1);
  EXPECT_EQ(dao.GetField("Name", name), 1);
  EXPECT_STREQ(name, "Fig");
  EXPECT_EQ(PxTestMessageBoxCount(), 0);
}

TEST_F(DbTest, CursorCountsAndStopsAtTheEnds) {
  const std::string path = MakeItems();
  CDao dao;
  ASSERT_EQ(dao.OpenSQL(path.c_str(), "ID, Name", "Items", nullptr, nullptr), 1);
  // A query's count covers only the records visited so far, hence the loose bound here; after
  // MoveLast it is the full 4.
  EXPECT_GE(dao.GetRecordCount(), 1);
  dao.MoveLast();
  EXPECT_EQ(dao.GetRecordCount(), 4);
  // Stepping off the last record succeeds and lands on the end position; only a step from there
  // returns 0. MovePrev mirrors this at the start.
  EXPECT_EQ(dao.MoveNext(), 1);
  EXPECT_TRUE(dao.IsEOF());
  EXPECT_EQ(dao.MoveNext(), 0);
  dao.MoveFirst();
  EXPECT_EQ(dao.MovePrev(), 1);
  EXPECT_TRUE(dao.IsBOF());
  EXPECT_EQ(dao.MovePrev(), 0);

  ASSERT_EQ(dao.OpenSQL(path.c_str(), "*", "Items", "Qty > 1000", nullptr), 1);
  EXPECT_EQ(dao.GetRecordCount(), 0);
  // Past the end the engine raises, to the caller.
  EXPECT_NE(ErrorOf([&] { dao.MoveFirst(); }), 0);
}

TEST_F(DbTest, DeleteMovesToTheNextRecordOrOntoTheEnd) {
  const std::string path = MakeItems();
  CDao dao;
  ASSERT_EQ(dao.Open(path.c_str(), "Items", nullptr), 1);
  ASSERT_EQ(dao.Delete(), 1);
  CUString name;
  // The first record, Apple, is gone and the cursor already stands on its successor, so no
  // MoveNext is needed; one would skip banana.
  EXPECT_EQ(dao.GetField("Name", name), 1);
  EXPECT_STREQ(name, "banana");
  dao.MoveLast();
  ASSERT_EQ(dao.Delete(), 1);
  EXPECT_TRUE(dao.IsEOF());
  // Two records remain, so only the end flag is set; an empty recordset would have both.
  EXPECT_FALSE(dao.IsBOF());
  EXPECT_EQ(dao.GetRecordCount(), 2);
  ASSERT_EQ(dao.Open(path.c_str(), "Items", nullptr), 1);
  EXPECT_EQ(dao.GetRecordCount(), 2);
}

TEST_F(DbTest, FindsSearchTheDynaset) {
  const std::string path = MakeItems();
  CDao dao;
  // The condition also drops the record with NULL fields, leaving Apple 3, banana -2 and Cherry 7.
  // Name is position 0 here because the select list leaves out ID.
  ASSERT_EQ(dao.OpenSQL(path.c_str(), "Name, Qty", "Items", "Qty <> 0", nullptr), 1);
  CUString name;
  EXPECT_NE(dao.FindLast("Qty > 0"), 0);
  dao.GetField(0, name);
  EXPECT_STREQ(name, "Cherry");
  // Going back from Cherry skips banana, whose Qty is -2, and stops at Apple; the next FindPrev
  // has nothing left.
  EXPECT_NE(dao.FindPrev("Qty > 0"), 0);
  dao.GetField(0, name);
  EXPECT_STREQ(name, "Apple");
  EXPECT_EQ(dao.FindPrev("Qty > 0"), 0);
  EXPECT_NE(dao.FindFirst("Name = 'BANANA'"), 0);
  dao.GetField(0, name);
  EXPECT_STREQ(name, "banana");
  // The search starts after the current record, so banana does not find itself again.
  EXPECT_EQ(dao.FindNext("Name = 'banana'"), 0);
  // A table-type recordset cannot find; the engine's refusal reaches the caller.
  ASSERT_EQ(dao.Open(path.c_str(), "Items", nullptr), 1);
  EXPECT_NE(ErrorOf([&] { dao.FindFirst("Qty > 0"); }), 0);
}

TEST_F(DbTest, SeekUsesTheIndexAndKeepsItAcrossLetterCase) {
  const std::string path = MakeItems();
  CDao dao;
  ASSERT_EQ(dao.Open(path.c_str(), "Items", nullptr), 1);
  dao.SetCurrentIndex("ByName");
  EXPECT_STREQ(dao.GetRecordSet()->GetCurrentIndex(), "ByName");
  // In name order the NULL name comes first; move to the second record.
  ASSERT_EQ(dao.MoveNext(), 1);
  CUString name;
  dao.GetField("Name", name);
  EXPECT_STREQ(name, "Apple");
  // The same index in other letters is not selected again (which would go back to the start).
  dao.SetCurrentIndex("BYNAME");
  dao.GetField("Name", name);
  // Selecting the index afresh would put the cursor on the NULL name, which reads as "".
  EXPECT_STREQ(name, "Apple");

  // The index order is NULL, Apple, banana, Cherry. So "b" with >= lands on banana, "Banana" with
  // < on Apple before it, and "zzz" with <= on Cherry, the last.
  struct Case {
    const char* pszKey;
    const char* pszComparison;
    int nFound;
    const char* pszName;
  } cases[] = {{"CHERRY", "=", 1, "Cherry"}, {"b", ">=", 1, "banana"}, {"zzz", "=", 0, nullptr},
               {"Banana", "<", 1, "Apple"},   {"zzz", "<=", 1, "Cherry"}};
  for (const Case& c : cases) {
    EXPECT_EQ(dao.Seek("byname", c.pszKey, c.pszComparison) != 0, c.nFound != 0) << c.pszKey << c.pszComparison;
    // After a failed seek there is no current record to rely on, so the name is not read.
    if (!c.pszName) continue;
    dao.GetField("Name", name);
    EXPECT_STREQ(name, c.pszName) << c.pszKey << c.pszComparison;
  }
  // The int overload takes the autonumber key, and Cherry was the third row added. The call also
  // switches away from the ByName index used by the loop.
  EXPECT_NE(dao.Seek("PrimaryKey", 3, "="), 0);
  dao.GetField("Name", name);
  EXPECT_STREQ(name, "Cherry");
  EXPECT_EQ(dao.Seek("PrimaryKey", 99, "="), 0);
  // An index that is not there reaches the caller.
  EXPECT_NE(ErrorOf([&] { dao.Seek("NoSuchIndex", 1, "="); }), 0);
  EXPECT_EQ(PxTestMessageBoxCount(), 0);
}

}  // namespace
