/*
 * Turns an SDL key event into a virtual-key code by trying three lookups in order, each returning
 * 0 to pass the key on. The keypad lookup needs the Num Lock state, the key code lookup follows
 * the keyboard layout, and the scan code lookup uses the physical position on a US keyboard. The
 * functions keep no state, so a result depends on nothing but the event's fields.
 */
#include "platform/display/internal/sdl_key_map.h"

#include "platform/windows/virtual_keys.h"

namespace {

// The ranges rely on SDL key codes and virtual keys both being consecutive within each group:
// SDLK_c gives 'A' + 2, which is 'C', the uppercase ASCII letter that virtual keys use.
int FromKeyCode(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  // SDL's codes for F13 to F24 do not follow directly on F12, so they need a range of their own;
  // SDLK_F15 gives VK_F12 + 3.
  if (key >= SDLK_F13 && key <= SDLK_F24) return VK_F12 + 1 + (key - SDLK_F13);
  switch (key) {
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT: return VK_LSHIFT;
    case SDLK_RSHIFT: return VK_RSHIFT;
    case SDLK_LCTRL: return VK_LCONTROL;
    case SDLK_RCTRL: return VK_RCONTROL;
    case SDLK_LALT: return VK_LMENU;
    case SDLK_RALT: return VK_RMENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_HELP: return VK_HELP;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    // Layouts with an unshifted plus key report SDLK_PLUS; it shares the virtual key of the US
    // equals key.
    case SDLK_PLUS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
  }
}

int FromScanCode(SDL_Scancode scan) {
  switch (scan) {
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    default:
      break;
  }
  // Letters and digits of a layout whose key code is outside ASCII (for example a national
  // letter on the key where "a" sits on a US keyboard) still get the key's US virtual key.
  if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z) return 'A' + (scan - SDL_SCANCODE_A);
  // SDL numbers the digit row 1 to 9 and then 0, so 0 cannot be part of the range.
  if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9) return '1' + (scan - SDL_SCANCODE_1);
  if (scan == SDL_SCANCODE_0) return '0';
  return 0;
}

int FromKeypad(SDL_Keycode key, bool numLock) {
  switch (key) {
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_ENTER: return VK_RETURN;
    default:
      break;
  }
  // Keypad digits and the decimal key are navigation keys while Num Lock is off.
  static const int kNumbers[10] = {VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4,
                                   VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9};
  // Indexed by digit, following the key captions: 7 is Home, 1 is End, and 5, which has no arrow,
  // is VK_CLEAR.
  static const int kNavigation[10] = {VK_INSERT, VK_END,  VK_DOWN, VK_NEXT, VK_LEFT,
                                      VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
  int digit = -1;
  switch (key) {
    case SDLK_KP_0: digit = 0; break;
    case SDLK_KP_1: digit = 1; break;
    case SDLK_KP_2: digit = 2; break;
    case SDLK_KP_3: digit = 3; break;
    case SDLK_KP_4: digit = 4; break;
    case SDLK_KP_5: digit = 5; break;
    case SDLK_KP_6: digit = 6; break;
    case SDLK_KP_7: digit = 7; break;
    case SDLK_KP_8: digit = 8; break;
    case SDLK_KP_9: digit = 9; break;
    case SDLK_KP_PERIOD: return numLock ? VK_DECIMAL : VK_DELETE;
    default: return 0;
  }
  // The default case above has returned for other keys, so digit is 0 to 9 here.
  return numLock ? kNumbers[digit] : kNavigation[digit];
}

}  // namespace

int PxVirtualKeyFromSdl(const SDL_Keysym& keysym) {
  int vk = FromKeypad(keysym.sym, (keysym.mod & KMOD_NUM) != 0);
  if (vk == 0) vk = FromKeyCode(keysym.sym);
  // Last, so the layout wins where it can: on a French layout the key at the US Q position reports
  // SDLK_a and gives 'A', though its scan code would give 'Q'.
  if (vk == 0) vk = FromScanCode(keysym.scancode);
  return vk;
}
