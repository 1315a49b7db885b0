/*
 * Runs the file class against real files in a temporary folder. The class adds opening, creating,
 * appending and text reading to the stream operators, and what is written reaches the target path
 * when Close succeeds. Many tests therefore look at the folder twice: at the target, which must
 * hold the complete old or the complete new contents, and at the number of entries, which would
 * give away a leftover temporary file. Cases that could block or that depend on user rights run in
 * a child process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "support/u_file.h"
#include "tests/common/child_process.h"
#include "tests/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadText;
using test_support::WriteText;

// Gives each test its own temporary folder, so entry counts include nothing from other tests.
class FileTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return m_folder.File(name); }

  test_support::TempFolder m_folder{"ufile"};
};

TEST_F(FileTest, CreateWriteCloseThenOpenReadsItBack) {
  std::string path = PathOf("film.flm");
  {
    CUFile file;
    ASSERT_TRUE(file.Create(path.c_str(), 1));
    file << 1 << CUString("hero") << 2.5;
    EXPECT_FALSE(fs::exists(path));  // nothing replaces the target before Close
    EXPECT_TRUE(file.Close());
  }
  // The single entry is the target itself; whatever was used during writing has gone.
  EXPECT_EQ(m_folder.EntryCount(), 1);
  CUFile file;
  ASSERT_TRUE(file.Open(path.c_str(), 1));
  // 4 for the int, 4 + 4 for the counted string and 8 for the double make 20 bytes.
  EXPECT_EQ(file.GetSize(), 4 + 8 + 8);
  int flag;
  CUString name;
  double d;
  file >> flag >> name >> d;
  EXPECT_FALSE(file.IsFailed());
  EXPECT_EQ(flag, 1);
  EXPECT_STREQ(name, "hero");
  EXPECT_EQ(d, 2.5);
  // Reaching the end is not a failure; the flag is set by the next read, which finds no data and
  // yields 0.
  EXPECT_TRUE(file.IsEOF());
  file >> flag;
  EXPECT_TRUE(file.IsFailed());
  EXPECT_EQ(flag, 0);
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.Close());  // nothing open any more
}

TEST_F(FileTest, OldFileSurvivesAbandonedOrFailedWrites) {
  std::string path = PathOf("keep.dat");
  WriteText(path, "old contents");
  {
    CUFile file;  // abandoned: destroyed without Close
    ASSERT_TRUE(file.Create(path.c_str(), 1));
    file << CUString("new contents");
  }
  EXPECT_EQ(ReadText(path), "old contents");
  {
    CUFile file;  // a write that failed
    ASSERT_TRUE(file.Create(path.c_str(), 1));
    // With a 64-bit long, LONG_MAX does not fit the four stored bytes and fails the buffer. The
    // partial text written before it must not reach the target, so Close returns false.
    file << CUString("partial") << static_cast<long>(LONG_MAX) << 5;
    EXPECT_TRUE(file.IsFailed());
    EXPECT_FALSE(file.Close());
  }
  EXPECT_EQ(ReadText(path), "old contents");
  {
    CUFile file;  // appended bytes are saved in one step too
    ASSERT_TRUE(file.Append(path.c_str()));
    file.Write("%s", " and more");
    // The append itself went well; setting the flag by hand shows that Close looks at the flag
    // before it saves.
    file.SetFailed();
    EXPECT_FALSE(file.Close());
  }
  EXPECT_EQ(ReadText(path), "old contents");
  EXPECT_EQ(m_folder.EntryCount(), 1);  // no temporary file left behind
}

TEST_F(FileTest, ReplacingKeepsThePermissionsOfTheOldFile) {
  std::string path = PathOf("mode.dat");
  WriteText(path, "x");
  ::chmod(path.c_str(), 0640);
  CUFile file;
  ASSERT_TRUE(file.Create(path.c_str(), 1));
  // A new file under the common umask 022 would get 0644, so 0640 after Close shows that the old
  // mode was carried over.
  file << 3;
  ASSERT_TRUE(file.Close());
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask removes the file type bits, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(fs::file_size(path), 4u);
}

TEST_F(FileTest, WhatCannotBeOpenedOrCreated) {
  std::string existing = PathOf("exists.txt");
  WriteText(existing, "a");
  fs::create_directory(PathOf("folder"));
  // One object is used for all the attempts, so a refused call must leave it closed and ready for
  // the next.
  CUFile file;
  EXPECT_FALSE(file.Open(PathOf("missing").c_str(), 1));
  EXPECT_FALSE(file.Open(PathOf("folder").c_str(), 1));
  EXPECT_FALSE(file.Open(existing.c_str(), 7));  // no such mode
  EXPECT_FALSE(file.Open(nullptr, 1));
  EXPECT_FALSE(file.Open("", 1));
  EXPECT_FALSE(file.Create(PathOf("no/such/folder/f").c_str(), 1));
  EXPECT_FALSE(file.Create(PathOf("folder").c_str(), 1));
  EXPECT_FALSE(file.Create(existing.c_str(), 0));  // must not replace
  EXPECT_FALSE(file.Append(PathOf("folder").c_str()));
  EXPECT_FALSE(file.IsOpen());
  // One file at a time.
  ASSERT_TRUE(file.Open(existing.c_str(), 1));
  // The path itself would be fine; the call is refused because the object still has a file open,
  // and that file stays open.
  EXPECT_FALSE(file.Create(PathOf("second").c_str(), 1));
  EXPECT_TRUE(file.Close());
  // The two entries are the existing file and the folder, so none of the refused calls created
  // anything.
  EXPECT_EQ(m_folder.EntryCount(), 2);
}

TEST_F(FileTest, ReadOnlyFileRefusesWrites) {
  std::string path = PathOf("ro.txt");
  WriteText(path, "abcd");
  CUFile file;
  ASSERT_TRUE(file.Open(path.c_str(), 1));
  file << 1;
  EXPECT_TRUE(file.IsFailed());
  EXPECT_EQ(file.GetSize(), 4);
  // Close succeeds although the buffer has failed, because a file opened for reading has nothing
  // to save. A writable file in the same state returns false.
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadText(path), "abcd");
}

// Bytes handed out by a file opened for reading stay valid after it closes; files open for
// writing and plain buffers never hand theirs out.
TEST_F(FileTest, SharedReadsOnlyFromReadOnlyFiles) {
  std::string path = PathOf("shared.bin");
  WriteText(path, "abcdef");
  std::shared_ptr<const BYTE> pShared;
  {
    CUFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 1));
    EXPECT_TRUE(file.IsReadOnly());
    // From position 1 the three shared bytes are "bcd", which leaves the position at 4 with two
    // bytes to go.
    file.Seek(1, 0);
    pShared = file.ReadShared(3);
    ASSERT_NE(pShared, nullptr);
    EXPECT_EQ(file.GetPosition(), 4);
    // Null for a count of zero is not an error, so the failure flag has to stay clear.
    EXPECT_EQ(file.ReadShared(0), nullptr);
    EXPECT_FALSE(file.IsFailed());
    EXPECT_EQ(file.ReadShared(3), nullptr);  // only two bytes left
    EXPECT_TRUE(file.IsFailed());
    EXPECT_TRUE(file.Close());
  }
  // The file object is gone by now; the shared pointer alone keeps the bytes alive.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pShared.get()), 3), "bcd");

  CUFile update;
  ASSERT_TRUE(update.Open(path.c_str(), 2));
  EXPECT_FALSE(update.IsReadOnly());
  EXPECT_EQ(update.ReadShared(2), nullptr);
  // A refusal leaves the position where it was, so a caller can go on with an ordinary read.
  EXPECT_EQ(update.GetPosition(), 0);
  EXPECT_TRUE(update.Close());
  CUBuffer buffer(reinterpret_cast<const BYTE*>("xy"), 2);
  EXPECT_EQ(buffer.ReadShared(2), nullptr);
  EXPECT_EQ(buffer.GetPosition(), 0);
}

TEST_F(FileTest, OpenForUpdateAndAppendSaveAtClose) {
  std::string path = PathOf("log.txt");
  {
    CUFile file;
    ASSERT_TRUE(file.Append(path.c_str()));  // a missing file starts empty
    EXPECT_EQ(file.Write("line %d\n", 1), 7);
    ASSERT_TRUE(file.Close());
  }
  {
    CUFile file;
    ASSERT_TRUE(file.Append(path.c_str()));
    // Append starts behind the existing contents, so the new line follows the old one.
    EXPECT_EQ(file.GetPosition(), 7);
    file.Write("line %d\n", 2);
    ASSERT_TRUE(file.Close());
  }
  EXPECT_EQ(ReadText(path), "line 1\nline 2\n");
  {
    CUFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 2));
    // Mode 2 starts at position 0 and keeps the contents: four letters are overwritten and the
    // rest is saved unchanged. Unlike Append, it needs a file that exists.
    file.Write("LINE");
    ASSERT_TRUE(file.Close());
  }
  EXPECT_EQ(ReadText(path), "LINE 1\nline 2\n");
  CUFile file;
  EXPECT_FALSE(file.Open(PathOf("absent").c_str(), 2));
}

// An ordinary open of a FIFO waits for a writer; each attempt runs in a child that an alarm
// ends if it blocks.
TEST_F(FileTest, FifosAndDevicesAreRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0644), 0);
  for (const std::string& path : {PathOf("fifo"), std::string("/dev/zero")}) {
    // The four ways are open for reading, open for update, append and create with replacement.
    for (int how = 0; how < 4; ++how) {
      const int status = test_support::RunInChild([&] {
        ::alarm(10);
        CUFile file;
        const BOOL opened = how == 0   ? file.Open(path.c_str(), 1)
                            : how == 1 ? file.Open(path.c_str(), 2)
                            : how == 2 ? file.Append(path.c_str())
                                       : file.Create(path.c_str(), 1);
        // The child reports 1 if the call succeeded, so the expected 0 means it returned in time
        // and refused.
        return opened ? 1 : 0;
      });
      EXPECT_EQ(status, 0) << path << " way " << how;
    }
  }
  // Create was allowed to replace, yet it must not swap the FIFO for a regular file.
  EXPECT_TRUE(fs::is_fifo(PathOf("fifo")));
  EXPECT_EQ(m_folder.EntryCount(), 1);
}

TEST_F(FileTest, SavesThroughSymbolicLinksAndNotOverFilesOfOthers) {
  WriteText(PathOf("real.dat"), "old");
  // The link target is relative, so it is resolved from the folder that holds the link.
  fs::create_symlink("real.dat", PathOf("link.dat"));
  {
    CUFile file;
    ASSERT_TRUE(file.Append(PathOf("link.dat").c_str()));
    file.Write("%s", "+new");
    ASSERT_TRUE(file.Close());
  }
  // Saving must reach the file behind the link; replacing the path itself would have turned the
  // link into a regular file.
  EXPECT_TRUE(fs::is_symlink(PathOf("link.dat")));
  EXPECT_EQ(ReadText(PathOf("real.dat")), "old+new");

  ::chmod(m_folder.Path().c_str(), 0777);
  ::chmod(PathOf("real.dat").c_str(), 0444);
  // The folder is open to everyone and the file is read-only, so a refusal has to come from the
  // file's own mode. Root passes over mode bits, which is why the child gives up its privileges
  // first; it returns 2 if it cannot, to keep that apart from a file that opened.
  const int status = test_support::RunInChild([&] {
    if (!test_support::DropRootPrivileges()) return 2;
    CUFile file;
    return file.Create(PathOf("link.dat").c_str(), 1) || file.Open(PathOf("real.dat").c_str(), 2) ? 1 : 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadText(PathOf("real.dat")), "old+new");
  EXPECT_EQ(m_folder.EntryCount(), 2);
}

TEST_F(FileTest, LongestFileNameCanBeCreated) {
  // 255 bytes is the usual limit for one file name, so a temporary name made by adding to the
  // target's name would be too long.
  std::string path = PathOf(std::string(255, 'n').c_str());
  CUFile file;
  ASSERT_TRUE(file.Create(path.c_str(), 1));
  file << 1;
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(fs::file_size(path), 4u);
}

TEST_F(FileTest, CreateWithoutReplaceMakesANewFile) {
  std::string path = PathOf("fresh.bin");
  CUFile file;
  ASSERT_TRUE(file.Create(path.c_str(), 0));
  file << static_cast<unsigned char>(9);
  // Someone else makes the file meanwhile: it is not overwritten.
  WriteText(path, "theirs");
  // The target did not exist at Create but does now, so the no-replace rule has to hold at Close
  // too. The unsaved data is dropped along with its temporary file.
  EXPECT_FALSE(file.Close());
  EXPECT_EQ(ReadText(path), "theirs");
  EXPECT_EQ(m_folder.EntryCount(), 1);
}

TEST_F(FileTest, TextLinesNumbersAndLineEnds) {
  std::string path = PathOf("text.txt");
  WriteText(path, "first line\r\n  42 -17 +3 x\n\nskip me\nlast");
  CUFile file;
  ASSERT_TRUE(file.Open(path.c_str(), 1));
  CUString line;
  ASSERT_TRUE(file.ReadString(line));
  // Both characters of the \r\n line end are removed from the returned text.
  EXPECT_STREQ(line, "first line");
  int a = 0, b = 0, c = 0, untouched = 5;
  // ReadInt skips leading blanks and accepts a sign, so three calls take 42, -17 and +3 and stop
  // before " x".
  EXPECT_TRUE(file.ReadInt(a));
  EXPECT_TRUE(file.ReadInt(b));
  EXPECT_TRUE(file.ReadInt(c));
  EXPECT_EQ(a, 42);
  EXPECT_EQ(b, -17);
  EXPECT_EQ(c, 3);
  int before = file.GetPosition();
  EXPECT_FALSE(file.ReadInt(untouched));  // "x" is no number: nothing consumed
  EXPECT_EQ(untouched, 5);
  EXPECT_EQ(file.GetPosition(), before);
  EXPECT_TRUE(file.SeekEOL());  // rest of " x"
  // An empty line still counts as a line read: the return value tells whether there was one, not
  // whether it had text.
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_TRUE(line.IsEmpty());
  EXPECT_TRUE(file.SeekEOL());  // "skip me"
  // The last line has no line end and is returned all the same.
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_STREQ(line, "last");
  EXPECT_TRUE(file.IsEOF());
  EXPECT_FALSE(file.ReadString(line));
  EXPECT_FALSE(file.SeekEOL());
  // Running out of lines is reported through the return value and does not set the failure flag.
  EXPECT_FALSE(file.IsFailed());
}

TEST_F(FileTest, ReadIntRange) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // The limits of int are accepted and one step beyond either is refused, not wrapped or clamped.
  const Case cases[] = {
      {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN}, {"2147483648", false, 0},
      {"-2147483649", false, 0},     {"99999999999999999999", false, 0}, {"-", false, 0},
      {"", false, 0},                {"007", true, 7},
  };
  for (const Case& c : cases) {
    std::string path = PathOf("n.txt");
    WriteText(path, c.text);
    CUFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 1));
    int value = 0;
    EXPECT_EQ(file.ReadInt(value) != 0, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      // A refused number leaves the position at its start even after many digits were scanned, so
      // the same text can be read in another way.
      EXPECT_EQ(file.GetPosition(), 0) << c.text;
    }
  }
}

}  // namespace
