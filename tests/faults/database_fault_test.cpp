// A database update in a transaction that meets a full disk or ends in the middle, over an
// encrypted file. The writes go through a file layer under SQLite that can stop at a byte or kill
// the process there. A failed update is reported and leaves the committed rows whole; a process
// killed at any write or flush leaves the old rows or the new ones, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/dao/afxdao.h"
#include "platform/dao/internal/sqlite_statement.h"
#include "platform/framework/ole_variant.h"
#include "tests/common/child_process.h"
#include "tests/common/temp_folder.h"
#include "tests/dao/dao_fixture.h"

namespace {

namespace fs = std::filesystem;

// --- The file layer: every file SQLite opens, passed on to the system's layer ---
enum class FaultKind { None, DiskFull, Kill };
struct DiskFault {
  FaultKind kind = FaultKind::None;
  long long nAt = 0;  // DiskFull: bytes that still fit; Kill: the write or flush that dies
};
struct WriteCounts {
  long long nBytes = 0;       // bytes written
  long long nOperations = 0;  // writes, truncations and flushes
};
DiskFault g_fault;
WriteCounts g_counts;

sqlite3_vfs* g_pSystemVfs = nullptr;
sqlite3_vfs g_faultVfs;

struct FaultFile {
  sqlite3_file base;
  sqlite3_file* pReal;  // the system layer's file, in the same allocation after this one
};
sqlite3_file* Real(sqlite3_file* pFile) { return reinterpret_cast<FaultFile*>(pFile)->pReal; }

// Counts an operation; dies when it is the one the fault names.
void Operation(const void* pTorn = nullptr, sqlite3_file* pFile = nullptr, int nAmount = 0, sqlite3_int64 offset = 0) {
  const long long n = g_counts.nOperations++;
  if (g_fault.kind != FaultKind::Kill || n != g_fault.nAt) return;
  // A write dies half done: the first half of its bytes reach the file.
  if (pTorn && nAmount / 2 > 0) Real(pFile)->pMethods->xWrite(Real(pFile), pTorn, nAmount / 2, offset);
  ::raise(SIGKILL);
}

int FaultClose(sqlite3_file* pFile) { return Real(pFile)->pMethods->xClose(Real(pFile)); }
int FaultRead(sqlite3_file* pFile, void* p, int n, sqlite3_int64 offset) {
  return Real(pFile)->pMethods->xRead(Real(pFile), p, n, offset);
}
int FaultWrite(sqlite3_file* pFile, const void* p, int n, sqlite3_int64 offset) {
  Operation(p, pFile, n, offset);
  if (g_fault.kind == FaultKind::DiskFull && g_counts.nBytes + n > g_fault.nAt) {
    // The disk fills up part way through this write, and stays full.
    const int nRoom = static_cast<int>(std::max(0LL, g_fault.nAt - g_counts.nBytes));
    if (nRoom > 0) Real(pFile)->pMethods->xWrite(Real(pFile), p, nRoom, offset);
    g_counts.nBytes += nRoom;
    return SQLITE_FULL;
  }
  g_counts.nBytes += n;
  return Real(pFile)->pMethods->xWrite(Real(pFile), p, n, offset);
}
int FaultTruncate(sqlite3_file* pFile, sqlite3_int64 size) {
  Operation();
  return Real(pFile)->pMethods->xTruncate(Real(pFile), size);
}
int FaultSync(sqlite3_file* pFile, int flags) {
  Operation();
  return Real(pFile)->pMethods->xSync(Real(pFile), flags);
}
int FaultFileSize(sqlite3_file* pFile, sqlite3_int64* pSize) {
  return Real(pFile)->pMethods->xFileSize(Real(pFile), pSize);
}
int FaultLock(sqlite3_file* pFile, int level) { return Real(pFile)->pMethods->xLock(Real(pFile), level); }
int FaultUnlock(sqlite3_file* pFile, int level) { return Real(pFile)->pMethods->xUnlock(Real(pFile), level); }
int FaultCheckReservedLock(sqlite3_file* pFile, int* pResOut) {
  return Real(pFile)->pMethods->xCheckReservedLock(Real(pFile), pResOut);
}
int FaultFileControl(sqlite3_file* pFile, int op, void* pArg) {
  return Real(pFile)->pMethods->xFileControl(Real(pFile), op, pArg);
}
int FaultSectorSize(sqlite3_file* pFile) { return Real(pFile)->pMethods->xSectorSize(Real(pFile)); }
int FaultDeviceCharacteristics(sqlite3_file* pFile) {
  return Real(pFile)->pMethods->xDeviceCharacteristics(Real(pFile));
}
int FaultShmMap(sqlite3_file* pFile, int iPage, int pageSize, int bExtend, void volatile** pp) {
  return Real(pFile)->pMethods->xShmMap(Real(pFile), iPage, pageSize, bExtend, pp);
}
int FaultShmLock(sqlite3_file* pFile, int offset, int n, int flags) {
  return Real(pFile)->pMethods->xShmLock(Real(pFile), offset, n, flags);
}
void FaultShmBarrier(sqlite3_file* pFile) { Real(pFile)->pMethods->xShmBarrier(Real(pFile)); }
int FaultShmUnmap(sqlite3_file* pFile, int deleteFlag) {
  return Real(pFile)->pMethods->xShmUnmap(Real(pFile), deleteFlag);
}

// Memory-mapped reads stay off, so that every page SQLite writes passes through FaultWrite.
constexpr sqlite3_io_methods kFaultMethods = {
    2, FaultClose, FaultRead, FaultWrite, FaultTruncate, FaultSync, FaultFileSize, FaultLock, FaultUnlock,
    FaultCheckReservedLock, FaultFileControl, FaultSectorSize, FaultDeviceCharacteristics, FaultShmMap,
    FaultShmLock, FaultShmBarrier, FaultShmUnmap, nullptr, nullptr};

int FaultOpen(sqlite3_vfs*, const char* name, sqlite3_file* pFile, int flags, int* pOutFlags) {
  auto* file = reinterpret_cast<FaultFile*>(pFile);
  file->pReal = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = g_pSystemVfs->xOpen(g_pSystemVfs, name, file->pReal, flags, pOutFlags);
  file->base.pMethods = file->pReal->pMethods ? &kFaultMethods : nullptr;
  return rc;
}

// Puts the layer under every connection opened from now on.
void InstallFaultLayer() {
  if (g_pSystemVfs) return;
  sqlite3_initialize();
  g_pSystemVfs = sqlite3_vfs_find(nullptr);
  g_faultVfs = *g_pSystemVfs;
  g_faultVfs.pNext = nullptr;
  g_faultVfs.zName = "pellix-faults";
  g_faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_pSystemVfs->szOsFile;
  g_faultVfs.xOpen = &FaultOpen;
  sqlite3_vfs_register(&g_faultVfs, 1);
}

class ScopedFault {
 public:
  explicit ScopedFault(const DiskFault& fault) {
    g_counts = WriteCounts();
    g_fault = fault;
  }
  ~ScopedFault() { g_fault = DiskFault(); }
};

// --- The data: accounts, and the update every test makes to them ---
constexpr const char* kConnect = ";pwd=s3cret";
constexpr int kAccounts = 1000;

std::string OwnerOf(int nId) {
  char sz[48];
  std::snprintf(sz, sizeof sz, "owner %05d of the account", nId);
  return sz;
}

// The rows as text, "ID|Owner|Balance", in ID order: before the update and after it.
std::vector<std::string> ExpectedRows(bool bUpdated) {
  std::vector<std::string> rows;
  auto add = [&](int nId, long nBalance) {
    rows.push_back(std::to_string(nId) + "|" + OwnerOf(nId) + "|" + std::to_string(nBalance));
  };
  for (int id = 1; id <= kAccounts; ++id) {
    if (!bUpdated)
      add(id, id * 10L);
    else if (id % 10 != 0)
      add(id, id * 10L + id % 7);
  }
  if (bUpdated)
    for (int id = kAccounts + 1; id <= 2 * kAccounts; ++id) add(id, 5);
  return rows;
}

void CreateAccounts(const std::string& path) {
  CDaoDatabase db;
  db.Create(path.c_str(), (std::string(dbLangGeneral) + kConnect).c_str());
  CDaoTableDef table(&db);
  table.Create("Accounts");
  table.CreateField("ID", dbLong, 4, 0);
  table.CreateField("Owner", dbText, 40);
  table.CreateField("Balance", dbLong, 4, 0);
  table.Append();
  CDaoRecordset rs(&db);
  rs.Open(&table);
  db.m_pWorkspace->BeginTrans();
  for (int id = 1; id <= kAccounts; ++id) {
    rs.AddNew();
    rs.SetFieldValue("ID", COleVariant(static_cast<LONG>(id)));
    rs.SetFieldValue("Owner", OwnerOf(id).c_str());
    rs.SetFieldValue("Balance", COleVariant(static_cast<LONG>(id * 10)));
    rs.Update();
  }
  db.m_pWorkspace->CommitTrans();
  rs.Close();
  db.Close();
}

void ChangeAccounts(CDaoRecordset& rs) {
  for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
    const LONG nId = rs.GetFieldValue("ID").lVal;
    if (nId % 10 == 0) {
      rs.Delete();
      continue;
    }
    rs.Edit();
    rs.SetFieldValue("Balance", COleVariant(static_cast<LONG>(rs.GetFieldValue("Balance").lVal + nId % 7)));
    rs.Update();
  }
  for (int id = kAccounts + 1; id <= 2 * kAccounts; ++id) {
    rs.AddNew();
    rs.SetFieldValue("ID", COleVariant(static_cast<LONG>(id)));
    rs.SetFieldValue("Owner", OwnerOf(id).c_str());
    rs.SetFieldValue("Balance", COleVariant(static_cast<LONG>(5)));
    rs.Update();
  }
}

// One transaction: every tenth account closed, the others' balances changed, as many added. 0 when
// it went through, else the DAO error it raised (after a rollback; -2 when that failed too).
// pAtCommit gets the write counts as they were when the commit returned. With bRetry, a failed
// commit is tried once more when the disk has room again.
LONG UpdateAccounts(const std::string& path, WriteCounts* pAtCommit = nullptr, bool bRetry = false) {
  CDaoDatabase db;
  CDaoRecordset rs(&db);
  LONG nError = daotest::ErrorOf([&] {
    db.Open(path.c_str(), FALSE, FALSE, kConnect);
    rs.Open(dbOpenDynaset, "SELECT * FROM Accounts");
  });
  if (nError == 0) {
    CDaoWorkspace& workspace = *db.m_pWorkspace;
    nError = daotest::ErrorOf([&] {
      workspace.BeginTrans();
      ChangeAccounts(rs);
      workspace.CommitTrans();
      if (pAtCommit) *pAtCommit = g_counts;
    });
    if (nError != 0 && bRetry) {
      g_fault = DiskFault();
      nError = daotest::ErrorOf([&] { workspace.CommitTrans(); });
    }
    if (nError != 0 && daotest::ErrorOf([&] { workspace.Rollback(); }) != 0) nError = -2;
  }
  db.Close();
  return nError;
}

std::vector<std::string> ReadRows(const std::string& path) {
  std::vector<std::string> rows;
  CDaoDatabase db;
  db.Open(path.c_str(), FALSE, FALSE, kConnect);
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot, "SELECT ID, Owner, Balance FROM Accounts ORDER BY ID");
  for (; !rs.IsEOF(); rs.MoveNext()) {
    rows.push_back(std::to_string(rs.GetFieldValue("ID").lVal) + "|" + daotest::Text(rs.GetFieldValue("Owner")) + "|" +
                   std::to_string(rs.GetFieldValue("Balance").lVal));
  }
  rs.Close();
  db.Close();
  return rows;
}

// SQLite's own check of every page and index of the file.
std::string IntegrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    const std::string key = std::string(kConnect).substr(5);
    sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return result;
}

class DatabaseFaultTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallFaultLayer(); }

  void SetUp() override {
    m_template = m_folder.File("template.db");
    CreateAccounts(m_template);
    ASSERT_EQ(ReadRows(m_template), ExpectedRows(false));
    // A dry run: what the update writes until its commit returns, and until the file is closed.
    const std::string path = Fresh("dry.db");
    {
      ScopedFault counting(DiskFault{});
      ASSERT_EQ(UpdateAccounts(path, &m_atCommit), 0);
      m_atClose = g_counts;
    }
    ASSERT_EQ(ReadRows(path), ExpectedRows(true));
    ASSERT_GT(m_atCommit.nBytes, 16 * 4096);
  }

  // A copy of the committed accounts under a new name.
  std::string Fresh(const std::string& name) {
    const std::string path = m_folder.File(name);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    fs::copy_file(m_template, path);
    return path;
  }

  test_support::TempFolder m_folder{"pellix-db-faults"};
  std::string m_template;
  WriteCounts m_atCommit, m_atClose;
};

// Points in a range where a fault may strike: its edges, its middle and a few at random.
std::vector<long long> PointsIn(long long nFirst, long long nEnd, int nRandom) {
  std::vector<long long> points = {nFirst, nFirst + 1, (nFirst + nEnd) / 2, nEnd - 1};
  std::mt19937_64 random(11);
  for (int i = 0; i < nRandom; ++i)
    points.push_back(std::uniform_int_distribution<long long>(nFirst, nEnd - 1)(random));
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

TEST_F(DatabaseFaultTest, FullDiskFailsTheUpdateAndKeepsTheCommittedRows) {
  for (long long nBytes : PointsIn(0, m_atCommit.nBytes, 3)) {
    SCOPED_TRACE(testing::Message() << "disk full after " << nBytes << " of " << m_atCommit.nBytes << " bytes");
    const std::string path = Fresh("full.db");
    {
      ScopedFault full(DiskFault{FaultKind::DiskFull, nBytes});
      EXPECT_EQ(UpdateAccounts(path), DAOERR_DISK_FULL);
    }
    EXPECT_EQ(ReadRows(path), ExpectedRows(false));
    EXPECT_EQ(IntegrityOf(path), "ok");
    // With room again, the same update goes through on the same file.
    EXPECT_EQ(UpdateAccounts(path), 0);
    EXPECT_EQ(ReadRows(path), ExpectedRows(true));
  }
}

// A commit tried again after a full disk reports what the file holds: done with the new rows,
// or failed with the old ones.
TEST_F(DatabaseFaultTest, RetriedCommitReportsWhatTheFileHolds) {
  for (long long nBytes : {0LL, m_atCommit.nBytes / 2, m_atCommit.nBytes - 1}) {
    SCOPED_TRACE(testing::Message() << "disk full after " << nBytes << " bytes");
    const std::string path = Fresh("retried.db");
    LONG nError;
    {
      ScopedFault full(DiskFault{FaultKind::DiskFull, nBytes});
      nError = UpdateAccounts(path, nullptr, true);
    }
    EXPECT_NE(nError, -2);
    EXPECT_EQ(ReadRows(path), ExpectedRows(nError == 0)) << "the retry gave " << nError;
    EXPECT_EQ(IntegrityOf(path), "ok");
  }
}

// The commit has gone through when the disk fills while the file is closed (the log copied into the
// database): nothing of it is lost.
TEST_F(DatabaseFaultTest, FullDiskAfterTheCommitLosesNothing) {
  ASSERT_GT(m_atClose.nBytes, m_atCommit.nBytes);
  for (long long nBytes : PointsIn(m_atCommit.nBytes, m_atClose.nBytes, 1)) {
    SCOPED_TRACE(testing::Message() << "disk full after " << nBytes << " bytes");
    const std::string path = Fresh("full-later.db");
    {
      ScopedFault full(DiskFault{FaultKind::DiskFull, nBytes});
      EXPECT_EQ(UpdateAccounts(path), 0);
    }
    EXPECT_EQ(ReadRows(path), ExpectedRows(true));
    EXPECT_EQ(IntegrityOf(path), "ok");
  }
}

// The kernel's file size limit in a child: writes past it fail with EFBIG.
TEST_F(DatabaseFaultTest, FileSizeLimitFailsTheUpdateAndKeepsTheCommittedRows) {
  const std::string path = Fresh("limited.db");
  const long long nLimit = 40000;  // room for the shared-memory index, not for the log
  ASSERT_GT(m_atCommit.nBytes, 2 * nLimit);
  const int status = test_support::RunInChild([&] {
    if (!test_support::LimitFileSize(static_cast<rlim_t>(std::max<long long>(nLimit, fs::file_size(path))))) return 2;
    const LONG nError = UpdateAccounts(path);
    return nError == 0 ? 1 : nError == DAOERR_DISK_IO ? 0 : 2;
  });
  EXPECT_EQ(status, 0) << "1: the update was reported as done, 2: as another error";
  EXPECT_EQ(ReadRows(path), ExpectedRows(false));
  EXPECT_EQ(IntegrityOf(path), "ok");
}

// A real full disk: a tmpfs that holds the database but not its log, mounted in a child's own
// namespaces (skipped where the system allows no such mount).
TEST_F(DatabaseFaultTest, SmallTmpfsFailsTheUpdateAndKeepsTheCommittedRows) {
  constexpr long long kPage = 4096;
  const long long nFilePages = (static_cast<long long>(fs::file_size(m_template)) + kPage - 1) / kPage;
  const long long nShmPages = 8;  // the log's shared-memory index
  const long long nTmpfsBytes = (nFilePages + nShmPages + 2) * kPage;
  ASSERT_GT(m_atCommit.nBytes, 4 * kPage);
  const fs::path mount = m_folder.File("disk");
  fs::create_directory(mount);
  constexpr int kCannotMount = 77;
  const int status = test_support::RunInChild([&] {
    if (!test_support::MountSmallTmpfs(mount.string(), nTmpfsBytes)) return kCannotMount;
    const std::string path = (mount / "accounts.db").string();
    fs::copy_file(m_template, path);
    const LONG nError = UpdateAccounts(path);
    if (nError == 0) return 1;
    if (nError != DAOERR_DISK_FULL) return 2;
    if (ReadRows(path) != ExpectedRows(false)) return 3;
    return IntegrityOf(path) == "ok" ? 0 : 4;
  });
  if (status == kCannotMount) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(status, 0) << "1: reported as done, 2: another error, 3: rows "
                          "changed, 4: file damaged";
}

// A child killed at a write (torn half way) or a flush of the update: before the commit has
// returned the file holds the old rows, after it the new ones; each time it opens whole.
TEST_F(DatabaseFaultTest, KilledCommitLeavesTheOldOrTheNewRows) {
  std::vector<long long> points = PointsIn(0, m_atCommit.nOperations, 6);
  for (long long n : PointsIn(m_atCommit.nOperations, m_atClose.nOperations, 2)) points.push_back(n);
  for (long long nOperation : points) {
    SCOPED_TRACE(testing::Message() << "killed at operation " << nOperation << "; the commit returns after "
                                    << m_atCommit.nOperations);
    const std::string path = Fresh("killed.db");
    const int status = test_support::RunInChild([&] {
      ScopedFault kill(DiskFault{FaultKind::Kill, nOperation});
      UpdateAccounts(path);
      return 3;  // never reached the operation
    });
    EXPECT_EQ(status, -1);  // died of the signal
    const bool bCommitted = nOperation >= m_atCommit.nOperations;
    EXPECT_EQ(ReadRows(path), ExpectedRows(bCommitted));
    EXPECT_EQ(IntegrityOf(path), "ok");
  }
}

}  // namespace
