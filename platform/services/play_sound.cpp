// PlaySoundA: finds the sound, records it in the sink and, while the SDL display runs, plays
// it through SDL audio.
#include <SDL.h>

#include <cstdio>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/services/internal/wave_format.h"
#include "platform/services/sound.h"
#include "platform/windows/clock.h"
#include "platform/windows/display.h"

namespace px {
namespace {

constexpr size_t kMaxFileBytes = 64u << 20;

// The sound is shared between the sink and the audio output, so either can drop it while the other
// still uses it.
struct Playback {
  std::shared_ptr<const WaveSound> sound;
  bool bLoop = false;
  DWORD startTick = 0;
};

// Stopping clears bCurrent but keeps the entries, so played remains a full record until
// PxTestClearSounds.
struct SoundState {
  std::vector<Playback> played;  // the recording sink
  bool bCurrent = false;         // the last one started has not been stopped
};

SoundState& State() {
  static SoundState s_state;
  return s_state;
}

// SDL audio output; the callback plays one sound, once or looping.
class SdlOutput {
 public:
  static SdlOutput& Get() {
    static SdlOutput s_output;
    return s_output;
  }
  ~SdlOutput() { Close(); }

  void Play(const std::shared_ptr<const WaveSound>& sound, bool bLoop) {
    if (!OpenFor(*sound)) return;
    // The lock keeps the audio callback out while sound, position and loop flag change together.
    SDL_LockAudioDevice(m_device);
    m_sound = sound;
    m_pos = 0;
    m_bLoop = bLoop;
    SDL_UnlockAudioDevice(m_device);
    // SDL opens a device paused, so it must be released here; on a running device this changes
    // nothing.
    SDL_PauseAudioDevice(m_device, 0);
  }
  void Stop() {
    if (!m_device) return;
    SDL_LockAudioDevice(m_device);
    // The device stays open and plays silence, ready for the next sound of the same format.
    m_sound.reset();
    SDL_UnlockAudioDevice(m_device);
  }
  bool IsOpen() const { return m_device != 0; }

 private:
  bool OpenFor(const WaveSound& sound) {
    SDL_AudioFormat format = sound.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    // An open device is reused when rate, sample format and channels match; any other format
    // closes and reopens it.
    if (m_device && m_spec.freq == static_cast<int>(sound.nSamplesPerSec) && m_spec.format == format &&
        m_spec.channels == sound.nChannels)
      return true;
    Close();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want = {};
    want.freq = static_cast<int>(sound.nSamplesPerSec);
    want.format = format;
    want.channels = static_cast<Uint8>(sound.nChannels);
    want.samples = 1024;
    want.callback = &SdlOutput::Callback;
    want.userdata = this;
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &m_spec, 0);
    return m_device != 0;
  }
  void Close() {
    if (!m_device) return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    // No lock is needed, as the callback no longer runs once the device is closed.
    m_sound.reset();
  }
  // Runs on SDL's audio thread. The buffer starts as silence, so whatever a finished sound leaves
  // unfilled stays quiet. A looping sound of 1000 bytes fills a 4096-byte request with four whole
  // passes and 96 bytes more, and the next call goes on from position 96.
  static void SDLCALL Callback(void* pUser, Uint8* pStream, int cbStream) {
    auto* self = static_cast<SdlOutput*>(pUser);
    std::memset(pStream, self->m_spec.silence, static_cast<size_t>(cbStream));
    size_t done = 0;
    while (self->m_sound && done < static_cast<size_t>(cbStream)) {
      const std::vector<uint8_t>& samples = self->m_sound->samples;
      if (self->m_pos >= samples.size()) {
        // A looping sound without samples must end here, or the loop would never advance.
        if (!self->m_bLoop || samples.empty()) {
          self->m_sound.reset();
          break;
        }
        self->m_pos = 0;
      }
      size_t n = std::min(samples.size() - self->m_pos, static_cast<size_t>(cbStream) - done);
      std::memcpy(pStream + done, samples.data() + self->m_pos, n);
      self->m_pos += n;
      done += n;
    }
  }

  SDL_AudioDeviceID m_device = 0;
  SDL_AudioSpec m_spec = {};
  std::shared_ptr<const WaveSound> m_sound;
  size_t m_pos = 0;
  bool m_bLoop = false;
};

bool SdlDisplayRuns() {
  const PxDisplay* display = PxGetDisplay();
  return display && display->pszName && std::strcmp(display->pszName, "sdl") == 0;
}

bool IsPlaying() {
  SoundState& state = State();
  if (!state.bCurrent || state.played.empty()) return false;
  const Playback& last = state.played.back();
  // Judged by the clock, not the device, so it also works without audio output. The unsigned
  // difference survives a tick wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
  return last.bLoop || GetTickCount() - last.startTick < last.sound->DurationMs();
}

void Stop() {
  State().bCurrent = false;
  SdlOutput::Get().Stop();
}

std::optional<WaveSound> ReadWaveFile(const char* pszPath) {
  FILE* f = std::fopen(pszPath, "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n;
  // Reading stops soon after the limit is passed, so a huge file is not loaded whole before it is
  // refused below.
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() <= kMaxFileBytes)
    bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(f);
  if (bytes.size() > kMaxFileBytes) return std::nullopt;
  return ParseWave(bytes.data(), bytes.size());
}

// Any name that begins with "System" counts, whereas ".Default" must match entirely; case is
// ignored in both.
bool IsSystemAlias(const char* psz) { return strncasecmp(psz, "System", 6) == 0 || strcasecmp(psz, ".Default") == 0; }

// The sound named by the call, or nullopt when there is none.
std::optional<WaveSound> FindSound(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound) {
  // In the Windows API SND_RESOURCE contains the SND_MEMORY bit, so the whole mask is compared,
  // and before SND_MEMORY is tested.
  if ((fdwSound & SND_RESOURCE) == SND_RESOURCE) {
    const BYTE* pData = nullptr;
    DWORD cbData = 0;
    if (!PxGetResourceData(hmod, "WAVE", pszSound, &pData, &cbData)) return std::nullopt;
    return ParseWave(pData, cbData);
  }
  if (fdwSound & SND_MEMORY) {
    // An image in memory carries its size in its RIFF header.
    const auto* p = reinterpret_cast<const uint8_t*>(pszSound);
    return ParseWave(p, RiffImageSize(p));
  }
  // An integer id is no string pointer, so it must be turned away before the name is read.
  if (IS_INTRESOURCE(pszSound)) return std::nullopt;
  if (!(fdwSound & SND_FILENAME) && IsSystemAlias(pszSound)) return DefaultSound();
  // A name given expressly as an alias is not tried as a file; with neither flag, an unknown name
  // is taken as a path.
  if (fdwSound & SND_ALIAS) return std::nullopt;
  return ReadWaveFile(pszSound);
}

void Start(WaveSound sound, bool bLoop, bool bSync) {
  auto shared = std::make_shared<const WaveSound>(std::move(sound));
  // Recorded before any output, so the sink lists sounds that no device plays.
  State().played.push_back(Playback{shared, bLoop, GetTickCount()});
  State().bCurrent = true;
  if (SdlDisplayRuns()) SdlOutput::Get().Play(shared, bLoop);
  if (!bSync) return;
  // The call returns when the sound has played: on the virtual clock at once, the clock
  // having moved by its length; without an audio device there is nothing to wait for.
  if (PxIsVirtualClock())
    PxAdvanceClock(shared->DurationMs());
  else if (SdlOutput::Get().IsOpen())
    Sleep(shared->DurationMs());
}

}  // namespace
}  // namespace px

BOOL PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound) {
  if (!pszSound || (fdwSound & SND_PURGE)) {
    px::Stop();
    return TRUE;
  }
  // Tested before the search, so a refused call neither reads a file nor disturbs the current
  // sound.
  if ((fdwSound & SND_NOSTOP) && px::IsPlaying()) return FALSE;
  std::optional<px::WaveSound> sound = px::FindSound(pszSound, hmod, fdwSound);
  if (!sound) {
    if (fdwSound & SND_NODEFAULT) return FALSE;
    sound = px::DefaultSound();
  }
  // The old sound stops only after a new one is found; a failure with SND_NODEFAULT leaves it
  // playing.
  px::Stop();
  bool bAsync = (fdwSound & SND_ASYNC) != 0;
  // Looping needs SND_ASYNC; a synchronous call plays once, since it waits for the end.
  px::Start(std::move(*sound), bAsync && (fdwSound & SND_LOOP), !bAsync);
  return TRUE;
}

BOOL MessageBeep(UINT uType) {
  if (px::IsPlaying()) return TRUE;  // a beep does not cut a sound short
  // Neither looping nor synchronous, so the call returns at once. The beep is recorded like any
  // other sound.
  px::Start(px::DefaultSound(), false, false);
  return TRUE;
}

int PxTestSoundCount() { return static_cast<int>(px::State().played.size()); }

BOOL PxTestGetPlayedSound(int nIndex, PxPlayedSound* p) {
  const auto& played = px::State().played;
  if (!p || nIndex < 0 || static_cast<size_t>(nIndex) >= played.size()) return FALSE;
  // The sample pointer handed out below stays valid until PxTestClearSounds drops the entry.
  const px::Playback& pb = played[static_cast<size_t>(nIndex)];
  *p = PxPlayedSound{pb.sound->nChannels,
                     pb.sound->nSamplesPerSec,
                     pb.sound->wBitsPerSample,
                     pb.sound->samples.data(),
                     static_cast<DWORD>(pb.sound->samples.size()),
                     pb.bLoop ? TRUE : FALSE,
                     pb.sound->DurationMs()};
  return TRUE;
}

BOOL PxTestIsSoundPlaying() { return px::IsPlaying() ? TRUE : FALSE; }

void PxTestClearSounds() {
  px::Stop();
  px::State().played.clear();
}
