#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "app/path_helpers.h"

namespace {

struct PathCase {
  const char* path;
  const char* folder;
  const char* name;
};

// Each case in backslash form; the same case with forward slashes must give the same parts.
const PathCase kCases[] = {
    {"C:\\Apps\\Game\\game.exe", "C:\\Apps\\Game", "game"},
    {"C:\\game.exe", "C:", "game"},
    {"game.exe", "", "game"},
    {"\\\\server\\share\\dir\\f.txt", "\\\\server\\share\\dir", "f"},
    {"C:\\Films\\hero.flm", "C:\\Films", "hero"},
    {"archive.tar.gz", "", "archive.tar"},
    {"dir\\archive.tar.gz", "dir", "archive.tar"},
    {"dir.d\\noext", "dir.d", "noext"},  // a dot in the folder is no extension
    {"dir\\", "dir", ""},
    {"\\file", "", "file"},  // the root folder loses its only separator
    {"\\", "", ""},
    {"a\\\\b", "a\\", "b"},
    {".hidden", "", ""},  // the extension starts at the last dot
    {"name.", "", "name"},
    {"", "", ""},
};

std::string Forward(const char* text) {
  std::string s = text;
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return s;
}

TEST(PathHelpers, FolderAndNameWithEitherSeparator) {
  for (const PathCase& c : kCases) {
    EXPECT_STREQ(GetPath(c.path), c.folder) << c.path;
    EXPECT_STREQ(GetFileName(c.path), c.name) << c.path;
    std::string forward = Forward(c.path);
    EXPECT_EQ(std::string(GetPath(forward.c_str())), Forward(c.folder)) << forward;
    EXPECT_STREQ(GetFileName(forward.c_str()), c.name) << forward;
  }
}

TEST(PathHelpers, MixedSeparatorsAndNull) {
  EXPECT_STREQ(GetPath("/usr/lib\\x/app.bin"), "/usr/lib\\x");
  EXPECT_STREQ(GetPath("C:\\a/b\\c.txt"), "C:\\a/b");
  EXPECT_STREQ(GetPath(nullptr), "");
  EXPECT_STREQ(GetFileName(nullptr), "");
  char writable[] = "/tmp/film.flm";
  EXPECT_STREQ(GetFileName(writable), "film");
}

TEST(PathHelpers, ModulePathIsTheFolderOfThisExecutable) {
  char self[PATH_MAX] = {};
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  std::string exe(self, static_cast<size_t>(n));
  EXPECT_EQ(std::string(GetModulePath()), exe.substr(0, exe.rfind('/')));
}

}  // namespace
