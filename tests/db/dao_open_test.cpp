// Opening tables and composed queries, closing, re-keying files and the error box.
#include <string>
#include <vector>

#include "db_fixture.h"
#include "platform/framework/afxwin.h"

namespace {

using dbtest::DbTest;

// Whether some other connection holds the file (an exclusive open is refused meanwhile).
bool FileIsHeld(const std::string& path) {
  // Probes by asking for the file exclusively. Any DAO error counts as held, so this is meaningful
  // only for an existing file without a password; a missing or keyed one would also give true.
  CDaoDatabase other;
  try {
    other.Open(path.c_str(), TRUE, FALSE, ";pwd=");
  } catch (CDaoException* e) {
    // The framework's exceptions live on the heap and are caught by pointer, so the catcher frees
    // them.
    e->Delete();
    return true;
  }
  // Closed before returning, so that the probe does not itself hold the file against the next
  // open.
  other.Close();
  return false;
}

// A null and an empty password must produce the same connect string, and Open and OpenSQL must
// agree on it.
TEST_F(DbTest, EveryOpenConnectsWithPwdAndThePassword) {
  const std::string plain = MakeItems("plain.db");
  const std::string keyed = MakeItems("keyed.db", "s3cret");
  struct Case {
    // Refers to the strings above, which outlive the table.
    const std::string& path;
    const char* pszPassword;
    const char* pszConnect;
  } cases[] = {{plain, nullptr, ";pwd="}, {plain, "", ";pwd="}, {keyed, "s3cret", ";pwd=s3cret"}};
  for (const Case& c : cases) {
    CDao dao;
    ASSERT_EQ(dao.Open(c.path.c_str(), "Items", c.pszPassword), 1) << c.pszConnect;
    EXPECT_STREQ(dao.GetRecordSet()->m_pDatabase->GetConnect(), c.pszConnect);
    ASSERT_EQ(dao.OpenSQL(c.path.c_str(), "Name", "Items", nullptr, c.pszPassword), 1) << c.pszConnect;
    EXPECT_STREQ(dao.GetRecordSet()->m_pDatabase->GetConnect(), c.pszConnect);
  }
  EXPECT_EQ(PxTestMessageBoxCount(), 0);
}

TEST_F(DbTest, OpenSqlComposesTheSelectOnTheQualifiedTable) {
  // The file's name holds dots and slashes; the query names the table qualified by it.
  const std::string path = MakeItems("shop.v2.db");
  CDao dao;
  ASSERT_EQ(dao.OpenSQL(path.c_str(), "Name, Total", "Items", "Total > 100", nullptr), 1);
  // The path has dots of its own, so in the composed name the table is only what follows the last
  // one.
  EXPECT_EQ(std::string(dao.GetRecordSet()->GetSQL()), "SELECT Name, Total FROM " + path + ".Items WHERE Total > 100");
  std::vector<std::string> names;
  for (; !dao.IsEOF(); dao.MoveNext()) {
    CUString name;
    ASSERT_EQ(dao.GetField(0, name), 1);
    names.emplace_back(name);
  }
  // Totals 70000 and 150 pass the condition; banana's 50 does not, and neither does the NULL
  // total, since a comparison with NULL is not true.
  EXPECT_EQ(names, (std::vector<std::string>{"Apple", "Cherry"}));
  EXPECT_EQ(dao.GetNumberFields(), 2);

  // The cast gives both list elements one type; a bare nullptr beside "" would not let the list's
  // type be deduced.
  for (const char* pszNoCondition : {static_cast<const char*>(nullptr), ""}) {
    ASSERT_EQ(dao.OpenSQL(path.c_str(), "*", "Items", pszNoCondition, nullptr), 1);
    EXPECT_EQ(std::string(dao.GetRecordSet()->GetSQL()), "SELECT * FROM " + path + ".Items");
  }
  EXPECT_EQ(PxTestMessageBoxCount(), 0);

  // Blanks are a condition: " WHERE " and the blanks, which the engine refuses.
  AnswerBoxes(1);
  EXPECT_EQ(dao.OpenSQL(path.c_str(), "*", "Items", "   ", nullptr), 0);
  EXPECT_EQ(PxTestMessageBoxCount(), 1);
  // Here the recordset object was made before the query was refused. A non-null GetRecordSet
  // therefore does not prove success; check the return value or IsOpen.
  EXPECT_NE(dao.GetRecordSet(), nullptr);
  EXPECT_FALSE(dao.GetRecordSet()->IsOpen());
}

TEST_F(DbTest, AFailedStepShowsOneBoxAndKeepsWhatWasMadeUntilClose) {
  const std::string path = MakeItems();
  // The application's name becomes the caption of the error box, checked below.
  CWinApp app("Shop");
  CDao dao;
  EXPECT_EQ(dao.GetRecordSet(), nullptr);
  AnswerBoxes(1);
  EXPECT_EQ(dao.Open(path.c_str(), "NoSuchTable", nullptr), 0);
  ASSERT_EQ(PxTestMessageBoxCount(), 1);
  PxMessageBoxRecord box = {};
  ASSERT_TRUE(PxTestGetMessageBox(0, &box));
  EXPECT_STREQ(box.pszCaption, "Shop");
  EXPECT_EQ(box.uType & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  EXPECT_EQ(box.nResult, IDOK);
  // The layout is the engine's description, three spaces, the error number in brackets and two
  // line ends.
  EXPECT_STREQ(box.pszText, "Item 'NoSuchTable' not found in this collection.   (3265)\n\n");
  // The recordset was never made; the database stays open until Close.
  EXPECT_EQ(dao.GetRecordSet(), nullptr);
  EXPECT_TRUE(FileIsHeld(path));
  dao.Close();
  EXPECT_FALSE(FileIsHeld(path));
  // A second Close must do nothing, since the objects are already gone.
  dao.Close();
  EXPECT_EQ(dao.GetRecordSet(), nullptr);

  // A missing file: the database object is held, not open.
  AnswerBoxes(1);
  EXPECT_EQ(dao.OpenSQL(PathOf("missing.db").c_str(), "*", "Items", nullptr, nullptr), 0);
  // The count runs over the whole test, so the earlier box is included.
  EXPECT_EQ(PxTestMessageBoxCount(), 2);
  EXPECT_EQ(dao.GetRecordSet(), nullptr);
}

TEST_F(DbTest, EachOpenIsAFreshConnectionAndTheDestructorCloses) {
  const std::string path = MakeItems();
  {
    CDao dao;
    ASSERT_EQ(dao.Open(path.c_str(), "Items", ""), 1);
    // Opening again without Close has to release the first connection; if it stayed, the file
    // would still be held after the scope ends.
    ASSERT_EQ(dao.Open(path.c_str(), "Items", ""), 1);
    EXPECT_TRUE(dao.GetRecordSet()->IsOpen());
    EXPECT_EQ(dao.GetRecordCount(), 4);
    EXPECT_TRUE(FileIsHeld(path));
  }
  // The inner scope has ended, so only the destructor can have closed the file.
  EXPECT_FALSE(FileIsHeld(path));
}

TEST_F(DbTest, DisplayDaoExceptionShowsTheEngineErrorOrTheStatusParts) {
  AnswerBoxes(3);
  try {
    PxDaoErrors::Throw(3021);
  } catch (CDaoException* e) {
    CDao::DisplayDaoException(e);
    ASSERT_NE(e->m_pErrorInfo, nullptr);
    // With engine details attached, the box shows the description and number; the newest box is
    // the last text.
    EXPECT_EQ(BoxTexts().back(), std::string(e->m_pErrorInfo->m_strDescription) + "   (3021)\n\n");
    e->Delete();
  }
  // These cases have only a status code, which is split by bits: 0x80070005 has 5 in the low 16
  // bits, facility 7 above them and the top bit as severity 1, and reads as -2147024891 when
  // signed. In 0x00040E21 the code is 0xE21, or 3617, with facility 4 and severity 0.
  struct Case {
    SCODE scode;
    const char* pszText;
  } cases[] = {
      {static_cast<SCODE>(0x80070005),
       "ERROR:CDaoException\n\nSCODE_CODE\t\t=5\nSCODE_FACILITY\t=7\nSCODE_SEVERITY\t=1\nResultFromScode\t=-2147024891\n"},
      {0x00040E21,
       "ERROR:CDaoException\n\nSCODE_CODE\t\t=3617\nSCODE_FACILITY\t=4\nSCODE_SEVERITY\t=0\nResultFromScode\t=265761\n"},
  };
  for (const Case& c : cases) {
    // Made directly and not thrown by the engine, so it carries no error details and the status
    // parts are shown. The test owns it and deletes it below.
    auto* e = new CDaoException;
    e->m_scode = c.scode;
    CDao::DisplayDaoException(e);
    EXPECT_EQ(BoxTexts().back(), c.pszText);
    e->Delete();
  }
  EXPECT_EQ(PxTestMessageBoxCount(), 3);
}

TEST_F(DbTest, SetDbPasswordRekeysTheFile) {
  const std::string path = MakeItems();
  // A null old password stands for a file that has none yet.
  CDao::SetDBPassword(path.c_str(), nullptr, "n3w");
  CDao dao;
  AnswerBoxes(1);
  EXPECT_EQ(dao.Open(path.c_str(), "Items", nullptr), 0);
  EXPECT_EQ(PxTestMessageBoxCount(), 1);
  ASSERT_EQ(dao.Open(path.c_str(), "Items", "n3w"), 1);
  // All four records are still there, so changing the key keeps the data.
  EXPECT_EQ(dao.GetRecordCount(), 4);

  // While the file is open elsewhere the exclusive open is refused, to the caller.
  EXPECT_NE(dbtest::ErrorOf([&] { CDao::SetDBPassword(path.c_str(), "n3w", "other"); }), 0);
  // Must come before the next check: with the file still open, the refused exclusive open would
  // hide the wrong-password error 3031.
  dao.Close();
  // A wrong old password reaches the caller; nothing changes.
  EXPECT_EQ(dbtest::ErrorOf([&] { CDao::SetDBPassword(path.c_str(), "wrong", "other"); }), 3031);

  // An empty new password leaves a plain file.
  CDao::SetDBPassword(path.c_str(), "n3w", "");
  ASSERT_EQ(dao.Open(path.c_str(), "Items", ""), 1);
  // Still the one box from the failed Open; the errors of SetDBPassword were thrown and showed
  // none.
  EXPECT_EQ(PxTestMessageBoxCount(), 1);
}

TEST_F(DbTest, WithNothingOpenEveryOperationIsHarmless) {
  CDao dao;
  COleVariant value;
  CUString text("kept");
  int n = 5;
  double x = 1.5;
  COleDateTime date;
  EXPECT_EQ(dao.GetField("Name", value), 0);
  EXPECT_EQ(dao.GetField(0, text), 0);
  EXPECT_EQ(dao.GetField("Qty", n), 0);
  EXPECT_EQ(dao.GetField(1, x), 0);
  EXPECT_EQ(dao.GetField("Stamp", date), 0);
  EXPECT_STREQ(text, "kept");
  EXPECT_EQ(n, 5);
  EXPECT_EQ(dao.SetField("Name", "x"), 0);
  EXPECT_EQ(dao.SetField(0, 1), 0);
  EXPECT_EQ(dao.SetField("Price", 2.0), 0);
  EXPECT_EQ(dao.SetField(1, date), 0);
  EXPECT_EQ(dao.SetField("Name", value), 0);
  // Both end tests also give 0 with nothing open, so a loop that runs until IsEOF must first make
  // sure that the open succeeded.
  for (int result : {dao.Edit(), dao.Add(), dao.Update(), dao.CancelUpdate(), dao.Delete(), dao.MoveNext(),
                     dao.MovePrev(), dao.IsBOF(), dao.IsEOF(), dao.GetRecordCount(), dao.FindFirst("ID = 1"),
                     dao.FindNext("ID = 1"), dao.FindPrev("ID = 1"), dao.FindLast("ID = 1"),
                     dao.Seek("ByName", "Apple", "="), dao.Seek("PrimaryKey", 1, "=")}) {
    EXPECT_EQ(result, 0);
  }
  // These three return nothing, so the check is that they neither throw nor, as counted below,
  // show a box.
  dao.MoveFirst();
  dao.MoveLast();
  dao.SetCurrentIndex("ByName");
  // -1 keeps "no recordset" apart from a real field count.
  EXPECT_EQ(dao.GetNumberFields(), -1);
  EXPECT_EQ(PxTestMessageBoxCount(), 0);
}

}  // namespace
