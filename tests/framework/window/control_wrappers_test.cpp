// The control wrappers: each makes its control as a child, its members reach the control's
// messages, and an owner-drawn control's draw and measure requests come back to its object.
#include <cstring>
#include <string>

#include "window_fixture.h"

namespace {

using fwtest::WindowTest;

// Gives each test a popup parent window, which also receives the requests that the controls send
// to their owner.
class CControlsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    // The window is destroyed before the base class takes down what it was created on.
    m_parent.DestroyWindow();
    WindowTest::TearDown();
  }
  // Asks the window itself for its class name, so the tests see which control was really made and
  // not which wrapper type was used.
  static std::string ClassOf(const CWnd& wnd) {
    char szClass[32] = "";
    ::GetClassName(wnd.m_hWnd, szClass, sizeof szClass);
    return szClass;
  }
  CWnd m_parent;
};

TEST_F(CControlsTest, EachWrapperMakesItsControlAsAChild) {
  CButton button;
  CStatic label;
  CEdit edit;
  CListBox list;
  CComboBox combo;
  CScrollBar bar;
  // No WS_CHILD given: Create adds it.
  ASSERT_TRUE(button.Create("OK", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 60, 20), &m_parent, 1));
  ASSERT_TRUE(label.Create("label", WS_VISIBLE, CRect(0, 20, 60, 40), &m_parent, 2));
  ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 40, 100, 60), &m_parent, 3));
  ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(100, 0, 200, 100), &m_parent, 4));
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(200, 0, 290, 100), &m_parent, 5));
  ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_HORZ, CRect(0, 100, 200, 116), &m_parent, 6));
  // Pairs each wrapper with the window class and control id it must have, so that one loop checks
  // all six.
  struct Case {
    CWnd* pWnd;
    const char* pszClass;
    int nID;
  } cases[] = {{&button, "Button", 1}, {&label, "Static", 2},   {&edit, "Edit", 3},
               {&list, "ListBox", 4},  {&combo, "ComboBox", 5}, {&bar, "ScrollBar", 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(ClassOf(*c.pWnd), c.pszClass);
    EXPECT_TRUE(c.pWnd->GetStyle() & WS_CHILD) << c.pszClass;
    EXPECT_EQ(c.pWnd->GetDlgCtrlID(), c.nID);
    // The lookup must return the very object that created the control, not another wrapper around
    // the same handle.
    EXPECT_EQ(m_parent.GetDlgItem(c.nID), c.pWnd) << c.pszClass;
  }
}

TEST_F(CControlsTest, ListAndComboMembersReachTheirItems) {
  CListBox list;
  CComboBox combo;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &m_parent, 4));
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(100, 0, 200, 100), &m_parent, 5));
  for (LPCTSTR psz : {"alpha", "beta", "gamma"}) {
    list.AddString(psz);
    combo.AddString(psz);
  }
  // The list is now alpha, between, beta, gamma, while the combo box still has three items. The
  // indexes below differ between the two for that reason.
  EXPECT_EQ(list.InsertString(1, "between"), 1);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(combo.GetCount(), 3);
  CString str;
  list.GetText(1, str);
  EXPECT_EQ(str, "between");
  combo.GetLBText(2, str);
  EXPECT_EQ(str, "gamma");
  // An item that is not there gives an empty string, not a stale one.
  list.GetText(9, str);
  EXPECT_TRUE(str.IsEmpty());
  combo.GetLBText(-1, str);
  EXPECT_TRUE(str.IsEmpty());

  int nValue = 0;
  EXPECT_NE(list.SetItemDataPtr(2, &nValue), LB_ERR);
  EXPECT_EQ(list.GetItemDataPtr(2), &nValue);
  EXPECT_EQ(list.SetCurSel(3), 3);
  EXPECT_EQ(list.GetCurSel(), 3);
  EXPECT_EQ(list.FindStringExact(-1, "BETA"), 2);  // case-insensitive
  // DeleteString returns the number of items left, here 4 - 1 = 3.
  EXPECT_EQ(list.DeleteString(0), 3);
  // SelectString matches by prefix, unlike the exact search above, so "be" selects "beta", at
  // index 1 in the combo box.
  EXPECT_EQ(combo.SelectString(-1, "be"), 1);
  EXPECT_EQ(combo.GetCurSel(), 1);
  CRect rcDroppedScreen;
  combo.GetDroppedControlRect(&rcDroppedScreen);
  EXPECT_EQ(rcDroppedScreen.Width(), 100);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(CControlsTest, EditButtonStaticAndScrollBarMembers) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 80), &m_parent, 3));
  edit.SetWindowText("first\r\nsecond");
  EXPECT_EQ(edit.GetLineCount(), 2);
  // Zeroed first because the control copies a line without a terminator; the 6 returned counts
  // just the characters of "second".
  char szLine[16] = {};
  EXPECT_EQ(edit.GetLine(1, szLine, sizeof szLine), 6);
  EXPECT_STREQ(szLine, "second");
  // A buffer too small to carry its own size is left alone.
  char cByte = 'x';
  // The size travels to the control as a 16-bit word in the first two bytes of the buffer, so one
  // byte cannot hold it.
  EXPECT_EQ(edit.GetLine(0, &cByte, 1), 0);
  EXPECT_EQ(cByte, 'x');
  edit.SetSel(0, 5);
  int nStart = -1, nEnd = -1;
  edit.GetSel(nStart, nEnd);
  EXPECT_EQ(nStart, 0);
  EXPECT_EQ(nEnd, 5);
  // Replaces the selected characters 0 to 4, the word "first", and leaves the line break and the
  // second line alone.
  edit.ReplaceSel("1st");
  CString strText;
  edit.GetWindowText(strText);
  EXPECT_EQ(strText, "1st\r\nsecond");
  edit.LimitText(4);
  EXPECT_EQ(edit.GetLimitText(), 4u);
  edit.SetReadOnly();
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);

  CButton check;
  ASSERT_TRUE(check.Create("check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 80, 80, 100), &m_parent, 1));
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  check.SetButtonStyle(BS_AUTORADIOBUTTON);
  // The style word also carries other bits, so the mask keeps the button type alone for the
  // comparison.
  EXPECT_EQ(check.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_AUTORADIOBUTTON));

  CStatic picture;
  ASSERT_TRUE(picture.Create(nullptr, WS_VISIBLE | SS_BITMAP, CRect(0, 100, 20, 120), &m_parent));
  HBITMAP hbm = ::CreateBitmap(8, 8, 1, 32, nullptr);
  // SetBitmap returns the bitmap shown before, and a new control has none.
  EXPECT_EQ(picture.SetBitmap(hbm), nullptr);
  EXPECT_EQ(picture.GetBitmap(), hbm);
  // The control goes before the bitmap it shows is deleted. The test made the bitmap and has to
  // delete it itself.
  picture.DestroyWindow();
  ::DeleteObject(hbm);

  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_HORZ, CRect(0, 120, 200, 136), &m_parent, 6));
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
  bar.SetScrollInfo(&info);
  // The last reachable position leaves a full page in view: 100 - 10 + 1 = 91. Setting 95 below is
  // therefore clamped to 91.
  EXPECT_EQ(bar.GetScrollLimit(), 91);
  bar.SetScrollPos(95);
  EXPECT_EQ(bar.GetScrollPos(), 91);
}

// Owner-drawn controls answer their own draw and measure requests.
class CDrawnList : public CListBox {
 public:
  // The counters record that the requests arrived; nothing is painted, since the tests look only
  // at the calls.
  int m_nDrawn = 0;
  int m_nMeasured = 0;
  void DrawItem(LPDRAWITEMSTRUCT) override { ++m_nDrawn; }
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override {
    ++m_nMeasured;
    // The height is handed back through the structure, and an unusual value shows later that the
    // control took it from here.
    lpMeasureItemStruct->itemHeight = 21;
  }
};

class CDrawnButton : public CButton {
 public:
  // Keeps the reason given for the latest draw request, so a test can tell a full redraw from a
  // change of focus or selection.
  UINT m_nLastAction = 0;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { m_nLastAction = lpDrawItemStruct->itemAction; }
};

TEST_F(CControlsTest, OwnerDrawnControlsDrawThemselvesThroughTheParent) {
  CDrawnList list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &m_parent, 4));
  // A list with a fixed item height asks for it while it is being created, so the object must
  // already be tied to its window before Create returns.
  EXPECT_GE(list.m_nMeasured, 1);
  EXPECT_EQ(list.GetItemHeight(0), 21);
  list.AddString("one");
  list.AddString("two");
  // Forces the pending paint now instead of waiting for a message loop. Each of the two items
  // needs at least one draw call, and more are allowed.
  list.UpdateWindow();
  EXPECT_GE(list.m_nDrawn, 2);

  CDrawnButton button;
  ASSERT_TRUE(button.Create("drawn", WS_VISIBLE | BS_OWNERDRAW, CRect(100, 0, 160, 30), &m_parent, 1));
  button.UpdateWindow();
  EXPECT_EQ(button.m_nLastAction, static_cast<UINT>(ODA_DRAWENTIRE));
}

}  // namespace
