// Reflection of control messages to the control's own object, in the documented orders:
// WM_COMMAND and WM_NOTIFY reach the control's reflect entry before the parent's map;
// WM_CTLCOLOR*, WM_DRAWITEM and the scroll messages reach the parent's handler first and are
// reflected by the base class's handler.
#include <string>

#include "window_fixture.h"

namespace {

using fwtest::WindowTest;

constexpr UINT kEnChange = 0x0300;  // the edit control's change notification
constexpr UINT kEnUpdate = 0x0400;
constexpr UINT kIdEdit = 11;
constexpr UINT kIdBar = 12;
constexpr UINT kIdForeign = 13;
// Notification codes are unsigned, so -1000 wraps to a large UINT; the cast keeps the map entries
// and the NMHDR code the same type and value.
constexpr UINT kNmTest = static_cast<UINT>(-1000);

// Appends to the one static log that all the handlers share, so the position of an entry shows
// when its handler ran relative to the others.
void Note(const std::string& entry) { WindowTest::Log().push_back(entry); }

// A control subclassed by its own object, handling its notifications itself.
class CEditLike : public CWnd {
 public:
  // Null means the control declines to answer; CtlColor then also leaves the device context
  // untouched.
  HBRUSH m_hbrAnswer = nullptr;
  BOOL m_bUpdateEx = FALSE;  // what the _EX entry answers

  void OnChange() { Note("control change"); }
  // The return value decides the routing: TRUE ends it at the control, FALSE lets the same
  // notification go on to the parent's map.
  BOOL OnUpdate() {
    Note("control update");
    return m_bUpdateEx;
  }
  // The value written through pResult becomes the return value of the WM_NOTIFY send. The parent's
  // handler writes 99, so the number alone tells which of the two answered.
  void OnNotifyTest(NMHDR* pNMHDR, LRESULT* pResult) {
    Note("control notify " + std::to_string(pNMHDR->idFrom));
    *pResult = 1234;
  }
  // The text colour is changed only along with a brush, which lets a test see that pDC draws on
  // the very device context the message carried.
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
    Note("control ctlcolor " + std::to_string(nCtlColor));
    if (m_hbrAnswer) pDC->SetTextColor(RGB(1, 2, 3));
    return m_hbrAnswer;
  }
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { Note("control drawitem " + std::to_string(lpDrawItemStruct->itemID)); }
  DECLARE_MESSAGE_MAP()
};
// Reflect entries name no control id, because the object receiving them is itself the sender.
BEGIN_MESSAGE_MAP(CEditLike, CWnd)
  ON_CONTROL_REFLECT(kEnChange, &CEditLike::OnChange)
  ON_CONTROL_REFLECT_EX(kEnUpdate, &CEditLike::OnUpdate)
  ON_NOTIFY_REFLECT(kNmTest, &CEditLike::OnNotifyTest)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CBarLike : public CScrollBar {
 public:
  void VScroll(UINT nSBCode, UINT nPos) { Note("control vscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos)); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBarLike, CScrollBar)
  ON_WM_VSCROLL_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
 public:
  // Reflection of colour, draw and scroll messages happens inside the CWnd handlers, so FALSE here
  // cuts the control off from them. WM_COMMAND and WM_NOTIFY do not depend on it.
  BOOL m_bCallBase = TRUE;
  HBRUSH m_hbrOwn = nullptr;

  // No expected log contains this entry: the control's plain reflect entry consumes the change
  // first. The handler exists so that a wrong order would show up.
  void OnEditChange() { Note("parent change"); }
  void OnEditUpdate() { Note("parent update"); }
  void OnForeignChange() { Note("parent foreign change"); }
  // Mapped for both the edit and the foreign id, but only the foreign window's notification gets
  // this far.
  void OnNotifyTest(NMHDR*, LRESULT* pResult) {
    Note("parent notify");
    *pResult = 99;
  }
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    Note("parent ctlcolor " + std::to_string(nCtlColor) + (pWnd ? " from " + std::to_string(pWnd->GetDlgCtrlID()) : ""));
    return m_bCallBase ? CWnd::OnCtlColor(pDC, pWnd, nCtlColor) : m_hbrOwn;
  }
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    Note("parent drawitem " + std::to_string(nIDCtl));
    if (m_bCallBase) CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
  }
  // pScrollBar is null when the message comes from the window's own scroll bar, so the log text
  // differs between the two sources.
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    Note(std::string("parent vscroll") + (pScrollBar ? " from bar" : ""));
    if (m_bCallBase) CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
  ON_CONTROL(kEnChange, kIdEdit, &CParentWnd::OnEditChange)
  ON_CONTROL(kEnUpdate, kIdEdit, &CParentWnd::OnEditUpdate)
  ON_CONTROL(kEnChange, kIdForeign, &CParentWnd::OnForeignChange)
  ON_NOTIFY(kNmTest, kIdEdit, &CParentWnd::OnNotifyTest)
  ON_NOTIFY(kNmTest, kIdForeign, &CParentWnd::OnNotifyTest)
  ON_WM_CTLCOLOR()
  ON_WM_DRAWITEM()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

class ReflectionTest : public WindowTest {
 protected:
  // The base goes first because it registers the plain class that PlainWindow needs, and the
  // parent must exist before its children. The edit and the bar are plain windows with objects
  // attached by subclassing; the third child gets no object, so it has nothing to reflect to.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(m_edit.SubclassWindow(PlainWindow(m_parent.m_hWnd, kIdEdit)));
    ASSERT_TRUE(m_bar.SubclassWindow(PlainWindow(m_parent.m_hWnd, kIdBar)));
    m_hWndForeign = PlainWindow(m_parent.m_hWnd, kIdForeign);
    m_hbr = ::CreateSolidBrush(RGB(9, 9, 9));
  }
  // Destroying the parent takes the subclassed children with it and detaches m_edit and m_bar
  // while those objects still exist. The base comes last, since it tears down the session the
  // windows live in.
  void TearDown() override {
    m_parent.DestroyWindow();
    ::DeleteObject(m_hbr);
    WindowTest::TearDown();
  }
  // Builds the message as a control would: id in the low word, code in the high word. For the
  // edit's change that is 0x0300000B, with the sender's handle in lParam.
  LRESULT Command(UINT nCode, HWND hWndFrom) {
    return m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hWndFrom), nCode),
                                reinterpret_cast<LPARAM>(hWndFrom));
  }

  CParentWnd m_parent;
  CEditLike m_edit;
  CBarLike m_bar;
  HWND m_hWndForeign = nullptr;
  HBRUSH m_hbr = nullptr;
};

TEST_F(ReflectionTest, CommandReachesTheControlBeforeTheParent) {
  struct Case {
    UINT nCode;
    BOOL bUpdateEx;
    bool bForeign;
    std::vector<std::string> expected;
  } cases[] = {
      {kEnChange, FALSE, false, {"control change"}},                   // consumed by the control
      {kEnUpdate, FALSE, false, {"control update", "parent update"}},  // _EX said FALSE
      {kEnUpdate, TRUE, false, {"control update"}},
      {kEnChange, FALSE, true, {"parent foreign change"}},  // no object: nothing to reflect to
  };
  for (const Case& c : cases) {
    Log().clear();
    m_edit.m_bUpdateEx = c.bUpdateEx;
    // The code and the sender vary per row. The foreign window has its own id, 13, so its row
    // reaches a different parent entry than the edit's would.
    Command(c.nCode, c.bForeign ? m_hWndForeign : m_edit.m_hWnd);
    EXPECT_EQ(Log(), c.expected) << c.nCode << " " << c.bUpdateEx;
  }
}

TEST_F(ReflectionTest, NotifyResultComesFromWhoeverHandledIt) {
  NMHDR nmhdr = {m_edit.m_hWnd, kIdEdit, kNmTest};
  EXPECT_EQ(m_parent.SendMessage(WM_NOTIFY, kIdEdit, reinterpret_cast<LPARAM>(&nmhdr)), 1234);
  EXPECT_EQ(Log(), std::vector<std::string>{"control notify 11"});

  Log().clear();
  NMHDR nmForeign = {m_hWndForeign, kIdForeign, kNmTest};
  EXPECT_EQ(m_parent.SendMessage(WM_NOTIFY, kIdForeign, reinterpret_cast<LPARAM>(&nmForeign)), 99);
  EXPECT_EQ(Log(), std::vector<std::string>{"parent notify"});

  // A WM_NOTIFY without its record is ignored, not followed.
  EXPECT_EQ(m_parent.SendMessage(WM_NOTIFY, kIdEdit, 0), 0);
}

TEST_F(ReflectionTest, CtlColorRunsTheParentFirstAndTheControlInTheBase) {
  // Released when the test body ends, before TearDown destroys the window it belongs to.
  CClientDC dc(&m_edit);
  auto send = [&] {
    return reinterpret_cast<HBRUSH>(m_parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                         reinterpret_cast<LPARAM>(m_edit.m_hWnd)));
  };
  m_edit.m_hbrAnswer = m_hbr;
  EXPECT_EQ(send(), m_hbr);
  EXPECT_EQ(Log(), (std::vector<std::string>{"parent ctlcolor 1 from 11", "control ctlcolor 1"}));
  // The colour set by the control's handler is visible here, so the handler worked on this device
  // context and not on another.
  EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));

  // A control that answers no brush leaves the message to the default.
  Log().clear();
  m_edit.m_hbrAnswer = nullptr;
  EXPECT_EQ(send(), reinterpret_cast<HBRUSH>(::DefWindowProc(m_parent.m_hWnd, WM_CTLCOLOREDIT,
                                                             reinterpret_cast<WPARAM>(dc.m_hDC),
                                                             reinterpret_cast<LPARAM>(m_edit.m_hWnd))));
  EXPECT_EQ(Log(), (std::vector<std::string>{"parent ctlcolor 1 from 11", "control ctlcolor 1"}));

  // A parent that answers itself without its base keeps the control out.
  Log().clear();
  m_parent.m_bCallBase = FALSE;
  m_parent.m_hbrOwn = m_hbr;
  // With the control's answer null, a returned m_hbr can only be the parent's own brush.
  m_edit.m_hbrAnswer = nullptr;
  EXPECT_EQ(send(), m_hbr);
  EXPECT_EQ(Log(), std::vector<std::string>{"parent ctlcolor 1 from 11"});
}

TEST_F(ReflectionTest, DrawItemAndScrollRunTheParentFirst) {
  for (BOOL bCallBase : {TRUE, FALSE}) {
    Log().clear();
    m_parent.m_bCallBase = bCallBase;
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = 4;  // a list box
    dis.CtlID = kIdEdit;
    dis.itemID = 3;
    dis.hwndItem = m_edit.m_hWnd;
    m_parent.SendMessage(WM_DRAWITEM, kIdEdit, reinterpret_cast<LPARAM>(&dis));
    // The low word is the scroll code, SB_THUMBTRACK or 5, and the high word is the position,
    // hence "control vscroll 5 17" in the log.
    m_parent.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 17), reinterpret_cast<LPARAM>(m_bar.m_hWnd));
    std::vector<std::string> expected = {"parent drawitem 11", "parent vscroll from bar"};
    // Each control entry directly follows its parent entry, because the reflection runs inside the
    // parent's call to its base.
    if (bCallBase) expected = {"parent drawitem 11", "control drawitem 3", "parent vscroll from bar", "control vscroll 5 17"};
    EXPECT_EQ(Log(), expected) << bCallBase;
  }
  // The window's own scroll bar has no control to reflect to.
  Log().clear();
  // The loop ended with FALSE. Without turning the base call back on, the missing control entry
  // would prove nothing about the null scroll bar.
  m_parent.m_bCallBase = TRUE;
  m_parent.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Log(), std::vector<std::string>{"parent vscroll"});
}

// WM_DELETEITEM and WM_COMPAREITEM: the parent's entries first, the base reflecting them to
// the control's own entries.
class CSortedList : public CWnd {
 public:
  void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) {
    Note("control deleteitem " + std::to_string(lpDeleteItemStruct->itemData));
  }
  // Never answers 0: equal data counts as greater and gives 1.
  int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
    return lpCompareItemStruct->itemData1 < lpCompareItemStruct->itemData2 ? -1 : 1;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSortedList, CWnd)
  ON_WM_DELETEITEM_REFLECT()
  ON_WM_COMPAREITEM_REFLECT()
END_MESSAGE_MAP()

class CListParent : public CWnd {
 public:
  void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct) {
    Note("parent deleteitem " + std::to_string(nIDCtl));
    CWnd::OnDeleteItem(nIDCtl, lpDeleteItemStruct);
  }
  int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
    // Counted instead of logged; the count shows that the parent saw the message, while the result
    // comes from the control by way of the base.
    ++m_nCompares;
    return CWnd::OnCompareItem(nIDCtl, lpCompareItemStruct);
  }
  int m_nCompares = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CListParent, CWnd)
  ON_WM_DELETEITEM()
  ON_WM_COMPAREITEM()
END_MESSAGE_MAP()

TEST_F(WindowTest, DeleteAndCompareItemReachTheParentThenTheControl) {
  CListParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  CSortedList list;
  ASSERT_TRUE(list.SubclassWindow(PlainWindow(parent.m_hWnd, kIdEdit)));
  constexpr UINT kOdtListBox = 2;
  // In field order this compares item data 10 with 20, so the control answers -1; raising the
  // first to 30 below turns the answer into 1.
  COMPAREITEMSTRUCT cis = {kOdtListBox, kIdEdit, list.m_hWnd, 0, 10, static_cast<UINT>(-1), 20, 0};
  EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, kIdEdit, reinterpret_cast<LPARAM>(&cis)), -1);
  cis.itemData1 = 30;
  EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, kIdEdit, reinterpret_cast<LPARAM>(&cis)), 1);
  EXPECT_EQ(parent.m_nCompares, 2);
  Log().clear();
  // The item index is 1 and its data is 20. The control logs the data and the parent logs the
  // control id, so the expected numbers cannot be confused.
  DELETEITEMSTRUCT dis = {kOdtListBox, kIdEdit, 1, list.m_hWnd, 20};
  parent.SendMessage(WM_DELETEITEM, kIdEdit, reinterpret_cast<LPARAM>(&dis));
  EXPECT_EQ(Log(), (std::vector<std::string>{"parent deleteitem 11", "control deleteitem 20"}));
  // Ends the child window too, so list is detached before both objects leave scope.
  parent.DestroyWindow();
}

}  // namespace
