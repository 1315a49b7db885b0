// Sounds: PlaySoundA (WAVE resources, files and memory images of PCM RIFF/WAVE data) and
// MessageBeep. Sounds play through SDL audio while the SDL display runs; every sound, heard or
// not, reaches the recording sink that tests read (what would be heard, sample for sample).
#pragma once

#include "platform/base/wintypes.h"

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_PURGE 0x0040
#define SND_APPLICATION 0x0080
#define SND_NOWAIT 0x00002000L
#define SND_ALIAS 0x00010000L
#define SND_FILENAME 0x00020000L
#define SND_RESOURCE 0x00040004L

#define MB_OK 0x00000000L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L

// A null pszSound (or SND_PURGE) stops what plays. SND_RESOURCE: a "WAVE" resource of hmod;
// SND_FILENAME: a file; SND_MEMORY: a RIFF image in memory; SND_ALIAS or no source flag: a
// file name, or one of the "System..." alias names, which play the default sound. A sound
// that cannot be found plays the default sound unless SND_NODEFAULT. SND_SYNC waits for the
// end (on the virtual clock: the clock moves by the sound's length); SND_LOOP (with
// SND_ASYNC) repeats until the next call; SND_NOSTOP fails while a sound plays.
BOOL PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound);
#define PlaySound PlaySoundA
BOOL MessageBeep(UINT uType);  // the default sound, asynchronously

// --- The recording sink ----------------------------------------------------------------------
struct PxPlayedSound {
  WORD nChannels;
  DWORD nSamplesPerSec;
  WORD wBitsPerSample;
  const BYTE* pSamples;  // the PCM data as it goes to the output, valid until PxTestClearSounds
  DWORD cbSamples;
  BOOL bLoop;
  DWORD dwDurationMs;  // of one pass
};
int PxTestSoundCount();                                  // sounds started since the last clear
BOOL PxTestGetPlayedSound(int nIndex, PxPlayedSound* p);  // in the order they started
BOOL PxTestIsSoundPlaying();                              // by the clock: loops play until stopped
void PxTestClearSounds();                                 // stops the sound and forgets the record
