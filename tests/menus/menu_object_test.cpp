// Menu objects: building, changing and reading items; templates; bad handles and input.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "menu_resources.h"
#include "platform/resources/resources.h"
#include "platform/windows/menu.h"
#include "platform/windows/test_api.h"
#include "tests/common/session_fixture.h"

namespace {

// Builds menus item by item and from resource or template bytes, then checks what edits and
// lookups return, without opening a menu on screen. The fixture's m_hMenu holds, by position,
// command 10, a separator, the grayed command 11 and the pop-up m_hSub, which holds command 21;
// tests rely on those positions. Appending a pop-up hands it to its parent, so destroying m_hMenu
// also destroys m_hSub while it is attached. Menus a test creates or loads itself are destroyed in
// that test.
class MenuObjectTest : public test_support::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so this one has to stop
    // by itself before making menus.
    if (HasFatalFailure()) return;
    m_hMenu = CreatePopupMenu();
    m_hSub = CreatePopupMenu();
    AppendMenuA(m_hSub, MF_STRING, 21, "Inner");
    AppendMenuA(m_hMenu, MF_STRING, 10, "&First");
    AppendMenuA(m_hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m_hMenu, MF_STRING | MF_GRAYED, 11, "Second");
    // With MF_POPUP the id argument carries the sub-menu's handle.
    AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hSub), "&More");
  }
  void TearDown() override {
    DestroyMenu(m_hMenu);
    PxTestEndSession();
  }
  HMENU m_hMenu = nullptr;
  HMENU m_hSub = nullptr;
};

TEST_F(MenuObjectTest, ItemIdsStatesAndCounts) {
  EXPECT_EQ(GetMenuItemCount(m_hMenu), 4);
  EXPECT_EQ(GetMenuItemID(m_hMenu, 0), 10u);
  EXPECT_EQ(GetMenuItemID(m_hMenu, 1), 0u);                       // separator
  EXPECT_EQ(GetMenuItemID(m_hMenu, 3), 0xFFFFFFFFu);              // pop-up
  EXPECT_EQ(GetMenuItemID(m_hMenu, 4), 0xFFFFFFFFu);              // past the end
  EXPECT_EQ(GetSubMenu(m_hMenu, 3), m_hSub);
  EXPECT_EQ(GetSubMenu(m_hMenu, 0), nullptr);
  EXPECT_EQ(GetMenuState(m_hMenu, 11, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  // For a pop-up the item count of its sub-menu sits above the low eight flag bits: one item gives
  // 0x100, and MF_POPUP (0x10) makes it 0x110.
  EXPECT_EQ(GetMenuState(m_hMenu, 3, MF_BYPOSITION), static_cast<UINT>((1 << 8) | MF_POPUP));
  EXPECT_EQ(GetMenuState(m_hMenu, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  // All bits set means "not found". It cannot be 0, because 0 is the state of a plain enabled,
  // unchecked item such as 21.
  EXPECT_EQ(GetMenuState(m_hMenu, 999, MF_BYCOMMAND), 0xFFFFFFFFu);
  // By command the search reaches into pop-ups.
  EXPECT_EQ(GetMenuState(m_hMenu, 21, MF_BYCOMMAND), 0u);
}

TEST_F(MenuObjectTest, EnableAndCheckReturnThePreviousStateAndKeepTheRest) {
  // Each call returns the state before it, so the lines check one another: grayed from SetUp, then
  // enabled and unchecked, then enabled again. The final state holds both flags, which shows that
  // graying left the check mark alone.
  EXPECT_EQ(EnableMenuItem(m_hMenu, 2, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(m_hMenu, 2, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(EnableMenuItem(m_hMenu, 2, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(m_hMenu, 11, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_CHECKED));
  char text[32];
  ASSERT_GT(GetMenuStringA(m_hMenu, 11, text, sizeof text, MF_BYCOMMAND), 0);
  EXPECT_STREQ(text, "Second");
  EXPECT_EQ(EnableMenuItem(m_hMenu, 999, MF_BYCOMMAND), -1);
  EXPECT_EQ(CheckMenuItem(m_hMenu, 999, MF_BYCOMMAND), 0xFFFFFFFFu);
}

TEST_F(MenuObjectTest, RadioCheckMarksOneItemOfTheRange) {
  HMENU h = CreatePopupMenu();
  // All three start checked, so the call has to clear the others as well as mark its own.
  for (UINT id = 1; id <= 3; ++id) AppendMenuA(h, MF_STRING | MF_CHECKED, id, "r");
  EXPECT_TRUE(CheckMenuRadioItem(h, 1, 3, 2, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(h, 1, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(h, 2, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK));
  // The same three items by position: 0 to 2 are ids 1 to 3, and the mark moves from id 2 to id 1.
  EXPECT_TRUE(CheckMenuRadioItem(h, 0, 2, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuState(h, 0, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  EXPECT_FALSE(CheckMenuRadioItem(h, 0, 5, 0, MF_BYPOSITION));  // range past the end
  EXPECT_FALSE(CheckMenuRadioItem(h, 0, 1, 2, MF_BYPOSITION));  // checked item outside the range
  DestroyMenu(h);
}

TEST_F(MenuObjectTest, InsertModifyRemoveAndDelete) {
  // By command, the new item goes in front of the one with that id: 10, separator, 12, 11, pop-up.
  ASSERT_TRUE(InsertMenuA(m_hMenu, 11, MF_BYCOMMAND | MF_STRING, 12, "Before second"));
  EXPECT_EQ(GetMenuItemID(m_hMenu, 2), 12u);
  // Position -1 means the end of the menu.
  ASSERT_TRUE(InsertMenuA(m_hMenu, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 13, "Last"));
  EXPECT_EQ(GetMenuItemID(m_hMenu, GetMenuItemCount(m_hMenu) - 1), 13u);
  // ModifyMenuA replaces the whole item, id included, so 10 no longer exists and 14 stands at
  // position 0.
  ASSERT_TRUE(ModifyMenuA(m_hMenu, 0, MF_BYPOSITION | MF_STRING, 14, "Renamed"));
  char text[32];
  GetMenuStringA(m_hMenu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Renamed");
  EXPECT_EQ(GetMenuItemID(m_hMenu, 0), 14u);

  // RemoveMenu detaches a pop-up; DeleteMenu destroys it.
  int popupAt = 4;
  // The insertion before item 11 moved the pop-up from 3 to 4, and "Last" follows it at 5.
  ASSERT_EQ(GetSubMenu(m_hMenu, popupAt), m_hSub);
  ASSERT_TRUE(RemoveMenu(m_hMenu, popupAt, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(m_hSub));
  // A detached pop-up has no owner. Attaching it again lets DeleteMenu be tried on the same
  // handle, now at the last position.
  ASSERT_TRUE(AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hSub), "Again"));
  ASSERT_TRUE(DeleteMenu(m_hMenu, GetMenuItemCount(m_hMenu) - 1, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(m_hSub));
  EXPECT_FALSE(DeleteMenu(m_hMenu, 999, MF_BYCOMMAND));
}

TEST_F(MenuObjectTest, MenuStringIsCutAtTheBufferWithoutSplittingACharacter) {
  // Seven bytes: two letters, two characters of two bytes each, and "e". The "e" is a literal of
  // its own because a hex escape takes in every hex digit after it, and \x9Fe would be read as one
  // number.
  ModifyMenuA(m_hMenu, 0, MF_BYPOSITION | MF_STRING, 10, "Gr\xC3\xBC\xC3\x9F" "e");
  char text[4];
  // Filled with 'x' so that a missing terminator shows. Four bytes leave room for three of text,
  // but the third would be the first half of a character, so the copy stops at 2.
  std::memset(text, 'x', sizeof text);
  // Three bytes would end inside the "ü".
  EXPECT_EQ(GetMenuStringA(m_hMenu, 10, text, sizeof text, MF_BYCOMMAND), 2);
  EXPECT_STREQ(text, "Gr");
  // A null buffer asks for the length, without the terminator. A real buffer with zero or negative
  // room gets nothing and the answer is 0.
  EXPECT_EQ(GetMenuStringA(m_hMenu, 10, nullptr, 0, MF_BYCOMMAND), 7);
  EXPECT_EQ(GetMenuStringA(m_hMenu, 10, text, 0, MF_BYCOMMAND), 0);
  EXPECT_EQ(GetMenuStringA(m_hMenu, 10, text, -4, MF_BYCOMMAND), 0);
}

TEST_F(MenuObjectTest, StaleHandlesAndLoopsFail) {
  // The handle value is kept after the menu is gone; each function must notice and report failure
  // in its own way, such as -1 for a count and FALSE for an append.
  HMENU hGone = CreatePopupMenu();
  ASSERT_TRUE(DestroyMenu(hGone));
  EXPECT_FALSE(IsMenu(hGone));
  EXPECT_FALSE(DestroyMenu(hGone));
  EXPECT_EQ(GetMenuItemCount(hGone), -1);
  EXPECT_FALSE(AppendMenuA(hGone, MF_STRING, 1, "x"));
  EXPECT_FALSE(AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hGone), "x"));
  // A menu cannot hold itself, directly or through a pop-up.
  EXPECT_FALSE(AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hMenu), "self"));
  // m_hSub already hangs below m_hMenu, so this would close a circle, and a walk down through the
  // pop-ups, as destruction needs, would have no end.
  EXPECT_FALSE(AppendMenuA(m_hSub, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hMenu), "loop"));
  EXPECT_FALSE(AppendMenuA(m_hMenu, MF_BITMAP, 5, nullptr));
  EXPECT_EQ(GetMenuItemID(m_hMenu, -1), 0xFFFFFFFFu);
  EXPECT_EQ(GetSubMenu(m_hMenu, -1), nullptr);
  EXPECT_FALSE(TrackPopupMenu(hGone, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr));
}

TEST_F(MenuObjectTest, MenuResourcesLoadWithTheirItems) {
  HMENU hMain = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_MAIN));
  ASSERT_NE(hMain, nullptr);
  EXPECT_EQ(GetMenuItemCount(hMain), 3);
  HMENU hFile = GetSubMenu(hMain, 0);
  ASSERT_EQ(GetMenuItemCount(hFile), 5);
  char text[32];
  GetMenuStringA(hFile, 1, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Open...\tCtrl+O");
  EXPECT_EQ(GetMenuItemID(hFile, 3), 0u);
  EXPECT_EQ(GetMenuState(hFile, ID_SAVE, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  // Asked of the bar itself: the search by command goes down into "Edit" to find the item.
  EXPECT_EQ(GetMenuState(hMain, ID_CUT, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  // The path runs from the bar to "Edit" at 1, to its sub-menu at 2, to the second item there.
  EXPECT_EQ(GetMenuItemID(GetSubMenu(GetSubMenu(hMain, 1), 2), 1), static_cast<UINT>(ID_ZOOM_OUT));
  EXPECT_EQ(GetMenuItemID(hMain, 2), static_cast<UINT>(ID_ABOUT));
  // A loaded menu that was not given to a window stays with the caller, who must destroy it.
  DestroyMenu(hMain);

  HMENU hEx = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDM_EXTENDED));
  ASSERT_NE(hEx, nullptr);
  HMENU hView = GetSubMenu(hEx, 0);
  ASSERT_EQ(GetMenuItemCount(hView), 3);
  EXPECT_EQ(GetMenuState(hView, 0, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK));
  EXPECT_EQ(GetMenuItemID(hView, 1), 0u);
  EXPECT_EQ(GetMenuState(hView, ID_ZOOM_OUT, MF_BYCOMMAND), static_cast<UINT>(MFS_GRAYED));
  DestroyMenu(hEx);
  EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
}

TEST_F(MenuObjectTest, TemplatePopupFlaggedAsSeparatorIsAPopup) {
  // MENU template: pop-up "A" (MF_POPUP | MF_SEPARATOR | MF_END) holding item 5 "B".
  const BYTE popup[] = {0, 0, 0, 0, 0x90, 0x08, 'A', 0, 0, 0, 0x80, 0, 5, 0, 'B', 0, 0, 0};
  HMENU hMenu = PxLoadMenuFromTemplate(popup, sizeof popup);
  ASSERT_NE(hMenu, nullptr);
  // The pop-up flag has to win. If the item became a separator, the sub-menu already read would
  // have no parent, and destroying hMenu would not reach it.
  HMENU hSub = GetSubMenu(hMenu, 0);
  ASSERT_NE(hSub, nullptr);
  EXPECT_EQ(GetMenuItemID(hSub, 0), 5u);
  EXPECT_TRUE(DestroyMenu(hMenu));
  EXPECT_FALSE(IsMenu(hSub));
}

TEST_F(MenuObjectTest, DamagedTemplatesFailWithoutReadingPastTheirEnd) {
  for (UINT id : {IDM_MAIN, IDM_EXTENDED}) {
    const BYTE* pData = nullptr;
    DWORD cbData = 0;
    ASSERT_TRUE(PxGetResourceData(nullptr, RT_MENU, MAKEINTRESOURCEA(id), &pData, &cbData));
    // Tries each length short of the full template, so the data ends once at each byte, inside
    // headers, flags, ids and strings alike.
    for (DWORD cut = 0; cut < cbData; ++cut) {
      // A copy of exactly the cut length, so the sanitizers see any read past it.
      std::vector<BYTE> truncated(pData, pData + cut);
      HMENU h = PxLoadMenuFromTemplate(truncated.data(), cut);
      if (h) DestroyMenu(h);
      // A bare header is an empty menu; anything cut inside the items fails.
      EXPECT_TRUE(h == nullptr || cut == (id == IDM_MAIN ? 4u : 8u)) << "cut at " << cut;
    }
  }
  // A damaged template whose pop-up item also says separator: the load fails and the pop-up
  // read so far goes with the menu.
  const BYTE popupSeparator[] = {0x00, 0x00, 0x00, 0x00, 0x70, 0x1c, 0x00, 0x05, 0x9a, 0xd9, 0x00, 0x00, 0x82,
                                 0x00, 0x74, 0x32, 0x63, 0x94, 0x0d, 0x2a, 0x00, 0x00, 0x00, 0x43, 0xf2, 0x36, 0x55};
  // Live handles are counted before and after because the failed load returns only null; a pop-up
  // left behind would show up as a difference and nowhere else.
  const px::HandleCounts before = PxTestLiveHandles();
  EXPECT_EQ(PxLoadMenuFromTemplate(popupSeparator, sizeof popupSeparator), nullptr);
  EXPECT_EQ(px::DescribeHandleChanges(before, PxTestLiveHandles()), "");
  // Four bytes is the length of a bare header that loads as an empty menu above, so it is the
  // version that gets this one refused.
  const BYTE badVersion[] = {7, 0, 0, 0};
  EXPECT_EQ(PxLoadMenuFromTemplate(badVersion, sizeof badVersion), nullptr);
  EXPECT_EQ(PxLoadMenuFromTemplate(nullptr, 10), nullptr);
}

}  // namespace
