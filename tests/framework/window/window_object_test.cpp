// CWnd objects and their windows: the handle map, attaching at creation, subclassing, the
// end of a window, failed creations, the current message, window classes and window DCs.
#include <string>

#include "window_fixture.h"

namespace {

using fwtest::WindowTest;

void Note(const std::string& entry) { WindowTest::Log().push_back(entry); }

const char* MessageName(UINT message) {
  switch (message) {
    case WM_GETMINMAXINFO: return "WM_GETMINMAXINFO";
    case WM_NCCREATE: return "WM_NCCREATE";
    case WM_CREATE: return "WM_CREATE";
    default: return nullptr;
  }
}

// Notes the creation messages, PreSubclassWindow and PostNcDestroy.
class CTracedWnd : public CWnd {
 public:
  int m_nPostNcDestroy = 0;
  int m_nCreateResult = 0;
  BOOL m_bDeleteSelf = FALSE;

 protected:
  void PreSubclassWindow() override { Note("PreSubclassWindow"); }
  void PostNcDestroy() override {
    ++m_nPostNcDestroy;
    Note("PostNcDestroy");
    if (m_bDeleteSelf) delete this;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (const char* pszName = MessageName(message)) Note(pszName);
    if (message == WM_CREATE && m_nCreateResult) return m_nCreateResult;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(WindowTest, ObjectIsAttachedBeforeTheFirstMessage) {
  CTracedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "traced", WS_OVERLAPPED, 0, 0, 80, 60, nullptr, nullptr));
  EXPECT_EQ(Log(), (std::vector<std::string>{"PreSubclassWindow", "WM_GETMINMAXINFO", "WM_NCCREATE", "WM_CREATE"}));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);

  // The end of the window detaches the object and tells it once.
  HWND hWnd = wnd.m_hWnd;
  Log().clear();
  ::DestroyWindow(hWnd);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
  EXPECT_FALSE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
}

TEST_F(WindowTest, SelfDeletingObjectGoesWithItsWindow) {
  auto* pWnd = new CTracedWnd;
  pWnd->m_bDeleteSelf = TRUE;
  ASSERT_TRUE(pWnd->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  HWND hWnd = pWnd->m_hWnd;
  Log().clear();
  EXPECT_TRUE(pWnd->DestroyWindow());  // the sanitizer build checks nothing touches it after
  EXPECT_EQ(Log(), std::vector<std::string>{"PostNcDestroy"});
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// A derived WM_NCDESTROY handler that forgets its base still leaves no object behind.
class CForgetfulWnd : public CTracedWnd {
 public:
  void OnNcDestroy() { Note("OnNcDestroy"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CForgetfulWnd, CTracedWnd)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST_F(WindowTest, NcDestroyHandlerWithoutBaseStillDetaches) {
  CForgetfulWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  HWND hWnd = wnd.m_hWnd;
  Log().clear();
  ::DestroyWindow(hWnd);
  EXPECT_EQ(Log(), (std::vector<std::string>{"OnNcDestroy", "PostNcDestroy"}));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

LRESULT CALLBACK RefuseCreation(int nCode, WPARAM wParam, LPARAM lParam) {
  return nCode == HCBT_CREATEWND ? 1 : ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class CRefusingPreCreateWnd : public CTracedWnd {
 protected:
  BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};

TEST_F(WindowTest, FailedCreationLeavesNoMapEntryAndTellsTheObjectOnce) {
  {  // WM_CREATE answers -1: the window is destroyed through the object.
    CTracedWnd wnd;
    wnd.m_nCreateResult = -1;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
  }
  {  // An older creation hook refuses the window after the object met it: it goes without
     // WM_NCDESTROY, and the object must not stay attached to the dead handle.
    HHOOK hHook = ::SetWindowsHookEx(WH_CBT, &RefuseCreation, nullptr, 0);
    CTracedWnd wnd;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ::UnhookWindowsHookEx(hHook);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
  }
  {  // A class that does not exist: the object never met a window.
    CTracedWnd wnd;
    EXPECT_FALSE(wnd.CreateEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
  }
  {
    CRefusingPreCreateWnd wnd;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
  }
}

TEST_F(WindowTest, ForeignWindowGetsATemporaryObjectThatLastsWithItsWindow) {
  HWND hWnd = PlainWindow();
  ::SetWindowText(hWnd, "foreign");
  CWnd* pTemp = CWnd::FromHandle(hWnd);
  ASSERT_NE(pTemp, nullptr);
  EXPECT_EQ(pTemp->m_hWnd, hWnd);
  EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);  // the same one while the message lasts
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

  // A pointer kept past idle time still works while the window lives (the framework this
  // follows would have freed it here).
  AfxLockTempMaps();
  AfxUnlockTempMaps();
  EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);
  CString strText;
  pTemp->GetWindowText(strText);
  EXPECT_STREQ(strText, "foreign");

  // Once the window is gone, idle time frees its temporary (the sanitizer build checks).
  HWND hWndOther = PlainWindow();
  CWnd* pOther = CWnd::FromHandle(hWndOther);
  ::DestroyWindow(hWndOther);
  EXPECT_FALSE(pOther->IsWindow());  // until idle: a dead window, not a crash
  AfxDeleteTempObjects();

  // Attaching makes a permanent object that FromHandle prefers.
  CWnd permanent;
  ASSERT_TRUE(permanent.Attach(hWnd));
  EXPECT_FALSE(CWnd().Attach(hWnd));  // one object per window
  EXPECT_EQ(CWnd::FromHandle(hWnd), &permanent);
  EXPECT_EQ(permanent.Detach(), hWnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  ::DestroyWindow(hWnd);
}

TEST_F(WindowTest, AttachedButNotSubclassedObjectIsDetachedByDestroyWindow) {
  CTracedWnd wnd;
  ASSERT_TRUE(wnd.Attach(PlainWindow()));
  HWND hWnd = wnd.m_hWnd;
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// Records what the window's own procedure receives, to see what reaches it past the object.
WPARAM g_wParamSeen = 0;
LPARAM g_lParamSeen = 0;
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    g_wParamSeen = wParam;
    g_lParamSeen = lParam;
    return 77;
  }
  return ::DefWindowProc(hWnd, message, wParam, lParam);
}

class CChangingWnd : public CWnd {
 public:
  // Asks another window something while handling, then lets the default see the original
  // message with its original parameters.
  LRESULT OnApp(WPARAM, LPARAM) {
    ::SendMessage(m_hWndOther, WM_APP + 2, 0, 0);
    m_nCurrentAfterNested = GetCurrentMessage()->message;
    return Default();
  }
  HWND m_hWndOther = nullptr;
  UINT m_nCurrentAfterNested = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CChangingWnd, CWnd)
  ON_MESSAGE(WM_APP, &CChangingWnd::OnApp)
END_MESSAGE_MAP()

TEST_F(WindowTest, SubclassedWindowKeepsItsProcedureBehindTheObject) {
  HWND hWnd = PlainWindow();
  ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc));
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));

  CChangingWnd wnd;
  wnd.m_hWndOther = other.m_hWnd;
  ASSERT_TRUE(wnd.SubclassWindow(hWnd));
  EXPECT_EQ(::GetWindowLongPtr(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
  EXPECT_EQ(::SendMessage(hWnd, WM_APP, 5, 6), 77);
  EXPECT_EQ(g_wParamSeen, 5u);
  EXPECT_EQ(g_lParamSeen, 6);
  EXPECT_EQ(wnd.m_nCurrentAfterNested, static_cast<UINT>(WM_APP));

  EXPECT_EQ(wnd.UnsubclassWindow(), hWnd);
  EXPECT_EQ(::GetWindowLongPtr(hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProc));
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  ::DestroyWindow(hWnd);
  other.DestroyWindow();
}

TEST_F(WindowTest, SubclassDlgItemFindsTheChildById) {
  HWND hWndParent = PlainWindow();
  HWND hWndChild = PlainWindow(hWndParent, 42);
  CWnd parent, child;
  ASSERT_TRUE(parent.Attach(hWndParent));
  EXPECT_FALSE(child.SubclassDlgItem(41, &parent));
  ASSERT_TRUE(child.SubclassDlgItem(42, &parent));
  EXPECT_EQ(child.m_hWnd, hWndChild);
  EXPECT_EQ(parent.GetDlgItem(42), &child);
  EXPECT_EQ(child.GetParent(), &parent);
  EXPECT_EQ(child.GetParentOwner(), &parent);
  child.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(WindowTest, WindowClassesAreRegisteredOncePerCombination) {
  HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
  LPCTSTR pszPlain = AfxRegisterWndClass(0);
  LPCTSTR pszDbl = AfxRegisterWndClass(CS_DBLCLKS, hArrow);
  ASSERT_NE(pszPlain, nullptr);
  ASSERT_NE(pszDbl, nullptr);
  EXPECT_STRNE(pszPlain, pszDbl);
  EXPECT_EQ(AfxRegisterWndClass(0), pszPlain);
  WNDCLASS wc = {};
  ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), pszDbl, &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(wc.hCursor, hArrow);

  // The default class of Create: double clicks, redraw on resize, arrow, no background.
  CWnd parent, child;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 3));
  EXPECT_TRUE(child.GetStyle() & WS_CHILD);
  ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), AFX_WND, &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(wc.hbrBackground, nullptr);
  EXPECT_EQ(wc.hCursor, hArrow);
  parent.DestroyWindow();
  EXPECT_EQ(child.m_hWnd, nullptr);  // went with its parent
}

TEST_F(WindowTest, ModifyStyleChangesOnlyWhatItIsAsked) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_BORDER, 0, 0, 50, 50, nullptr, nullptr));
  EXPECT_TRUE(wnd.ModifyStyle(WS_BORDER, WS_VSCROLL));
  EXPECT_EQ(wnd.GetStyle() & (WS_BORDER | WS_VSCROLL), static_cast<DWORD>(WS_VSCROLL));
  EXPECT_FALSE(wnd.ModifyStyle(WS_BORDER, 0));  // nothing to change
  EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED));
  EXPECT_TRUE(wnd.GetExStyle() & WS_EX_CLIENTEDGE);
  wnd.DestroyWindow();
}

TEST_F(WindowTest, CenterWindowCentersOverTheScreenOrTheParent) {
  CWnd popup, parent, child;
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 40, nullptr, nullptr));
  popup.CenterWindow();
  CRect rcScreen;
  popup.GetWindowRect(&rcScreen);
  EXPECT_EQ(rcScreen, CRect(110, 100, 210, 140));

  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 10, 20, 200, 100, nullptr, nullptr));
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 1));
  child.CenterWindow();
  CRect rcChildScreen;
  child.GetWindowRect(&rcChildScreen);
  EXPECT_EQ(rcChildScreen, CRect(85, 60, 135, 80));
  parent.DestroyWindow();
  popup.DestroyWindow();
}

// Paints a red square through CPaintDC and leaves the rest of the window alone.
class CSquareWnd : public CWnd {
 public:
  void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(4, 4, 8, 8, RGB(255, 0, 0));
  }
  BOOL OnEraseBkgnd(CDC* pDC) {
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, RGB(255, 255, 255));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSquareWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST_F(WindowTest, WindowDeviceContextsDrawWhereTheyBelong) {
  CSquareWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 40, 30, 40, 30, nullptr, nullptr));
  PxRunUntilIdle();
  EXPECT_EQ(PxTestScreenPixel(40 + 5, 30 + 5), RGB(255, 0, 0));
  EXPECT_EQ(PxTestScreenPixel(40 + 20, 30 + 5), RGB(255, 255, 255));

  {  // A client DC is clipped to the client area.
    CClientDC dc(&wnd);
    dc.FillSolidRect(-10, -10, 100, 100, RGB(0, 0, 255));
  }
  EXPECT_EQ(PxTestScreenPixel(40 + 1, 30 + 1), RGB(0, 0, 255));
  EXPECT_NE(PxTestScreenPixel(39, 29), RGB(0, 0, 255));
  {  // The window DC of no window draws across the whole screen.
    CWindowDC dc(nullptr);
    dc.FillSolidRect(0, 0, 2, 2, RGB(0, 255, 0));
    dc.FillSolidRect(41, 31, 2, 2, RGB(0, 255, 0));
  }
  EXPECT_EQ(PxTestScreenPixel(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(PxTestScreenPixel(42, 32), RGB(0, 255, 0));
  wnd.DestroyWindow();
}

}  // namespace

namespace {

using fwtest::WindowTest;

// Notes each pre-translation; the one named m_pszEat takes the message.
class CPreTranslatingWnd : public CWnd {
 public:
  explicit CPreTranslatingWnd(const char* pszName) : m_pszName(pszName) {}
  BOOL PreTranslateMessage(MSG*) override {
    WindowTest::Log().push_back(m_pszName);
    return m_bEat;
  }
  const char* m_pszName;
  BOOL m_bEat = FALSE;
};

TEST_F(WindowTest, PreTranslationWalksFromTheMessageWindowUpToTheStop) {
  CPreTranslatingWnd outer("outer"), page("page"), control("control");
  ASSERT_TRUE(outer.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  ASSERT_TRUE(page.Create(nullptr, "", 0, CRect(0, 0, 50, 50), &outer, 1));
  HWND hWndPlain = PlainWindow(page.m_hWnd, 2);  // no object: skipped
  ASSERT_TRUE(control.Create(nullptr, "", 0, CRect(0, 0, 10, 10), CWnd::FromHandle(hWndPlain), 3));

  MSG msg = {control.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(CWnd::WalkPreTranslateTree(outer.m_hWnd, &msg));
  EXPECT_EQ(Log(), (std::vector<std::string>{"control", "page", "outer"}));

  Log().clear();
  page.m_bEat = TRUE;
  EXPECT_TRUE(CWnd::WalkPreTranslateTree(outer.m_hWnd, &msg));
  EXPECT_EQ(Log(), (std::vector<std::string>{"control", "page"}));

  Log().clear();
  page.m_bEat = FALSE;
  EXPECT_FALSE(CWnd::WalkPreTranslateTree(page.m_hWnd, &msg));  // stops at the page
  EXPECT_EQ(Log(), (std::vector<std::string>{"control", "page"}));
  outer.DestroyWindow();
}

}  // namespace

namespace {

class CClickWnd : public CWnd {
 public:
  void OnLButtonDown(UINT, CPoint) { WindowTest::Log().push_back("down"); }
  void OnLButtonDblClk(UINT, CPoint) { WindowTest::Log().push_back("dblclk"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CClickWnd, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

// The default class has CS_DBLCLKS: the second click of a double click comes as one.
TEST_F(WindowTest, DefaultClassTurnsTheSecondClickIntoADoubleClick) {
  CWnd parent;
  CClickWnd child;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(10, 10, 60, 60), &parent, 1));
  PxTestDoubleClick(20, 20, PX_BUTTON_LEFT);
  EXPECT_EQ(Log(), (std::vector<std::string>{"down", "dblclk"}));
  parent.DestroyWindow();
}

}  // namespace
