/*
 * Exercises atomic file replacement against a real folder: the new contents go to a temporary
 * beside the target and take its place only on commit. The tests cover both the one-call form and
 * the Begin, Write, Commit sequence. After most operations they count the folder's entries, since
 * a leftover temporary would show up as one too many. Cases that need a resource limit or lower
 * privileges run in a child process, so the test process keeps its own.
 */
#include "platform/base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/common/child_process.h"
#include "tests/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadText;
using test_support::WriteText;
using test_support::RunInChild;

class AtomicFileTest : public ::testing::Test {
 protected:

  std::string PathOf(const std::string& name) const { return m_folder.File(name); }
  // On failure errno is left for the caller, and several tests read it straight after the call.
  static bool Save(const std::string& path, const std::string& text) {
    return px::WriteFileAtomically(path.c_str(), text.data(), text.size());
  }
  // The mask drops the file type bits and keeps permissions with the setuid, setgid and sticky
  // bits. A failed stat gives 0, because the structure starts zeroed.
  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
  }

  test_support::TempFolder m_folder{"atomic"};
};

TEST_F(AtomicFileTest, NewFileGetsTheUsualModeAndReplacementKeepsTheOldMode) {
  // The umask can only be read by setting it, so it is put back at once. With a mask of 022 a new
  // file should get 0666 & ~022 = 0644.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  ASSERT_TRUE(Save(PathOf("new"), "one"));
  EXPECT_EQ(ReadText(PathOf("new")), "one");
  EXPECT_EQ(ModeOf(PathOf("new")), 0666 & ~mask);
  // None of these modes equals 0644, so under the common mask a replacement that fell back to the
  // default mode would be noticed.
  for (mode_t mode : {0600, 0640, 0604, 0755}) {
    ::chmod(PathOf("new").c_str(), mode);
    ASSERT_TRUE(Save(PathOf("new"), "two"));
    EXPECT_EQ(ModeOf(PathOf("new")), mode);
  }
  EXPECT_EQ(ReadText(PathOf("new")), "two");
  EXPECT_EQ(m_folder.EntryCount(), 1);
}

TEST_F(AtomicFileTest, WritesThroughSymbolicLinksToTheFileTheyName) {
  fs::create_directory(PathOf("real"));
  WriteText(PathOf("real/target"), "old");
  fs::create_symlink("real/target", PathOf("relative"));  // relative to the link's folder
  fs::create_symlink(PathOf("relative"), PathOf("chain"));
  fs::create_symlink("real/absent", PathOf("dangling"));
  // The save has to follow two links, chain to relative to real/target, and both must still be
  // links afterwards.
  ASSERT_TRUE(Save(PathOf("chain"), "new"));
  EXPECT_TRUE(fs::is_symlink(PathOf("chain")));
  EXPECT_TRUE(fs::is_symlink(PathOf("relative")));
  EXPECT_EQ(ReadText(PathOf("real/target")), "new");
  ASSERT_TRUE(Save(PathOf("dangling"), "made"));
  EXPECT_TRUE(fs::is_symlink(PathOf("dangling")));
  EXPECT_EQ(ReadText(PathOf("real/absent")), "made");
  // The four are real, relative, chain and dangling. The folder real holds target and absent, so
  // no temporary stayed in either place.
  EXPECT_EQ(m_folder.EntryCount(), 4);
  EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("real")), fs::directory_iterator()), 2);

  // A link that names itself can never be resolved and must end in an error, not an endless walk.
  fs::create_symlink("loop", PathOf("loop"));
  EXPECT_FALSE(Save(PathOf("loop"), "x"));
  EXPECT_EQ(errno, ELOOP);
}

TEST_F(AtomicFileTest, NamesUpToTheSystemLimit) {
  // A name of NAME_MAX characters leaves no room for a suffix, so the temporary's name cannot
  // simply be the target's name with something added.
  const std::string longest = PathOf(std::string(NAME_MAX, 'n'));
  ASSERT_TRUE(Save(longest, "first"));
  ASSERT_TRUE(Save(longest, "second"));
  EXPECT_EQ(ReadText(longest), "second");
  EXPECT_FALSE(Save(PathOf(std::string(NAME_MAX + 1, 'n')), "x"));
  EXPECT_EQ(m_folder.EntryCount(), 1);
}

TEST_F(AtomicFileTest, WhatIsNotARegularFileIsNeverReplaced) {
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0644), 0);
  fs::create_directory(PathOf("folder"));
  fs::create_symlink("fifo", PathOf("to-fifo"));
  // Links are judged by what they lead to, so to-fifo fails just as fifo does. A trailing slash
  // still means the folder, and an empty path counts as missing.
  const struct {
    std::string path;
    int error;
  } cases[] = {{PathOf("fifo"), EINVAL},     {PathOf("folder"), EISDIR},     {PathOf("to-fifo"), EINVAL},
               {PathOf("folder/"), EISDIR},  {PathOf("missing/file"), ENOENT}, {"", ENOENT}};
  for (const auto& c : cases) {
    EXPECT_FALSE(Save(c.path, "x")) << c.path;
    EXPECT_EQ(errno, c.error) << c.path;
  }
  EXPECT_TRUE(fs::is_fifo(PathOf("fifo")));
  EXPECT_EQ(m_folder.EntryCount(), 3);
}

TEST_F(AtomicFileTest, FailedOrAbandonedSavesLeaveTheOldFileAndNoTemporary) {
  WriteText(PathOf("keep"), "old contents");
  {
    // The scope ends without a Commit, and the destructor has to remove the temporary.
    px::AtomicFile file;
    ASSERT_TRUE(file.Begin(PathOf("keep").c_str()));
    ASSERT_TRUE(file.Write("new", 3));
    EXPECT_EQ(m_folder.EntryCount(), 2);  // the temporary beside the target
  }  // abandoned
  EXPECT_EQ(ReadText(PathOf("keep")), "old contents");
  EXPECT_EQ(m_folder.EntryCount(), 1);

  // A full disk: writes past a few bytes fail.
  const int status = RunInChild([&] {
    // The limit of 4 bytes stands in for the full disk: the 24-byte write must fail. Distinct exit
    // codes tell a failed setup (2 or 3) from a wrong result (1).
    if (!test_support::LimitFileSize(4)) return 2;
    px::AtomicFile file;
    if (!file.Begin(PathOf("keep").c_str())) return 3;
    const bool written = file.Write("far more than four bytes", 24);
    // Commit after a failed Write must fail too, or a truncated file would replace the good one.
    // Error still reports the write's EFBIG.
    const bool committed = file.Commit();
    return !written && !committed && file.Error() == EFBIG ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadText(PathOf("keep")), "old contents");
  EXPECT_EQ(m_folder.EntryCount(), 1);

  px::AtomicFile file;  // a new file refused when one appears meanwhile
  // With false as the second argument an existing target is refused. Begin passes because nothing
  // is there yet, so Commit has to check again when the file appears in between.
  ASSERT_TRUE(file.Begin(PathOf("fresh").c_str(), false));
  ASSERT_TRUE(file.Write("mine", 4));
  WriteText(PathOf("fresh"), "theirs");
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(file.Error(), EEXIST);
  EXPECT_EQ(ReadText(PathOf("fresh")), "theirs");
  EXPECT_FALSE(file.Begin(PathOf("fresh").c_str(), false));
  // Only keep and fresh remain while the AtomicFile object is still alive, so the failed Commit
  // itself cleaned up.
  EXPECT_EQ(m_folder.EntryCount(), 2);
}

// Renaming over a file needs only the folder's permission: the file's own must be checked.
TEST_F(AtomicFileTest, FileTheUserMayNotWriteIsRefused) {
  ::chmod(m_folder.Path().c_str(), 0777);
  WriteText(PathOf("theirs"), "protected");
  ::chmod(PathOf("theirs").c_str(), 0444);
  const int status = RunInChild([&] {
    // Root bypasses permission bits, so the read-only file would be writable without this step.
    if (!test_support::DropRootPrivileges()) return 2;
    if (Save(PathOf("theirs"), "overwritten")) return 1;
    if (errno != EACCES) return 3;
    return Save(PathOf("mine"), "allowed") ? 0 : 4;  // the folder itself is writable
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadText(PathOf("theirs")), "protected");
  EXPECT_EQ(ReadText(PathOf("mine")), "allowed");
  EXPECT_EQ(m_folder.EntryCount(), 2);
}

}  // namespace
