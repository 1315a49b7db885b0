// The data-access classes beside the raw SQLite calls doing the same work on the same
// encrypted file: walking a million rows (table-type, snapshot, dynaset), Seek and FindFirst
// on an indexed column against a prepared indexed SELECT, and AddNew/Update in a
// transaction against prepared INSERTs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/common/goal_table.h"
#include "platform/dao/afxdao.h"
#include "platform/dao/internal/sqlite_statement.h"

namespace {

// The fill statement in MakeFile repeats this number as a literal, and the goal labels name it
// too; change them together.
constexpr int kRows = 1000000;
constexpr int kLookups = 1000;
constexpr int kInserts = 10000;
const char kPassword[] = "bench-password";

// The process id keeps two runs at the same time on separate files. Both connections and the
// cleanup in main take the path from here.
const std::string& FilePath() {
  static const std::string path = "/tmp/pellix-bench-dao-" + std::to_string(getpid()) + ".db";
  return path;
}

// Items(ID key, Code indexed, Name, Price) with kRows rows, and an empty Inserts table. The
// raw peer opens its connection as the engine does (keyed, write-ahead log, no mutex).
void MakeFile() {
  CDaoDatabase db;
  db.Create(FilePath().c_str(), (std::string(dbLangGeneral) + ";pwd=" + kPassword).c_str());
  db.Execute(
      "CREATE TABLE Items (ID INTEGER PRIMARY KEY, Code INTEGER, Name VARCHAR(40) COLLATE NOCASE, Price DOUBLE)");
  // BM_Seek selects this index by the part after the dot, ByCode.
  db.Execute("CREATE INDEX [Items.ByCode] ON Items (Code)");
  db.Execute("CREATE TABLE Inserts (ID INTEGER PRIMARY KEY, Code INTEGER, Name VARCHAR(40), Price DOUBLE)");
  // ID is left out, so SQLite numbers the rows from 1 in the order of i. 1000003 is prime and
  // larger than the row count, so the codes are distinct and never 0. They also jump about: row 1
  // has 7919, row 127 has 5710. Index order therefore differs from row order.
  db.Execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
      "INSERT INTO Items (Code, Name, Price) SELECT (i * 7919) % 1000003, 'item ' || i, i * 0.25 FROM n");
}

// Builds the file and opens it on the first call; later calls return the same object, which stays
// open until the process ends. Benchmarks run in random order, so whichever comes first triggers
// this. All callers do so before their timed loop, which keeps the million inserts out of the
// results.
CDaoDatabase& Database() {
  static CDaoDatabase* db = [] {
    MakeFile();
    auto* opened = new CDaoDatabase;
    opened->Open(FilePath().c_str(), FALSE, FALSE, (std::string(";pwd=") + kPassword).c_str());
    return opened;
  }();
  return *db;
}

sqlite3* RawConnection() {
  static sqlite3* db = [] {
    // The file must exist first: the open flags below do not include SQLITE_OPEN_CREATE.
    Database();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(FilePath().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_key(raw, kPassword, static_cast<int>(std::strlen(kPassword)));
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return raw;
  }();
  return db;
}

// The codes looked up: spread over the table, each present.
std::vector<int> LookupCodes() {
  std::vector<int> codes;
  // Picks the code of row i * 997, so rows 997 to 997000 are used, all within the table. For i = 1
  // that is 7895243 % 1000003 = 895222. The product reaches 7895243000, beyond an int, hence long
  // long. Multiplier and modulus must match the fill in MakeFile, or the lookups would miss.
  for (int i = 1; i <= kLookups; ++i) codes.push_back(static_cast<int>((static_cast<long long>(i) * 997 * 7919) % 1000003));
  return codes;
}

void BM_RawStepAll(benchmark::State& state) {
  sqlite3* db = RawConnection();
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    // Prepared inside the timed loop because WalkRecordset opens its recordset there as well.
    sqlite3_prepare_v2(db, "SELECT ID, Code, Name, Price FROM Items", -1, &stmt, nullptr);
    long long sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      sum += sqlite3_column_int64(stmt, 0);
      // Asks for the text pointer as well as the length, so the name is really fetched as it is in
      // the recordset walk.
      sum += sqlite3_column_bytes(stmt, 2) + (sqlite3_column_text(stmt, 2) ? 1 : 0);
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Open, then MoveNext to the end reading ID and Name.
void WalkRecordset(benchmark::State& state, int nOpenType) {
  CDaoDatabase& db = Database();
  for (auto _ : state) {
    CDaoRecordset rs(&db);
    // A table-type recordset is opened by table name, the other types by a query.
    if (nOpenType == dbOpenTable) rs.Open(dbOpenTable, "Items");
    else rs.Open(nOpenType, "SELECT * FROM Items");
    long long sum = 0;
    // Declared outside the row loop, so the two variants are reused for all rows.
    COleVariant id, name;
    for (; !rs.IsEOF(); rs.MoveNext()) {
      rs.GetFieldValue(0, id);
      rs.GetFieldValue(2, name);
      sum += id.lVal + SysStringByteLen(name.bstrVal);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_TableMoveNext(benchmark::State& state) { WalkRecordset(state, dbOpenTable); }
void BM_SnapshotMoveNext(benchmark::State& state) { WalkRecordset(state, dbOpenSnapshot); }
void BM_DynasetMoveNext(benchmark::State& state) { WalkRecordset(state, dbOpenDynaset); }

void BM_RawIndexedLookup(benchmark::State& state) {
  sqlite3* db = RawConnection();
  const std::vector<int> codes = LookupCodes();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT ID, Name FROM Items WHERE Code = ?1 LIMIT 1", -1, &stmt, nullptr);
  for (auto _ : state) {
    long long sum = 0;
    for (int code : codes) {
      sqlite3_bind_int(stmt, 1, code);
      if (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_int64(stmt, 0) + sqlite3_column_bytes(stmt, 1);
      // LIMIT 1 still leaves the statement active after its row. Without the reset, binding the
      // next code would fail with SQLITE_MISUSE.
      sqlite3_reset(stmt);
    }
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(stmt);
  state.SetItemsProcessed(state.iterations() * kLookups);
}

// Opening and choosing the index stay outside the loop, as preparing does in BM_RawIndexedLookup.
// What is timed is the seek plus reading ID and Name.
void BM_Seek(benchmark::State& state) {
  CDaoRecordset rs(&Database());
  rs.Open(dbOpenTable, "Items");
  rs.SetCurrentIndex("ByCode");
  const std::vector<int> codes = LookupCodes();
  COleVariant warm(static_cast<LONG>(codes[0]));
  rs.Seek("=", &warm);  // the first Seek reads the whole key set once
  for (auto _ : state) {
    long long sum = 0;
    COleVariant id, name;
    for (int code : codes) {
      COleVariant key(static_cast<LONG>(code));
      if (rs.Seek("=", &key)) {
        rs.GetFieldValue(0, id);
        rs.GetFieldValue(2, name);
        sum += id.lVal + SysStringByteLen(name.bstrVal);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_FindFirst(benchmark::State& state) {
  CDaoRecordset rs(&Database());
  rs.Open(dbOpenDynaset, "SELECT * FROM Items");
  const std::vector<int> codes = LookupCodes();
  // No row has code 0, so this search ends without a match and only warms up.
  rs.FindFirst("Code = 0");  // the first Find reads the whole key set once
  for (auto _ : state) {
    long long sum = 0;
    COleVariant id, name;
    char criteria[32];
    for (int code : codes) {
      // FindFirst takes its condition as text, so formatting it belongs to the cost of a lookup.
      // The longest, "Code = 1000002", needs 15 bytes with its terminator.
      std::snprintf(criteria, sizeof criteria, "Code = %d", code);
      if (rs.FindFirst(criteria)) {
        rs.GetFieldValue(0, id);
        rs.GetFieldValue(2, name);
        sum += id.lVal + SysStringByteLen(name.bstrVal);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_RawInsert(benchmark::State& state) {
  sqlite3* db = RawConnection();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO Inserts (Code, Name, Price) VALUES (?1, ?2, ?3)", -1, &stmt, nullptr);
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kInserts; ++i) {
      sqlite3_bind_int(stmt, 1, i);
      // SQLITE_STATIC spares a copy; the literal outlives the statement.
      sqlite3_bind_text(stmt, 2, "new item", -1, SQLITE_STATIC);
      sqlite3_bind_double(stmt, 3, i * 0.5);
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    // Empties Inserts again, so the next iteration, and BM_AddNewUpdate on the same table, start
    // from the same state. The rollback is part of the measured time.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(stmt);
  state.SetItemsProcessed(state.iterations() * kInserts);
}

void BM_AddNewUpdate(benchmark::State& state) {
  CDaoDatabase& db = Database();
  CDaoRecordset rs(&db);
  rs.Open(dbOpenTable, "Inserts");
  const COleVariant name("new item", VT_BSTRT);
  for (auto _ : state) {
    db.m_pWorkspace->BeginTrans();
    for (int i = 0; i < kInserts; ++i) {
      rs.AddNew();
      // Field 0 is ID and is left unset, as in the raw INSERT, so the database assigns it. Fields
      // 1 to 3 get the same values as there.
      rs.SetFieldValue(1, COleVariant(static_cast<LONG>(i)));
      rs.SetFieldValue(2, name);
      rs.SetFieldValue(3, COleVariant(i * 0.5));
      rs.Update();
    }
    db.m_pWorkspace->Rollback();
    // The rollback took away the rows this recordset had added, so it is run again before the next
    // round. The raw peer has no such step, and its time counts here.
    rs.Requery();
  }
  state.SetItemsProcessed(state.iterations() * kInserts);
}

PELLIX_BENCHMARK(BM_RawStepAll)->Unit(benchmark::kMillisecond);
PELLIX_BENCHMARK(BM_TableMoveNext)->Unit(benchmark::kMillisecond);
PELLIX_BENCHMARK(BM_SnapshotMoveNext)->Unit(benchmark::kMillisecond);
PELLIX_BENCHMARK(BM_DynasetMoveNext)->Unit(benchmark::kMillisecond);
PELLIX_BENCHMARK(BM_RawIndexedLookup)->Unit(benchmark::kMillisecond);
PELLIX_BENCHMARK(BM_Seek)->Unit(benchmark::kMillisecond);
PELLIX_BENCHMARK(BM_FindFirst)->Unit(benchmark::kMillisecond);
PELLIX_BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond);
PELLIX_BENCHMARK(BM_AddNewUpdate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  // A kFaster goal of 0.5 allows twice the peer's time, 0.1 ten times. In the dynaset row the two
  // names are swapped on purpose of the formula: kReport prints ours / peer, so raw 200 ms over
  // dynaset 800 ms shows 0.25x, the dynaset's speed.
  const std::vector<Goal> goals = {
      {"DAO table-type MoveNext 1,000,000 rows vs stepped SELECT", Goal::kFaster, 0.5, "BM_TableMoveNext", {"BM_RawStepAll"}},
      {"DAO snapshot MoveNext 1,000,000 rows vs stepped SELECT", Goal::kFaster, 0.5, "BM_SnapshotMoveNext",
       {"BM_RawStepAll"}},
      {"DAO dynaset MoveNext 1,000,000 rows, speed vs stepped SELECT", Goal::kReport, 0, "BM_RawStepAll",
       {"BM_DynasetMoveNext"}},
      {"DAO Seek on an indexed column vs SELECT ... LIMIT 1", Goal::kFaster, 0.5, "BM_Seek", {"BM_RawIndexedLookup"}},
      {"DAO FindFirst on an indexed column vs the same lookup", Goal::kFaster, 0.1, "BM_FindFirst",
       {"BM_RawIndexedLookup"}},
      {"DAO 10,000 AddNew/Update in a transaction vs INSERTs", Goal::kFaster, 0.5, "BM_AddNewUpdate", {"BM_RawInsert"}},
  };
  bench::GoalReporter reporter;
  const int status = bench::RunWithGoals(argc, argv, goals, reporter);
  // The empty suffix removes the database itself, the others its companion files. This also runs
  // when the arguments were rejected; removing a file that was never made merely fails.
  for (const char* suffix : {"", "-wal", "-shm", "-lock"}) std::remove((FilePath() + suffix).c_str());
  return status;
}
