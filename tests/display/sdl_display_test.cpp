// The SDL display under a private Xvfb: SDL events reach windows as messages, and presented
// screen pixels are what the SDL window shows. Skipped where Xvfb is not installed.
#include "platform/display/sdl_display.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <optional>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "platform/resources/resources.h"
#include "platform/windows/messages.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"
#include "tests/common/icon_file.h"
#include "tests/common/recording_window.h"
#include "tests/common/system_library_allocations.h"
#include "x11_window_icon.h"
#include "xvfb_server.h"

namespace {

using test_support::LoggedMessage;
using test_support::RecordingWindow;
using test_support::SystemLibraryAllocations;

// The screen, the SDL window and the test window all take this size, so valid points run from 0,0
// to 159,119.
constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 120;

// Serves both the window's handler and the log filter. Messages outside the list, such as WM_CHAR
// or WM_RBUTTONUP, never show up in InputMessages, so the exact comparisons in the tests do not
// see them.
bool IsInput(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
      return true;
    default:
      return false;
  }
}

// The input messages the window got since the log was cleared; it answers them itself.
std::vector<LoggedMessage> InputMessages() {
  std::vector<LoggedMessage> input;
  for (const LoggedMessage& m : RecordingWindow::Log()) {
    if (IsInput(m.message)) input.push_back(m);
  }
  return input;
}

class SdlDisplayTest : public ::testing::Test {
 protected:
  // One server serves the whole suite. The variables are set here, before a test opens the
  // display, because SDL reads them when its video subsystem starts. If the server does not start,
  // its display name stays empty, which is what SetUp looks at.
  static void SetUpTestSuite() {
    s_server = new XvfbServer;
    if (!s_server->Start()) return;
    setenv("DISPLAY", s_server->DisplayName().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // SDL's software renderer keeps the GL drivers (and their own leaks) out of the test.
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }

  void SetUp() override {
    // A skip in SetUp leaves out the test body, but TearDown still runs, then without a display or
    // session having been opened.
    if (s_server->DisplayName().empty()) GTEST_SKIP() << "Xvfb is not available";
  }
  void TearDown() override {
    {
      // The inner block ends this object's life right after Close, so the session cleanup below
      // does not fall under it.
      SystemLibraryAllocations ignored;
      PxSdlDisplay()->Close();
    }
    PxTestEndSession();
    RecordingWindow::Reset();
    // Cleared after every test, so that the scale set by one test does not reach the window opened
    // by the next.
    unsetenv("PELLIX_SCALE");
  }

  // A session whose screen is shown by the SDL display, with one window covering the screen
  // that records its input messages and has the focus.
  void OpenSession(int nBitsPerPixel) {
    ASSERT_TRUE(PxTestBeginSession(kScreenWidth, kScreenHeight, nBitsPerPixel));
    {
      SystemLibraryAllocations ignored;
      ASSERT_TRUE(PxSdlDisplay()->Open(kScreenWidth, kScreenHeight, nBitsPerPixel));
    }
    PxSetDisplay(PxSdlDisplay());
    RecordingWindow::Register("SdlDisplayTestWindow");
    RecordingWindow::SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (IsInput(message)) return 0;
      return std::nullopt;
    });
    m_hwnd = CreateWindowEx(0, "SdlDisplayTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth, kScreenHeight,
                            nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hwnd, nullptr);
    // Keyboard messages go to the window with the focus; without this the key test's log would
    // miss them.
    SetFocus(m_hwnd);
    // The new SDL window's own events (exposure, the X pointer entering it) come first: let
    // them arrive and pass before the test pushes its own.
    for (int round = 0; round < 20; ++round) {
      PxSdlDisplay()->PumpEvents(50);
      if (PxRunUntilIdle() == 0 && round >= 2) break;
    }
    RecordingWindow::ClearLog();
  }

  // Pushes the events into SDL's queue, lets the display translate them and runs the queue.
  void Deliver(std::vector<SDL_Event> events) {
    // SDL_PushEvent gives 1 for a queued event, 0 for a filtered one and a negative value on
    // error, so comparing with 1 also catches an event that was silently dropped.
    for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    // The events are already in the queue, so a wait of 0 is enough.
    EXPECT_TRUE(PxSdlDisplay()->PumpEvents(0));
    PxRunUntilIdle();
  }

  static XvfbServer* s_server;
  HWND m_hwnd = nullptr;
};

XvfbServer* SdlDisplayTest::s_server = nullptr;

// The event starts zeroed, so the fields not set here, such as the window ID and the relative
// motion, stay 0.
SDL_Event MouseMotion(int x, int y) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event = {};
  event.type = type;
  event.button.button = button;
  // SDL describes a button event twice, by type and by state; the two are kept in agreement here.
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode) {
  SDL_Event event = {};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  return event;
}

TEST_F(SdlDisplayTest, MouseEventsArriveAsMessagesAtTheirPoint) {
  OpenSession(32);
  Deliver({MouseMotion(30, 40)});
  std::vector<LoggedMessage> moved = InputMessages();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].message, static_cast<UINT>(WM_MOUSEMOVE));
  // MAKELPARAM puts x in the low word and y in the high word.
  EXPECT_EQ(moved[0].lParam, MAKELPARAM(30, 40));

  // A button event somewhere else moves the cursor there first.
  RecordingWindow::ClearLog();
  SDL_Event wheel = {};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  // Three events give four messages: the cursor is still at 30,40, so the press at 31,41 brings a
  // move with it, while the release at the same point brings none.
  Deliver({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 31, 41),
           MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41), wheel});
  POINT pt;
  ASSERT_TRUE(GetCursorPos(&pt));
  EXPECT_EQ(pt.x, 31);
  EXPECT_EQ(pt.y, 41);
  std::vector<LoggedMessage> input = InputMessages();
  std::vector<UINT> kinds;
  for (const LoggedMessage& m : input) kinds.push_back(m.message);
  // This has to be an ASSERT, because the lines below index up to input[3].
  ASSERT_EQ(kinds, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL}));
  EXPECT_EQ(input[0].lParam, MAKELPARAM(31, 41));
  EXPECT_EQ(input[1].lParam, MAKELPARAM(31, 41));
  // One wheel step is 120, so -2 steps make -240. HIWORD is unsigned and would read 65296; the
  // cast to SHORT brings the sign back.
  EXPECT_EQ(static_cast<SHORT>(HIWORD(input[3].wParam)), -240);
}

TEST_F(SdlDisplayTest, KeyEventsReachTheFocusWindowAndTheKeyState) {
  OpenSession(32);
  Deliver({Key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A)});
  // GetKeyState sets the top bit of its SHORT while a key is down, which makes the value negative.
  // The low bit is a toggle that stays after the release, so the checks for a released key ask for
  // >= 0 and not for 0.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState('A'), 0);
  Deliver({Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A), Key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)});
  EXPECT_GE(GetKeyState('A'), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  std::vector<std::pair<UINT, WPARAM>> keys;
  for (const LoggedMessage& m : InputMessages()) keys.emplace_back(m.message, m.wParam);
  // The left Shift key arrives as the common VK_SHIFT in wParam, not as its side key.
  EXPECT_EQ(keys, (std::vector<std::pair<UINT, WPARAM>>{
                      {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}, {WM_KEYUP, VK_SHIFT}}));
}

TEST_F(SdlDisplayTest, ClosingTheWindowEndsPumping) {
  OpenSession(32);
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // Calls PumpEvents directly, as Deliver expects it to return true.
  EXPECT_FALSE(PxSdlDisplay()->PumpEvents(0));
}

TEST_F(SdlDisplayTest, ScaledWindowMapsPointsBackToTheScreen) {
  // Set before OpenSession, which is where the display is opened.
  setenv("PELLIX_SCALE", "2", 1);
  OpenSession(32);
  Deliver({MouseMotion(61, 81)});
  std::vector<LoggedMessage> moved = InputMessages();
  ASSERT_EQ(moved.size(), 1u);
  // The odd coordinates show the rounding: 61 / 2 gives 30 and 81 / 2 gives 40.
  EXPECT_EQ(moved[0].lParam, MAKELPARAM(30, 40));
}

// Paints a few colored rectangles on the screen, presents their bounds and checks that the
// SDL window shows exactly the screen's colors (on 8-bit screens through the system palette).
void CheckPresentedPixels(int nBitsPerPixel) {
  // The DC of the whole screen: the rectangles are painted over the test window without any paint
  // message.
  HDC hdc = GetDC(nullptr);
  ASSERT_NE(hdc, nullptr);
  const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(200, 200, 40)};
  for (int i = 0; i < 4; ++i) {
    // Each rectangle is 20 wide with a gap of 10 after it: x runs from 10 to 29, 40 to 59, 70 to
    // 89 and 100 to 119, and y from 20 to 59, as FillRect leaves out the right and bottom edges.
    RECT rc = {10 + 30 * i, 20, 30 + 30 * i, 60};
    HBRUSH brush = CreateSolidBrush(colors[i]);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
  }
  ReleaseDC(nullptr, hdc);
  RECT rcDirty = {0, 0, kScreenWidth, kScreenHeight};
  PxSdlDisplay()->Present(&rcDirty);
  // One probe in each rectangle, the third on its last row (y = 59), then two on the background,
  // of which 159,119 is the screen's last pixel.
  const POINT probes[] = {{15, 25}, {45, 30}, {75, 59}, {110, 40}, {5, 5}, {159, 119}};
  for (POINT pt : probes) {
    EXPECT_EQ(PxSdlDisplayShownPixel(pt.x, pt.y), PxTestScreenPixel(pt.x, pt.y))
        << nBitsPerPixel << " bpp at " << pt.x << "," << pt.y;
  }
  // The probes only compare the window with the screen and would also agree if both were blank. At
  // 32 bits this pins the first one to pure red; at 8 bits the palette decides the color, so the
  // screen's own pixel is the measure again.
  EXPECT_EQ(PxSdlDisplayShownPixel(15, 25), nBitsPerPixel == 32 ? RGB(255, 0, 0) : PxTestScreenPixel(15, 25));
}

TEST_F(SdlDisplayTest, PresentShowsTrueColorScreen) {
  OpenSession(32);
  CheckPresentedPixels(32);
}

TEST_F(SdlDisplayTest, PresentShowsPalettizedScreenThroughTheSystemPalette) {
  OpenSession(8);
  CheckPresentedPixels(8);
}

// Builds the icon's resource image in memory and makes an icon of it. The bytes are copied to a
// vector because CreateIconFromResourceEx takes a pointer to non-const data. With a wanted size of
// 0 by 0 and no flags the icon keeps its own side length, which the size checks in the test rely
// on.
HICON SolidIcon(int side, uint32_t color, std::function<bool(int, int)> transparent) {
  test_support::IconPicture picture;
  picture.cx = picture.cy = side;
  picture.color = [color](int, int) { return color; };
  picture.transparent = std::move(transparent);
  std::string image = test_support::IconImage(picture);
  std::vector<BYTE> bytes(image.begin(), image.end());
  return CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000, 0, 0, 0);
}

TEST_F(SdlDisplayTest, TheWindowWearsTheMainWindowsIconAndFollowsItsChanges) {
  OpenSession(32);
  // The two icons differ in size as well as color, so the first icon's data cannot pass for the
  // second's.
  HICON hRed = SolidIcon(4, 0xFF0000, [](int x, int) { return x >= 2; });
  HICON hGreen = SolidIcon(8, 0x00FF00, [](int, int) { return false; });
  ASSERT_TRUE(hRed && hGreen);

  SendMessage(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hRed));
  EXPECT_TRUE(PxSdlDisplay()->PumpEvents(0));
  std::vector<uint32_t> icon = X11WindowIcon(s_server->DisplayName());
  // Two items for width and height, then 16 pixels. Pixel x, y is at 2 + y * 4 + x, so x = 1 in
  // the last row is item 15.
  ASSERT_EQ(icon.size(), 2u + 4 * 4);
  EXPECT_EQ(icon[0], 4u);
  EXPECT_EQ(icon[1], 4u);
  EXPECT_EQ(icon[2 + 0], 0xFFFF0000u);  // top left: opaque red
  EXPECT_EQ(icon[2 + 3 * 4 + 1], 0xFFFF0000u);
  // Only the alpha byte is compared, so the color stored under a clear pixel does not matter.
  EXPECT_EQ(icon[2 + 2] >> 24, 0u);  // the masked right half is clear
  EXPECT_EQ(icon[2 + 3 * 4 + 3] >> 24, 0u);

  SendMessage(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hGreen));
  EXPECT_TRUE(PxSdlDisplay()->PumpEvents(0));
  icon = X11WindowIcon(s_server->DisplayName());
  ASSERT_EQ(icon.size(), 2u + 8 * 8);
  // The last of 66 items, the bottom right pixel.
  EXPECT_EQ(icon[2 + 7 * 8 + 7], 0xFF00FF00u);
  DestroyIcon(hRed);
  DestroyIcon(hGreen);
}

}  // namespace
