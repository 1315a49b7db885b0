// The film tool end to end: build a film from BMP files, inspect it, render a frame and a
// contact sheet, and refuse bad input with a message and a non-zero exit code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "anim/film.h"
#include "tests/anim/anim_fixture.h"

namespace {

using namespace anim_test;
namespace fs = std::filesystem;

struct Result {
  int status;
  std::string output;  // stdout and stderr together
};

Result RunTool(const std::string& args) {
  std::string command = std::string(FLMTOOL_PATH) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Result r{-1, {}};
  if (!pipe) return r;
  std::array<char, 512> chunk;
  size_t n;
  while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) r.output.append(chunk.data(), n);
  int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class FlmTool : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("flmtool_test_" + std::to_string(getpid()));
    fs::create_directories(m_dir);
    // Two pictures with transparent margins; the second one is smaller.
    CDib a, b;
    MakeFilled(a, 12, 10, T);
    for (int y = 3; y < 7; ++y)
      for (int x = 4; x < 9; ++x) *a.GetPixelAddress(x, y) = static_cast<unsigned char>(10 + x);
    ASSERT_TRUE(a.Save(P("a.bmp").c_str()));
    MakeFilled(b, 6, 5, T);
    *b.GetPixelAddress(2, 2) = 40;
    ASSERT_TRUE(b.Save(P("b.bmp").c_str()));
    std::ofstream(P("seq.txt")) << "# walking\nsequence 5 1\n0 1 2 3\n1\nsequence 10 2 flip\n1 -1 -2 -300\n";
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string P(const std::string& name) const { return (m_dir / name).string(); }
  fs::path m_dir;
};

TEST_F(FlmTool, BuildInfoRenderSheet) {
  Result build = RunTool("build -o " + P("hero.flm") + " --trim --outline --manifest " + P("seq.txt") +
                     " --sequence 7:0:1,0,1 " + P("a.bmp") + " " + P("b.bmp"));
  ASSERT_EQ(build.status, 0) << build.output;

  CFilm film;
  ASSERT_TRUE(film.Load(P("hero.flm").c_str()));
  ASSERT_EQ(film.CountFrames(), 2);
  // Trimmed to the opaque block (4..8 x 3..6) with margins 2 and 3: (2, 1) to (11, 9).
  EXPECT_EQ(film.GetFrame(0)->Width(), 10);
  EXPECT_EQ(film.GetFrame(0)->Height(), 9);
  ASSERT_NE(film.GetSequence(5, 2), nullptr);
  EXPECT_EQ(film.GetSequence(5, 1)->GetSeqObject(0)->m_nValue3, 3);
  EXPECT_TRUE(film.GetSequence(10, 2)->IsFlipped(2));
  EXPECT_EQ(film.GetSequence(7, 0)->GetSize(), 3);

  Result info = RunTool("info " + P("hero.flm"));
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("color-mapped: no"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("frame 0: 10 x 9"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("sequence type 10, direction 2, flipped yes, 1 entries"), std::string::npos);
  EXPECT_NE(info.output.find("0: frame 1, values -1 -2 -300"), std::string::npos) << info.output;

  Result render = RunTool("render " + P("hero.flm") + " 0 --flip --background 3 -o " + P("f0.bmp"));
  ASSERT_EQ(render.status, 0) << render.output;
  CDib out;
  ASSERT_TRUE(out.Load(P("f0.bmp").c_str()));
  ASSERT_EQ(out.Width(), 10);
  // Source pixel (sx, sy) lands at (11 - sx, sy - 1) of the mirrored, trimmed frame.
  EXPECT_EQ(*out.GetPixelAddress(7, 2), 10 + 4);
  EXPECT_EQ(*out.GetPixelAddress(7, 1), 253);  // the two outline rows above the block
  EXPECT_EQ(*out.GetPixelAddress(7, 0), 253);
  EXPECT_EQ(*out.GetPixelAddress(9, 0), 3);    // transparent: the background shows
  EXPECT_EQ(*out.GetPixelAddress(0, 8), 3);

  Result sheet = RunTool("sheet " + P("hero.flm") + " -o " + P("sheet.png"));
  ASSERT_EQ(sheet.status, 0) << sheet.output;
  std::ifstream png(P("sheet.png"), std::ios::binary);
  std::string magic(8, '\0');
  png.read(magic.data(), 8);
  EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(FlmTool, BadInputGivesMessageAndExitCode) {
  std::ofstream(P("junk.flm")) << "not a film";
  std::ofstream(P("bad.txt")) << "sequence 5\n";
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"", 2, "usage"},
      {"frobnicate", 2, "unknown command"},
      {"info " + P("missing.flm"), 1, "cannot load film"},
      {"info " + P("junk.flm"), 1, "cannot load film"},
      {"build -o " + P("x.flm") + " " + P("missing.bmp"), 1, "cannot load"},
      {"build -o " + P("x.flm") + " --sequence 5:x:0 " + P("a.bmp"), 2, "direction"},
      {"build -o " + P("x.flm") + " --sequence 5:0:9 " + P("a.bmp"), 2, "names frame 9"},
      {"build -o " + P("x.flm") + " --manifest " + P("bad.txt") + " " + P("a.bmp"), 2, "line 1"},
      {"build -o " + P("x.flm") + " --slant --skew " + P("a.bmp"), 2, "usage"},
      {"render " + P("junk.flm") + " zero -o " + P("o.bmp"), 2, "usage"},
      {"render " + P("junk.flm") + " 0 -o " + P("o.gif"), 1, "cannot load film"},
  };
  for (const Case& c : cases) {
    Result r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  EXPECT_FALSE(fs::exists(P("x.flm")));
  EXPECT_EQ(RunTool("--help").status, 0);
}

}  // namespace
