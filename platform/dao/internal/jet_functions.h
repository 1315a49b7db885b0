// SQL functions every connection gets so that Jet expressions run: like() with Jet's
// wildcards (the LIKE operator calls it).
#pragma once

#include "platform/dao/internal/sqlite_statement.h"

namespace pxdao {

void RegisterJetFunctions(sqlite3* db);

}  // namespace pxdao
