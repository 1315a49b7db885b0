// The pellix-rc program: exit status and diagnostics on the error stream.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/common/temp_folder.h"

namespace {

// Runs the pellix-rc program through a shell and checks its exit status, its exact messages and
// the files it leaves behind. RunTool folds the error stream into the pipe, so one string holds
// all that the command prints; it returns -1 when the pipe cannot be opened or the command did not
// exit normally. Each test writes its scripts into its own TempFolder first, then runs the tool
// and looks at the output path. The statuses expected are 0 for success, 1 for a bad script or
// output and 2 for a usage error.
int RunTool(const std::string& command, std::string* pOutput) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[512];
  // Cleared on each run, so one string can serve several calls without keeping old messages.
  pOutput->clear();
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) *pOutput += buffer;
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RcTool, BadScriptFailsWithFileAndLineAndWritesNothing) {
  test_support::TempFolder folder("rc-bad");
  std::string script = folder.File("bad.rc");
  // The unnamed stream closes at the end of the statement, so the text is in the file before the
  // tool starts. The unknown symbol stands on the third line, which gives the ":3:" below.
  std::ofstream(script) << "1 RCDATA\nBEGIN\n  1, NOT_DEFINED\nEND\n";
  std::string out = folder.File("bad_rc.cpp");
  std::string output;
  EXPECT_EQ(RunTool(std::string(PELLIX_RC_PATH) + " -o " + out + " " + script, &output), 1);
  EXPECT_EQ(output, script + ":3: error: undefined symbol 'NOT_DEFINED'\n");
  EXPECT_FALSE(std::ifstream(out).good());

  EXPECT_EQ(RunTool(std::string(PELLIX_RC_PATH) + " " + script, &output), 2) << "usage without -o";
}

TEST(RcTool, GoodScriptWritesSourceAndDepfile) {
  test_support::TempFolder folder("rc-good");
  std::string script = folder.File("good.rc");
  std::ofstream(script) << "#define ID 3\nID RCDATA { 1 }\n";
  std::string out = folder.File("good_rc.cpp");
  std::string output;
  ASSERT_EQ(RunTool(std::string(PELLIX_RC_PATH) + " -D EXTRA=1 --module Lib.dll --depfile " + out + ".d -o " + out + " " +
                    script,
                &output),
            0)
      << output;
  std::ifstream source(out);
  std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  // 10 is the number of the RCDATA type and 3 is the value of ID, so the #define must have been
  // applied to the resource name.
  EXPECT_NE(text.find("MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(3)"), std::string::npos);
  EXPECT_NE(text.find("\"Lib.dll\""), std::string::npos);
  std::ifstream depfile(out + ".d");
  std::string deps((std::istreambuf_iterator<char>(depfile)), std::istreambuf_iterator<char>());
  EXPECT_NE(deps.find(script), std::string::npos);
}

// A FIFO would block an ordinary read forever: the tool runs under a time limit.
TEST(RcTool, FifoScriptAndFolderOutputAreErrorsAndLeaveNoTemporary) {
  test_support::TempFolder odd("rc-odd");
  const std::string& dir = odd.Path();
  const std::string fifo = dir + "/fifo.rc", script = dir + "/ok.rc", folder = dir + "/out.cpp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(script) << "1 RCDATA { 1 }\n";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // When the limit runs out, timeout exits with 124, so a blocked tool fails the status check
  // instead of hanging the test.
  const std::string tool = "timeout 20 " + std::string(PELLIX_RC_PATH);
  std::string output;
  EXPECT_EQ(RunTool(tool + " -o " + dir + "/fifo.cpp " + fifo, &output), 1);
  EXPECT_EQ(output, fifo + ": error: '" + fifo + "' is a folder or device, not a file\n");
  EXPECT_EQ(RunTool(tool + " -o " + folder + " " + script, &output), 1);
  EXPECT_EQ(output, folder + ": error: cannot write the output: Is a directory\n");
  // The output is written through a link to the file it names.
  ASSERT_EQ(symlink("real.cpp", (dir + "/link.cpp").c_str()), 0);
  EXPECT_EQ(RunTool(tool + " -o " + dir + "/link.cpp " + script, &output), 0) << output;
  struct stat st {};
  EXPECT_EQ(lstat((dir + "/link.cpp").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_TRUE(std::ifstream(dir + "/real.cpp").good());
  EXPECT_EQ(odd.EntryCount(), 5);  // fifo, script, folder, link and its file: no temporary
}

}  // namespace
