// The film tool end to end: build a film from BMP files, inspect it, render a frame and a
// contact sheet, and refuse bad input with a message and a non-zero exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "anim/film.h"
#include "tests/anim/anim_fixture.h"
#include "tests/common/temp_folder.h"

namespace {

using namespace anim_test;
namespace fs = std::filesystem;

// Runs the film tool as a separate process and judges it by its exit code, its printed text and
// the files it writes. The fixture fills a temporary folder with two small pictures and a sequence
// manifest, and the tests build films from them. One test follows a film through build, info,
// render and sheet, loading the results with the film and DIB classes; another checks singular
// wording, and the last runs a table of bad command lines.
struct Result {
  int status;
  std::string output;  // stdout and stderr together
};

// The shell splits args, so the paths in it must not contain spaces or special characters. A
// status of -1 means that the command could not be started or did not exit normally; when the time
// limit strikes, timeout itself exits with 124.
Result RunTool(const std::string& args) {
  // A time limit, so that a tool blocked on a FIFO fails the test instead of hanging it.
  std::string command = "timeout 20 " + std::string(FLMTOOL_PATH) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Result r{-1, {}};
  if (!pipe) return r;
  std::array<char, 512> chunk;
  size_t n;
  while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) r.output.append(chunk.data(), n);
  int status = pclose(pipe);
  // pclose returns a wait status, which has to be unpacked to get the exit code.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class FlmTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two pictures with transparent margins; the second one is smaller.
    CDib a, b;
    MakeFilled(a, 12, 10, T);
    // An opaque block of 5 x 4 pixels whose value depends on its column, 14 to 18, so that a
    // mirrored image can be told from a plain one.
    for (int y = 3; y < 7; ++y)
      for (int x = 4; x < 9; ++x) *a.GetPixelAddress(x, y) = static_cast<unsigned char>(10 + x);
    ASSERT_TRUE(a.Save(P("a.bmp").c_str()));
    MakeFilled(b, 6, 5, T);
    *b.GetPixelAddress(2, 2) = 40;
    ASSERT_TRUE(b.Save(P("b.bmp").c_str()));
    // Two sequences: a header line gives type, direction and an optional flip, and each line below
    // it a frame with up to three values. The temporary stream closes at the end of the statement,
    // so the file is complete before the tool reads it.
    std::ofstream(P("seq.txt")) << "# walking\nsequence 5 1\n0 1 2 3\n1\nsequence 10 2 flip\n1 -1 -2 -300\n";
  }
  std::string P(const std::string& name) const { return m_folder.File(name); }
  test_support::TempFolder m_folder{"flmtool"};
};

TEST_F(FlmTool, BuildInfoRenderSheet) {
  // Combines both sources of sequences: types 5 and 10 come from the manifest, type 7 from the
  // command line with direction 0 and frames 1, 0, 1.
  Result build = RunTool("build -o " + P("hero.flm") + " --trim --outline --manifest " + P("seq.txt") +
                     " --sequence 7:0:1,0,1 " + P("a.bmp") + " " + P("b.bmp"));
  ASSERT_EQ(build.status, 0) << build.output;

  CFilm film;
  ASSERT_TRUE(film.Load(P("hero.flm").c_str()));
  ASSERT_EQ(film.CountFrames(), 2);
  // Trimmed to the opaque block (4..8 x 3..6) with margins 2 and 3: (2, 1) to (11, 9).
  EXPECT_EQ(film.GetFrame(0)->Width(), 10);
  // Rows 3 to 6 with the margins become 1 to 9, hence 9; columns 4 to 8 become 2 to 11, hence the
  // width of 10.
  EXPECT_EQ(film.GetFrame(0)->Height(), 9);
  // Type 5 was given only for direction 1, yet asking for direction 2 must still find a sequence.
  ASSERT_NE(film.GetSequence(5, 2), nullptr);
  EXPECT_EQ(film.GetSequence(5, 1)->GetSeqObject(0)->m_nValue3, 3);
  EXPECT_TRUE(film.GetSequence(10, 2)->IsFlipped(2));
  EXPECT_EQ(film.GetSequence(7, 0)->GetSize(), 3);

  Result info = RunTool("info " + P("hero.flm"));
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("color-mapped: no"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("frame 0: 10 x 9"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("sequence type 10, direction 2, flipped yes, 1 entry"), std::string::npos);
  EXPECT_NE(info.output.find("0: frame 1, values -1 -2 -300"), std::string::npos) << info.output;

  Result render = RunTool("render " + P("hero.flm") + " 0 --flip --background 3 -o " + P("f0.bmp"));
  ASSERT_EQ(render.status, 0) << render.output;
  CDib out;
  ASSERT_TRUE(out.Load(P("f0.bmp").c_str()));
  ASSERT_EQ(out.Width(), 10);
  // Source pixel (sx, sy) lands at (11 - sx, sy - 1) of the mirrored, trimmed frame.
  EXPECT_EQ(*out.GetPixelAddress(7, 2), 10 + 4);
  // By the mapping above, (7, 1) and (7, 0) come from source pixels (4, 2) and (4, 1), directly
  // above the block's left column.
  EXPECT_EQ(*out.GetPixelAddress(7, 1), 253);  // the two outline rows above the block
  EXPECT_EQ(*out.GetPixelAddress(7, 0), 253);
  // This corner comes from source pixel (2, 1) and the one below from (11, 9), opposite corners of
  // the trimmed area and too far from the block for the outline to reach.
  EXPECT_EQ(*out.GetPixelAddress(9, 0), 3);    // transparent: the background shows
  EXPECT_EQ(*out.GetPixelAddress(0, 8), 3);
  // Without a palette, the outline and transparent indices do not look alike.
  const RGBQUAD* colors = out.GetBitmapInfo()->bmiColors;
  // Sum of the channel differences, from 0 for equal colors to 765 for black against white.
  const auto distance = [](const RGBQUAD& a, const RGBQUAD& b) {
    return std::abs(a.rgbRed - b.rgbRed) + std::abs(a.rgbGreen - b.rgbGreen) + std::abs(a.rgbBlue - b.rgbBlue);
  };
  EXPECT_GT(distance(colors[253], colors[254]), 200);
  EXPECT_GT(distance(colors[253], colors[252]), 200);
  EXPECT_GT(distance(colors[254], colors[252]), 200);

  Result sheet = RunTool("sheet " + P("hero.flm") + " -o " + P("sheet.png"));
  ASSERT_EQ(sheet.status, 0) << sheet.output;
  std::ifstream png(P("sheet.png"), std::ios::binary);
  std::string magic(8, '\0');
  png.read(magic.data(), 8);
  // Only the eight signature bytes are compared, enough to show that the .png ending selected the
  // PNG format.
  EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(FlmTool, OneOfEachIsCountedInTheSingular) {
  Result build = RunTool("build -o " + P("one.flm") + " --sequence 3:1:0 " + P("b.bmp"));
  ASSERT_EQ(build.status, 0) << build.output;
  EXPECT_NE(build.output.find(": 1 frame, 1 sequence\n"), std::string::npos) << build.output;
  Result info = RunTool("info " + P("one.flm"));
  // The line breaks on both sides matter: without them "1 frame" would also match inside "1
  // frames" or "11 frames".
  EXPECT_NE(info.output.find("\n1 frame\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("\n1 sequence\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("flipped no, 1 entry\n"), std::string::npos) << info.output;
}

TEST_F(FlmTool, BadInputGivesTheReasonAndExitCode) {
  std::ofstream(P("junk.flm")) << "not a film";
  std::ofstream(P("junk.bmp")) << "not a picture";
  std::ofstream(P("bad.txt")) << "sequence 5\n";
  // A FIFO without a writer blocks whoever opens it for reading, so the tool has to notice the
  // file type first.
  ASSERT_EQ(mkfifo(P("fifo").c_str(), 0600), 0);
  {  // a 1 x 1 BMP of 24 bits per pixel
    // The file header of 14 bytes and the info header of 40 put the pixels at offset 54. One pixel
    // of 3 bytes is padded to 4, which makes 58; the bytes not listed are zero.
    const unsigned char deep[58] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0,
                                    1,   0,   0,  0, 1, 0, 24};
    std::ofstream(P("deep.bmp"), std::ios::binary).write(reinterpret_cast<const char*>(deep), sizeof deep);
  }
  CDib clear;
  // No opaque pixel at all, so --trim has nothing to keep.
  MakeFilled(clear, 4, 4, T);
  ASSERT_TRUE(clear.Save(P("clear.bmp").c_str()));
  // A valid film of two frames, so that the cases using it fail for their own reason and not for a
  // bad film.
  ASSERT_EQ(RunTool("build -o " + P("two.flm") + " " + P("a.bmp") + " " + P("b.bmp")).status, 0);
  const std::string x = " -o " + P("x.flm") + " ", two = P("two.flm");
  // Status 2 stands for a command line or manifest that is wrong in itself; status 1 for
  // well-formed input naming a file, frame or output type that cannot be used. So frame "zero"
  // gives 2, but frame -1 gives 1.
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"", 2, "usage"},
      {"frobnicate", 2, "unknown command"},
      {"info " + P("missing.flm"), 1, "no such file '" + P("missing.flm") + "'"},
      {"info " + P("junk.flm"), 1, "is not a film file"},
      {"info " + P("fifo"), 1, "'" + P("fifo") + "' is a folder or device, not a file"},
      {"info", 2, "missing the film FILE"},
      {"info " + two + " more", 2, "unexpected argument 'more'"},
      {"build" + x + P("missing.bmp"), 1, "no such file '" + P("missing.bmp") + "'"},
      {"build" + x + P("junk.bmp"), 1, "'" + P("junk.bmp") + "' is not a BMP file"},
      {"build" + x + P("deep.bmp"), 1, "is a 24-bit BMP; 8 bits per pixel or fewer are needed"},
      {"build" + x + "--trim " + P("clear.bmp"), 1, "is fully transparent"},
      {"build" + x + "--sequence 5:x:0 " + P("a.bmp"), 2, "direction"},
      {"build" + x + "--sequence 5:0:9 " + P("a.bmp"), 2, "names frame 9, but the film has 1 frame\n"},
      {"build" + x + "--manifest " + P("bad.txt") + " " + P("a.bmp"), 2, "line 1"},
      {"build" + x + "--manifest " + P("fifo") + " " + P("a.bmp"), 1, "is a folder or device"},
      {"build" + x + "--slant --skew " + P("a.bmp"), 2, "--slant and --skew exclude each other"},
      {"build " + P("a.bmp"), 2, "missing -o FILE"},
      {"build" + x, 2, "missing BMP files"},
      {"render " + two + " zero -o " + P("o.bmp"), 2, "frame must be a number, not 'zero'"},
      {"render " + two + " -1 -o " + P("o.bmp"), 1, "no frame -1 (the film has 2 frames, numbered from 0)"},
      {"render " + two + " 2 -o " + P("o.bmp"), 1, "no frame 2"},
      {"render " + two + " 0 --background 300 -o " + P("o.bmp"), 2, "background index must be 0 ... 255, not '300'"},
      {"render " + two + " 0 -o " + P("o.gif"), 1, "must end in .bmp or .png"},
      {"render " + two + " 0", 2, "missing -o OUT"},
      {"sheet " + two + " --background -2 -o " + P("s.png"), 2, "not '-2'"},
      {"sheet " + two + " --palette " + P("deep.bmp") + " -o " + P("s.png"), 1, "palette: '" + P("deep.bmp")},
  };
  // The message needs to appear only somewhere in the output. EXPECT lets the remaining cases run
  // after a failure, and the arguments are printed to identify the case.
  for (const Case& c : cases) {
    Result r = RunTool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  // None of the failed builds above may leave an output file behind, not even a partial one.
  EXPECT_FALSE(fs::exists(P("x.flm")));
  Result help = RunTool("--help");
  // Asking for help is a success, unlike the empty command line, which exits with 2.
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("nearest to light gray"), std::string::npos) << help.output;
}

}  // namespace
