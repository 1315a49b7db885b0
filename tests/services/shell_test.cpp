// ShellExecuteA with a stand-in opener found on PATH: the item arrives as one argument.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/shell.h"
#include "tests/common/temp_folder.h"

namespace {

// Puts a small script first on PATH as the opener and points it at an output file, so each test
// can compare the arguments ShellExecuteA passed. TearDown restores the environment, since later
// tests share the process.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_out = m_dir + "/args";
    std::string opener = m_dir + "/standin-opener";
    // The shell's printf repeats its format for each argument and ends each with a zero byte, so
    // spaces, quotes and line breaks inside an argument survive.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$STANDIN_OUT\"\n";
    chmod(opener.c_str(), 0700);
    m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (m_dir + ":" + m_oldPath).c_str(), 1);
    setenv("PELLIX_OPENER", "standin-opener", 1);
    setenv("STANDIN_OUT", m_out.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", m_oldPath.c_str(), 1);
    unsetenv("PELLIX_OPENER");
    unsetenv("STANDIN_OUT");
  }
  // The arguments the opener got, after it ended.
  std::vector<std::string> ArgumentsSeen() {
    PxWaitForShellChildren();
    std::ifstream in(m_out, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::vector<std::string> args;
    std::string s = all.str();
    // Each zero byte ends one argument: "a", zero, "b", zero gives "a" and "b". Text after the
    // last zero is dropped.
    for (size_t start = 0, zero; (zero = s.find('\0', start)) != std::string::npos; start = zero + 1)
      args.push_back(s.substr(start, zero - start));
    // Without this, a later call that started no opener would see these arguments again.
    std::remove(m_out.c_str());
    return args;
  }
  static intptr_t Open(const char* pszItem, const char* pszDir = nullptr) {
    // ShellExecute reports success as a value above 32 and errors as smaller ones, so the handle
    // is read as a number.
    return reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "open", pszItem, nullptr, pszDir, 5));
  }

  test_support::TempFolder m_folder{"pellix-shell"};
  // This refers into m_folder, which must therefore be declared before it.
  const std::string& m_dir = m_folder.Path();
  std::string m_out, m_oldPath;
};

TEST_F(ShellTest, TheItemArrivesAsExactlyOneArgument) {
  std::string spaced = m_dir + "/a file; with \"quotes\" and 'more'";
  std::ofstream(spaced) << "x";
  const std::string items[] = {
      "mailto:someone@example.com?subject=Hello world; $(touch pwned) `id`",
      "http://example.com/a b?q=1;rm -rf /&x=\"y\"",
      spaced,
  };
  for (const std::string& item : items) {
    EXPECT_GT(Open(item.c_str()), 32) << item;
    EXPECT_EQ(ArgumentsSeen(), std::vector<std::string>{item}) << item;
  }
  // Had a shell expanded the first item, its touch command would have left this file in the
  // working directory.
  EXPECT_NE(access("pwned", F_OK), 0);
}

TEST_F(ShellTest, AFileThatLooksLikeAnOptionStaysAFile) {
  std::ofstream(m_dir + "/-rf") << "x";
  EXPECT_GT(Open("-rf", m_dir.c_str()), 32);
  // The leading "./" keeps the opener from taking the name for an option.
  EXPECT_EQ(ArgumentsSeen(), std::vector<std::string>{"./-rf"});
}

TEST_F(ShellTest, FailuresGiveTheDocumentedCodes) {
  EXPECT_EQ(Open(nullptr), SE_ERR_FNF);
  EXPECT_EQ(Open(""), SE_ERR_FNF);
  EXPECT_EQ(Open((m_dir + "/missing").c_str()), SE_ERR_FNF);
  // The item itself would be accepted here; the missing working folder alone causes the path
  // error.
  EXPECT_EQ(Open("mailto:x@y.z", (m_dir + "/no-such-dir").c_str()), SE_ERR_PNF);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, "print", "mailto:x@y.z", nullptr, nullptr, 5)), SE_ERR_NOASSOC);
  setenv("PELLIX_OPENER", "no-such-opener-program", 1);
  EXPECT_EQ(Open("mailto:x@y.z"), SE_ERR_NOASSOC);
  EXPECT_EQ(PxWaitForShellChildren(), 0);
}

}  // namespace
