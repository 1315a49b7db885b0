// Shared pieces of the data-access tests: a scratch folder, the engine error number a call
// raises, and a small orders table with a row per fruit.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/dao/afxdao.h"
#include "platform/framework/ole_variant.h"
#include "tests/common/exception_cause.h"
#include "tests/common/temp_folder.h"

namespace daotest {

// Adds an ascending index of one field to a table that is being defined.
inline void AddIndex(CDaoTableDef& table, const char* pszIndex, const char* pszField) {
  CDaoIndexFieldInfo field;
  field.m_strName = pszField;
  CDaoIndexInfo index;
  index.m_strName = pszIndex;
  index.m_pFieldInfos = &field;
  index.m_nFields = 1;
  table.CreateIndex(index);
}

// The DAO error number the call raised (-1 for an exception without engine error
// information), or 0 when it returned normally.
inline LONG ErrorOf(const std::function<void()>& call) {
  return test_support::ReadException<CDaoException>(
      call, [](CDaoException* e) { return e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : LONG{-1}; }, LONG{0});
}


inline std::string Text(const COleVariant& value) {
  EXPECT_EQ(value.vt, VT_BSTR);
  return value.vt == VT_BSTR ? std::string(value.bstrVal, SysStringByteLen(value.bstrVal)) : std::string();
}

struct FruitRow {
  const char* name;
  short qty;
};
inline constexpr FruitRow kFruit[] = {{"Apple", 3}, {"banana", 10}, {"Cherry", 7}, {"date", 1}, {"Elder", 5}};

class DaoTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return m_folder.File(name); }

  // Orders(ID autonumber key, Name text(20) indexed ByName, Qty integer, Price currency),
  // one row per fruit, in a new file keyed with password (none when empty).
  std::string MakeOrders(const std::string& name = "shop.db", const std::string& password = "") {
    const std::string path = PathOf(name);
    CDaoDatabase db;
    db.Create(path.c_str(), (std::string(dbLangGeneral) + ";pwd=" + password).c_str());
    CDaoTableDef table(&db);
    table.Create("Orders");
    table.CreateField("ID", dbLong, 4, dbAutoIncrField);
    table.CreateField("Name", dbText, 20);
    table.CreateField("Qty", dbInteger, 2);
    table.CreateField("Price", dbCurrency, 8);
    AddIndex(table, "ByName", "Name");
    table.Append();
    CDaoRecordset rs(&db);
    rs.Open(&table);
    for (const FruitRow& fruit : kFruit) {
      rs.AddNew();
      rs.SetFieldValue("Name", fruit.name);
      rs.SetFieldValue("Qty", COleVariant(fruit.qty));
      rs.SetFieldValue("Price", COleVariant(fruit.qty * 1.25));
      rs.Update();
    }
    return path;
  }

  test_support::TempFolder m_folder{"pellix-dao"};
};

}  // namespace daotest
