/*
 * Keeps two tables indexed by virtual key in the current session's state: one follows raw input,
 * the other the messages taken. Events enter either table, or both, through RecordWithGeneric,
 * which has Record update the key and then its generic Shift, Control or Alt entry. The getters
 * read a single table each, so the two can disagree while input is still queued.
 */
#include "platform/windows/key_state.h"

#include <cstring>

#include "platform/windows/internal/key_state_table.h"
#include "platform/windows/internal/window_system.h"

namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

px::KeyStateTables& Tables() { return px::WindowSystem::Current().keys; }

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

// Only a press of a key that was up flips the toggle, so auto-repeat leaves it alone: 0x00 becomes
// 0x81 on a press, stays 0x81 on repeats, 0x01 on release and 0x80 on the next press.
void Record(BYTE* table, int vk, bool down) {
  px::KeyStateTables& tables = Tables();
  BYTE& state = table[vk];
  if (down) {
    if (!(state & kDown)) state ^= kToggled;
    state |= kDown;
    if (table == tables.asyncKeys) tables.pressedSinceAsync[vk] = true;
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
    // Relies on each right-hand key code directly following its left-hand one.
    bool otherDown = (table[left] & kDown) || (table[left + 1] & kDown);
    if (!otherDown) Record(table, generic, false);
  }
}

}  // namespace

SHORT GetKeyState(int nVirtKey) {
  if (nVirtKey < 0 || nVirtKey > 255) return 0;
  BYTE state = Tables().keys[nVirtKey];
  // 0xFF80 sets the sign bit of the SHORT, so a key that is down and toggled reads as -127.
  return static_cast<SHORT>(((state & kDown) ? 0xFF80 : 0) | (state & kToggled));
}

SHORT GetAsyncKeyState(int vKey) {
  if (vKey < 0 || vKey > 255) return 0;
  px::KeyStateTables& tables = Tables();
  SHORT result = static_cast<SHORT>((tables.asyncKeys[vKey] & kDown) ? 0x8000 : 0);
  if (tables.pressedSinceAsync[vKey]) result |= 1;
  // Reading uses up the mark, so a second call without a new press in between returns a clear low
  // bit.
  tables.pressedSinceAsync[vKey] = false;
  return result;
}

BOOL GetKeyboardState(BYTE* lpKeyState) {
  if (!lpKeyState) return FALSE;
  std::memcpy(lpKeyState, Tables().keys, sizeof Tables().keys);
  return TRUE;
}

BOOL SetKeyboardState(BYTE* lpKeyState) {
  if (!lpKeyState) return FALSE;
  BYTE* keys = Tables().keys;
  // Bits other than down and toggled are dropped. The asynchronous table stays as it is, and
  // generic keys are taken as given, not derived from the sided ones.
  for (int i = 0; i < 256; ++i) keys[i] = lpKeyState[i] & (kDown | kToggled);
  return TRUE;
}

void PxKeyStateEvent(int nVirtKey, BOOL bDown) {
  RecordWithGeneric(Tables().asyncKeys, nVirtKey, bDown != FALSE);
  RecordWithGeneric(Tables().keys, nVirtKey, bDown != FALSE);
}

void PxKeyStateRawEvent(int nVirtKey, BOOL bDown) { RecordWithGeneric(Tables().asyncKeys, nVirtKey, bDown != FALSE); }

void PxKeyStateMessageEvent(int nVirtKey, BOOL bDown) { RecordWithGeneric(Tables().keys, nVirtKey, bDown != FALSE); }

// Unlike GetAsyncKeyState, this leaves the pressed-since mark in place.
BYTE PxAsyncKeyBits(int nVirtKey) {
  if (nVirtKey < 0 || nVirtKey > 255) return 0;
  return Tables().asyncKeys[nVirtKey];
}

void PxKeyStateReset() { Tables() = px::KeyStateTables{}; }
