/*
 * Checks what survives on disk and what another connection can see around a commit. One test forks
 * a writer, kills it with SIGKILL and compares the rows in the reopened file with the commits the
 * writer reported. The other watches a transaction from a second connection before and after
 * CommitTrans.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/dao/dao_fixture.h"

namespace {

using daotest::DaoTest;

constexpr int kBatch = 100;
constexpr int kBatches = 100;  // 10,000 updates in all

// A child adds rows in transactions of kBatch and reports each commit on a pipe; it is
// killed part way. The file must open with every reported batch and no partial one.
TEST_F(DaoTest, KilledWriterLeavesOnlyCommittedRows) {
  const std::string path = MakeOrders("durable.db", "key");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    // The child opens its own connection after the fork, so none is shared with the parent. It
    // leaves through _exit, which skips the exit handlers inherited from the test program.
    CDaoDatabase db;
    db.Open(path.c_str(), FALSE, FALSE, ";pwd=key");
    CDaoRecordset rs(&db);
    rs.Open(dbOpenTable, "Orders");
    for (int batch = 0; batch < kBatches; ++batch) {
      db.m_pWorkspace->BeginTrans();
      for (int i = 0; i < kBatch; ++i) {
        rs.AddNew();
        rs.SetFieldValue("Name", COleVariant(CString("batch") + CString('x', batch % 10)));
        rs.SetFieldValue("Qty", COleVariant(static_cast<short>(batch)));
        rs.Update();
      }
      db.m_pWorkspace->CommitTrans();
      const int done = batch + 1;
      if (write(pipeFds[1], &done, sizeof done) != sizeof done) _exit(2);
    }
    pause();  // wait to be killed
    _exit(0);
  }
  // The parent must drop its copy of the write end, or the draining read after the kill would
  // never meet end of file and would block.
  close(pipeFds[1]);
  int committed = 0;
  // kBatches / 3 is 33 and the reports run 1, 2, 3, so the kill comes after at least 33 commits.
  while (committed < kBatches / 3) {
    ASSERT_EQ(read(pipeFds[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  int more;
  while (read(pipeFds[0], &more, sizeof more) == sizeof more) committed = more;
  close(pipeFds[0]);

  CDaoDatabase db;
  db.Open(path.c_str(), FALSE, FALSE, ";pwd=key");
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot, "SELECT Qty, count(*) AS N FROM Orders WHERE Name Like 'batch*' GROUP BY Qty ORDER BY Qty");
  int batches = 0;
  for (; !rs.IsEOF(); rs.MoveNext(), ++batches) {
    // Grouping gives one row per batch: comparing Qty with 0, 1, 2 catches a missing batch, and N
    // catches a partial one.
    EXPECT_EQ(rs.GetFieldValue("Qty").lVal, batches);
    EXPECT_EQ(rs.GetFieldValue("N").lVal, kBatch) << "batch " << batches;
  }
  EXPECT_GE(batches, committed);
  EXPECT_LE(batches, committed + 1);  // the one committed just before the kill, unreported
  CDaoRecordset fruit(&db);
  fruit.Open(dbOpenDynaset, "SELECT * FROM Orders WHERE Name Not Like 'batch*'");
  fruit.MoveLast();
  EXPECT_EQ(fruit.GetRecordCount(), 5);
}

TEST_F(DaoTest, SecondConnectionSeesCommittedRows) {
  const std::string path = MakeOrders();
  CDaoDatabase writer, reader;
  writer.Open(path.c_str());
  reader.Open(path.c_str(), FALSE, TRUE);
  CDaoRecordset rs(&reader);
  rs.Open(dbOpenDynaset, "SELECT * FROM Orders");
  rs.MoveLast();
  writer.m_pWorkspace->BeginTrans();
  writer.Execute("INSERT INTO Orders (Name, Qty) VALUES ('Grape', 2)");
  rs.Requery();
  // A dynaset counts the records reached so far, so MoveLast has to come before the count.
  rs.MoveLast();
  EXPECT_EQ(rs.GetRecordCount(), 5);  // not yet committed
  writer.m_pWorkspace->CommitTrans();
  rs.Requery();
  rs.MoveLast();
  EXPECT_EQ(rs.GetRecordCount(), 6);
  EXPECT_EQ(daotest::Text(rs.GetFieldValue("Name")), "Grape");
}

}  // namespace
