// The parts of a SELECT statement (in SQLite's dialect) that decide whether a dynaset over
// it can be updated: one table in FROM, no joins, groups, aggregates, DISTINCT or
// compound parts at the top level.
#pragma once

#include <string>
#include <string_view>

namespace pxdao {

struct SelectShape {
  bool singleTable = false;  // the only case the parts below are filled in
  std::string selectList;    // between SELECT and FROM
  std::string fromClause;    // after FROM, up to WHERE / ORDER BY / LIMIT
  std::string whereClause;   // after WHERE, without it
  std::string tail;          // ORDER BY ... and LIMIT ..., as written
};

SelectShape AnalyzeSelect(std::string_view sql);

}  // namespace pxdao
