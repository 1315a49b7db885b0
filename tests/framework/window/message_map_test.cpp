// Message maps: cracking of the documented handler signatures, base-class chaining, command
// and command-UI routing.
#include <string>

#include "window_fixture.h"

namespace {

using fwtest::WindowTest;

// Two window classes, one derived from the other, note what their handlers receive in the
// fixture's log or in members. The fixture creates the derived window, lets the first messages run
// and clears the log, so that a test sees what its own messages, input or commands cause. The last
// test stands apart: it runs a CCmdUI directly against a plain control, with a target window that
// has a message map of its own.
constexpr UINT ID_FIRST = 100;
constexpr UINT ID_RANGE_LO = 200;
// The range includes both ends: 209 is handled, 210 is not.
constexpr UINT ID_RANGE_HI = 209;
constexpr UINT ID_DISABLED = 300;
constexpr UINT WM_APP_PING = WM_APP + 1;

void Note(const std::string& entry) { WindowTest::Log().push_back(entry); }

class CBaseWnd : public CWnd {
 public:
  void OnPaint() {
    // The constructor calls BeginPaint, which validates the window and has the background erased
    // first. Without it the window would stay invalid and WM_PAINT would keep coming.
    CPaintDC dc(this);
    Note("base paint");
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    Note("base key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " + std::to_string(nFlags));
  }
  void OnFirst() { Note("base first"); }
  DECLARE_MESSAGE_MAP()
};

// The second argument names the class whose map is searched when this one has no matching entry.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
  ON_COMMAND(ID_FIRST, &CBaseWnd::OnFirst)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
 public:
  CPoint m_ptLast;
  UINT m_nFlagsLast = 0;
  UINT_PTR m_nTimer = 0;
  CSize m_size;
  HWND m_hWndKillFocusNew = nullptr;

  void OnLButtonDown(UINT nFlags, CPoint point) {
    m_nFlagsLast = nFlags;
    m_ptLast = point;
  }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    Note("derived key");
    // The search stops at the first matching entry, so the base handler runs only because of this
    // call.
    CBaseWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  void OnTimer(UINT_PTR nIDEvent) { m_nTimer = nIDEvent; }
  void OnSize(UINT, int cx, int cy) { m_size = CSize(cx, cy); }
  LRESULT OnNcHitTest(CPoint pointScreen) {
    CRect rcWindowScreen;
    GetWindowRect(&rcWindowScreen);
    // Only the top left pixel answers HTCAPTION, which a window without a caption would not give
    // by default; other points get the default answer.
    return pointScreen == rcWindowScreen.TopLeft() ? HTCAPTION : CWnd::OnNcHitTest(pointScreen);
  }
  BOOL OnEraseBkgnd(CDC* pDC) {
    Note(pDC && pDC->m_hDC ? "erase with dc" : "erase without dc");
    // TRUE says the background is done, so no default erasing follows.
    return TRUE;
  }
  // Mixes both parameters so that a swap would show: 4 and 2 give 42, not 24.
  LRESULT OnPing(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam * 10 + lParam); }
  void OnRange(UINT nID) { Note("range " + std::to_string(nID)); }
  void OnDisabled() { Note("disabled ran"); }
  void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_NCHITTEST()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_APP_PING, &CDerivedWnd::OnPing)
  ON_COMMAND_RANGE(ID_RANGE_LO, ID_RANGE_HI, &CDerivedWnd::OnRange)
  ON_COMMAND(ID_DISABLED, &CDerivedWnd::OnDisabled)
  ON_UPDATE_COMMAND_UI(ID_DISABLED, &CDerivedWnd::OnUpdateDisabled)
END_MESSAGE_MAP()

class MessageMapTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "derived", WS_POPUP | WS_VISIBLE, 20, 30, 120, 90, nullptr, nullptr));
    // Let the messages from creation run now, or their entries would mix with those of the test.
    PxRunUntilIdle();
    Log().clear();
  }
  void TearDown() override {
    m_wnd.DestroyWindow();
    WindowTest::TearDown();
  }
  CDerivedWnd m_wnd;
};

TEST_F(MessageMapTest, HandlersGetTheDocumentedArguments) {
  // Client coordinates and key flags from injected input.
  ::SetFocus(m_wnd);
  PxTestKeyDown(VK_SHIFT);
  // The window has no border and sits at (20, 30), so screen point (27, 35) is client point (7,
  // 5).
  PxTestClick(20 + 7, 30 + 5, PX_BUTTON_LEFT);
  PxTestKeyUp(VK_SHIFT);
  EXPECT_EQ(m_wnd.m_ptLast, CPoint(7, 5));
  EXPECT_EQ(m_wnd.m_nFlagsLast, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));

  // Repeat count and flags from lParam's words; the derived handler runs, then its base.
  Log().clear();
  // The low word 3 is the repeat count, the high word 0x1E arrives as flags 30, and 'A' is 65.
  m_wnd.SendMessage(WM_KEYDOWN, 'A', MAKELPARAM(3, 0x001E));
  EXPECT_EQ(Log(), (std::vector<std::string>{"derived key", "base key 65 3 30"}));

  m_wnd.SetTimer(7, 50);
  // Goes past the 50 of the timer's period without a real wait.
  PxTestAdvanceClock(60);
  EXPECT_EQ(m_wnd.m_nTimer, 7u);

  // SWP_NOMOVE makes the two zeros count for nothing. With no border, the client size in WM_SIZE
  // equals the window size.
  m_wnd.SetWindowPos(nullptr, 0, 0, 64, 48, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(m_wnd.m_size, CSize(64, 48));

  EXPECT_EQ(m_wnd.SendMessage(WM_APP_PING, 4, 2), 42);
  // The hit test gets a screen point and its result is the message's.
  EXPECT_EQ(m_wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(20, 30)), HTCAPTION);
  // Five pixels in from the corner, so the handler passes the point to the base class.
  EXPECT_EQ(m_wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(25, 35)), HTCLIENT);
}

TEST_F(MessageMapTest, BaseClassEntriesServeWhatTheDerivedMapLacks) {
  m_wnd.Invalidate();
  PxRunUntilIdle();
  EXPECT_EQ(Log(), (std::vector<std::string>{"erase with dc", "base paint"}));
  RECT rcUpdate;
  EXPECT_FALSE(m_wnd.GetUpdateRect(&rcUpdate));  // CPaintDC validated the window

  Log().clear();
  // CDerivedWnd has no entry for this ID, so the search goes on to the map of CBaseWnd.
  m_wnd.SendMessage(WM_COMMAND, ID_FIRST, 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"base first"}));
}

TEST_F(MessageMapTest, CommandsRouteByIdAndRangeAndSkipDisabledOnes) {
  struct Case {
    UINT nID;
    const char* pszExpected;  // null: nothing runs
    LRESULT lResult;          // 1: the window took the command
  } cases[] = {
      {ID_RANGE_LO, "range 200", 1},
      {ID_RANGE_HI, "range 209", 1},
      {ID_RANGE_HI + 1, nullptr, 0},
      {ID_DISABLED, nullptr, 1},  // its update handler disables it: dropped
      {0, nullptr, 0},
  };
  for (const Case& c : cases) {
    Log().clear();
    // The result tells apart two cases with an empty log: a disabled command counts as taken and
    // gives 1, an unknown one gives 0.
    LRESULT lResult = m_wnd.SendMessage(WM_COMMAND, c.nID, 0);
    if (c.pszExpected) {
      EXPECT_EQ(Log(), std::vector<std::string>{c.pszExpected}) << c.nID;
    } else {
      EXPECT_TRUE(Log().empty()) << c.nID;
    }
    EXPECT_EQ(lResult, c.lResult) << c.nID;
  }
  // The handler is still found: a command UI without a handler of its own asks for it.
  AFX_CMDHANDLERINFO info = {};
  // Given an info structure, OnCmdMsg fills in the target and does not call the handler.
  EXPECT_TRUE(m_wnd.OnCmdMsg(ID_DISABLED, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &m_wnd);
  EXPECT_FALSE(m_wnd.OnCmdMsg(ID_RANGE_HI + 1, CN_COMMAND, nullptr, &info));
}

// Command UI on a control: DoUpdate routes to the window's update handlers; without a
// handler the item is left alone, or with bDisableIfNoHndler enabled exactly when a command
// handler exists.
class CUpdaterWnd : public CWnd {
 public:
  BOOL m_bEnable = TRUE;
  int m_nCheck = 0;
  void OnUpdateItem(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bEnable);
    pCmdUI->SetCheck(m_nCheck);
    pCmdUI->SetText("renamed");
  }
  // Empty because only its map entry matters: it shows that a command handler exists.
  void OnHandled() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdaterWnd, CWnd)
  ON_UPDATE_COMMAND_UI(ID_FIRST, &CUpdaterWnd::OnUpdateItem)
  ON_COMMAND(ID_FIRST + 1, &CUpdaterWnd::OnHandled)
END_MESSAGE_MAP()

TEST_F(WindowTest, CommandUiActsOnTheControl) {
  CUpdaterWnd target;
  ASSERT_TRUE(target.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  HWND hWndItem = PlainWindow(target.m_hWnd, 5);
  ::SetWindowText(hWndItem, "old");
  CCmdUI ui;
  // With m_pOther set and no menu, Enable and SetText act on this window.
  ui.m_pOther = CWnd::FromHandle(hWndItem);

  ui.m_nID = ID_FIRST;
  target.m_bEnable = FALSE;
  // TRUE because an update handler was found, even though it disabled the item.
  EXPECT_TRUE(ui.DoUpdate(&target, FALSE));
  EXPECT_FALSE(::IsWindowEnabled(hWndItem));
  char szText[16];
  ::GetWindowText(hWndItem, szText, sizeof szText);
  EXPECT_STREQ(szText, "renamed");

  ::EnableWindow(hWndItem, FALSE);
  ui.m_nID = ID_FIRST + 1;  // a command handler but no update handler
  // The control was disabled just before, so finding it still disabled shows that DoUpdate left it
  // alone.
  EXPECT_FALSE(ui.DoUpdate(&target, FALSE));
  EXPECT_FALSE(::IsWindowEnabled(hWndItem));
  // Now the command handler enables the control, yet the result stays FALSE because no update
  // handler ran.
  EXPECT_FALSE(ui.DoUpdate(&target, TRUE));
  EXPECT_TRUE(::IsWindowEnabled(hWndItem));
  ui.m_nID = ID_FIRST + 2;  // nobody handles it
  EXPECT_FALSE(ui.DoUpdate(&target, TRUE));
  EXPECT_FALSE(::IsWindowEnabled(hWndItem));
  ui.m_nID = 0;  // ignored
  EXPECT_FALSE(ui.DoUpdate(&target, TRUE));
  target.DestroyWindow();
}

}  // namespace
