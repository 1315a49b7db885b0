/*
 * Checks a reader that loads a whole regular file up to a size limit and reports why it refused
 * anything else. Results come back through output arguments, which must keep their old contents
 * unless the read succeeds. Each test builds its files in a temporary folder of its own.
 */
#include "platform/base/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using px::ReadFileResult;

class RegularFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return m_folder.File(name); }

  test_support::TempFolder m_folder{"regular"};
};

TEST_F(RegularFileTest, ReadsWholeFilesWithinTheLimit) {
  // The explicit length of 4 keeps the embedded zero, where a plain literal would stop after the
  // first letter. The stream is a temporary, so the file is flushed and closed when the statement
  // ends.
  std::ofstream(PathOf("data"), std::ios::binary) << std::string("a\0b\n", 4);
  ::chmod(PathOf("data").c_str(), 0640);
  std::vector<unsigned char> bytes;
  mode_t mode = 0;
  // The limit is inclusive: 4 bytes pass with a limit of 4 and are too large with 3.
  ASSERT_EQ(px::ReadRegularFile(PathOf("data").c_str(), 4, &bytes, &mode), ReadFileResult::Read);
  EXPECT_EQ(bytes, (std::vector<unsigned char>{'a', 0, 'b', '\n'}));
  EXPECT_EQ(mode, 0640u);
  std::string text = "untouched";
  EXPECT_EQ(px::ReadRegularFile(PathOf("data").c_str(), 3, &text), ReadFileResult::TooLarge);
  EXPECT_EQ(text, "untouched");
  std::ofstream(PathOf("empty"));
  // An empty file is a successful read even with a limit of 0, and it replaces the old text with
  // an empty string.
  ASSERT_EQ(px::ReadRegularFile(PathOf("empty").c_str(), 0, &text), ReadFileResult::Read);
  EXPECT_EQ(text, "");
}

// A FIFO without a writer would block an ordinary open for reading forever.
TEST_F(RegularFileTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0644), 0);
  fs::create_directory(PathOf("folder"));
  std::ofstream(PathOf("file")) << "x";
  // A path that goes through a file as if it were a folder counts as missing. /dev/zero has no
  // end, so it must be refused by type and not by reading up to the limit.
  const struct {
    std::string path;
    ReadFileResult result;
  } cases[] = {
      {PathOf("fifo"), ReadFileResult::NotRegular},      {PathOf("folder"), ReadFileResult::NotRegular},
      {"/dev/null", ReadFileResult::NotRegular},         {"/dev/zero", ReadFileResult::NotRegular},
      {PathOf("missing"), ReadFileResult::Missing},      {PathOf("file/below"), ReadFileResult::Missing},
      {"", ReadFileResult::Missing},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> bytes{1};
    EXPECT_EQ(px::ReadRegularFile(c.path.c_str(), 1 << 20, &bytes), c.result) << c.path;
    EXPECT_EQ(bytes, std::vector<unsigned char>{1}) << c.path;
  }
}

}  // namespace
