/*
 * Exercises the binary stream buffer through its public calls: values go in with <<, the raw bytes
 * are compared with a literal list, and the buffer is rewound and read back with >>. One position
 * serves reading and writing, so a test that reads what it wrote must first move back. A failure
 * flag travels with the buffer as well; once set it stays set until ClearFailed or Empty. The
 * later tests pin down what failed reads, failed writes and refused seeks leave behind in the
 * target variable, the position and the size.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <vector>

#include "support/u_buffer.h"
#include "support/u_flag.h"
#include "support/u_string.h"

namespace {

// Copies the whole contents whatever the current position is. A buffer without storage returns a
// null pointer, which becomes an empty vector here.
std::vector<BYTE> Bytes(const CUBuffer& buffer) {
  const BYTE* p = buffer.GetData();
  return p ? std::vector<BYTE>(p, p + buffer.GetSize()) : std::vector<BYTE>{};
}

// Writes one value, checks its exact bytes, reads it back from the start.
template <typename T>
void ExpectRoundTrip(T value, std::vector<BYTE> expected) {
  CUBuffer buffer;
  buffer << value;
  EXPECT_EQ(Bytes(buffer), expected);
  // The write leaves the position behind the value, so without this rewind the read would find no
  // data.
  buffer.SeekToBegin();
  T back{};
  buffer >> back;
  EXPECT_FALSE(buffer.IsFailed());
  EXPECT_EQ(back, value);
  // Position equal to size shows that the read consumed exactly as many bytes as the write
  // produced.
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
}

// The byte lists fix the stored format. A long takes four bytes even where the platform's long has
// eight, so data does not depend on the size of long.
TEST(BufferEncoding, EveryPrimitiveIsLittleEndianAndFixedWidth) {
  ExpectRoundTrip<char>('A', {0x41});
  ExpectRoundTrip<char>(static_cast<char>(-2), {0xFE});
  ExpectRoundTrip<unsigned char>(254, {0xFE});
  ExpectRoundTrip<short>(-2, {0xFE, 0xFF});
  ExpectRoundTrip<short>(SHRT_MIN, {0x00, 0x80});
  ExpectRoundTrip<unsigned short>(0xABCD, {0xCD, 0xAB});
  ExpectRoundTrip<int>(0x12345678, {0x78, 0x56, 0x34, 0x12});
  ExpectRoundTrip<int>(INT_MIN, {0x00, 0x00, 0x00, 0x80});
  // Reading four 0xFF bytes back as -1 needs sign extension when long is wider than 32 bits; the
  // unsigned long case below needs zero extension instead.
  ExpectRoundTrip<long>(-1L, {0xFF, 0xFF, 0xFF, 0xFF});
  ExpectRoundTrip<long>(INT32_MAX, {0xFF, 0xFF, 0xFF, 0x7F});
  ExpectRoundTrip<unsigned long>(0xFFFFFFFFUL, {0xFF, 0xFF, 0xFF, 0xFF});
  ExpectRoundTrip<unsigned int>(0x00FF8040u, {0x40, 0x80, 0xFF, 0x00});
  // As an IEEE single 1.0f is 0x3F800000, stored low byte first as 00 00 80 3F.
  ExpectRoundTrip<float>(1.0f, {0x00, 0x00, 0x80, 0x3F});
  ExpectRoundTrip<float>(-FLT_MAX, {0xFF, 0xFF, 0x7F, 0xFF});
  ExpectRoundTrip<double>(1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  ExpectRoundTrip<double>(-0.5, {0, 0, 0, 0, 0, 0, 0xE0, 0xBF});
}

TEST(BufferEncoding, TextIsCountThenBytesWithoutTerminator) {
  CUBuffer buffer;
  // A null pointer and an empty string are both written as a bare zero count, so the total is 6 +
  // 7 + 4 + 4 = 21 bytes.
  buffer << CUString("hi") << "abc" << static_cast<const char*>(nullptr) << CUString();
  EXPECT_EQ(Bytes(buffer), (std::vector<BYTE>{2, 0, 0, 0, 'h', 'i', 3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0}));
  buffer.SeekToBegin();
  // d starts with text to show that reading a zero count replaces the old value with an empty
  // string.
  CUString a, b, c, d("x");
  buffer >> a >> b >> c >> d;
  EXPECT_FALSE(buffer.IsFailed());
  EXPECT_STREQ(a, "hi");
  EXPECT_STREQ(b, "abc");
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_TRUE(d.IsEmpty());
}

TEST(BufferEncoding, TextKeepsZeroBytes) {
  // The length is passed explicitly because a plain C string would end at the embedded zero byte.
  CUString text("a\0b", 3);
  CUBuffer buffer;
  buffer << text;
  buffer.SeekToBegin();
  CUString back;
  buffer >> back;
  ASSERT_EQ(back.GetLength(), 3);
  EXPECT_EQ(back.GetAt(1), '\0');
  EXPECT_EQ(back.GetAt(2), 'b');
}

TEST(BufferEncoding, FlagIsOneIntOfItsBits) {
  CUFlag flags(5);
  // Bits 0 and 4 give 1 + 16 = 17, the 0x11 expected in the low byte. The number of bits is not
  // stored, so the reader supplies its own.
  flags.SetFlag(0, 1);
  flags.SetFlag(4, 1);
  CUBuffer buffer;
  buffer << flags;
  EXPECT_EQ(Bytes(buffer), (std::vector<BYTE>{0x11, 0, 0, 0}));
  buffer.SeekToBegin();
  CUFlag back(5);
  buffer >> back;
  EXPECT_TRUE(back.IsSet(0));
  EXPECT_FALSE(back.IsSet(1));
  EXPECT_TRUE(back.IsSet(4));
}

TEST(BufferEncoding, LongOutsideThirtyTwoBitsFailsTheWrite) {
  // These values need a long of more than 32 bits; with a 32-bit long the sums themselves would
  // overflow.
  const long tooBig[] = {static_cast<long>(INT32_MAX) + 1, static_cast<long>(INT32_MIN) - 1, LONG_MAX};
  for (long value : tooBig) {
    CUBuffer buffer;
    buffer << value;
    EXPECT_TRUE(buffer.IsFailed()) << value;
    EXPECT_EQ(buffer.GetSize(), 0) << value;
  }
  CUBuffer buffer;
  // The low 32 bits of this value are all zero, so plain truncation would store a believable 0
  // instead of failing.
  buffer << static_cast<unsigned long>(UINT32_MAX) + 1;
  EXPECT_TRUE(buffer.IsFailed());
  EXPECT_EQ(buffer.GetSize(), 0);
}

TEST(BufferEncoding, MixedSequenceReadsBackInOrder) {
  CUBuffer buffer;
  buffer << 7 << 'x' << CUString("name") << 2.25 << static_cast<unsigned short>(640) << 1.5f
         << static_cast<short>(-3) << static_cast<unsigned char>(200);
  // The string accounts for 8 bytes, a four-byte count plus four letters; the total is 30.
  EXPECT_EQ(buffer.GetSize(), 4 + 1 + 8 + 8 + 2 + 4 + 2 + 1);
  buffer.SeekToBegin();
  int n;
  char c;
  CUString s;
  double d;
  unsigned short w;
  float f;
  short h;
  unsigned char b;
  buffer >> n >> c >> s >> d >> w >> f >> h >> b;
  EXPECT_FALSE(buffer.IsFailed());
  EXPECT_EQ(n, 7);
  EXPECT_EQ(c, 'x');
  EXPECT_STREQ(s, "name");
  EXPECT_EQ(d, 2.25);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(h, -3);
  EXPECT_EQ(b, 200);
  EXPECT_EQ(buffer.GetRemaining(), 0);
}

TEST(BufferFailure, ReadPastTheEndYieldsZeroConsumesNothingAndSticks) {
  const BYTE bytes[] = {1, 2, 3};
  CUBuffer buffer(bytes, 3);
  short first = 0;
  buffer >> first;
  EXPECT_EQ(first, 0x0201);
  int value = 99;
  // An int needs four bytes. The remaining one is not consumed, so the position stays at 2 and the
  // byte can still be read later.
  buffer >> value;  // one byte left
  EXPECT_TRUE(buffer.IsFailed());
  EXPECT_EQ(value, 0);
  EXPECT_EQ(buffer.GetPosition(), 2);
  // Sticky: even a read that would fit yields zero until cleared.
  unsigned char last = 7;
  buffer >> last;
  EXPECT_EQ(last, 0);
  EXPECT_EQ(buffer.GetPosition(), 2);
  // Clearing the flag does not move the position, so the next read gets the third byte, 3.
  buffer.ClearFailed();
  buffer >> last;
  EXPECT_EQ(last, 3);
  EXPECT_FALSE(buffer.IsFailed());
}

// The targets start out nonzero so that a zero afterwards proves the read assigned them. The first
// read sets the failure flag and the rest of the chain runs on a buffer that has already failed.
TEST(BufferFailure, EveryTypeReadsZeroFromAnEmptyBuffer) {
  CUBuffer buffer;
  char c = 1;
  unsigned char uc = 1;
  short s = 1;
  unsigned short us = 1;
  int i = 1;
  unsigned int ui = 1;
  long l = 1;
  unsigned long ul = 1;
  float f = 1;
  double d = 1;
  CUString text("keep");
  CUFlag flags(4);
  flags.SetFlag(1, 1);
  buffer >> c >> uc >> s >> us >> i >> ui >> l >> ul >> f >> d >> text >> flags;
  EXPECT_TRUE(buffer.IsFailed());
  EXPECT_EQ(c, 0);
  EXPECT_EQ(uc, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(us, 0);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(ui, 0u);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(ul, 0u);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(d, 0.0);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(flags.IsSet(1));
}

TEST(BufferFailure, StringCountBeyondTheDataFailsWithoutReadingOn) {
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  // The count is a signed 32-bit number, so FF FF FF FF is -1 and FF FF FF 7F is 2147483647.
  // Neither may lead to a read or an allocation of that size.
  const Case cases[] = {
      {"count larger than the rest", {5, 0, 0, 0, 'a', 'b'}},
      {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
      {"count cut short", {1, 0}},
  };
  for (const Case& c : cases) {
    CUBuffer buffer(c.bytes.data(), static_cast<int>(c.bytes.size()));
    CUString text("old");
    buffer >> text;
    EXPECT_TRUE(buffer.IsFailed()) << c.name;
    EXPECT_TRUE(text.IsEmpty()) << c.name;
    // The four count bytes may have been consumed, but none of the text behind them.
    EXPECT_LE(buffer.GetPosition(), 4) << c.name;
  }
}

TEST(BufferFailure, FailedBufferStoresNothingAndBadRawArgumentsFail) {
  CUBuffer buffer;
  buffer << 1;
  buffer.SetFailed();
  // Both writes are dropped because the flag is set, so the size stays at the 4 bytes of the first
  // int.
  buffer << 2 << "text";
  EXPECT_EQ(buffer.GetSize(), 4);
  buffer.ClearFailed();

  BYTE bytes[4] = {9, 9, 9, 9};
  EXPECT_EQ(buffer.Write(nullptr, 3), 0);
  EXPECT_TRUE(buffer.IsFailed());
  buffer.ClearFailed();
  EXPECT_EQ(buffer.Write(bytes, -1), 0);
  EXPECT_TRUE(buffer.IsFailed());
  buffer.ClearFailed();
  // With four bytes ahead of the position, the failure of the next read can come from the negative
  // count alone and not from a lack of data.
  buffer.SeekToBegin();
  EXPECT_EQ(buffer.Read(bytes, -1), 0);
  EXPECT_TRUE(buffer.IsFailed());
  buffer.ClearFailed();
  // A count of zero is valid. It also returns 0, so a caller has to look at IsFailed to tell it
  // from an error.
  EXPECT_EQ(buffer.Read(bytes, 0), 0);
  EXPECT_FALSE(buffer.IsFailed());
  EXPECT_EQ(buffer.GetSize(), 4);
}

TEST(BufferPosition, SeekFromEachOriginAndOutside) {
  const BYTE bytes[] = {10, 11, 12, 13, 14, 15};
  struct Case {
    int start, offset, from, expected;  // expected -1: fails, position stays at start
  };
  // Origin 0 counts from the start, 1 from the current position and 2 from the end: from position
  // 3, offset 2 with origin 1 gives 5, and offset -6 with origin 2 gives 0. Position 6, just
  // behind the last byte, is allowed. 3 + INT_MAX does not fit an int, so it must be refused and
  // not wrap round.
  const Case cases[] = {
      {3, 0, 0, 0},  {3, 6, 0, 6},   {3, 7, 0, -1}, {3, -1, 0, -1}, {3, 2, 1, 5},
      {3, -3, 1, 0}, {3, -4, 1, -1}, {3, 4, 1, -1}, {3, 0, 2, 6},   {3, -6, 2, 0},
      {3, -7, 2, -1}, {3, 1, 2, -1}, {3, 0, 3, -1}, {3, 0, -1, -1}, {3, INT_MIN, 1, -1},
      {3, INT_MAX, 1, -1},
  };
  for (const Case& c : cases) {
    CUBuffer buffer(bytes, 6);
    buffer.Seek(c.start, 0);
    int result = buffer.Seek(c.offset, c.from);
    EXPECT_EQ(result, c.expected) << c.offset << " from " << c.from;
    EXPECT_EQ(buffer.IsFailed(), c.expected < 0) << c.offset << " from " << c.from;
    EXPECT_EQ(buffer.GetPosition(), c.expected < 0 ? c.start : c.expected);
  }
}

TEST(BufferPosition, WritesOverwriteThenExtend) {
  CUBuffer buffer;
  buffer << 0x11111111 << 0x22222222;
  // From position 2 the short covers bytes 2 and 3 and the int bytes 4 to 7, so the size remains
  // 8.
  buffer.Seek(2, 0);
  buffer << static_cast<short>(0x3333) << 0x44444444;
  EXPECT_EQ(Bytes(buffer), (std::vector<BYTE>{0x11, 0x11, 0x33, 0x33, 0x44, 0x44, 0x44, 0x44}));
  EXPECT_EQ(buffer.SeekToEnd(), 8);
  EXPECT_EQ(buffer.SeekToBegin(), 0);
}

TEST(BufferPosition, ReverseReadStepsBackOverWhatWasWritten) {
  CUBuffer buffer;
  BYTE head[] = {1, 2, 3};
  BYTE tail[] = {4, 5};
  buffer.Write(head, 3);
  buffer.Write(tail, 2);
  BYTE got[3] = {};
  // The position is 5 after the writes. ReverseRead steps back by the count, copies the bytes in
  // their stored order and stays at the start of that block, so repeated calls walk from the last
  // record to the first.
  EXPECT_EQ(buffer.ReverseRead(got, 2), 2);
  EXPECT_EQ(got[0], 4);
  EXPECT_EQ(got[1], 5);
  EXPECT_EQ(buffer.GetPosition(), 3);
  EXPECT_EQ(buffer.ReverseRead(got, 3), 3);
  EXPECT_EQ(std::memcmp(got, head, 3), 0);
  EXPECT_EQ(buffer.GetPosition(), 0);
  // A nonzero marker shows that the failing call clears the output, as ordinary failed reads do.
  got[0] = 9;
  EXPECT_EQ(buffer.ReverseRead(got, 1), 0);
  EXPECT_TRUE(buffer.IsFailed());
  EXPECT_EQ(got[0], 0);
  EXPECT_EQ(buffer.GetPosition(), 0);
}

TEST(BufferPosition, EmptyResetsEverything) {
  CUBuffer buffer;
  buffer << 1;
  buffer.SetFailed();
  buffer.Empty();
  EXPECT_EQ(buffer.GetSize(), 0);
  EXPECT_EQ(buffer.GetPosition(), 0);
  EXPECT_FALSE(buffer.IsFailed());
  EXPECT_EQ(buffer.GetData(), nullptr);
}

}  // namespace
