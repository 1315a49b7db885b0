/*
 * Turns RIFF/WAVE images into WaveSound values with raw PCM samples, and builds one tone in the
 * same form. ParseWave checks the header through RiffImageSize, walks the chunks until it has the
 * data, then validates the format and trims the samples. DurationMs works from the fields that
 * result.
 */
#include "platform/services/internal/wave_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace px {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kFormatPcm = 1;

}  // namespace

uint32_t WaveSound::DurationMs() const {
  uint64_t bytesPerSecond = static_cast<uint64_t>(nSamplesPerSec) * nChannels * (wBitsPerSample / 8);
  // A format without a byte rate lasts 0 ms instead of dividing by zero.
  if (bytesPerSecond == 0) return 0;
  // Rounds up, so a non-empty sound lasts at least 1 ms: one byte at 22050 bytes per second gives
  // (1000 + 22049) / 22050 = 1.
  return static_cast<uint32_t>((static_cast<uint64_t>(samples.size()) * 1000 + bytesPerSecond - 1) / bytesPerSecond);
}

// The caller must provide 12 readable bytes, as no length is passed. The size field leaves out the
// first 8 bytes, hence the + 8; 0 means the header is not RIFF/WAVE.
size_t RiffImageSize(const uint8_t* pHeader) {
  if (!pHeader || std::memcmp(pHeader, "RIFF", 4) != 0 || std::memcmp(pHeader + 8, "WAVE", 4) != 0) return 0;
  return static_cast<size_t>(Le32(pHeader + 4)) + 8;
}

std::optional<WaveSound> ParseWave(const uint8_t* pData, size_t cbData) {
  if (!pData || cbData < 12 || RiffImageSize(pData) == 0) return std::nullopt;
  // The smaller bound wins: bytes after the RIFF image are ignored, and a header that claims too
  // much does not lead past the buffer.
  size_t end = std::min(cbData, RiffImageSize(pData));
  WaveSound sound;
  bool bFormat = false;
  bool bData = false;
  size_t pos = 12;
  while (pos + 8 <= end && !bData) {
    const uint8_t* chunk = pData + pos;
    size_t size = Le32(chunk + 4);
    size_t body = pos + 8;
    // The loop test guarantees body <= end, so the subtraction cannot wrap.
    if (size > end - body) {
      // A data chunk cut short keeps what is there (files often claim more than they hold).
      if (std::memcmp(chunk, "data", 4) != 0) return std::nullopt;
      size = end - body;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return std::nullopt;
      const uint8_t* f = pData + body;
      if (Le16(f) != kFormatPcm) return std::nullopt;
      sound.nChannels = Le16(f + 2);
      sound.nSamplesPerSec = Le32(f + 4);
      sound.wBitsPerSample = Le16(f + 14);
      bFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!bFormat) return std::nullopt;
      sound.samples.assign(pData + body, pData + body + size);
      bData = true;
    }
    // A 5-byte chunk at 12 has its body at 20, and the next chunk starts at 20 + 5 + 1 = 26.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!bFormat || !bData) return std::nullopt;
  if ((sound.nChannels != 1 && sound.nChannels != 2) || (sound.wBitsPerSample != 8 && sound.wBitsPerSample != 16) ||
      sound.nSamplesPerSec < 1000 || sound.nSamplesPerSec > 192000)
    return std::nullopt;
  size_t frame = static_cast<size_t>(sound.nChannels) * (sound.wBitsPerSample / 8);
  // The checks above keep frame above zero. For 16-bit stereo it is 4, so 10 bytes are cut to 8.
  sound.samples.resize(sound.samples.size() / frame * frame);  // whole sample frames only
  return sound;
}

const WaveSound& DefaultSound() {
  // 120 ms of an 880 Hz tone, 16-bit mono at 22050 Hz, faded at both ends.
  static const WaveSound s_sound = [] {
    WaveSound sound;
    sound.nChannels = 1;
    sound.nSamplesPerSec = 22050;
    sound.wBitsPerSample = 16;
    const int n = 22050 * 120 / 1000;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < n; ++i) {
      // The gain rises over the first 200 samples and falls over the last 200: sample 100 has half
      // the level.
      double fade = std::min(1.0, std::min(i, n - 1 - i) / 200.0);
      auto v = static_cast<int16_t>(std::lround(8000.0 * fade * std::sin(2 * pi * 880.0 * i / 22050.0)));
      sound.samples.push_back(static_cast<uint8_t>(v & 0xFF));
      sound.samples.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return sound;
  }();
  return s_sound;
}

}  // namespace px
