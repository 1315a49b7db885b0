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

#include "platform/dao/afxdao.h"
#include "platform/dao/internal/sqlite_statement.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kLookups = 1000;
constexpr int kInserts = 10000;
const char kPassword[] = "bench-password";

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
  db.Execute("CREATE INDEX [Items.ByCode] ON Items (Code)");
  db.Execute("CREATE TABLE Inserts (ID INTEGER PRIMARY KEY, Code INTEGER, Name VARCHAR(40), Price DOUBLE)");
  db.Execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
      "INSERT INTO Items (Code, Name, Price) SELECT (i * 7919) % 1000003, 'item ' || i, i * 0.25 FROM n");
}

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
  for (int i = 1; i <= kLookups; ++i) codes.push_back(static_cast<int>((static_cast<long long>(i) * 997 * 7919) % 1000003));
  return codes;
}

void BM_RawStepAll(benchmark::State& state) {
  sqlite3* db = RawConnection();
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, Code, Name, Price FROM Items", -1, &stmt, nullptr);
    long long sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      sum += sqlite3_column_int64(stmt, 0);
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
    if (nOpenType == dbOpenTable) rs.Open(dbOpenTable, "Items");
    else rs.Open(nOpenType, "SELECT * FROM Items");
    long long sum = 0;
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
      sqlite3_reset(stmt);
    }
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(stmt);
  state.SetItemsProcessed(state.iterations() * kLookups);
}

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
  rs.FindFirst("Code = 0");  // the first Find reads the whole key set once
  for (auto _ : state) {
    long long sum = 0;
    COleVariant id, name;
    char criteria[32];
    for (int code : codes) {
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
      sqlite3_bind_text(stmt, 2, "new item", -1, SQLITE_STATIC);
      sqlite3_bind_double(stmt, 3, i * 0.5);
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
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
      rs.SetFieldValue(1, COleVariant(static_cast<LONG>(i)));
      rs.SetFieldValue(2, name);
      rs.SetFieldValue(3, COleVariant(i * 0.5));
      rs.Update();
    }
    db.m_pWorkspace->Rollback();
    rs.Requery();
  }
  state.SetItemsProcessed(state.iterations() * kInserts);
}

double Fastest(const std::vector<double>& v) {
  double best = v.empty() ? 0 : v[0];
  for (double x : v) best = x < best ? x : best;
  return best;
}

BENCHMARK(BM_RawStepAll)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_TableMoveNext)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SnapshotMoveNext)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_DynasetMoveNext)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RawIndexedLookup)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Seek)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FindFirst)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_AddNewUpdate)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// Prints the console table, then each comparison as "peer time / our time" of the fastest
// repetitions: a shared machine's noise only ever adds time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      const bool single = run.run_type == Run::RT_Iteration && !m_fastest.count(name);
      if (fastest || single) m_seconds[name] = run.GetAdjustedRealTime();
      if (fastest) m_fastest[name] = true;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [this](const char* ours, const char* peer, const char* what) {
      if (m_seconds.count(ours) && m_seconds.count(peer) && m_seconds[ours] > 0)
        std::printf("%-72s %6.2fx\n", what, m_seconds[peer] / m_seconds[ours]);
    };
    std::printf("\nspeed relative to raw SQLite (1.00 = as fast; goal given per line)\n");
    ratio("BM_TableMoveNext", "BM_RawStepAll", "table-type MoveNext over 1,000,000 rows vs stepped SELECT, goal >= 0.5");
    ratio("BM_SnapshotMoveNext", "BM_RawStepAll", "snapshot MoveNext over 1,000,000 rows vs stepped SELECT, goal >= 0.5");
    ratio("BM_DynasetMoveNext", "BM_RawStepAll", "dynaset MoveNext over 1,000,000 rows vs stepped SELECT (reported)");
    ratio("BM_Seek", "BM_RawIndexedLookup", "Seek on an indexed column vs prepared SELECT ... LIMIT 1, goal >= 0.5");
    ratio("BM_FindFirst", "BM_RawIndexedLookup", "FindFirst on an indexed column vs the same lookup, goal >= 0.1");
    ratio("BM_AddNewUpdate", "BM_RawInsert", "10,000 AddNew/Update in a transaction vs prepared INSERTs, goal >= 0.5");
  }

 private:
  std::map<std::string, double> m_seconds;
  std::map<std::string, bool> m_fastest;
};

}  // namespace

// Unless the command line says otherwise every benchmark runs 6 times, the runs of all of
// them in random order, so that a change in the machine's speed falls on ours and on the
// peers alike.
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=6", interleave = "--benchmark_enable_random_interleaving=true",
              aggregates = "--benchmark_report_aggregates_only=true";
  bool chosen = false;
  for (int i = 1; i < argc; ++i) chosen |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!chosen) args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const char* suffix : {"", "-wal", "-shm", "-lock"}) std::remove((FilePath() + suffix).c_str());
  return 0;
}
