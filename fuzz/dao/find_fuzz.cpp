// Feeds arbitrary criteria to FindFirst, FindNext, FindPrev and FindLast over a dynaset of a table
// (rows found by key), a snapshot (rows copied) and a grouped, read-only dynaset. The first byte
// picks the recordset, the kind of find and where the cursor starts. Whatever the text, a find
// raises a DAO error or lands on a record that exists, and never changes a row.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/dao/afxdao.h"
#include "platform/framework/ole_date_time.h"
#include "platform/framework/ole_variant.h"

namespace {

constexpr long kRows = 12;

struct Fixture {
  std::string folder;
  CDaoDatabase db;
  CDaoRecordset table{&db}, snapshot{&db}, groups{&db};

  Fixture() {
    char pattern[] = "/tmp/pellix-find-fuzz-XXXXXX";
    if (!::mkdtemp(pattern)) ::abort();
    folder = pattern;
    db.Create((folder + "/items.db").c_str(), ";pwd=fuzz");
    CDaoTableDef def(&db);
    def.Create("Items");
    def.CreateField("ID", dbLong, 4, dbAutoIncrField);
    def.CreateField("Name", dbText, 20);
    def.CreateField("Qty", dbInteger, 2);
    def.CreateField("Price", dbCurrency, 8);
    def.CreateField("Born", dbDate, 8);
    def.CreateField("Ok", dbBoolean, 1);
    def.CreateField("Note", dbMemo, 0);
    def.Append();
    CDaoRecordset rs(&db);
    rs.Open(&def);
    static const char* const kNames[] = {"Apple", "banana", "Cherry", "date", "O'Neil", "50% off"};
    for (long i = 0; i < kRows; ++i) {
      rs.AddNew();
      rs.SetFieldValue("Name", kNames[i % 6]);
      if (i % 5 != 4) rs.SetFieldValue("Qty",
                                       COleVariant(static_cast<short>(i % 4)));  // some Null
      rs.SetFieldValue("Price", COleVariant(i * 1.25));
      rs.SetFieldValue("Born", COleVariant(COleDateTime(36000.0 + i * 40.5)));
      rs.SetFieldValue("Ok", COleVariant(static_cast<short>(i & 1 ? -1 : 0), VT_BOOL));
      rs.SetFieldValue("Note", i % 3 ? "a [bracketed] note" : "");
      rs.Update();
    }
    rs.Close();
    def.Close();
    table.Open(dbOpenDynaset, "SELECT * FROM Items");
    snapshot.Open(dbOpenSnapshot, "SELECT * FROM Items ORDER BY Name, ID");
    groups.Open(dbOpenDynaset,
                "SELECT Qty, Count(*) AS N, Sum(Price) AS Total "
                "FROM Items GROUP BY Qty");
  }
  ~Fixture() {
    table.Close();
    snapshot.Close();
    groups.Close();
    db.Close();
    std::filesystem::remove_all(folder);
  }
};

long RowCount(CDaoDatabase& db) {
  CDaoRecordset count(&db);
  count.Open(dbOpenSnapshot, "SELECT Count(*) AS N FROM Items");
  const long n = count.GetFieldValue("N").lVal;
  count.Close();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture* fixture = new Fixture;  // kept for the whole run; the folder goes at exit
  static const int cleanup = std::atexit([] { delete fixture; });
  (void)cleanup;
  if (size == 0) return 0;
  CDaoRecordset* const recordsets[] = {&fixture->table, &fixture->snapshot, &fixture->groups};
  CDaoRecordset& rs = *recordsets[data[0] % 3];
  const long findType = (data[0] / 3) % 4 + AFX_DAO_NEXT;  // NEXT, PREV, FIRST or LAST
  const std::string criteria(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if (data[0] & 0x40)
      rs.MoveLast();
    else
      rs.MoveFirst();
  } catch (CDaoException* e) {
    e->Delete();
  }
  for (int i = 0; i < 3; ++i) {
    try {
      if (!rs.Find(findType, criteria.c_str())) break;
      if (rs.IsEOF() || rs.IsBOF()) ::abort();  // found means on a record
      for (short field = 0; field < rs.GetFieldCount(); ++field) rs.GetFieldValue(field);
    } catch (CDaoException* e) {
      e->Delete();
      break;
    }
  }
  if (RowCount(fixture->db) != kRows) ::abort();
  return 0;
}
