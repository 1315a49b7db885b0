/*
 * Checks the framework's string class: editing, searching, comparing, indexed access, direct
 * buffer access and splitting into tokens. Editing and searching are driven by tables whose rows
 * hold a name, a function to run and the expected result, so a new case is one more row and a
 * failure prints the row's name. The other tests keep one string through a series of steps, so
 * there each step depends on the state left by the one before.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/afx_string.h"
#include "platform/framework/exception.h"
#include "tests/common/exception_cause.h"

namespace {

struct StringCase {
  const char* name;
  // Builds its string anew at each call, so the rows cannot affect one another.
  std::function<CString()> make;
  const char* expected;
};

TEST(CStringTest, EditsAndSubstrings) {
  // Out-of-range arguments are clamped: Mid(-2, 2) starts at 0 and gives "ab", and Insert(10,
  // "cd") appends. The "own text" and "self" rows pass a string its own characters, so an edit
  // must not lose them while it rewrites the buffer: Insert(1, "ab") into "ab" gives a + ab + b.
  // Replace takes matches from left to right without overlap, so "aaaa" holds "aa" twice. The
  // "upper" row expects the bytes of a non-ASCII letter to stay as they are.
  const StringCase cases[] = {
      {"repeat", [] { return CString('x', 3); }, "xxx"},
      {"repeat none", [] { return CString('x', 0); }, ""},
      {"null pointer", [] { return CString(static_cast<LPCTSTR>(nullptr)); }, ""},
      {"length keeps zeros", [] { return CString("ab\0cd", 5).Mid(3); }, "cd"},
      {"mid", [] { return CString("abcdef").Mid(2, 3); }, "cde"},
      {"mid past end", [] { return CString("abcdef").Mid(4, 10); }, "ef"},
      {"mid negative", [] { return CString("abcdef").Mid(-2, 2); }, "ab"},
      {"mid from end", [] { return CString("abcdef").Mid(6); }, ""},
      {"left too long", [] { return CString("abc").Left(9); }, "abc"},
      {"left negative", [] { return CString("abc").Left(-1); }, ""},
      {"right", [] { return CString("abcdef").Right(2); }, "ef"},
      {"right too long", [] { return CString("abc").Right(7); }, "abc"},
      {"span including", [] { return CString("1234ab").SpanIncluding("0123456789"); }, "1234"},
      {"span excluding", [] { return CString("key=value").SpanExcluding("=;"); }, "key"},
      {"insert middle", [] { CString s("ace"); s.Insert(1, 'b'); return s; }, "abce"},
      {"insert past end", [] { CString s("ab"); s.Insert(10, "cd"); return s; }, "abcd"},
      {"insert before start", [] { CString s("cd"); s.Insert(-3, "ab"); return s; }, "abcd"},
      {"insert own text", [] { CString s("ab"); s.Insert(1, s.GetString()); return s; }, "aabb"},
      {"delete", [] { CString s("abcdef"); s.Delete(1, 2); return s; }, "adef"},
      {"delete past end", [] { CString s("abcdef"); s.Delete(4, 99); return s; }, "abcd"},
      {"delete outside", [] { CString s("abc"); s.Delete(5); return s; }, "abc"},
      {"replace grows", [] { CString s("a.b.c"); s.Replace(".", "::"); return s; }, "a::b::c"},
      {"replace shrinks", [] { CString s("aaaa"); s.Replace("aa", "b"); return s; }, "bb"},
      {"replace with nothing", [] { CString s("a-b-c"); s.Replace("-", nullptr); return s; }, "abc"},
      {"replace char", [] { CString s("a/b/c"); s.Replace('/', '\\'); return s; }, "a\\b\\c"},
      {"remove", [] { CString s("a b c "); s.Remove(' '); return s; }, "abc"},
      {"upper", [] { return CString("Mixed 1 é").MakeUpper(); }, "MIXED 1 é"},
      {"lower", [] { return CString("MiXeD").MakeLower(); }, "mixed"},
      {"reverse", [] { return CString("abc").MakeReverse(); }, "cba"},
      {"trim", [] { return CString(" \t x y \r\n").Trim(); }, "x y"},
      {"trim all space", [] { return CString("   ").Trim(); }, ""},
      {"trim left char", [] { return CString("xxaxx").TrimLeft('x'); }, "axx"},
      {"trim right char", [] { return CString("xxaxx").TrimRight('x'); }, "xxa"},
      {"trim set", [] { return CString("-+a+-").Trim("+-"); }, "a"},
      {"trim set all", [] { return CString("+-+").TrimRight("+-"); }, ""},
      {"plus", [] { return CString("ab") + "cd" + 'e'; }, "abcde"},
      {"char plus", [] { return 'a' + CString("b"); }, "ab"},
      {"pointer plus", [] { return "a" + CString("b"); }, "ab"},
      {"append self", [] { CString s("ab"); s += s; return s; }, "abab"},
      {"format", [] { CString s; s.Format("%d-%s-%03x", 42, "x", 10); return s; }, "42-x-00a"},
      {"format empty", [] { CString s("old"); s.Format("%s", ""); return s; }, ""},
      {"format long", [] { CString s; s.Format("%300d|", 1); return s.Right(3); }, " 1|"},
      {"format own text", [] { CString s("ab"); s.Format("%s%s", s.GetString(), s); return s; }, "abab"},
      {"format string object", [] { CString s, t("x"); s.Format("[%s|%5s]", t, CString("yz")); return s; }, "[x|   yz]"},
      {"append format", [] { CString s("n="); s.AppendFormat("%u %s", 7u, s); return s; }, "n=7 n="},
  };
  for (const StringCase& c : cases) {
    CString result = c.make();
    EXPECT_STREQ(result, c.expected) << c.name;
    // The comparison above stops at the first zero character, so the length is checked too, to
    // catch anything stored after it.
    EXPECT_EQ(result.GetLength(), static_cast<int>(std::char_traits<char>::length(c.expected)))
        << c.name;
  }
}

struct SearchCase {
  const char* name;
  std::function<int()> run;
  // Rows that test an order return the truth of a comparison, which becomes 1, because only the
  // sign of Compare matters and not its size.
  int expected;
};

TEST(CStringTest, SearchesAndCounts) {
  // The positions are a0 b1 c2 a3 b4 c5 and the length is 6. An empty text is found at any start
  // up to 6, so Find("", 6) gives 6, but a start of 7 gives -1. Unlike in Mid, a negative start is
  // not clamped and finds nothing. The rows that edit work on their own string, since this one is
  // shared.
  const CString s("abcabc");
  const SearchCase cases[] = {
      {"find char", [&] { return s.Find('c'); }, 2},
      {"find char from", [&] { return s.Find('c', 3); }, 5},
      {"find char from end", [&] { return s.Find('a', 6); }, -1},
      {"find char negative start", [&] { return s.Find('a', -1); }, -1},
      {"find missing", [&] { return s.Find('z'); }, -1},
      {"find string", [&] { return s.Find("ca"); }, 2},
      {"find string from", [&] { return s.Find("bc", 2); }, 4},
      {"find empty", [&] { return s.Find(""); }, 0},
      {"find empty at end", [&] { return s.Find("", 6); }, 6},
      {"find string past end", [&] { return s.Find("a", 7); }, -1},
      {"find null", [&] { return s.Find(static_cast<LPCTSTR>(nullptr)); }, -1},
      {"reverse find", [&] { return s.ReverseFind('b'); }, 4},
      {"reverse find missing", [&] { return s.ReverseFind('z'); }, -1},
      {"find one of", [&] { return s.FindOneOf("xc"); }, 2},
      {"find one of none", [&] { return s.FindOneOf(""); }, -1},
      {"replace count", [] { CString t("aXbXc"); return t.Replace("X", "YY"); }, 2},
      {"replace empty old", [] { CString t("abc"); return t.Replace("", "x"); }, 0},
      {"replace char count", [] { CString t("aaa"); return t.Replace('a', 'b'); }, 3},
      {"remove count", [] { CString t("banana"); return t.Remove('a'); }, 3},
      {"insert length", [] { CString t("ab"); return t.Insert(1, "xyz"); }, 5},
      {"delete length", [] { CString t("abcd"); return t.Delete(0, 2); }, 2},
      {"compare less", [&] { return s.Compare("abd") < 0; }, 1},
      {"compare equal", [&] { return s.Compare("abcabc"); }, 0},
      {"compare shorter", [&] { return s.Compare("abc") > 0; }, 1},
      {"compare nocase", [&] { return s.CompareNoCase("ABCABC"); }, 0},
      {"compare nocase order", [&] { return s.CompareNoCase("ABD") < 0; }, 1},
      {"compare null", [&] { return CString().Compare(nullptr); }, 0},
  };
  for (const SearchCase& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;
}

TEST(CStringTest, ComparisonOperators) {
  CString a("apple"), b("banana");
  EXPECT_TRUE(a == "apple");
  EXPECT_TRUE("apple" == a);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a < b && b > a && a <= "apple" && "banana" >= b);
  // Equality respects case; CompareNoCase is the call that ignores it.
  EXPECT_FALSE(a == CString("Apple"));
  EXPECT_TRUE(CString() == "");
}

TEST(CStringTest, ElementAccessChecksTheIndex) {
  CString s("abc");
  EXPECT_EQ(s.GetAt(0), 'a');
  EXPECT_EQ(s[2], 'c');
  EXPECT_EQ(s.GetAt(3), '\0');  // the terminator
  s.SetAt(1, 'X');
  EXPECT_STREQ(s, "aXc");
  // Reading accepts 0 to the length, with the terminator included, so for "abc" the first bad
  // indexes are -1 and 4.
  for (int nIndex : {-1, 4}) {
    EXPECT_TRUE(test_support::Throws<CInvalidArgException>([&] { s.GetAt(nIndex); })) << "GetAt(" << nIndex << ")";
  }
  // Writing stops one earlier than reading: index 3 is the terminator, and overwriting it would
  // leave the text without an end.
  for (int nIndex : {-1, 3}) {
    EXPECT_TRUE(test_support::Throws<CInvalidArgException>([&] { s.SetAt(nIndex, 'z'); })) << "SetAt(" << nIndex << ")";
  }
  EXPECT_STREQ(s, "aXc");
}

TEST(CStringTest, BufferAccess) {
  CString s("abc");
  char* p = s.GetBuffer(10);
  std::strcpy(p, "longer txt");  // GetBuffer(10) leaves room for 10 characters + terminator
  // Without an argument the length is taken from the first zero character, so the text written
  // must be terminated. Until this call the string does not know its new length.
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "longer txt");
  EXPECT_EQ(s.GetLength(), 10);

  // Asking for 0 characters does not shorten the text: the ten are still there, and the zero put
  // at index 3 makes the release cut them to "lon".
  p = s.GetBuffer(0);
  p[3] = '\0';
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "lon");

  // The length is set to 5 beforehand and the copy writes no terminator. The explicit 2 given to
  // the release then decides the length, and no search for a zero is needed.
  p = s.GetBufferSetLength(5);
  std::memcpy(p, "12345", 5);
  s.ReleaseBuffer(2);
  EXPECT_STREQ(s, "12");

  s.GetBuffer(4);
  s.ReleaseBuffer(100);  // beyond the buffer: clamped to it
  // Only the length is compared, because nothing was written after the "12" left from before.
  EXPECT_EQ(s.GetLength(), 4);
}

TEST(CStringTest, Tokenize) {
  CString s("  one, two,,three ");
  int pos = 0;
  std::vector<std::string> tokens;
  // The position carries the state between calls and turns to -1 only when no token is left. After
  // "three" it is still valid, so that token is stored; the next call finds just the last space
  // and ends the loop. Runs of delimiters, such as the two commas, give no empty tokens.
  for (CString token = s.Tokenize(" ,", pos); pos != -1; token = s.Tokenize(" ,", pos)) {
    tokens.emplace_back(token);
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"one", "two", "three"}));

  // A start beyond the end of the text is the same as having no token left.
  pos = 99;
  EXPECT_TRUE(s.Tokenize(",", pos).IsEmpty());
  EXPECT_EQ(pos, -1);

  // Without delimiters the rest is one token, and the loop ends after it.
  pos = 2;
  EXPECT_STREQ(s.Tokenize("", pos), "one, two,,three ");
  EXPECT_TRUE(s.Tokenize("", pos).IsEmpty());
  EXPECT_EQ(pos, -1);
}

}  // namespace
