/*
 * Covers the string class and the small bit set. The string tests centre on ownership of the
 * characters: copies are independent, and a string may be assigned or formatted from a pointer
 * into its own text. The flag tests check that bits outside the declared width can be neither set
 * nor reported. Indexes out of range are harmless in both classes: reads give zero and writes are
 * ignored.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/u_flag.h"
#include "support/u_string.h"

namespace {

TEST(String, ConstructAssignAndConvert) {
  CUString empty;
  CUString text("abc");
  CUString copy(text);
  CUString none(static_cast<const char*>(nullptr));
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_STREQ(empty, "");
  EXPECT_EQ(text.GetLength(), 3);
  EXPECT_STREQ(copy, "abc");
  EXPECT_TRUE(none.IsEmpty());
  copy = "longer text";
  EXPECT_STREQ(text, "abc");
  text = copy;
  EXPECT_STREQ(text, "longer text");
  // The source points into the storage being replaced, so it must be copied before that storage is
  // released or overwritten. Skipping 7 characters of "longer text" leaves "text".
  text = static_cast<const char*>(text) + 7;  // assign from its own tail
  EXPECT_STREQ(text, "text");
  text = static_cast<const char*>(nullptr);
  EXPECT_TRUE(text.IsEmpty());
}

TEST(String, CharacterAccessIsBoundsChecked) {
  CUString text("abc");
  // Index 3 equals the length, so it is out of range, as -1 and 100 are.
  const int indexes[] = {-1, 0, 2, 3, 100};
  const char expected[] = {0, 'a', 'c', 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(text.GetAt(indexes[i]), expected[i]) << indexes[i];
  text.SetAt(1, 'X');
  text.SetAt(-1, 'Y');
  text.SetAt(3, 'Z');
  EXPECT_STREQ(text, "aXc");
}

TEST(String, Left) {
  CUString text("hello");
  EXPECT_STREQ(text.Left(2), "he");
  EXPECT_STREQ(text.Left(0), "");
  EXPECT_STREQ(text.Left(-3), "");
  EXPECT_STREQ(text.Left(99), "hello");
}

TEST(String, FormatFollowsPrintfAtAnyLength) {
  CUString text;
  // The return value is the length of the result: 9 + 1 + 4 + 4 = 18.
  EXPECT_EQ(text.Format("%s/%s.flm", "resources", "hero"), 18);
  EXPECT_STREQ(text, "resources/hero.flm");
  text.Format("%d|%5.2f|%x|%c|%%", -12, 3.14159, 255, 'q');
  EXPECT_STREQ(text, "-12| 3.14|ff|q|%");
  std::string big(10000, 'z');
  text.Format("<%s>", big.c_str());
  EXPECT_EQ(text.GetLength(), 10002);
  EXPECT_EQ(text.GetAt(10001), '>');
  // Characters 9995 to 10000 are the last six z and 10001 is '>'. The argument lies in the old
  // text, so the result has to be complete before that text is replaced.
  text.Format("%s-%s", static_cast<const char*>(text) + 9995, "end");  // own text as argument
  EXPECT_STREQ(text, "zzzzzz>-end");
}

TEST(Flag, BitsSetClearAndStayInsideTheSet) {
  CUFlag flags(4);
  for (int bit = -1; bit <= 5; ++bit) EXPECT_FALSE(flags.IsSet(bit)) << bit;
  flags.SetFlag(0, 1);
  flags.SetFlag(3, 7);  // any nonzero value sets
  flags.SetFlag(4, 1);  // outside a 4-bit set
  flags.SetFlag(-1, 1);
  // Bits 0 and 3 give 1 + 8 = 9; the calls for bits 4 and -1 changed nothing.
  EXPECT_EQ(flags.GetValue(), 0x9);
  flags.SetFlag(0, 0);
  EXPECT_FALSE(flags.IsSet(0));
  flags.ClearFlag(3);
  EXPECT_EQ(flags.GetValue(), 0);
  // All bits are offered and the value is cut to the declared width, which for 4 bits is 0xF.
  flags.SetValue(-1);
  EXPECT_EQ(flags.GetValue(), 0xF);

  // 32 is the full width of an int, where a mask made by shifting 1 by the bit count would be
  // undefined. Bit 31 is the sign bit, hence the unsigned comparison below.
  CUFlag wide(32);
  wide.SetFlag(31, 1);
  EXPECT_TRUE(wide.IsSet(31));
  EXPECT_EQ(static_cast<unsigned>(wide.GetValue()), 0x80000000u);
}

TEST(Flag, AssignmentCopiesTheBits) {
  CUFlag a(5), b(5);
  a.SetFlag(4, 1);
  a.SetFlag(1, 1);
  b.SetFlag(0, 1);
  // Assignment replaces the bits and does not merge them, so bit 0 of b is cleared.
  b = a;
  EXPECT_TRUE(b.IsSet(4));
  EXPECT_TRUE(b.IsSet(1));
  EXPECT_FALSE(b.IsSet(0));
  EXPECT_EQ(b.GetBitCount(), 5);
}

}  // namespace
