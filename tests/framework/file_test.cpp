/*
 * Runs CFile against real files in a temporary folder and checks both the data and the reported
 * errors. Most failures are provoked inside a lambda given to CauseOf, which yields the cause of
 * the exception thrown. Files written in an inner block are closed by its end, so later opens see
 * the finished contents. The tests also fix the rules for freeing an exception object.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/framework/file.h"
#include "tests/common/exception_cause.h"
#include "tests/common/temp_folder.h"

namespace {

using test_support::CauseOf;

class CFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return m_folder.File(name); }

  test_support::TempFolder m_folder{"cfile"};
};

TEST_F(CFileTest, WriteReadSeekRoundTrip) {
  std::string path = PathOf("data.bin");
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write("hello, world", 12);
    EXPECT_EQ(file.GetPosition(), 12u);
    // Writing 5 bytes at offset 7 replaces "world" with "there". The file stays 12 bytes long
    // because the write ends exactly at the old end.
    EXPECT_EQ(file.Seek(7, CFile::begin), 7u);
    file.Write("there", 5);
    EXPECT_EQ(file.GetLength(), 12u);
    EXPECT_EQ(file.SeekToEnd(), 12u);
    file.Flush();
  }

  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone));
  char buffer[32] = {};
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 12u);  // short read at the end
  EXPECT_STREQ(buffer, "hello, there");
  EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
  // Offsets from the end count back from 12, so -5 gives 7, and -2 from there gives 5.
  EXPECT_EQ(file.Seek(-5, CFile::end), 7u);
  EXPECT_EQ(file.Seek(-2, CFile::current), 5u);
  file.SeekToBegin();
  EXPECT_EQ(file.GetPosition(), 0u);
  // A seek before the start throws and must leave the position where it was, as the next check
  // shows.
  EXPECT_EQ(CauseOf<CFileException>([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
  EXPECT_EQ(file.GetPosition(), 0u);

  EXPECT_EQ(file.GetFileName(), "data.bin");
  EXPECT_EQ(file.GetFileTitle(), "data");
  EXPECT_TRUE(std::filesystem::path(static_cast<LPCTSTR>(file.GetFilePath())).is_absolute());
  EXPECT_EQ(std::filesystem::path(static_cast<LPCTSTR>(file.GetFilePath())), std::filesystem::path(path));
  file.Close();
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}

TEST_F(CFileTest, CreateTruncatesUnlessNoTruncate) {
  std::string path = PathOf("grow.bin");
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write("0123456789", 10);
  }
  {
    // modeNoTruncate keeps the ten bytes of an existing file. Without it, the same modeCreate
    // empties the file, as the last open in this test shows.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(file.GetLength(), 10u);
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    file.SetLength(6);  // grows with zeros
    char buffer[6];
    // The read returns all 6 bytes from the start, so neither SetLength call may move the position
    // away from 0.
    EXPECT_EQ(file.Read(buffer, 6), 6u);
    EXPECT_EQ(std::memcmp(buffer, "0123\0\0", 6), 0);
  }
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(CFileTest, OpenFailuresReportTheCause) {
  std::string missing = PathOf("missing.bin");
  CFileException error;
  CFile file;
  // Open reports failure by returning FALSE and filling in error, whereas the constructor calls
  // further down throw.
  EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, ENOENT);
  EXPECT_EQ(error.m_strFileName, missing.c_str());
  char message[256];
  EXPECT_TRUE(error.GetErrorMessage(message, sizeof(message)));
  EXPECT_NE(std::strstr(message, missing.c_str()), nullptr);
  // Room for 4 characters and the terminator. A cut message still counts as success.
  char tiny[5];
  EXPECT_TRUE(error.GetErrorMessage(tiny, sizeof(tiny)));
  EXPECT_EQ(std::strlen(tiny), 4u);  // truncated, terminated

  EXPECT_EQ(CauseOf<CFileException>([&] { CFile thrown(missing.c_str(), CFile::modeRead); }), CFileException::fileNotFound);
  std::string inMissingFolder = PathOf("no/such/folder.bin");
  // A missing parent folder is reported as fileNotFound too, even when the file is to be created.
  EXPECT_EQ(CauseOf<CFileException>([&] { CFile thrown(inMissingFolder.c_str(), CFile::modeCreate | CFile::modeWrite); }),
            CFileException::fileNotFound);
  EXPECT_EQ(CauseOf<CFileException>([&] { CFile thrown(m_folder.Path().c_str(), CFile::modeRead); }), CFileException::accessDenied);
  EXPECT_FALSE(file.Open("", CFile::modeRead));
  EXPECT_FALSE(file.Open(nullptr, CFile::modeRead));
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}

TEST_F(CFileTest, ReadWriteErrorsThrow) {
  std::string path = PathOf("ro.bin");
  { CFile create(path.c_str(), CFile::modeCreate | CFile::modeWrite); }

  CFile readOnly(path.c_str(), CFile::modeRead);
  // The handle is open but lacks write access, hence accessDenied. After Close the same call fails
  // with invalidFile, as there is no handle at all.
  EXPECT_EQ(CauseOf<CFileException>([&] { readOnly.Write("x", 1); }), CFileException::accessDenied);
  readOnly.Close();
  // A closed file refuses every operation.
  char byte;
  EXPECT_EQ(CauseOf<CFileException>([&] { readOnly.Write("x", 1); }), CFileException::invalidFile);
  EXPECT_EQ(CauseOf<CFileException>([&] { readOnly.Read(&byte, 1); }), CFileException::invalidFile);
  EXPECT_EQ(CauseOf<CFileException>([&] { readOnly.Seek(0, CFile::begin); }), CFileException::invalidFile);
  EXPECT_EQ(CauseOf<CFileException>([&] { readOnly.GetLength(); }), CFileException::invalidFile);
  readOnly.Abort();  // harmless on a closed file

  CFile writeOnly(path.c_str(), CFile::modeWrite);
  EXPECT_EQ(CauseOf<CFileException>([&] { writeOnly.Read(&byte, 1); }), CFileException::accessDenied);
}

TEST_F(CFileTest, FullDeviceThrowsDiskFull) {
  // On Linux /dev/full can be opened for writing but fails writes with ENOSPC, which imitates a
  // full disk. Systems without it skip the test.
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  CFile file("/dev/full", CFile::modeWrite);
  // A try block is used instead of CauseOf because the system error and file name are checked as
  // well. The handler must then free the exception with Delete.
  try {
    file.Write("data", 4);
    ADD_FAILURE() << "no exception";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::diskFull);
    EXPECT_EQ(e->m_lOsError, ENOSPC);
    EXPECT_EQ(e->m_strFileName, "/dev/full");
    e->Delete();
  }
}

TEST(CExceptionTest, DeleteFreesOnlyExceptionsMadeWithNew) {
  CFileException local(CFileException::diskFull);
  local.Delete();  // a local: left alone
  EXPECT_EQ(local.m_cause, CFileException::diskFull);
  CException* pKept = new CFileException;
  // With the flag cleared, Delete leaves a heap object alone too, so the explicit delete that
  // follows does not free it twice.
  pKept->m_bAutoDelete = FALSE;
  pKept->Delete();  // kept: the caller frees it
  delete pKept;
  CException* pHeap = new CFileException(CFileException::badPath);
  EXPECT_TRUE(pHeap->m_bAutoDelete);
  pHeap->Delete();  // freed (the leak checker of sanitizer builds sees it otherwise)
}

TEST_F(CFileTest, RenameAndRemove) {
  std::string from = PathOf("a.txt"), to = PathOf("b.txt");
  { CFile file(from.c_str(), CFile::modeCreate | CFile::modeWrite); }
  CFile::Rename(from.c_str(), to.c_str());
  EXPECT_FALSE(std::filesystem::exists(from));
  EXPECT_TRUE(std::filesystem::exists(to));
  CFile::Remove(to.c_str());
  EXPECT_FALSE(std::filesystem::exists(to));
  // The file was removed just above, and its old name vanished with the rename, so both calls fail
  // for want of a source.
  EXPECT_EQ(CauseOf<CFileException>([&] { CFile::Remove(to.c_str()); }), CFileException::fileNotFound);
  EXPECT_EQ(CauseOf<CFileException>([&] { CFile::Rename(from.c_str(), to.c_str()); }), CFileException::fileNotFound);
  EXPECT_EQ(CauseOf<CFileException>([&] { CFile::Remove(m_folder.Path().c_str()); }), CFileException::accessDenied);
}

}  // namespace
