#include "platform/windows/key_state.h"

#include <cstring>

namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

// The state as of the message being processed, and the physical state now.
BYTE g_keys[256];
BYTE g_asyncKeys[256];
bool g_pressedSinceAsync[256];

int GenericKeyOf(int vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return 0;
  }
}

void Record(BYTE* table, int vk, bool down) {
  BYTE& state = table[vk];
  if (down) {
    if (!(state & kDown)) state ^= kToggled;
    state |= kDown;
    if (table == g_asyncKeys) g_pressedSinceAsync[vk] = true;
  } else {
    state &= static_cast<BYTE>(~kDown);
  }
}

void RecordWithGeneric(BYTE* table, int nVirtKey, bool bDown) {
  if (nVirtKey <= 0 || nVirtKey > 255) return;
  Record(table, nVirtKey, bDown);
  int generic = GenericKeyOf(nVirtKey);
  if (generic == 0) return;
  if (bDown) {
    Record(table, generic, true);
  } else {
    // The generic key stays down while the other side is still held.
    int left = generic == VK_SHIFT ? VK_LSHIFT : generic == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
    bool otherDown = (table[left] & kDown) || (table[left + 1] & kDown);
    if (!otherDown) Record(table, generic, false);
  }
}

}  // namespace

SHORT GetKeyState(int nVirtKey) {
  if (nVirtKey < 0 || nVirtKey > 255) return 0;
  BYTE state = g_keys[nVirtKey];
  return static_cast<SHORT>(((state & kDown) ? 0xFF80 : 0) | (state & kToggled));
}

SHORT GetAsyncKeyState(int vKey) {
  if (vKey < 0 || vKey > 255) return 0;
  SHORT result = static_cast<SHORT>((g_asyncKeys[vKey] & kDown) ? 0x8000 : 0);
  if (g_pressedSinceAsync[vKey]) result |= 1;
  g_pressedSinceAsync[vKey] = false;
  return result;
}

BOOL GetKeyboardState(BYTE* lpKeyState) {
  if (!lpKeyState) return FALSE;
  std::memcpy(lpKeyState, g_keys, sizeof g_keys);
  return TRUE;
}

BOOL SetKeyboardState(BYTE* lpKeyState) {
  if (!lpKeyState) return FALSE;
  for (int i = 0; i < 256; ++i) g_keys[i] = lpKeyState[i] & (kDown | kToggled);
  return TRUE;
}

void PxKeyStateEvent(int nVirtKey, BOOL bDown) {
  RecordWithGeneric(g_asyncKeys, nVirtKey, bDown != FALSE);
  RecordWithGeneric(g_keys, nVirtKey, bDown != FALSE);
}

void PxKeyStateRawEvent(int nVirtKey, BOOL bDown) { RecordWithGeneric(g_asyncKeys, nVirtKey, bDown != FALSE); }

void PxKeyStateMessageEvent(int nVirtKey, BOOL bDown) { RecordWithGeneric(g_keys, nVirtKey, bDown != FALSE); }

BYTE PxAsyncKeyBits(int nVirtKey) {
  if (nVirtKey < 0 || nVirtKey > 255) return 0;
  return g_asyncKeys[nVirtKey];
}

void PxKeyStateReset() {
  std::memset(g_keys, 0, sizeof g_keys);
  std::memset(g_asyncKeys, 0, sizeof g_asyncKeys);
  std::memset(g_pressedSinceAsync, 0, sizeof g_pressedSinceAsync);
}
