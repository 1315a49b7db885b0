/*
 * Checks how a display is chosen by name, environment and session, and what a successful or
 * refused start leaves behind. PxChooseDisplayName is tested by itself as a pure choice of name;
 * PxStartDisplay then acts on a choice and makes the display current until PxStopDisplay. The
 * environment belongs to the whole process, so the cases that depend on it change it through
 * ScopedEnv, which puts the old values back at the end of its scope.
 */
#include "platform/display/display_select.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/last_error.h"
#include "platform/display/headless_display.h"
#include "platform/display/sdl_display.h"
#include "platform/graphics/screen.h"
#include "platform/windows/display.h"

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnv {
 public:
  // A null value unsets the variable, while "" sets it to an empty string; the cases below use
  // both. The old value is copied before the change, because setenv may invalidate the pointer
  // from getenv.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    const char* old = std::getenv(name);
    m_hadOld = old != nullptr;
    if (old) m_old = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // The flag tells a variable that was unset from one that was empty; m_old is empty in both
    // cases.
    if (m_hadOld) {
      setenv(m_name.c_str(), m_old.c_str(), 1);
    } else {
      unsetenv(m_name.c_str());
    }
  }

 private:
  std::string m_name;
  std::string m_old;
  bool m_hadOld = false;
};

TEST(DisplaySelect, ChoosesByNameThenEnvironmentThenSession) {
  struct Case {
    const char* name;
    const char* pellixDisplay;
    const char* x11;
    const char* wayland;
    const char* expected;  // nullptr: unknown
  };
  // An explicit name beats PELLIX_DISPLAY, which beats the session variables. Empty strings count
  // as not given at each level, so an empty DISPLAY is no session. A name that is given but
  // unknown yields null instead of falling through, even with a session present, and case matters:
  // "SDL" is not "sdl".
  const Case cases[] = {
      {"sdl", nullptr, nullptr, nullptr, "sdl"},
      {"headless", "sdl", ":0", nullptr, "headless"},
      {nullptr, "headless", ":0", nullptr, "headless"},
      {"", "sdl", nullptr, nullptr, "sdl"},
      {nullptr, nullptr, ":0", nullptr, "sdl"},
      {nullptr, nullptr, nullptr, "wayland-0", "sdl"},
      {nullptr, nullptr, nullptr, nullptr, "headless"},
      {nullptr, nullptr, "", "", "headless"},
      {nullptr, "", nullptr, nullptr, "headless"},
      {"vga", nullptr, ":0", nullptr, nullptr},
      {nullptr, "SDL", ":0", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // These must be named objects: a temporary would restore its variable at the end of the
    // statement, before the choice is made.
    ScopedEnv pellix("PELLIX_DISPLAY", c.pellixDisplay);
    ScopedEnv x11("DISPLAY", c.x11);
    ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    const char* chosen = PxChooseDisplayName(c.name);
    std::string label = std::string("name=") + (c.name ? c.name : "(null)") +
                        " PELLIX_DISPLAY=" + (c.pellixDisplay ? c.pellixDisplay : "(unset)");
    if (c.expected) {
      ASSERT_NE(chosen, nullptr) << label;
      EXPECT_STREQ(chosen, c.expected) << label;
    } else {
      EXPECT_EQ(chosen, nullptr) << label;
    }
  }
}

TEST(DisplaySelect, StartsTheScreenAndTheHeadlessDisplay) {
  ASSERT_TRUE(PxStartDisplay("headless", 64, 48, 8));
  EXPECT_EQ(PxGetDisplay(), PxHeadlessDisplay());
  PxScreenInfo info = {};
  ASSERT_TRUE(PxGetScreenInfo(&info));
  EXPECT_EQ(info.width, 64);
  EXPECT_EQ(info.height, 48);
  EXPECT_EQ(info.bitsPerPixel, 8);
  PxStopDisplay();
  EXPECT_EQ(PxGetDisplay(), nullptr);
}

TEST(DisplaySelect, RefusesUnknownNamesAndBadScreens) {
  // A display is started first so that the refusals have something to disturb. They cover an
  // unknown name, a zero width, a negative height and a depth of 16.
  ASSERT_TRUE(PxStartDisplay("headless", 32, 32, 32));
  EXPECT_FALSE(PxStartDisplay("framebuffer", 32, 32, 32));
  EXPECT_FALSE(PxStartDisplay("headless", 0, 32, 32));
  EXPECT_FALSE(PxStartDisplay("headless", 32, -1, 32));
  EXPECT_FALSE(PxStartDisplay("headless", 32, 32, 16));
  // A refused start leaves the running display alone.
  EXPECT_EQ(PxGetDisplay(), PxHeadlessDisplay());
  PxStopDisplay();
}

// SDL's x11 driver with no X display to open stands for a session that cannot show windows.
TEST(DisplaySelect, SdlAskedForFailsClearlyWhereItCannotShow) {
  struct Case {
    const char* name;
    const char* pellixDisplay;
    const char* driver;
    const char* reason;  // in PxGetErrorText
  };
  // The first two rows ask for SDL by argument and by environment, with no session variable set.
  // The third also names a driver, so the attempt gets as far as SDL and the reason comes from
  // there.
  const Case cases[] = {
      {"sdl", nullptr, nullptr, "graphical session"},
      {nullptr, "sdl", nullptr, "graphical session"},
      {"sdl", nullptr, "x11", "SDL"},  // a driver named on purpose that cannot open
  };
  ASSERT_TRUE(PxStartDisplay("headless", 32, 32, 32));
  for (const Case& c : cases) {
    ScopedEnv pellix("PELLIX_DISPLAY", c.pellixDisplay);
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
    // Cleared in each round, so that an error from the round before is not taken for this one's.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(PxStartDisplay(c.name, 40, 30, 32)) << c.reason;
    EXPECT_NE(std::string(PxGetErrorText()).find(c.reason), std::string::npos) << PxGetErrorText();
    // Asking for SDL outright must fail rather than quietly start something else, and SDL must not
    // be left as the current display.
    EXPECT_NE(PxGetDisplay(), PxSdlDisplay());
  }
  PxStopDisplay();
}

TEST(DisplaySelect, AutomaticChoiceFallsBackToHeadlessWhenSdlCannotOpen) {
  ScopedEnv pellix("PELLIX_DISPLAY", nullptr);
  ScopedEnv x11("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-pellix-test");  // a session, as far as the choice can tell
  // The Wayland variable makes the choice "sdl", but the x11 driver then finds no X display.
  // Nobody asked for SDL by name, so the start falls back to headless instead of failing.
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  ASSERT_TRUE(PxStartDisplay(nullptr, 40, 30, 32));
  ASSERT_NE(PxGetDisplay(), nullptr);
  EXPECT_STREQ(PxGetDisplay()->pszName, "headless");
  PxStopDisplay();
}

TEST(DisplaySelect, RefusalsSayWhy) {
  EXPECT_FALSE(PxStartDisplay("framebuffer", 32, 32, 32));
  EXPECT_STREQ(PxGetErrorText(), "unknown display \"framebuffer\" (use \"sdl\" or \"headless\")");
  // The message has to name the rejected depth, and the last error has to be set for callers that
  // look only at the code.
  EXPECT_FALSE(PxStartDisplay("headless", 32, 32, 16));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_NE(std::string(PxGetErrorText()).find("16 bits per pixel"), std::string::npos) << PxGetErrorText();
}

}  // namespace
