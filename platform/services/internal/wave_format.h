// Reading PCM RIFF/WAVE images: the format chunk and the samples, checked against the
// image's size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace px {

struct WaveSound {
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint16_t wBitsPerSample = 0;
  std::vector<uint8_t> samples;

  uint32_t DurationMs() const;
};

// nullopt for anything but 8- or 16-bit PCM with 1 or 2 channels, or a damaged image.
std::optional<WaveSound> ParseWave(const uint8_t* pData, size_t cbData);
// The size a RIFF image in memory says it has (8 + the RIFF chunk size), 0 when the first
// twelve bytes are not a RIFF/WAVE header.
size_t RiffImageSize(const uint8_t* pHeader);
// The default sound: a short tone.
const WaveSound& DefaultSound();

}  // namespace px
