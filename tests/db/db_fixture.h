// Shared pieces of the database layer's tests: the data-access tests' scratch folder, a
// headless session (message boxes are answered through the test API) and a small table
// with a field of every kind the conversions meet.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dao.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/test_api.h"
#include "tests/dao/dao_fixture.h"

namespace dbtest {

using daotest::ErrorOf;

// Items(ID autonumber key, Name text(20) indexed ByName, Qty integer, Total long,
// Ratio single, Price double, Stamp date, Paid yes/no, Small byte).
struct ItemRow {
  const char* pszName;  // null: the record's fields stay NULL but for the key
  short nQty;
  LONG lTotal;
  float fRatio;
  double dPrice;
  DATE dtStamp;
  bool bPaid;
  BYTE nSmall;
};
inline constexpr ItemRow kItems[] = {
    {"Apple", 3, 70000, 0.5f, 2.25, 36526.5, true, 200},
    {"banana", -2, 50, 1.25f, 10.0, 36527.0, false, 0},
    {"Cherry", 7, 150, 2.0f, 0.125, 36528.25, true, 9},
    {nullptr, 0, 0, 0, 0, 0, false, 0},
};

class DbTest : public daotest::DaoTest {
 protected:
  void SetUp() override {
    daotest::DaoTest::SetUp();
    ASSERT_TRUE(PxTestBeginSession(320, 240, 32));
    PxTestClearMessageBoxes();
  }
  void TearDown() override {
    PxTestClearMessageBoxes();
    PxTestEndSession();
    daotest::DaoTest::TearDown();
  }

  // A new file in the scratch folder holding Items, keyed with password (none when empty).
  std::string MakeItems(const std::string& name = "shop.v2.db", const std::string& password = "") {
    const std::string path = PathOf(name);
    CDaoDatabase db;
    db.Create(path.c_str(), (std::string(dbLangGeneral) + ";pwd=" + password).c_str());
    CDaoTableDef table(&db);
    table.Create("Items");
    table.CreateField("ID", dbLong, 4, dbAutoIncrField);
    table.CreateField("Name", dbText, 20);
    table.CreateField("Qty", dbInteger, 2);
    table.CreateField("Total", dbLong, 4);
    table.CreateField("Ratio", dbSingle, 4);
    table.CreateField("Price", dbDouble, 8);
    table.CreateField("Stamp", dbDate, 8);
    table.CreateField("Paid", dbBoolean, 1);
    table.CreateField("Small", dbByte, 1);
    daotest::AddIndex(table, "ByName", "Name");
    table.Append();
    CDaoRecordset rs(&db);
    rs.Open(&table);
    for (const ItemRow& item : kItems) {
      rs.AddNew();
      if (item.pszName) {
        rs.SetFieldValue("Name", item.pszName);
        rs.SetFieldValue("Qty", COleVariant(item.nQty));
        rs.SetFieldValue("Total", COleVariant(item.lTotal));
        rs.SetFieldValue("Ratio", COleVariant(item.fRatio));
        rs.SetFieldValue("Price", COleVariant(item.dPrice));
        COleVariant stamp;
        stamp.vt = VT_DATE;
        stamp.date = item.dtStamp;
        rs.SetFieldValue("Stamp", stamp);
        rs.SetFieldValue("Paid", COleVariant(static_cast<short>(item.bPaid), VT_BOOL));
        rs.SetFieldValue("Small", COleVariant(item.nSmall));
      }
      rs.Update();
    }
    return path;
  }

  // The texts of the message boxes shown so far.
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < PxTestMessageBoxCount(); ++i) {
      PxMessageBoxRecord box = {};
      if (PxTestGetMessageBox(i, &box)) texts.emplace_back(box.pszText);
    }
    return texts;
  }
  // Queues OK answers for the boxes a call is expected to show.
  static void AnswerBoxes(int nCount) {
    for (int i = 0; i < nCount; ++i) PxTestAnswerNextMessageBox(IDOK);
  }
};

}  // namespace dbtest
