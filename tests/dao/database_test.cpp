/*
 * Runs the DAO database and workspace classes against real files in a scratch folder: opening,
 * passwords, sharing, read-only access, action queries and transactions. The tests usually build
 * the five-row Orders table with MakeOrders, open the file again and compare row counts or the
 * error numbers that ErrorOf takes from raised exceptions. Tests that look at a file's raw bytes
 * close the database first, so that its contents are in the file itself. Inner blocks matter for
 * the same reason: leaving one destroys its database objects and ends their hold on the file.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "tests/dao/dao_fixture.h"

namespace {

using daotest::DaoTest;
using daotest::ErrorOf;
using test_support::ReadText;

// Counts through a table-type recordset, which knows its row count without moving to the last row.
// It reads over the caller's connection, so it also sees deletes of a transaction still open
// there.
long CountOrders(CDaoDatabase& db) {
  CDaoRecordset rs(&db);
  rs.Open(dbOpenTable, "Orders");
  return rs.GetRecordCount();
}

TEST_F(DaoTest, RowsSurviveCloseAndReopen) {
  const std::string path = MakeOrders();
  CDaoDatabase db;
  // An empty password in the connect string counts as none, and GetConnect must hand the string
  // back as it was given.
  db.Open(path.c_str(), FALSE, FALSE, ";pwd=");
  EXPECT_TRUE(db.IsOpen());
  EXPECT_STREQ(db.GetName(), path.c_str());
  EXPECT_STREQ(db.GetConnect(), ";pwd=");
  EXPECT_TRUE(db.CanUpdate());
  EXPECT_TRUE(db.CanTransact());
  EXPECT_EQ(CountOrders(db), 5);
  ASSERT_EQ(db.GetTableDefCount(), 1);
  CDaoTableDefInfo info;
  db.GetTableDefInfo(0, info, AFX_DAO_ALL_INFO);
  EXPECT_STREQ(info.m_strName, "Orders");
  EXPECT_EQ(info.m_lRecordCount, 5);
  // A file without a password is a plain SQLite file that any tool reads.
  EXPECT_EQ(ReadText(path).compare(0, 16, std::string("SQLite format 3\0", 16)), 0);
}

TEST_F(DaoTest, PasswordEncryptsTheFile) {
  const std::string path = MakeOrders("secret.db", "Tr0ub4dor");
  {
    // Checkpoint everything into the file itself before looking at its bytes.
    CDaoDatabase db;
    // Opening exclusively lets the data be written back into the file when the block ends. The
    // upper-case PWD also shows that the keyword's case does not matter.
    db.Open(path.c_str(), TRUE, FALSE, ";PWD=Tr0ub4dor");
    EXPECT_EQ(CountOrders(db), 5);
  }
  const std::string bytes = ReadText(path);
  ASSERT_GT(bytes.size(), 1024u);
  // These cover the file header, row data and the names of the table and index; none may appear in
  // readable form.
  for (const char* plain : {"SQLite format 3", "banana", "Cherry", "Orders", "ByName"})
    EXPECT_EQ(bytes.find(plain), std::string::npos) << plain;

  struct Case {
    const char* connect;
    LONG error;
  };
  // The keyword ignores case and may end with a semicolon, but the password itself is
  // case-sensitive. An empty or absent password gives the unrecognized-format error, not the
  // invalid-password one, because the file is then read as a plain one.
  const Case cases[] = {
      {";pwd=Tr0ub4dor", 0},
      {";Pwd=Tr0ub4dor;", 0},
      {";pwd=tr0ub4dor", DAOERR_INVALID_PASSWORD},
      {";pwd=", DAOERR_UNRECOGNIZED_FORMAT},
      {"", DAOERR_UNRECOGNIZED_FORMAT},
  };
  for (const Case& c : cases) {
    CDaoDatabase db;
    EXPECT_EQ(ErrorOf([&] { db.Open(path.c_str(), FALSE, FALSE, c.connect); }), c.error) << c.connect;
    // A failed open must leave the object closed.
    EXPECT_EQ(db.IsOpen() != FALSE, c.error == 0);
  }
}

TEST_F(DaoTest, PasswordIsIgnoredForAPlainFile) {
  const std::string path = MakeOrders();
  CDaoDatabase db;
  db.Open(path.c_str(), FALSE, FALSE, ";pwd=anything");
  EXPECT_EQ(CountOrders(db), 5);
}

TEST_F(DaoTest, ErrorsNeverShowThePassword) {
  const std::string path = MakeOrders("secret.db", "hunter2");
  const char* secretConnects[] = {";pwd=wrongpass", ";pwd=hunter2x"};
  for (const char* connect : secretConnects) {
    CDaoDatabase db;
    try {
      db.Open(path.c_str(), FALSE, FALSE, connect);
      ADD_FAILURE() << "opened with " << connect;
    } catch (CDaoException* e) {
      ASSERT_NE(e->m_pErrorInfo, nullptr);
      EXPECT_EQ(e->m_pErrorInfo->m_lErrorCode, DAOERR_INVALID_PASSWORD);
      const std::string description(e->m_pErrorInfo->m_strDescription);
      // Searching for "hunter2" covers the real password and also the wrong "hunter2x", which
      // contains it.
      for (const char* secret : {"pwd", "wrongpass", "hunter2"}) EXPECT_EQ(description.find(secret), std::string::npos) << description;
      EXPECT_LT(e->m_scode, 0);
      // Framework exceptions are caught by pointer, and the handler that ends them has to delete
      // them.
      e->Delete();
    }
  }
}

TEST_F(DaoTest, BadFilesRaiseTheirNumbers) {
  const std::string garbage = PathOf("garbage.db");
  std::ofstream(garbage) << std::string(4096, 'x');
  const std::string folder = PathOf("folder");
  std::filesystem::create_directory(folder);
  struct Case {
    std::string path;
    const char* connect;
    LONG error;
  };
  // A folder or an empty path counts as a missing file. For garbage the number depends on the
  // connect string: with a password given, unreadable content cannot be told from a wrong key, so
  // the password is blamed.
  const Case cases[] = {
      {PathOf("missing.db"), "", DAOERR_FILE_NOT_FOUND},
      {"", "", DAOERR_FILE_NOT_FOUND},
      {folder, "", DAOERR_FILE_NOT_FOUND},
      {garbage, ";pwd=", DAOERR_UNRECOGNIZED_FORMAT},
      {garbage, ";pwd=x", DAOERR_INVALID_PASSWORD},
  };
  for (const Case& c : cases) {
    CDaoDatabase db;
    EXPECT_EQ(ErrorOf([&] { db.Open(c.path.c_str(), FALSE, FALSE, c.connect); }), c.error) << c.path;
    EXPECT_FALSE(db.IsOpen());
  }
  CDaoDatabase db;
  // Create must not overwrite an existing file, even one that is no database; the next check
  // confirms that its bytes are untouched.
  EXPECT_EQ(ErrorOf([&] { db.Create(garbage.c_str()); }), DAOERR_DATABASE_EXISTS);
  EXPECT_EQ(ReadText(garbage), std::string(4096, 'x'));
}

TEST_F(DaoTest, NewPasswordChangesTheKey) {
  const std::string path = MakeOrders();
  struct Step {
    const char* oldPassword;
    const char* newPassword;
  };
  // plain -> encrypted (rewritten), re-keyed in place, encrypted -> plain (rewritten)
  const Step steps[] = {{"", "first"}, {"first", "second"}, {"second", ""}};
  // Each step starts from the file the previous one left, so every oldPassword must equal the
  // newPassword before it.
  for (const Step& step : steps) {
    {
      CDaoDatabase db;
      db.Open(path.c_str(), TRUE, FALSE, (std::string(";pwd=") + step.oldPassword).c_str());
      COleVariant oldValue(step.oldPassword, VT_BSTRT), newValue(step.newPassword, VT_BSTRT);
      // NewPassword is called on the underlying DAO object and only returns a status. AfxDaoCheck
      // turns a failure into an exception, so it cannot pass unnoticed.
      AfxDaoCheck(db.m_pDAODatabase->NewPassword(oldValue.bstrVal, newValue.bstrVal), "NewPassword");
      EXPECT_EQ(CountOrders(db), 5);
      db.Close();
    }
    const bool plain = ReadText(path).compare(0, 15, "SQLite format 3") == 0;
    // The readable SQLite header must be there exactly when the new password is empty: absent
    // after "first" and "second", back after the last step.
    EXPECT_EQ(plain, *step.newPassword == '\0') << step.newPassword;
    CDaoDatabase db;
    if (*step.oldPassword && *step.newPassword) {  // a plain file ignores any password
      EXPECT_NE(ErrorOf([&] { db.Open(path.c_str(), FALSE, FALSE, (std::string(";pwd=") + step.oldPassword).c_str()); }), 0);
    }
    db.Open(path.c_str(), FALSE, FALSE, (std::string(";pwd=") + step.newPassword).c_str());
    EXPECT_EQ(CountOrders(db), 5);
  }
  // With all databases closed, no lock file may remain beside the database.
  EXPECT_FALSE(std::filesystem::exists(path + "-lock"));
}

TEST_F(DaoTest, NewPasswordRefusesAWrongOldPassword) {
  const std::string path = MakeOrders("secret.db", "right");
  CDaoDatabase db;
  db.Open(path.c_str(), TRUE, FALSE, ";pwd=right");
  COleVariant wrong("wrong", VT_BSTRT), next("next", VT_BSTRT);
  // The status is kept instead of being checked at once, because the exception made from it below
  // must carry the same value in m_scode.
  const SCODE status = db.m_pDAODatabase->NewPassword(wrong.bstrVal, next.bstrVal);
  EXPECT_TRUE(FAILED(status));
  try {
    AfxDaoCheck(status, "NewPassword");
    ADD_FAILURE();
  } catch (CDaoException* e) {
    EXPECT_EQ(e->GetErrorCount(), 1);
    ASSERT_NE(e->m_pErrorInfo, nullptr);
    EXPECT_EQ(e->m_pErrorInfo->m_lErrorCode, DAOERR_INVALID_PASSWORD);
    EXPECT_EQ(e->m_scode, status);
    e->Delete();
  }
  db.Close();
  // The refused change must leave the old password working.
  db.Open(path.c_str(), FALSE, FALSE, ";pwd=right");
  EXPECT_EQ(CountOrders(db), 5);
  // A bare failure status carries no engine records.
  EXPECT_EQ(ErrorOf([] { AfxDaoCheck(E_FAIL, "call"); }), -1);
  EXPECT_EQ(ErrorOf([] { AfxDaoCheck(S_OK, "call"); }), 0);
}

TEST_F(DaoTest, ExclusiveOpenKeepsOthersOut) {
  const std::string path = MakeOrders();
  {
    // A shared open blocks an exclusive one but not another shared one. The block's end closes all
    // three objects, which the exclusive open below needs.
    CDaoDatabase shared;
    shared.Open(path.c_str());
    CDaoDatabase exclusive;
    EXPECT_EQ(ErrorOf([&] { exclusive.Open(path.c_str(), TRUE); }), DAOERR_FILE_IN_USE);
    CDaoDatabase second;
    second.Open(path.c_str());
  }
  CDaoDatabase exclusive;
  exclusive.Open(path.c_str(), TRUE);
  CDaoDatabase other;
  EXPECT_EQ(ErrorOf([&] { other.Open(path.c_str()); }), DAOERR_OPENED_EXCLUSIVELY);
  // Another process is kept out just the same.
  const pid_t child = fork();
  // The child reports through its exit code alone. _exit ends it at once, so it neither goes on
  // with the test nor runs the cleanup it inherited from the parent.
  if (child == 0) {
    CDaoDatabase db;
    _exit(ErrorOf([&] { db.Open(path.c_str()); }) == DAOERR_OPENED_EXCLUSIVELY ? 0 : 1);
  }
  int status = 0;
  // Waiting here keeps the exclusive hold in place until the child has tried to open the file;
  // Close comes only afterwards.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  exclusive.Close();
  other.Open(path.c_str());
  EXPECT_TRUE(other.IsOpen());
}

TEST_F(DaoTest, ReadOnlyRefusesEveryWrite) {
  const std::string path = MakeOrders();
  CDaoDatabase db;
  db.Open(path.c_str(), FALSE, TRUE);
  EXPECT_FALSE(db.CanUpdate());
  EXPECT_EQ(ErrorOf([&] { db.Execute("DELETE FROM Orders"); }), DAOERR_READ_ONLY);
  CDaoRecordset rs(&db);
  rs.Open(dbOpenTable, "Orders");
  EXPECT_FALSE(rs.CanUpdate());
  // Edit and AddNew are refused when they are called, not only at a later Update.
  EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), DAOERR_READ_ONLY);
  EXPECT_EQ(ErrorOf([&] { rs.AddNew(); }), DAOERR_READ_ONLY);
  EXPECT_EQ(ErrorOf([&] { rs.Delete(); }), DAOERR_READ_ONLY);
  EXPECT_EQ(rs.GetRecordCount(), 5);
}

TEST_F(DaoTest, ExecuteRunsActionQueries) {
  const std::string path = MakeOrders();
  CDaoDatabase db;
  db.Open(path.c_str());
  // The pattern uses Jet wildcards and ignores case, so Apple, banana and Cherry match and three
  // rows change.
  db.Execute("UPDATE Orders SET Qty = Qty + 1 WHERE Name LIKE '[a-c]*'");
  EXPECT_EQ(db.GetRecordsAffected(), 3);
  struct Case {
    const char* sql;
    LONG error;
  };
  // A column that does not exist is reported as a missing parameter, since Jet takes an unknown
  // name for one. The duplicate-key case relies on the autonumber having given ID 1 to the first
  // fruit.
  const Case cases[] = {
      {"SELECT * FROM Orders", DAOERR_SELECT_EXECUTE},
      {"DELETE FROM Nowhere", DAOERR_TABLE_NOT_FOUND},
      {"UPDATE Orders SET Nothing = 1", DAOERR_TOO_FEW_PARAMETERS},
      {"UPDATE Orders SET Qty = ?", DAOERR_TOO_FEW_PARAMETERS},
      {"UPDAT Orders", DAOERR_QUERY_SYNTAX},
      {"UPDATE Orders SET Name = 'open", DAOERR_QUERY_SYNTAX},
      {"INSERT INTO Orders (ID, Name) VALUES (1, 'again')", DAOERR_DUPLICATE_KEY},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { db.Execute(c.sql); }), c.error) << c.sql;
  EXPECT_EQ(CountOrders(db), 5);
}

TEST_F(DaoTest, WorkspaceTransactionsNest) {
  const std::string path = MakeOrders();
  CDaoDatabase db;
  db.Open(path.c_str());
  CDaoWorkspace* workspace = db.m_pWorkspace;
  EXPECT_STREQ(workspace->GetName(), "#Default Workspace#");
  EXPECT_TRUE(workspace->IsOpen());
  // Of five rows, the outer delete removes date (Qty 1) and the inner one Apple (Qty 3). Rolling
  // back the inner level restores Apple, leaving four, and the commit keeps them.
  workspace->BeginTrans();
  db.Execute("DELETE FROM Orders WHERE Qty = 1");
  workspace->BeginTrans();
  db.Execute("DELETE FROM Orders WHERE Qty = 3");
  workspace->Rollback();  // only the inner delete is undone
  EXPECT_EQ(CountOrders(db), 4);
  workspace->CommitTrans();
  EXPECT_EQ(CountOrders(db), 4);
  workspace->BeginTrans();
  db.Execute("DELETE FROM Orders");
  workspace->Rollback();
  EXPECT_EQ(CountOrders(db), 4);
  // Every level has been ended by now, so both calls must report that no transaction is open.
  EXPECT_EQ(ErrorOf([&] { workspace->CommitTrans(); }), DAOERR_NO_TRANSACTION);
  EXPECT_EQ(ErrorOf([&] { workspace->Rollback(); }), DAOERR_NO_TRANSACTION);
}

TEST_F(DaoTest, OwnWorkspaceClosesItsDatabases) {
  const std::string path = MakeOrders();
  // Without a workspace of its own, db belongs to the default one, so closing "Session" leaves it
  // open for the count at the end.
  CDaoDatabase db(nullptr);
  {
    CDaoWorkspace workspace;
    EXPECT_FALSE(workspace.IsOpen());
    workspace.Open("Session");
    EXPECT_STREQ(workspace.GetName(), "Session");
    CDaoDatabase inWorkspace(&workspace);
    inWorkspace.Open(path.c_str());
    db.Open(path.c_str());
    workspace.BeginTrans();
    inWorkspace.Execute("DELETE FROM Orders");
    workspace.Close();  // rolls back and closes inWorkspace, not db
    EXPECT_FALSE(inWorkspace.IsOpen());
    EXPECT_EQ(ErrorOf([&] { inWorkspace.Open(path.c_str()); }), -1);
  }
  // Five rows, read through the database that stayed open, show that closing the workspace undid
  // the uncommitted delete.
  EXPECT_EQ(CountOrders(db), 5);
}

TEST_F(DaoTest, ClosedObjectsRaiseWithoutEngineRecords) {
  CDaoDatabase db;
  EXPECT_EQ(ErrorOf([&] { db.Execute("DELETE FROM x"); }), -1);
  CDaoRecordset rs(&db);
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_EQ(ErrorOf([&] { rs.Open(dbOpenDynaset, "SELECT 1"); }), -1);
  EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), -1);
  // Closing something never opened, or closing twice, must pass quietly. These calls are outside
  // ErrorOf, so an exception would fail the test.
  rs.Close();
  CDaoTableDef table(&db);
  EXPECT_FALSE(table.IsOpen());
  table.Close();
  db.Close();
  db.Close();
}

}  // namespace
