// The presentation state all skinned windows share, as a fresh process has it at load and
// after the start-up calls. Its own program, so that nothing set it before.
#include <gtest/gtest.h>

#include "platform/windows/test_api.h"
#include "skin/dib_wnd.h"
#include "tests/skin/skin_ids.h"

// Reads the shared values before InitPalette and the setters have run, then again after them, so
// the order of the steps matters: once InitPalette has succeeded, the first checks no longer hold.
TEST(SharedState, ValuesAtLoadThenAfterStartUp) {
  ASSERT_TRUE(PxTestBeginSession(64, 64, 32));
  EXPECT_EQ(CDibWnd::cm_palette.GetSafeHandle(), nullptr);
  EXPECT_EQ(CDibWnd::cm_font.GetSafeHandle(), nullptr);
  EXPECT_EQ(CDibWnd::GetTransColor(), 0u);
  EXPECT_EQ(CDibWnd::GetTransIndex(), 0);
  EXPECT_EQ(CDibWnd::cm_clrText, 0u);
  EXPECT_EQ(CDibWnd::cm_clrEtched, 0x00FFFFFF);
  EXPECT_EQ(CDibWnd::GetPalette(), &CDibWnd::cm_palette);
  EXPECT_EQ(CDibWnd::GetGlobalFont(), &CDibWnd::cm_font);
  {
    // The constructor takes its colors from the shared values of that moment: this object gets
    // white etching, the one built after InitPalette gets magenta.
    CDibWnd before;
    EXPECT_EQ(before.m_clrEtched, 0x00FFFFFFu);
    EXPECT_EQ(before.m_nFlags, DIBWND_TRANSPARENT);
    EXPECT_EQ(before.m_clrWindow, 0x00FFFFFFu);
  }

  // A bitmap that cannot be loaded changes nothing.
  EXPECT_FALSE(CDibWnd::InitPalette(nullptr, 9999, RGB(255, 0, 255)));
  EXPECT_EQ(CDibWnd::GetTransColor(), 0u);
  EXPECT_EQ(CDibWnd::cm_clrEtched, 0x00FFFFFF);

  ASSERT_TRUE(CDibWnd::InitPalette(nullptr, IDB_TILE, RGB(255, 0, 255)));
  EXPECT_EQ(CDibWnd::cm_palette.GetEntryCount(), 256);
  EXPECT_EQ(CDibWnd::GetTransColor(), RGB(255, 0, 255));
  // The index is where magenta stands in the skins' color table.
  EXPECT_EQ(CDibWnd::GetTransIndex(), 253);
  // A successful InitPalette makes the etch color the transparent one too; the cast matches the
  // signed member.
  EXPECT_EQ(CDibWnd::cm_clrEtched, int(RGB(255, 0, 255)));

  CDibWnd::SetGlobalTextColor(RGB(1, 2, 3));
  // The last three arguments are weight, underline and italic, in that order.
  CDibWnd::SetGlobalFont(80, const_cast<char*>("MS Sans Serif"), 700, 0, 1);
  ASSERT_NE(CDibWnd::cm_font.GetSafeHandle(), nullptr);
  LOGFONT lf;
  ASSERT_TRUE(CDibWnd::cm_font.GetLogFont(&lf));
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
  CDibWnd after;
  EXPECT_EQ(after.m_clrText, RGB(1, 2, 3));
  EXPECT_EQ(after.m_clrEtched, RGB(255, 0, 255));  // no etch until SetEtchedColor
  PxTestEndSession();
}

TEST(SharedState, PointFontFaceNamesAreCutToFit) {
  CFont font;
  char szLong[] = "An exceedingly long face name beyond thirty-one characters";
  ASSERT_TRUE(CDibWnd::CreatePointFont(font, 100, szLong, 400, 1, 0));
  LOGFONT lf;
  ASSERT_TRUE(font.GetLogFont(&lf));
  // lfFaceName has room for 32 characters with the terminating null, so 31 remain, ending at the
  // "b" of "beyond".
  EXPECT_EQ(std::string(lf.lfFaceName), std::string(szLong, 31));
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
}
