/*
 * Checks CArchive by storing values in a file and loading them back, and by loading hand-written
 * bytes that break the string format. Apart from the device test, everything goes through one path
 * in a temporary folder. A storing archive must be closed or destroyed before that path is read
 * again, because its last bytes wait in a buffer until then. Failures are told apart by the cause
 * in the thrown exception.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/archive.h"
#include "tests/common/exception_cause.h"
#include "tests/common/temp_folder.h"

namespace {

using test_support::CauseOf;

class CArchiveTest : public ::testing::Test {
 protected:
  std::string ReadAll() const {
    CFile file(m_path.c_str(), CFile::modeRead);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  }
  void WriteAll(const std::string& bytes) const {
    CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }
  // The cause of the CArchiveException that loading one string throws (-1 when none).
  int LoadStringCause() const {
    CFile file(m_path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CString str;
    return CauseOf<CArchiveException>([&] { ar >> str; });
  }

  // Members are initialized in declaration order, so the folder must stay above m_path, which asks
  // it for a file name.
  test_support::TempFolder m_folder{"carchive"};
  const std::string m_path = m_folder.File("data.bin");
};

TEST_F(CArchiveTest, ValuesRoundTripInLittleEndianOrder) {
  // The lengths force the longer prefix forms: 300 does not fit in one byte, nor 70000 in a 16-bit
  // word. Both strings also exceed the 128-byte buffers used below.
  const CString longText('x', 300), hugeText('y', 70000);
  {
    CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store, 128);
    EXPECT_TRUE(ar.IsStoring());
    ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<DWORD>(0xDEADBEEF) << -2
       << static_cast<LONGLONG>(-3) << 1.5 << 0.25f << true << CString("hi") << longText << hugeText << CString();
    ar.Close();
  }
  std::string bytes = ReadAll();
  ASSERT_GE(bytes.size(), 7u);
  EXPECT_EQ(bytes.substr(0, 7), std::string("\xAB\x34\x12\xEF\xBE\xAD\xDE", 7));

  CFile file(m_path.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load, 128);
  EXPECT_TRUE(ar.IsLoading());
  BYTE by;
  WORD w;
  DWORD dw;
  int n;
  LONGLONG ll;
  double d;
  float f;
  bool b;
  CString s1, s2, s3, s4;
  ar >> by >> w >> dw >> n >> ll >> d >> f >> b >> s1 >> s2 >> s3 >> s4;
  EXPECT_EQ(by, 0xAB);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(dw, 0xDEADBEEFu);
  EXPECT_EQ(n, -2);
  EXPECT_EQ(ll, -3);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(f, 0.25f);
  EXPECT_TRUE(b);
  EXPECT_EQ(s1, "hi");
  EXPECT_EQ(s2, longText);
  EXPECT_EQ(s3, hugeText);
  EXPECT_TRUE(s4.IsEmpty());
  // The length prefixes grow with the string: 1 byte, then 0xFF + 2 bytes, then + 4 more.
  EXPECT_EQ(bytes.size(), 7u + 4 + 8 + 8 + 4 + 1 + (1 + 2) + (3 + 300) + (7 + 70000) + 1);
  // The twelve values have used up the file, so one more byte must fail. An operator that read too
  // little would leave bytes here.
  EXPECT_EQ(CauseOf<CArchiveException>([&] { ar >> by; }), CArchiveException::endOfFile);
}

TEST_F(CArchiveTest, MalformedStringsFailCleanly) {
  // After 0xFF comes a 16-bit length, and 0xFFFF there leads to a 32-bit one: the third entry
  // claims 0x7FFFFFFF characters but holds three. FE FF after the first 0xFF reads as 0xFFFE, the
  // mark of wide text. Sizes are explicit because some bytes are zero, and "abc" is a separate
  // literal so its letters do not join the hex escape before it.
  struct {
    const char* name;
    std::string bytes;
    int cause;
  } cases[] = {
      {"short text", std::string("\x05" "abc", 4), CArchiveException::endOfFile},
      {"missing word length", std::string("\xFF\x01", 2), CArchiveException::endOfFile},
      {"huge length, tiny file", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F" "abc", 10), CArchiveException::endOfFile},
      {"wide characters", std::string("\xFF\xFE\xFF\x02" "a\0b\0", 8), CArchiveException::badIndex},
      {"length beyond any string", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x00\x01\x00\x00\x00", 15),
       CArchiveException::badIndex},
      {"empty file", std::string(), CArchiveException::endOfFile},
  };
  for (const auto& c : cases) {
    WriteAll(c.bytes);
    EXPECT_EQ(LoadStringCause(), c.cause) << c.name;
  }
}

TEST_F(CArchiveTest, LinesAndDirection) {
  {
    CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar.WriteString("first\r\nsecond\n\nlast");
    BYTE by;
    EXPECT_EQ(CauseOf<CArchiveException>([&] { ar.Read(&by, 1); }), CArchiveException::writeOnly);
  }  // the destructor writes what is buffered
  CFile file(m_path.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  CString line;
  std::vector<std::string> lines;
  while (ar.ReadString(line)) lines.emplace_back(line);
  // CR LF and a bare LF both end a line and are dropped. An empty line still counts as a
  // successful read, and the last line needs no line end.
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "last"}));
  EXPECT_EQ(CauseOf<CArchiveException>([&] { ar << 1; }), CArchiveException::readOnly);
}

TEST_F(CArchiveTest, FlushWhileLoadingLeavesTheFileAfterTheLastValue) {
  WriteAll(std::string("\x01\x02\x03\x04\x05", 5));
  CFile file(m_path.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  BYTE by;
  ar >> by >> by;
  // Loading reads ahead into the buffer, so Flush has to move the file back over bytes not yet
  // taken: two of five were used, which gives position 2.
  ar.Flush();
  EXPECT_EQ(file.GetPosition(), 2u);
  ar.Close();
  EXPECT_EQ(ar.GetFile(), nullptr);
}

TEST_F(CArchiveTest, WriteErrorsReachTheCaller) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  CFile file("/dev/full", CFile::modeWrite);
  CArchive ar(&file, CArchive::store, 128);
  ar.WriteString("small");  // buffered
  // The five characters fit in the 128-byte buffer, so the device's out-of-space error appears
  // only when Close writes them.
  try {
    ar.Close();
    ADD_FAILURE() << "no exception";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::diskFull);
    e->Delete();
  }
}

}  // namespace
