// The showcase's sample database: an encrypted file of shop items the program makes itself at
// first start, in the user's data folder (or a folder of the tour's own).
#pragma once

#include <string>

// Items(ID autonumber, primary key; Name text(40), indexed ByName; Category text(20);
// Price double; Stock long), eight categories of five items each.
constexpr int kSampleItemCount = 40;
constexpr int kSampleCategoryCount = 8;
extern const char* const kSampleCategories[kSampleCategoryCount];

// "$XDG_DATA_HOME/pellix-showcase/catalog.db" ($HOME/.local/share when XDG_DATA_HOME is unset),
// or "catalog.db" in pszFolder when given; the folder is made when missing. "" when there is
// no place for it.
std::string SampleDatabasePath(const char* pszFolder);
bool SampleDatabaseExists(const std::string& strPath);
// Makes the file keyed with the password and fills it; false (nothing left behind) on failure,
// with the engine's words in *pstrError.
bool CreateSampleDatabase(const std::string& strPath, const char* pszPassword, std::string* pstrError);
// Whether a password can be used in the connect text (";" would end it early).
bool IsUsablePassword(const char* pszPassword);
