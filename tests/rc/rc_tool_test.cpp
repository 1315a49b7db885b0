// The pellix-rc program: exit status and diagnostics on the error stream.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

int RunTool(const std::string& command, std::string* pOutput) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[512];
  pOutput->clear();
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) *pOutput += buffer;
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RcTool, BadScriptFailsWithFileAndLineAndWritesNothing) {
  std::string dir = testing::TempDir();
  std::string script = dir + "bad.rc";
  std::ofstream(script) << "1 RCDATA\nBEGIN\n  1, NOT_DEFINED\nEND\n";
  std::string out = dir + "bad_rc.cpp";
  std::remove(out.c_str());
  std::string output;
  EXPECT_EQ(RunTool(std::string(PELLIX_RC_PATH) + " -o " + out + " " + script, &output), 1);
  EXPECT_EQ(output, script + ":3: error: undefined symbol 'NOT_DEFINED'\n");
  EXPECT_FALSE(std::ifstream(out).good());

  EXPECT_EQ(RunTool(std::string(PELLIX_RC_PATH) + " " + script, &output), 2) << "usage without -o";
}

TEST(RcTool, GoodScriptWritesSourceAndDepfile) {
  std::string dir = testing::TempDir();
  std::string script = dir + "good.rc";
  std::ofstream(script) << "#define ID 3\nID RCDATA { 1 }\n";
  std::string out = dir + "good_rc.cpp";
  std::string output;
  ASSERT_EQ(RunTool(std::string(PELLIX_RC_PATH) + " -D EXTRA=1 --module Lib.dll --depfile " + out + ".d -o " + out + " " +
                    script,
                &output),
            0)
      << output;
  std::ifstream source(out);
  std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(3)"), std::string::npos);
  EXPECT_NE(text.find("\"Lib.dll\""), std::string::npos);
  std::ifstream depfile(out + ".d");
  std::string deps((std::istreambuf_iterator<char>(depfile)), std::istreambuf_iterator<char>());
  EXPECT_NE(deps.find(script), std::string::npos);
}

}  // namespace
