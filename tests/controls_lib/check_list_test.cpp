// The check-box list and the selection dialog, driven by clicks and keys.
#include <string>
#include <vector>

#include "controls/resources/controls_resources.h"
#include "controls/select_dialog.h"
#include "controls/select_list_ctrl.h"
#include "platform/dialogs/message_box.h"
#include "tests/controls_lib/controls_lib_fixture.h"
#include "tests/controls_lib/controls_lib_resources.h"

namespace {

// Builds a dialog that holds the list, with four unchecked items numbered 0 to 3, for the tests
// below. The base session is begun first and ended last, as the windows live inside it.
class CheckListTest : public ControlsLibTest {
 protected:
  void SetUp() override {
    ControlsLibTest::SetUp();
    ASSERT_TRUE(m_holder.Create(IDD_CHECK_LIST_HOLDER));
    // The dialog has to exist by now, because the list is set up on the dialog's control with this
    // id.
    ASSERT_EQ(m_list.Init(IDC_CHECK_LIST, &m_holder, "Layer"), 1);
    for (const char* pszName : {"Ground", "Trees", "Houses", "Clouds"}) m_list.InsertItem(pszName, 0, 0);
    PxRunUntilIdle();
  }
  void TearDown() override {
    m_holder.DestroyWindow();
    ControlsLibTest::TearDown();
  }
  // Clicks the item's check box, or its text, with the keys given held.
  void ClickItem(int nItem, bool bOnBox, int vkHeld = 0) {
    CRect rcPart;
    // The check box is the item's icon part. The rectangle is in client coordinates and clicks go
    // to the screen, hence the conversion below. A failed assertion leaves this helper and not the
    // calling test.
    ASSERT_TRUE(m_list.GetItemRect(nItem, rcPart, bOnBox ? LVIR_ICON : LVIR_LABEL));
    CPoint pt = bOnBox ? rcPart.CenterPoint() : CPoint(rcPart.left + 12, rcPart.CenterPoint().y);
    m_list.ClientToScreen(&pt);
    if (vkHeld) PxTestKeyDown(vkHeld);
    PxTestClick(pt.x, pt.y, PX_BUTTON_LEFT);
    if (vkHeld) PxTestKeyUp(vkHeld);
    PxRunUntilIdle();
  }
  std::vector<int> Checks() {
    std::vector<int> checks;
    for (int i = 0; i < m_list.GetItemCount(); ++i) checks.push_back(m_list.GetCheck(i));
    return checks;
  }
  bool IsSelected(int nItem) { return (m_list.GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0; }

  CDialog m_holder;
  CSelectListCtrl m_list;
};

TEST_F(CheckListTest, BoxClickTogglesAnUnselectedItemAndSelectsIt) {
  ClickItem(1, true);
  EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_TRUE(IsSelected(1));
  ClickItem(2, false);  // on the text
  EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_TRUE(IsSelected(2));
  EXPECT_TRUE(::PxTestSaveWindowPng(m_holder.m_hWnd, ScreenshotPath("check_list.png").c_str()));
}

TEST_F(CheckListTest, BoxClickOnASelectedItemSetsTheWholeSelection) {
  m_list.SetCheck(0, 1);
  m_list.SetCheck(2, 1);
  for (int i : {0, 1, 2}) m_list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  // The new state is the opposite of the clicked item's and goes to the whole selection: 1 was
  // unchecked, so 0, 1 and 2 end checked even though 0 and 2 were already. Item 3 is outside the
  // selection and stays 0.
  ClickItem(1, true);  // unchecked and selected: all three checked
  EXPECT_EQ(Checks(), (std::vector<int>{1, 1, 1, 0}));
  for (int i : {0, 1, 2}) EXPECT_TRUE(IsSelected(i)) << "the selection stays";
  ClickItem(0, true);  // checked and selected: all three unchecked
  EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(CheckListTest, DoubleClickOnABoxTogglesOnce) {
  CRect rcBox;
  ASSERT_TRUE(m_list.GetItemRect(3, rcBox, LVIR_ICON));
  CPoint pt = rcBox.CenterPoint();
  m_list.ClientToScreen(&pt);
  // Two toggles would bring the box back to 0, so a final 1 shows that the second press was not
  // counted.
  PxTestDoubleClick(pt.x, pt.y, PX_BUTTON_LEFT);
  PxRunUntilIdle();
  EXPECT_EQ(m_list.GetCheck(3), 1);
}

TEST_F(CheckListTest, ReadOnlyClicksSelectButCallsStillCheck) {
  m_list.SetReadOnly(1);
  ClickItem(1, true);
  EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(IsSelected(1));
  m_list.ToggleItem(0);
  // Sets the check of the selected items, here just item 1, which the click above selected; item 0
  // got its check from ToggleItem.
  m_list.SetSelectedItems(1);
  EXPECT_EQ(Checks(), (std::vector<int>{1, 1, 0, 0}));
  m_list.SelectAll(0);  // the argument has no effect
  EXPECT_EQ(Checks(), (std::vector<int>{1, 1, 1, 1}));
  // Just below, just past and far past the valid 0 to 3: the setters do nothing and the getter
  // answers -1.
  for (int nItem : {-1, 4, 99}) {
    m_list.SetCheck(nItem, 1);
    m_list.ToggleItem(nItem);
    EXPECT_EQ(m_list.GetCheck(nItem), -1) << nItem;
  }
}

TEST_F(CheckListTest, NarrowingTheControlNarrowsTheColumnAndWideningLeavesIt) {
  CRect rcClient;
  m_list.GetClientRect(&rcClient);
  int cxColumn = m_list.GetColumnWidth(0);
  ASSERT_GT(cxColumn, 60);
  CRect rcWindow;
  m_list.GetWindowRect(&rcWindow);
  m_list.SetWindowPos(nullptr, 0, 0, rcWindow.Width() - 40, rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER);
  m_list.GetClientRect(&rcClient);
  EXPECT_EQ(m_list.GetColumnWidth(0), rcClient.Width());
  int cxNarrow = m_list.GetColumnWidth(0);
  // Measured from the starting width, so this is 80 pixels wider than the narrowed control; the
  // column still keeps its width.
  m_list.SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 40, rcWindow.Height(), SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(m_list.GetColumnWidth(0), cxNarrow);
}

// The check boxes of the library's bitmap: the mask color around, the outline, the mark.
TEST(CheckBoxBitmap, TwoBoxesOnTheMaskColorWithTheMarkInTheSecond) {
  CBitmap bitmap;
  // Loads from the library's module and not from the test program. The CBitmap takes over the
  // handle and deletes it at the end.
  ASSERT_TRUE(bitmap.Attach(::LoadImageA(GetModuleHandleA("Pellix.dll"), MAKEINTRESOURCE(IDB_CHECK_BOXES), IMAGE_BITMAP,
                                         0, 0, LR_CREATEDIBSECTION)));
  BITMAP bm;
  ASSERT_TRUE(bitmap.GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, 32);
  EXPECT_EQ(bm.bmHeight, 15);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* pOld = dc.SelectObject(&bitmap);
  const COLORREF mask = RGB(0, 128, 128), black = RGB(0, 0, 0);
  for (int image : {0, 1}) {
    // Each image is a cell 16 pixels wide: the same checks run at offsets 0 and 16.
    int ox = image * 16;
    EXPECT_EQ(dc.GetPixel(ox + 0, 0), mask);
    EXPECT_EQ(dc.GetPixel(ox + 15, 14), mask);
    EXPECT_EQ(dc.GetPixel(ox + 1, 7), mask);
    // The outline is a square of 11 x 11 pixels, from 2 to 12 both ways.
    for (int i = 2; i <= 12; ++i) {
      EXPECT_EQ(dc.GetPixel(ox + i, 2), black);
      EXPECT_EQ(dc.GetPixel(ox + i, 12), black);
      EXPECT_EQ(dc.GetPixel(ox + 2, i), black);
      EXPECT_EQ(dc.GetPixel(ox + 12, i), black);
    }
  }
  // Row number, then the columns that hold ink in that row, counted inside the cell. In row 7, for
  // example, columns 4, 5, 7, 8 and 9 are black and 6 must not be.
  const std::vector<std::pair<int, std::vector<int>>> mark = {
      {4, {10}}, {5, {9, 10}}, {6, {4, 8, 9, 10}}, {7, {4, 5, 7, 8, 9}}, {8, {4, 5, 6, 7, 8}}, {9, {5, 6, 7}}, {10, {6}}};
  for (const auto& [y, xs] : mark)
    for (int x = 3; x <= 11; ++x) {
      bool bInk = std::find(xs.begin(), xs.end(), x) != xs.end();
      EXPECT_EQ(dc.GetPixel(16 + x, y) == black, bInk) << x << "," << y;
      EXPECT_NE(dc.GetPixel(x, y), black) << "the first box is empty";
    }
  dc.SelectObject(pOld);
}

class SelectDialogTest : public ControlsLibTest {
 protected:
  static void FillThree(CListBox* pListBox) {
    for (const char* pszName : {"Alpha", "Beta", "Gamma"}) pListBox->AddString(pszName);
  }
  static void FillNothing(CListBox*) {}
};

TEST_F(SelectDialogTest, OkGivesTheSelectionAndADoubleClickChooses) {
  std::string caption;
  bool bHelpEnabled = false, bCancelEnabled = false;
  {
    // DoModal blocks until the dialog closes, so the steps are queued beforehand and run inside
    // its message loop. The braces end this script before the second is made.
    IdleScript script;
    script.Then([&] {
      HWND hDlg = ::GetActiveWindow();
      caption = WindowText(hDlg);
      bHelpEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDHELP));
      bCancelEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDCANCEL));
      EXPECT_TRUE(PxTestSaveWindowPng(hDlg, ScreenshotPath("select_dialog.png").c_str()));
      QueueItemClick(hDlg, IDOK);
    });
    CSelectDialog dialog(&FillThree, "Choose a film", 1, 1);
    EXPECT_EQ(dialog.DoModal(), 0) << "entry 0 is selected at the start";
  }
  EXPECT_EQ(caption, "Choose a film");
  EXPECT_TRUE(bHelpEnabled);
  EXPECT_TRUE(bCancelEnabled);

  IdleScript script;
  script.Then([] {
    HWND hList = ::GetDlgItem(::GetActiveWindow(), IDC_SELECT_LIST);
    RECT rc;
    ::SendMessage(hList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    POINT pt = {rc.left + 10, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(hList, &pt);
    // Two clicks on one spot make the double click; it closes the dialog with entry 2 and needs no
    // OK.
    QueueClick(pt.x, pt.y);
    QueueClick(pt.x, pt.y);
  });
  CSelectDialog dialog(&FillThree, "Choose", 1, 1);
  EXPECT_EQ(dialog.DoModal(), 2);
}

TEST_F(SelectDialogTest, CancelEmptyListAndDisabledButtons) {
  struct Case {
    CSelectDialog::FillFunction pfnFill;
    int bHelp, bCancel, button;
    INT_PTR expected;
  };
  // Three ways to get -1: cancel, OK with an empty list, and OK with no fill function at all,
  // where Help and Cancel are disabled as well.
  for (const Case& c : {Case{&FillThree, 1, 1, IDCANCEL, -1}, Case{&FillNothing, 1, 1, IDOK, -1},
                        Case{nullptr, 0, 0, IDOK, -1}}) {
    bool bHelpEnabled = true, bCancelEnabled = true;
    IdleScript script;
    script.Then([&] {
      HWND hDlg = ::GetActiveWindow();
      bHelpEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDHELP));
      bCancelEnabled = ::IsWindowEnabled(::GetDlgItem(hDlg, IDCANCEL));
      QueueItemClick(hDlg, c.button);
    });
    CSelectDialog dialog(c.pfnFill, "Select", c.bHelp, c.bCancel);
    EXPECT_EQ(dialog.DoModal(), c.expected);
    EXPECT_EQ(bHelpEnabled != FALSE, c.bHelp != 0);
    EXPECT_EQ(bCancelEnabled != FALSE, c.bCancel != 0);
  }
}

TEST_F(SelectDialogTest, HelpShowsTheErrorBoxAndTheDialogStaysOpen) {
  PxTestClearMessageBoxes();
  // The answer has to be waiting before the Help click opens the box.
  PxTestAnswerNextMessageBox(IDOK);
  bool bStillOpen = false;
  IdleScript script;
  script.Then([] { QueueItemClick(::GetActiveWindow(), IDHELP); })
      .Then([&] {
        HWND hDlg = ::GetActiveWindow();
        // This step follows the Help click, so finding the dialog's title on the active window
        // shows that it outlived the box.
        bStillOpen = WindowText(hDlg) == "Pick";
        QueueItemClick(hDlg, IDOK);
      });
  CSelectDialog dialog(&FillThree, "Pick", 1, 1);
  EXPECT_EQ(dialog.DoModal(), 0);
  ASSERT_EQ(PxTestMessageBoxCount(), 1);
  PxMessageBoxRecord box;
  ASSERT_TRUE(PxTestGetMessageBox(0, &box));
  EXPECT_STREQ(box.pszCaption, "Error");
  EXPECT_STREQ(box.pszText, "Help not implemented.");
  EXPECT_TRUE(bStillOpen);
}

}  // namespace
