/*
 * Checks the headless display from three sides: a wait against the virtual clock, the PNG files
 * written for presented frames, and a dump folder that does not exist. The tests that dump frames
 * set PELLIX_DUMP_FRAMES before Open and remove it after Close, because the environment belongs to
 * the whole process and would otherwise reach later tests. They also call PxInitScreen first, with
 * the same size and depth that Open then gets.
 */
#include "platform/display/headless_display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/graphics/screen.h"
#include "platform/windows/clock.h"
#include "tests/common/temp_folder.h"

namespace {

// Only the eight signature bytes are compared and no image data is decoded. A missing file or one
// shorter than eight bytes gives false.
bool IsPngFile(const std::filesystem::path& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  unsigned char signature[8] = {};
  size_t n = std::fread(signature, 1, sizeof signature, file);
  std::fclose(file);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return n == sizeof signature && std::memcmp(signature, kPng, sizeof kPng) == 0;
}

TEST(HeadlessDisplay, WaitingOnTheVirtualClockTakesNoTime) {
  PxUseVirtualClock(TRUE);
  const PxDisplay* display = PxHeadlessDisplay();
  ASSERT_TRUE(display->Open(16, 16, 32));
  ULONGLONG before = GetTickCount64();
  EXPECT_TRUE(display->PumpEvents(5000));
  // Exact equality is possible because the clock is virtual; a real one could tick between the two
  // reads.
  EXPECT_EQ(GetTickCount64(), before);
  display->Close();
}

TEST(HeadlessDisplay, DumpsEachPresentedFrameWhenAsked) {
  test_support::TempFolder frames("pellix-frames");
  const std::filesystem::path folder = frames.Path();
  setenv("PELLIX_DUMP_FRAMES", folder.c_str(), 1);
  ASSERT_TRUE(PxInitScreen(24, 16, 32));
  const PxDisplay* display = PxHeadlessDisplay();
  ASSERT_TRUE(display->Open(24, 16, 32));
  RECT rc = {0, 0, 24, 16};
  display->Present(&rc);
  display->Present(&rc);
  display->Close();
  unsetenv("PELLIX_DUMP_FRAMES");
  EXPECT_TRUE(IsPngFile(folder / "frame-00000.png"));
  EXPECT_TRUE(IsPngFile(folder / "frame-00001.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "frame-00002.png"));

  // Without the variable nothing is written.
  ASSERT_TRUE(display->Open(24, 16, 32));
  display->Present(&rc);
  display->Close();
  EXPECT_FALSE(std::filesystem::exists(folder / "frame-00002.png"));
}

TEST(HeadlessDisplay, AnUnwritableFolderStopsTheDumpQuietly) {
  setenv("PELLIX_DUMP_FRAMES", "/nonexistent-folder/pellix", 1);
  ASSERT_TRUE(PxInitScreen(8, 8, 32));
  const PxDisplay* display = PxHeadlessDisplay();
  ASSERT_TRUE(display->Open(8, 8, 32));
  RECT rc = {0, 0, 8, 8};
  testing::internal::CaptureStderr();
  display->Present(&rc);
  display->Present(&rc);
  std::string errors = testing::internal::GetCapturedStderr();
  display->Close();
  unsetenv("PELLIX_DUMP_FRAMES");
  // One note, then no more attempts.
  size_t first = errors.find("cannot write");
  EXPECT_NE(first, std::string::npos);
  // If no note was found, first + 1 wraps around to 0 and this merely searches the whole text
  // again.
  EXPECT_EQ(errors.find("cannot write", first + 1), std::string::npos);
}

}  // namespace
