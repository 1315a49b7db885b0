// Feeds arbitrary text to the Jet dialect translator, the query-shape reader and Jet's LIKE
// matcher; the first byte splits the input into a database name and the statement.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dao/internal/select_shape.h"
#include "platform/dao/jet_dialect.h"
#include "platform/dao/jet_like.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = data[0] % (input.size() + 1);
  const std::string_view databaseName = input.substr(0, split);
  const std::string_view sql = input.substr(split);
  const pxdao::JetTranslation translation = pxdao::TranslateJetSql(sql, databaseName);
  if (translation.ok) pxdao::AnalyzeSelect(translation.sql);
  pxdao::JetLikeMatch(databaseName, sql);
  return 0;
}
