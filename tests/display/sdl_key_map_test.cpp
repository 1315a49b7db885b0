#include "platform/display/internal/sdl_key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/input.h"
#include "platform/windows/messages.h"
#include "platform/windows/virtual_keys.h"
#include "tests/common/recording_window.h"
#include "tests/common/session_fixture.h"

namespace {

using test_support::LoggedMessage;
using test_support::RecordingWindow;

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

// Keys pressed through the key map into a session, as the SDL display feeds them: what a
// focused window then gets from them.
class SdlKeysTyped : public test_support::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (HasFatalFailure()) return;
    RecordingWindow::Register("SdlKeysTypedWindow");
    m_hwnd = CreateWindowEx(0, "SdlKeysTypedWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(m_hwnd, nullptr);
    SetFocus(m_hwnd);
    PxRunUntilIdle();
  }
  void TearDown() override {
    SessionTest::TearDown();
    RecordingWindow::Reset();
  }

  // Presses and releases the key (with the modifier keys held) and returns the characters the
  // window got: WM_CHAR, or WM_SYSCHAR with Alt.
  std::string Type(SDL_Keycode sym, Uint16 mod = 0, const std::vector<SDL_Keycode>& held = {}) {
    for (SDL_Keycode key : held) PxInputKey(PxVirtualKeyFromSdl(Keysym({key, SDL_SCANCODE_UNKNOWN, 0, 0})), TRUE);
    PxRunUntilIdle();
    RecordingWindow::ClearLog();
    const int vk = PxVirtualKeyFromSdl(Keysym({sym, SDL_SCANCODE_UNKNOWN, mod, 0}));
    PxInputKey(vk, TRUE);
    PxInputKey(vk, FALSE);
    PxRunUntilIdle();
    std::string typed;
    for (const LoggedMessage& m : RecordingWindow::Log()) {
      if (m.hwnd == m_hwnd && (m.message == WM_CHAR || m.message == WM_SYSCHAR)) typed += static_cast<char>(m.wParam);
    }
    for (SDL_Keycode key : held) PxInputKey(PxVirtualKeyFromSdl(Keysym({key, SDL_SCANCODE_UNKNOWN, 0, 0})), FALSE);
    PxRunUntilIdle();
    return typed;
  }

  HWND m_hwnd = nullptr;
};

// SDL's key code of a character key is the character the key types unshifted: through the
// key map and the window system's key translation, each gives that character back.
TEST_F(SdlKeysTyped, CharacterKeysTypeTheirCharacter) {
  for (char ch : std::string("abcdefghijklmnopqrstuvwxyz0123456789`-=[]\\;',./ \r\t\b\x1b")) {
    EXPECT_EQ(Type(static_cast<SDL_Keycode>(static_cast<unsigned char>(ch))), std::string(1, ch))
        << "key code " << int(ch);
  }
  const std::pair<SDL_Keycode, char> keypad[] = {
      {SDLK_KP_0, '0'}, {SDLK_KP_5, '5'},     {SDLK_KP_9, '9'},      {SDLK_KP_PERIOD, '.'}, {SDLK_KP_DIVIDE, '/'},
      {SDLK_KP_MULTIPLY, '*'}, {SDLK_KP_MINUS, '-'}, {SDLK_KP_PLUS, '+'}, {SDLK_KP_ENTER, '\r'},
  };
  for (const auto& [sym, ch] : keypad) EXPECT_EQ(Type(sym, KMOD_NUM), std::string(1, ch)) << SDL_GetKeyName(sym);
}

// Either Shift, Control or Alt key changes what a letter types, as the side keys report the
// common modifier.
TEST_F(SdlKeysTyped, SideModifierKeysActAsTheirModifier) {
  EXPECT_EQ(Type(SDLK_a, 0, {SDLK_LSHIFT}), "A");
  EXPECT_EQ(Type(SDLK_a, 0, {SDLK_RSHIFT}), "A");
  EXPECT_EQ(Type(SDLK_SEMICOLON, 0, {SDLK_LSHIFT}), ":");
  EXPECT_EQ(Type(SDLK_a, 0, {SDLK_LCTRL}), "\x01");
  EXPECT_EQ(Type(SDLK_a, 0, {SDLK_RCTRL}), "\x01");
  for (SDL_Keycode alt : {SDLK_LALT, SDLK_RALT}) {
    EXPECT_EQ(Type(SDLK_a, 0, {alt}), "a") << SDL_GetKeyName(alt);
    EXPECT_EQ(RecordingWindow::CountOf(m_hwnd, WM_SYSCHAR), 1) << SDL_GetKeyName(alt);
  }
}

// Function and navigation keys type nothing, and each arrives as a key of its own.
TEST_F(SdlKeysTyped, OtherKeysTypeNothingAndStayApart) {
  const SDL_Keycode keys[] = {SDLK_F1,   SDLK_F2,  SDLK_F12,    SDLK_LEFT,     SDLK_RIGHT,  SDLK_UP,
                              SDLK_DOWN, SDLK_HOME, SDLK_END,   SDLK_PAGEUP,   SDLK_PAGEDOWN, SDLK_INSERT,
                              SDLK_DELETE, SDLK_CAPSLOCK, SDLK_PAUSE};
  std::set<WPARAM> seen;
  for (SDL_Keycode sym : keys) {
    EXPECT_EQ(Type(sym), "") << SDL_GetKeyName(sym);
    const WPARAM vk = RecordingWindow::FirstOf(m_hwnd, WM_KEYDOWN).wParam;
    EXPECT_NE(vk, 0u) << SDL_GetKeyName(sym);
    EXPECT_TRUE(seen.insert(vk).second) << SDL_GetKeyName(sym) << " arrives as another key";
  }
}

// A modifier key held down shows in the key state as its side and as the modifier.
TEST_F(SdlKeysTyped, ModifierKeysShowTheirSideInTheKeyState) {
  struct Side {
    SDL_Keycode sym;
    int vkSide, vkOther, vkCommon;
  };
  const Side sides[] = {{SDLK_LSHIFT, VK_LSHIFT, VK_RSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_RSHIFT, VK_LSHIFT, VK_SHIFT},
                        {SDLK_LCTRL, VK_LCONTROL, VK_RCONTROL, VK_CONTROL}, {SDLK_RCTRL, VK_RCONTROL, VK_LCONTROL, VK_CONTROL},
                        {SDLK_LALT, VK_LMENU, VK_RMENU, VK_MENU},       {SDLK_RALT, VK_RMENU, VK_LMENU, VK_MENU}};
  for (const Side& side : sides) {
    PxInputKey(PxVirtualKeyFromSdl(Keysym({side.sym, SDL_SCANCODE_UNKNOWN, 0, 0})), TRUE);
    PxRunUntilIdle();
    EXPECT_LT(GetKeyState(side.vkSide), 0) << SDL_GetKeyName(side.sym);
    EXPECT_LT(GetKeyState(side.vkCommon), 0) << SDL_GetKeyName(side.sym);
    EXPECT_GE(GetKeyState(side.vkOther), 0) << SDL_GetKeyName(side.sym);
    PxInputKey(PxVirtualKeyFromSdl(Keysym({side.sym, SDL_SCANCODE_UNKNOWN, 0, 0})), FALSE);
    PxRunUntilIdle();
    EXPECT_GE(GetKeyState(side.vkCommon), 0) << SDL_GetKeyName(side.sym);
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
