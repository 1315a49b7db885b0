// TranslateMessage: key presses become characters with the US keyboard layout, the Shift,
// Caps Lock and Control keys as the message key state has them.
#include "platform/windows/key_state.h"
#include "platform/windows/message_queue.h"

namespace {

bool Down(int vk) { return GetKeyState(vk) < 0; }

// The character a key gives, 0 for none.
unsigned CharForKey(int vk) {
  // The modifiers come from the message key state, not the physical one, so a key still gets the
  // right character when Shift has been let go before its message is handled.
  bool bShift = Down(VK_SHIFT);
  // Control together with Alt does not count as Control, so such a key gives its ordinary
  // character.
  bool bCtrl = Down(VK_CONTROL) && !Down(VK_MENU);
  bool bCaps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Control with a letter gives codes 1 to 26 whatever Shift and Caps Lock say: C gives 67 - 65
    // + 1 = 3.
    if (bCtrl) return static_cast<unsigned>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other out; with neither or both, A gives 65 - 65 + 97, a
    // lower-case a.
    return static_cast<unsigned>((bShift != bCaps) ? vk : vk - 'A' + 'a');
  }
  if (bCtrl) {
    switch (vk) {
      case VK_RETURN: return '\n';
      case VK_BACK: return 0x7F;
      case VK_OEM_4: return 0x1B;
      case VK_OEM_5: return 0x1C;
      case VK_OEM_6: return 0x1D;
      case VK_ESCAPE: return 0x1B;
      case VK_SPACE: return ' ';
      // The remaining keys, digits included, give no character with Control, so the tables below
      // are reached only without it.
      default: return 0;
    }
  }
  // The string is indexed by digit, starting at 0: Shift+2 picks the at sign. Caps Lock plays no
  // part here or in the table below.
  if (vk >= '0' && vk <= '9') return bShift ? static_cast<unsigned char>(")!@#$%^&*("[vk - '0']) : static_cast<unsigned>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<unsigned>('0' + vk - VK_NUMPAD0);
  struct Pair {
    int vk;
    char plain;
    char shifted;
  };
  static const Pair kKeys[] = {
      {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},   {VK_TAB, '\t', '\t'},
      {VK_ESCAPE, 0x1B, 0x1B},  {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},      {VK_SUBTRACT, '-', '-'},
      {VK_DECIMAL, '.', '.'},   {VK_DIVIDE, '/', '/'},    {VK_OEM_1, ';', ':'},    {VK_OEM_PLUS, '=', '+'},
      {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
      {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},   {VK_OEM_6, ']', '}'},
      {VK_OEM_7, '\'', '"'},
  };
  for (const Pair& key : kKeys) {
    if (key.vk == vk) return static_cast<unsigned char>(bShift ? key.shifted : key.plain);
  }
  return 0;
}

}  // namespace

BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg) return FALSE;
  UINT message = lpMsg->message;
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_KEYUP && message != WM_SYSKEYUP) return FALSE;
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    unsigned ch = CharForKey(static_cast<int>(lpMsg->wParam));
    // The character is posted, not sent, so it reaches the window through the queue after this key
    // message. It keeps the key's lParam, and a system key gives WM_SYSCHAR.
    if (ch) PostMessage(lpMsg->hwnd, message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, lpMsg->lParam);
  }
  // TRUE means that this was a key message, not that a character was posted: releases and keys
  // without a character return it too.
  return TRUE;
}
