/*
 * Finds the place of the catalog file and creates it with a fixed set of items. SampleDatabasePath
 * also makes the folders on the way and returns an empty string when that fails.
 * CreateSampleDatabase defines the fields and indexes, appends the table, and only then opens it
 * to add the records. The items are computed from their number alone, so each new catalog has the
 * same content.
 */
#include "sample_database.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "platform/dao/afxdao.h"

const char* const kSampleCategories[kSampleCategoryCount] = {"Lamps", "Chairs", "Tables", "Clocks",
                                                             "Mirrors", "Rugs", "Vases", "Shelves"};

namespace {

// The singular forms stand at the same indexes as in kSampleCategories and must be kept in step
// with them.
const char* const kNouns[kSampleCategoryCount] = {"Lamp", "Chair", "Table", "Clock", "Mirror", "Rug", "Vase", "Shelf"};
const char* const kAdjectives[] = {"Amber", "Birch", "Cobalt", "Dune", "Ember"};

// A folder that is already there counts as made. Only the last part of a path is created, so
// callers make the parents first.
bool MakeFolder(const std::string& strFolder) {
  return ::mkdir(strFolder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string SampleDatabasePath(const char* pszFolder) {
  if (pszFolder) return MakeFolder(pszFolder) ? std::string(pszFolder) + "/catalog.db" : "";
  std::string strData;
  // A relative path in the variable is ignored, and HOME is used instead.
  if (const char* pszXdg = std::getenv("XDG_DATA_HOME"); pszXdg && *pszXdg == '/') {
    strData = pszXdg;
  } else if (const char* pszHome = std::getenv("HOME"); pszHome && *pszHome) {
    // With HOME as /home/user the result is /home/user/.local/share/pellix-showcase/catalog.db.
    strData = std::string(pszHome) + "/.local";
    if (!MakeFolder(strData)) return "";
    strData += "/share";
  } else {
    return "";
  }
  const std::string strFolder = strData + "/pellix-showcase";
  if (!MakeFolder(strData) || !MakeFolder(strFolder)) return "";
  return strFolder + "/catalog.db";
}

bool SampleDatabaseExists(const std::string& strPath) {
  struct stat info {};
  return ::stat(strPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The password is put into a connect string whose parts are separated by semicolons, so one inside
// it would cut it short.
bool IsUsablePassword(const char* pszPassword) {
  return pszPassword && *pszPassword && !std::strchr(pszPassword, ';');
}

bool CreateSampleDatabase(const std::string& strPath, const char* pszPassword, std::string* pstrError) {
  if (!IsUsablePassword(pszPassword)) {
    *pstrError = "the password must not be empty nor hold a ';'";
    return false;
  }
  try {
    CDaoDatabase db;
    db.Create(strPath.c_str(), (std::string(dbLangGeneral) + ";pwd=" + pszPassword).c_str());
    CDaoTableDef table(&db);
    table.Create("Items");
    table.CreateField("ID", dbLong, 4, dbAutoIncrField);
    table.CreateField("Name", dbText, 40);
    table.CreateField("Category", dbText, 20);
    table.CreateField("Price", dbDouble, 8);
    table.CreateField("Stock", dbLong, 4);
    CDaoIndexFieldInfo keyField, nameField;
    keyField.m_strName = "ID";
    nameField.m_strName = "Name";
    CDaoIndexInfo key, byName;
    key.m_strName = "PrimaryKey";
    key.m_pFieldInfos = &keyField;
    key.m_nFields = 1;
    key.m_bPrimary = key.m_bUnique = TRUE;
    byName.m_strName = "ByName";
    byName.m_pFieldInfos = &nameField;
    byName.m_nFields = 1;
    table.CreateIndex(key);
    table.CreateIndex(byName);
    table.Append();
    CDaoRecordset rs(&db);
    rs.Open(&table);
    for (int i = 0; i < kSampleItemCount; ++i) {
      // Item 9 falls in category 1 with adjective 1: "Birch Chair", at 19.5 + 333 % 180 = 172.5,
      // with 117 % 25 = 17 in stock. ID is not set, since the field counts up by itself. Item 0
      // has no stock.
      const int nCategory = i % kSampleCategoryCount;
      const int nAdjective = (i / kSampleCategoryCount) % 5;
      const std::string strName = std::string(kAdjectives[nAdjective]) + " " + kNouns[nCategory];
      rs.AddNew();
      rs.SetFieldValue("Name", strName.c_str());
      rs.SetFieldValue("Category", kSampleCategories[nCategory]);
      rs.SetFieldValue("Price", COleVariant(19.5 + (i * 37) % 180));
      rs.SetFieldValue("Stock", COleVariant(static_cast<LONG>((i * 13) % 25)));
      rs.Update();
    }
    rs.Close();
    table.Close();
    db.Close();
  } catch (CDaoException* e) {
    *pstrError = e->m_pErrorInfo ? static_cast<const char*>(e->m_pErrorInfo->m_strDescription) : "cannot write it";
    e->Delete();
    // A half-written file would pass SampleDatabaseExists at the next start, so it is removed.
    std::remove(strPath.c_str());
    return false;
  }
  return true;
}
