#include "platform/display/internal/sdl_key_map.h"

#include <gtest/gtest.h>

#include "platform/windows/virtual_keys.h"

namespace {

struct KeyCase {
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  int vk;
};

SDL_Keysym Keysym(const KeyCase& c) {
  SDL_Keysym keysym = {};
  keysym.sym = c.sym;
  keysym.scancode = c.scancode;
  keysym.mod = c.mod;
  return keysym;
}

TEST(SdlKeyMap, MapsEveryKeyGroupToItsVirtualKey) {
  const KeyCase cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 0, 'A'},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_SHIFT, 'Z'},
      {SDLK_0, SDL_SCANCODE_0, 0, '0'},
      {SDLK_9, SDL_SCANCODE_9, 0, '9'},
      {SDLK_F1, SDL_SCANCODE_F1, 0, VK_F1},
      {SDLK_F12, SDL_SCANCODE_F12, 0, VK_F12},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, VK_LEFT},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, VK_RIGHT},
      {SDLK_UP, SDL_SCANCODE_UP, 0, VK_UP},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 0, VK_DOWN},
      {SDLK_HOME, SDL_SCANCODE_HOME, 0, VK_HOME},
      {SDLK_END, SDL_SCANCODE_END, 0, VK_END},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, VK_PRIOR},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, VK_NEXT},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, 0, VK_INSERT},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, VK_DELETE},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, VK_RETURN},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, VK_ESCAPE},
      {SDLK_TAB, SDL_SCANCODE_TAB, 0, VK_TAB},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, VK_BACK},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 0, VK_SPACE},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0, VK_LSHIFT},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0, VK_RSHIFT},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0, VK_LCONTROL},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, VK_RCONTROL},
      {SDLK_LALT, SDL_SCANCODE_LALT, 0, VK_LMENU},
      {SDLK_RALT, SDL_SCANCODE_RALT, 0, VK_RMENU},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, VK_OEM_1},
      {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0, VK_OEM_PLUS},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, 0, VK_OEM_COMMA},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 0, VK_OEM_MINUS},
      {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0, VK_OEM_PERIOD},
      {SDLK_SLASH, SDL_SCANCODE_SLASH, 0, VK_OEM_2},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0, VK_OEM_3},
      {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0, VK_OEM_4},
      {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0, VK_OEM_5},
      {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 0, VK_OEM_6},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0, VK_OEM_7},
      {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0, VK_DIVIDE},
      {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 0, VK_MULTIPLY},
      {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0, VK_SUBTRACT},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, VK_ADD},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, VK_RETURN},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(PxVirtualKeyFromSdl(Keysym(c)), c.vk) << SDL_GetKeyName(c.sym);
  }
}

TEST(SdlKeyMap, KeypadFollowsNumLock) {
  const KeyCase cases[] = {
      {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, VK_NUMPAD0}, {SDLK_KP_0, SDL_SCANCODE_KP_0, 0, VK_INSERT},
      {SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NUM, VK_NUMPAD1}, {SDLK_KP_1, SDL_SCANCODE_KP_1, 0, VK_END},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, VK_NUMPAD5}, {SDLK_KP_5, SDL_SCANCODE_KP_5, 0, VK_CLEAR},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, VK_NUMPAD7}, {SDLK_KP_7, SDL_SCANCODE_KP_7, 0, VK_HOME},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, VK_NUMPAD9}, {SDLK_KP_9, SDL_SCANCODE_KP_9, 0, VK_PRIOR},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, VK_DECIMAL},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, VK_DELETE},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(PxVirtualKeyFromSdl(Keysym(c)), c.vk) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

TEST(SdlKeyMap, NationalLayoutKeysFallBackToTheirPosition) {
  // A German keyboard: the key right of "L" gives U+00F6, the key where "Y" is gives "z".
  const KeyCase cases[] = {
      {0xF6, SDL_SCANCODE_SEMICOLON, 0, VK_OEM_1},
      {0xE4, SDL_SCANCODE_APOSTROPHE, 0, VK_OEM_7},
      {0xDF, SDL_SCANCODE_MINUS, 0, VK_OEM_MINUS},
      {SDLK_z, SDL_SCANCODE_Y, 0, 'Z'},
      {0x0107, SDL_SCANCODE_C, 0, 'C'},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(PxVirtualKeyFromSdl(Keysym(c)), c.vk) << c.sym;
}

TEST(SdlKeyMap, KeysWithoutVirtualKeyGiveZero) {
  EXPECT_EQ(PxVirtualKeyFromSdl(Keysym({SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, 0})), 0);
  EXPECT_EQ(PxVirtualKeyFromSdl(Keysym({SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0, 0})), 0);
}

}  // namespace
