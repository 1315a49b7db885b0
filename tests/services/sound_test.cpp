// PlaySoundA into the recording sink: the right samples, timing on the virtual clock, flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/services/sound.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"
#include "tests/common/session_fixture.h"
#include "tests/common/temp_folder.h"

namespace {

// Starts each test with an empty list of recorded sounds and the bytes of tone.wav in m_file. The
// tests compare against those bytes or damage copies of them.
class SoundTest : public test_support::SessionTest {
 protected:
  SoundTest() : SessionTest(64, 64) {}
  void SetUp() override {
    SessionTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here.
    if (HasFatalFailure()) return;
    PxTestClearSounds();
    m_file = test_support::ReadBytes(m_path);
    ASSERT_EQ(m_file.size(), 444u);
  }
  void TearDown() override {
    PxTestClearSounds();
    SessionTest::TearDown();
  }
  // The data chunk of tone.wav: 400 bytes after the 44-byte header.
  std::vector<BYTE> FileSamples() const { return std::vector<BYTE>(m_file.begin() + 44, m_file.end()); }
  // The newest recorded sound. EXPECT is used because the ASSERT macros cannot return from a
  // function that has a result; on failure the caller gets a zeroed record.
  static PxPlayedSound Last() {
    PxPlayedSound played = {};
    EXPECT_TRUE(PxTestGetPlayedSound(PxTestSoundCount() - 1, &played));
    return played;
  }

  std::string m_path = std::string(PELLIX_TEST_DATA_DIR) + "/tone.wav";
  std::vector<BYTE> m_file;
};

TEST_F(SoundTest, WaveResourceReachesTheSinkWithItsSamples) {
  ASSERT_TRUE(PlaySoundA("TONE", nullptr, SND_RESOURCE | SND_ASYNC));
  ASSERT_EQ(PxTestSoundCount(), 1);
  PxPlayedSound played = Last();
  EXPECT_EQ(played.nChannels, 1);
  EXPECT_EQ(played.nSamplesPerSec, 8000u);
  EXPECT_EQ(played.wBitsPerSample, 8);
  EXPECT_EQ(std::vector<BYTE>(played.pSamples, played.pSamples + played.cbSamples), FileSamples());
  // 400 samples of one byte each at 8000 per second last 50 ms.
  EXPECT_EQ(played.dwDurationMs, 50u);
  EXPECT_TRUE(PxTestIsSoundPlaying());
  PxTestAdvanceClock(50);
  EXPECT_FALSE(PxTestIsSoundPlaying());
}

TEST_F(SoundTest, SyncWaitsByTheClockAndLoopsPlayUntilStopped) {
  DWORD before = GetTickCount();
  ASSERT_TRUE(PlaySoundA(m_path.c_str(), nullptr, SND_FILENAME | SND_SYNC));
  // The wait moves the virtual clock by exactly the sound's length.
  EXPECT_EQ(GetTickCount() - before, 50u);
  EXPECT_FALSE(PxTestIsSoundPlaying());

  ASSERT_TRUE(PlaySoundA(m_path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
  // 1000 ms is twenty times the length of the tone, so only a looping sound can still be playing.
  PxTestAdvanceClock(1000);
  EXPECT_TRUE(PxTestIsSoundPlaying());
  EXPECT_TRUE(Last().bLoop);
  // SND_NOSTOP gives way to the sound still playing. The refused call is not recorded, which is
  // why the count at the end is 3.
  EXPECT_FALSE(PlaySoundA(m_path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP));
  ASSERT_TRUE(PlaySoundA(nullptr, nullptr, 0));  // a null name stops the sound
  EXPECT_FALSE(PxTestIsSoundPlaying());
  EXPECT_TRUE(PlaySoundA(m_path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NOSTOP));
  EXPECT_EQ(PxTestSoundCount(), 3);
}

TEST_F(SoundTest, MemoryImagesAndMissingSounds) {
  // With SND_MEMORY the name argument is a pointer to the WAV image itself.
  ASSERT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(m_file.data()), nullptr, SND_MEMORY | SND_ASYNC));
  EXPECT_EQ(Last().cbSamples, 400u);

  EXPECT_FALSE(PlaySoundA("NOPE", nullptr, SND_RESOURCE | SND_NODEFAULT));
  EXPECT_FALSE(PlaySoundA("/no/such/file.wav", nullptr, SND_FILENAME | SND_NODEFAULT));
  int before = PxTestSoundCount();
  // Without SND_NODEFAULT the default sound plays instead, as for the system aliases.
  ASSERT_TRUE(PlaySoundA("NOPE", nullptr, SND_RESOURCE | SND_ASYNC));
  ASSERT_TRUE(PlaySoundA("SystemAsterisk", nullptr, SND_ALIAS | SND_ASYNC));
  ASSERT_EQ(PxTestSoundCount(), before + 2);
  // The tone has a rate of 8000, so 22050 shows that another sound was played.
  EXPECT_EQ(Last().nSamplesPerSec, 22050u);
  EXPECT_GT(Last().cbSamples, 0u);
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
}

// Tries each length shorter than the full header, then two damaged fields. SND_NODEFAULT is needed
// throughout, or the default sound could play and hide the refusal.
TEST_F(SoundTest, DamagedImagesAreRefused) {
  for (size_t cut = 0; cut < 44; ++cut) {
    std::vector<BYTE> image(m_file.begin(), m_file.begin() + static_cast<ptrdiff_t>(cut));
    // Shorter copies are brought up to 12 bytes, so that reading the header stays inside the
    // buffer. Below 12 the content is all zeros and has no RIFF mark.
    image.resize(std::max<size_t>(image.size(), 12));  // the header PlaySound reads for the size
    if (cut < 12) image.assign(12, 0);
    if (cut >= 12) {
      // The RIFF header claims only what the copy holds.
      DWORD riff = static_cast<DWORD>(image.size() - 8);
      std::memcpy(image.data() + 4, &riff, 4);
    }
    EXPECT_FALSE(PlaySoundA(reinterpret_cast<LPCSTR>(image.data()), nullptr, SND_MEMORY | SND_NODEFAULT)) << cut;
  }
  std::vector<BYTE> stereo24 = m_file;
  // Only the sample width changes; the channel count and the rest of the file stay as they were.
  stereo24[34] = 24;  // bits per sample
  EXPECT_FALSE(PlaySoundA(reinterpret_cast<LPCSTR>(stereo24.data()), nullptr, SND_MEMORY | SND_NODEFAULT));
  std::vector<BYTE> hugeChunk = m_file;
  // The chunk size is little-endian, so these two low bytes make it at least 65535, while the file
  // has 444 bytes.
  hugeChunk[16] = 0xFF;  // a format chunk larger than the file
  hugeChunk[17] = 0xFF;
  EXPECT_FALSE(PlaySoundA(reinterpret_cast<LPCSTR>(hugeChunk.data()), nullptr, SND_MEMORY | SND_NODEFAULT));
}

}  // namespace
