/*
 * Checks how Jet SQL becomes SQLite SQL, first as text and then by running it. The table-driven
 * tests call TranslateJetSql and JetLikeMatch directly, without a database. The last test sends
 * Jet queries through CDaoDatabase and CDaoRecordset to a real file, where translation, pattern
 * matching and column types have to work together.
 */
#include "platform/dao/jet_dialect.h"
#include "platform/dao/jet_like.h"
#include "tests/dao/dao_fixture.h"

namespace {

using daotest::DaoTest;
using daotest::ErrorOf;
using daotest::Text;

TEST(JetDialectTest, TranslatesJetAndLeavesLiteralsAlone) {
  struct Case {
    const char* jet;
    const char* database;
    const char* sqlite;
  };
  // The database name is stripped only as a whole qualifier, so MySales.Orders stays as it is, and
  // text in quotes or comments is not touched. Dates are read month first and become days since 30
  // December 1899: 1 January 2000 is 36526, so #1/2/2000# gives 36527, and noon adds 0.5.
  const Case cases[] = {
      {"SELECT Name, Total FROM Sales.Orders WHERE Total > 100", "Sales",
       "SELECT Name, Total FROM Orders WHERE Total > 100"},
      {"SELECT x FROM /data/my shop.v2.db.Orders", "/data/my shop.v2.db", "SELECT x FROM Orders"},
      {"SELECT x FROM C:\\data\\sales.mdb.Orders", "C:\\data\\sales.mdb", "SELECT x FROM Orders"},
      {"SELECT x FROM [Sales].[Order Lines]", "Sales", "SELECT x FROM \"Order Lines\""},
      {"SELECT Sales.Orders.Total FROM Sales.Orders", "Sales", "SELECT Orders.Total FROM Orders"},
      {"SELECT 'Sales.Orders' FROM Sales.Orders", "Sales", "SELECT 'Sales.Orders' FROM Orders"},
      {"SELECT x FROM Sales.Orders WHERE y = \"it's Sales.Orders\"", "Sales",
       "SELECT x FROM Orders WHERE y = 'it''s Sales.Orders'"},
      {"SELECT x FROM MySales.Orders", "Sales", "SELECT x FROM MySales.Orders"},
      {"SELECT [a \"b] FROM t", "", "SELECT \"a \"\"b\" FROM t"},
      {"WHERE d = #1/2/2000#", "", "WHERE d = 36527"},
      {"WHERE d < #2000-01-02 12:00#", "", "WHERE d < 36527.5"},
      {"WHERE a = True AND b = false", "", "WHERE a = 1 AND b = 0"},
      {"SELECT a & ' ' & b", "", "SELECT a || ' ' || b"},
      {"SELECT a FROM t WHERE a LIKE 'x*y?' -- True & #1/1/2000#", "",
       "SELECT a FROM t WHERE a LIKE 'x*y?' -- True & #1/1/2000#"},
      {"SELECT DISTINCTROW a FROM t", "", "SELECT DISTINCT a FROM t"},
      {"SELECT 'don''t & #1/1/2000# True'", "", "SELECT 'don''t & #1/1/2000# True'"},
      {"SELECT TrueValue, x.True FROM t", "", "SELECT TrueValue, x.True FROM t"},
  };
  for (const Case& c : cases) {
    const pxdao::JetTranslation result = pxdao::TranslateJetSql(c.jet, c.database);
    EXPECT_TRUE(result.ok) << c.jet;
    EXPECT_EQ(result.sql, c.sqlite) << c.jet;
  }
  // Unclosed quotes, brackets or comments and a date with month 31 must be reported through ok,
  // not passed on half translated.
  for (const char* bad : {"SELECT 'open", "SELECT [open", "SELECT \"open", "WHERE d = #31/31/2000#", "/* open"}) {
    EXPECT_FALSE(pxdao::TranslateJetSql(bad, "").ok) << bad;
  }
}

TEST(JetDialectTest, LikePatterns) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  // Matching ignores case. In patterns # stands for a digit, ? for one character even if it takes
  // two UTF-8 bytes, and brackets for a set, while the SQL wildcards % and _ are ordinary
  // characters. An unclosed bracket matches nothing. The long run of a's has no b, which would
  // make a matcher that tries every split very slow.
  const Case cases[] = {
      {"a*", "Apple", true},       {"*PLE", "apple", true},     {"a?ple", "apple", true},
      {"a?ple", "aple", false},    {"#*", "7up", true},         {"#*", "up7", false},
      {"[a-c]*", "banana", true},  {"[!a-c]*", "banana", false}, {"[*]x", "*x", true},
      {"a%b", "a%b", true},        {"a%b", "axb", false},       {"a_b", "axb", false},
      {"*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
      {"?", "\xc3\xa9", true},     {"[abc", "a", false},        {"", "", true},
      {"*", "", true},             {"x", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(pxdao::JetLikeMatch(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
}

TEST_F(DaoTest, QualifiedQueriesRunOnTheOpenDatabase) {
  // The space and extra dots in the file name make the qualifier hard to split, so the translator
  // has to recognise the whole path.
  const std::string path = MakeOrders("my shop.v1.db");
  CDaoDatabase db;
  db.Open(path.c_str(), FALSE, FALSE, ";pwd=");
  db.Execute("CREATE TABLE [Order Lines] ([Line No] INTEGER, Shipped DATETIME, Done BIT)");
  db.Execute("INSERT INTO [Order Lines] VALUES (1, #3/1/2024#, True), (2, #3/15/2024 10:30#, False)");
  struct Case {
    std::string sql;
    std::vector<std::string> names;
  };
  // By quantity, banana (10), Cherry (7) and Elder (5) are above 4. Of the names containing an e,
  // only Apple (3) and date (1) are below 5. "CHERRY" finds Cherry because text comparison ignores
  // case.
  const Case cases[] = {
      {"SELECT Name FROM " + path + ".Orders WHERE Qty > 4", {"banana", "Cherry", "Elder"}},
      {"SELECT Name FROM [" + path + "].Orders WHERE Name Like '*e*' AND Qty < 5", {"Apple", "date"}},
      {"SELECT Name FROM " + path + ".Orders WHERE Name = '" + path + ".Orders'", {}},
      {"SELECT Name & '!' AS Name FROM Orders WHERE Name = \"CHERRY\"", {"Cherry!"}},
      {"SELECT 'x' AS Name FROM [Order Lines] WHERE Shipped > #3/10/2024# AND Done = False", {"x"}},
  };
  for (const Case& c : cases) {
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, c.sql.c_str());
    std::vector<std::string> names;
    for (; !rs.IsEOF(); rs.MoveNext()) names.push_back(Text(rs.GetFieldValue("Name")));
    EXPECT_EQ(names, c.names) << c.sql;
  }
  CDaoRecordset lines(&db);
  lines.Open(dbOpenDynaset, "SELECT * FROM [Order Lines] ORDER BY [Line No] DESC");
  EXPECT_EQ(lines.GetFieldValue("Shipped").vt, VT_DATE);
  EXPECT_EQ(COleDateTime(lines.GetFieldValue("Shipped").date).GetMinute(), 30);
  EXPECT_EQ(lines.GetFieldValue("Done").boolVal, VARIANT_FALSE);
  lines.MoveNext();
  EXPECT_EQ(lines.GetFieldValue("Done").boolVal, VARIANT_TRUE);
  // Field lookup by name ignores case: the column was created as "Line No".
  EXPECT_EQ(lines.GetFieldValue("line no").lVal, 1);
}

}  // namespace
