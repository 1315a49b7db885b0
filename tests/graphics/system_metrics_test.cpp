// System colors and metrics keep their classic values; the screen size follows the screen.
#include <gtest/gtest.h>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/system_metrics.h"

namespace {

// The table holds ordinary indices plus -1 and 10000, for which GetSystemMetrics gives 0 instead
// of failing. The screen size is checked apart from it, since it follows the last successful
// PxInitScreen. A depth of 16 and a width of 0 are both refused.
TEST(SystemMetrics, ClassicValues) {
  struct Case {
    int index, value;
  } cases[] = {{SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16}, {SM_CYCAPTION, 19}, {SM_CXFRAME, 4}, {SM_CYFRAME, 4},
               {SM_CXBORDER, 1},   {SM_CXDLGFRAME, 3}, {SM_CXEDGE, 2},     {SM_CXDOUBLECLK, 4}, {SM_CXDRAG, 4},
               {SM_CXICON, 32},    {SM_CXSMICON, 16},  {-1, 0},            {10000, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
  ASSERT_TRUE(PxInitScreen(640, 480, 32));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  PxInitScreen(1024, 768, 32);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_FALSE(PxInitScreen(640, 480, 16));
  EXPECT_FALSE(PxInitScreen(0, 480, 32));
}

TEST(SystemMetrics, ClassicColorsAndTheirBrushes) {
  struct Case {
    int index;
    COLORREF color;
  } cases[] = {{COLOR_BTNFACE, RGB(192, 192, 192)},   {COLOR_BTNSHADOW, RGB(128, 128, 128)},
               {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
               {COLOR_WINDOW, RGB(255, 255, 255)},     {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
               {COLOR_HIGHLIGHT, RGB(0, 0, 128)},      {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
               {COLOR_INFOBK, RGB(255, 255, 225)}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    HBRUSH brush = GetSysColorBrush(c.index);
    LOGBRUSH lb{};
    // GetObject returns the number of bytes it filled in, so a full LOGBRUSH proves that the
    // handle is a live brush.
    ASSERT_EQ(GetObject(brush, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, c.color);
    // A second call gives the same handle, so the brush is shared and callers must not delete it.
    EXPECT_EQ(GetSysColorBrush(c.index), brush);
  }
  EXPECT_EQ(GetSysColorBrush(-1), nullptr);
  // An unknown color index gives 0, which is also black; only the null brush tells the two apart.
  EXPECT_EQ(GetSysColor(1000), 0u);
}

}  // namespace
