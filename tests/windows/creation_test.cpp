// Window classes, creation and destruction with their message sequences, the window tree,
// window longs, text and properties.
#include <cstring>
#include <functional>

#include "platform/base/last_error.h"
#include "window_test_support.h"

namespace {

// Drives a Win32-style window layer through its public calls and compares the message log and
// queried state with literal expectations. The fixture's base supplies the window makers, the log
// and a replaceable message handler; a handler that returns an empty optional lets normal
// processing go on. The message tests build their windows first, call ClearLog, make the call
// under test and then read the log, so set-up messages don't mix with the measured ones. Some
// tests instead install their own window procedure or hook, and the hook pair near the end shares
// state through globals.
class CreationTest : public WindowTest {};

// Compares whole message lists, so an extra or reordered message fails as surely as a missing one.
// In the table, popups start with WM_GETMINMAXINFO and children don't; WS_VISIBLE appends the show
// messages, and activation and focus messages appear for the visible popup but not for the visible
// child.
TEST_F(CreationTest, CreationSendsTheDocumentedSequence) {
  struct Case {
    const char* name;
    DWORD dwStyle;
    bool bChild;
    Sequence expected;
  };
  const Case cases[] = {
      {"hidden popup", WS_POPUP, false,
       {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
      {"visible popup", WS_POPUP | WS_VISIBLE, false,
       {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
        WM_WINDOWPOSCHANGING, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED}},
      {"hidden child", WS_CHILD, true, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
      {"visible child", WS_CHILD | WS_VISIBLE, true,
       {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_WINDOWPOSCHANGING,
        WM_WINDOWPOSCHANGED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parent is made before the log is cleared, so what is logged for it afterwards was caused
    // by creating the child. In the popup rows hwndParent stays null, and the clean-up at the end
    // of the loop relies on that.
    HWND hwndParent = c.bChild ? MakePopup(0, 0, 200, 200, WS_POPUP) : nullptr;
    ClearLog();
    HWND hwnd = c.bChild ? MakeChild(hwndParent, 10, 20, 50, 40, 7, c.dwStyle) : MakePopup(10, 20, 50, 40, c.dwStyle);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(MessagesOf(hwnd), c.expected);
    LoggedMessage size = FirstOf(hwnd, WM_SIZE);
    // No style in the table has a frame, so the client size equals the window size. Width goes in
    // the low word and height in the high word: 40 * 65536 + 50 = 2621490.
    EXPECT_EQ(size.lParam, MAKELPARAM(50, 40));
    EXPECT_EQ(FirstOf(hwnd, WM_MOVE).lParam, MAKELPARAM(10, 20));
    if (c.bChild) {
      LoggedMessage notify = FirstOf(hwndParent, WM_PARENTNOTIFY);
      // The low word is the event and the high word the child's id: with WM_CREATE being 1, id 7
      // gives 7 * 65536 + 1 = 458753.
      EXPECT_EQ(notify.wParam, MAKEWPARAM(WM_CREATE, 7));
      EXPECT_EQ(notify.lParam, reinterpret_cast<LPARAM>(hwnd));
    }
    // Destroying the parent takes the child with it, so one call cleans up after either kind of
    // row.
    DestroyWindow(hwndParent ? hwndParent : hwnd);
  }
}

// A window can refuse in two places, and the clean-up depends on how far creation had come.
// Refusing WM_NCCREATE with FALSE is followed by WM_NCDESTROY alone; refusing WM_CREATE with -1 is
// followed by WM_DESTROY and WM_NCDESTROY.
TEST_F(CreationTest, CreationFailsWhenTheWindowRefuses) {
  struct Case {
    UINT message;
    LRESULT answer;
    Sequence expected;
  };
  const Case cases[] = {
      {WM_NCCREATE, FALSE, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCDESTROY}},
      {WM_CREATE, -1, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    HWND hwndSeen = nullptr;
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // The creation call returns null, so recording the handle from the messages is how the test
      // learns which window to look up in the log and to check with IsWindow.
      hwndSeen = hwnd;
      if (message == c.message) return c.answer;
      return std::nullopt;
    });
    ClearLog();
    EXPECT_EQ(MakePopup(0, 0, 10, 10), nullptr);
    EXPECT_EQ(MessagesOf(hwndSeen), c.expected);
    EXPECT_FALSE(IsWindow(hwndSeen));
  }
}

// WM_DESTROY travels from the top window down, while its descendants still exist; WM_NCDESTROY
// then travels back up, so a parent gets its last message after its children got theirs.
TEST_F(CreationTest, DestroyGoesParentFirstThenChildrenFirst) {
  HWND hwndTop = MakePopup(0, 0, 100, 100);
  HWND hwndChild = MakeChild(hwndTop, 0, 0, 50, 50, 1);
  HWND hwndGrandChild = MakeChild(hwndChild, 0, 0, 20, 20, 2);
  ClearLog();
  ASSERT_TRUE(DestroyWindow(hwndTop));

  std::vector<std::pair<HWND, UINT>> order;
  for (const LoggedMessage& m : Log()) {
    // Keeps the two destruction messages across all three windows, since hiding and deactivating
    // the top window logs others in between.
    if (m.message == WM_DESTROY || m.message == WM_NCDESTROY) order.emplace_back(m.hwnd, m.message);
  }
  const std::vector<std::pair<HWND, UINT>> expected = {
      {hwndTop, WM_DESTROY},           {hwndChild, WM_DESTROY},    {hwndGrandChild, WM_DESTROY},
      {hwndGrandChild, WM_NCDESTROY},  {hwndChild, WM_NCDESTROY},  {hwndTop, WM_NCDESTROY},
  };
  EXPECT_EQ(order, expected);
  // The window was visible and active: it is hidden and deactivated before it goes.
  Sequence top = MessagesOf(hwndTop);
  // The hide message, WM_DESTROY and WM_NCDESTROY make three. The assertion also keeps front() and
  // back() from being called on an empty vector.
  ASSERT_GE(top.size(), 3u);
  EXPECT_EQ(top.front(), static_cast<UINT>(WM_SHOWWINDOW));
  EXPECT_EQ(top.back(), static_cast<UINT>(WM_NCDESTROY));
  // A handle that outlives its window must be recognized as dead: the style query answers 0 and a
  // second DestroyWindow reports failure.
  for (HWND hwnd : {hwndTop, hwndChild, hwndGrandChild}) {
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWL_STYLE), 0);
    EXPECT_FALSE(DestroyWindow(hwnd));
  }
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

// The handler destroys the window while SendMessage is still delivering to it. The answer 5 must
// still come back, so delivery can't depend on the window existing after its procedure returns.
// Later, sending to the dead handle answers 0 and posting fails.
TEST_F(CreationTest, WindowDestroyingItselfFromAMessageIsSafe) {
  HWND hwnd = MakePopup(0, 0, 50, 50);
  SetHandler([](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER) {
      DestroyWindow(h);
      return 5;
    }
    return std::nullopt;
  });
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 5);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
}

// An owner and its owned popup move through the z-order as a group, and destroying the owner takes
// the owned window with it.
TEST_F(CreationTest, DestroyingAnOwnerDestroysTheOwnedWindowsFirst) {
  HWND hwndOwner = MakePopup(0, 0, 100, 100);
  HWND hwndOwned = CreateWindowEx(0, kClass, "owned", WS_POPUP | WS_VISIBLE, 10, 10, 30, 30, hwndOwner, nullptr,
                                  nullptr, nullptr);
  EXPECT_EQ(GetWindow(hwndOwned, GW_OWNER), hwndOwner);
  EXPECT_EQ(GetParent(hwndOwned), hwndOwner);  // a popup's parent is its owner
  EXPECT_EQ(GetTopWindow(nullptr), hwndOwned);
  // Owned windows stay above their owner whatever comes to the top.
  HWND hwndOther = MakePopup(0, 0, 100, 100);
  EXPECT_EQ(GetTopWindow(nullptr), hwndOther);
  // Activating the owner raises the pair above hwndOther. The order from the top becomes
  // hwndOwned, hwndOwner, hwndOther, which the next three checks walk through.
  SetActiveWindow(hwndOwner);
  EXPECT_EQ(GetTopWindow(nullptr), hwndOwned);
  EXPECT_EQ(GetWindow(hwndOwned, GW_HWNDNEXT), hwndOwner);
  EXPECT_EQ(GetWindow(hwndOwner, GW_HWNDNEXT), hwndOther);
  ClearLog();
  DestroyWindow(hwndOwner);
  EXPECT_FALSE(IsWindow(hwndOwned));
  // Whatever the first logged message is, it must belong to the owned window: its destruction
  // starts before the owner hears anything. The empty check keeps front() off an empty log and
  // lets the assertion report that case.
  std::optional<LoggedMessage> first = Log().empty() ? std::nullopt : std::optional<LoggedMessage>(Log().front());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->hwnd, hwndOwned);
}

// Class names are compared without regard to case, but the spelling given at registration is what
// comes back from a lookup. A null name is refused too.
TEST_F(CreationTest, ClassesRegisterOnceAndKeepTheirSettings) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kClass;
  EXPECT_EQ(RegisterClass(&wc), 0);  // already there, whatever the case of the name
  wc.lpszClassName = "pxtestwindow";
  EXPECT_EQ(RegisterClass(&wc), 0);
  wc.lpszClassName = nullptr;
  EXPECT_EQ(RegisterClass(&wc), 0);

  WNDCLASS info = {};
  ASSERT_TRUE(GetClassInfo(nullptr, "PXTESTWINDOWDBL", &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_STREQ(info.lpszClassName, kDblClass);
  EXPECT_FALSE(GetClassInfo(nullptr, "NoSuchClass", &info));
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);

  HWND hwnd = MakePopup(0, 0, 10, 10);
  char szName[64];
  // The returned length leaves out the terminator, so it equals strlen of the name.
  EXPECT_EQ(GetClassName(hwnd, szName, sizeof szName), static_cast<int>(strlen(kClass)));
  EXPECT_STREQ(szName, kClass);
  // A buffer of 4 holds three characters and the terminator, so "PxTestWindow" comes back as "PxT"
  // and the result is 3.
  EXPECT_EQ(GetClassName(hwnd, szName, 4), 3);  // cut to the buffer
  EXPECT_STREQ(szName, "PxT");
  EXPECT_FALSE(UnregisterClass(kClass, nullptr));  // a window of it still exists
  DestroyWindow(hwnd);
  // This succeeds once the last window of the class is gone. From here on the test can't create
  // windows of kClass.
  EXPECT_TRUE(UnregisterClass(kClass, nullptr));
  EXPECT_FALSE(GetClassInfo(nullptr, kClass, &info));
}

// Each row makes one failing call and checks three things: the result, the error code and the
// readable text. Some texts name the class concerned, so they are built for the particular failure
// and not merely looked up by code.
TEST_F(CreationTest, FailuresSetNamedCodesAndSayWhatFailed) {
  struct Case {
    std::function<BOOL()> call;  // FALSE: failed
    DWORD error;
    const char* text;
  };
  // One row's lambda captures wc by reference, so it has to live until the loop has run.
  WNDCLASS wc = {};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kClass;
  const Case cases[] = {
      {[] { return CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr) != nullptr; },
       ERROR_CANNOT_FIND_WND_CLASS, "no window class named \"NoSuchClass\" is registered"},
      {[] { return CreateWindowEx(0, kClass, "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr) != nullptr; },
       ERROR_TLW_WITH_WSCHILD, "a WS_CHILD window needs a parent window"},
      {[&wc] { return RegisterClass(&wc) != 0; }, ERROR_CLASS_ALREADY_EXISTS,
       "the window class \"PxTestWindow\" is registered already"},
      {[] { return UnregisterClass("NoSuchClass", nullptr); }, ERROR_CLASS_DOES_NOT_EXIST,
       "the window class does not exist"},
      {[] { return GetDlgItem(GetDesktopWindow(), 4711) != nullptr; }, ERROR_CONTROL_ID_NOT_FOUND,
       "no control with that id"},
      {[] { return DestroyWindow(reinterpret_cast<HWND>(0x1234)); }, ERROR_INVALID_WINDOW_HANDLE,
       "invalid window handle"},
  };
  for (const Case& c : cases) {
    // Clearing the code first means that a call which fails without setting an error can't pass on
    // the code left by the row before.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(c.call()) << c.text;
    EXPECT_EQ(GetLastError(), c.error) << c.text;
    EXPECT_STREQ(PxGetErrorText(), c.text);
  }
  // A new error forgets the text of the one before; codes without a description show their number.
  SetLastError(ERROR_SUCCESS);
  // Setting a code directly also replaces the text: success gives an empty string, and 4242, which
  // has no description, gives "error 4242" instead of the last row's handle message.
  EXPECT_STREQ(PxGetErrorText(), "");
  SetLastError(4242);
  EXPECT_STREQ(PxGetErrorText(), "error 4242");
}

TEST_F(CreationTest, TreeNavigationFollowsZOrder) {
  HWND hwndParent = MakePopup(0, 0, 200, 200);
  HWND a = MakeChild(hwndParent, 0, 0, 10, 10, 1);
  HWND b = MakeChild(hwndParent, 0, 0, 10, 10, 2);
  HWND c = MakeChild(hwndParent, 0, 0, 10, 10, 3);
  // Children join at the bottom: the first made is on top.
  EXPECT_EQ(GetWindow(hwndParent, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetDlgItem(hwndParent, 2), b);
  EXPECT_EQ(GetDlgItem(hwndParent, 9), nullptr);
  EXPECT_EQ(GetDlgCtrlID(c), 3);
  EXPECT_EQ(GetParent(b), hwndParent);
  EXPECT_TRUE(IsChild(hwndParent, b));
  EXPECT_FALSE(IsChild(b, hwndParent));

  // The sibling order from the top goes a, b, c at first; c, a, b after BringWindowToTop; a, b, c
  // after HWND_BOTTOM; and a, c, b once c is inserted directly behind a.
  ASSERT_TRUE(BringWindowToTop(c));
  EXPECT_EQ(GetWindow(hwndParent, GW_CHILD), c);
  ASSERT_TRUE(SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(hwndParent, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
  ASSERT_TRUE(SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);

  std::vector<HWND> seen;
  HWND grandChild = MakeChild(a, 0, 0, 5, 5, 4);
  // The vector's address travels through lParam because the callback is a plain function pointer
  // and can't capture. Returning TRUE keeps the enumeration going.
  EnumChildWindows(
      hwndParent,
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  // Enumeration goes depth first in z-order: a, then the child inside a, then a's siblings c and
  // b.
  EXPECT_EQ(seen, (std::vector<HWND>{a, grandChild, c, b}));

  EXPECT_EQ(FindWindow(kClass, "popup"), hwndParent);
  EXPECT_EQ(FindWindow(nullptr, "nobody"), nullptr);
  // The search starts behind a in z-order, so a itself is skipped although its class matches, and
  // c is the next hit.
  EXPECT_EQ(FindWindowEx(hwndParent, a, kClass, nullptr), c);
}

// The child keeps its offset in parent coordinates, so its screen place changes: 150 + 5 = 155 and
// 50 + 6 = 56. SetParent returns the former parent.
TEST_F(CreationTest, SetParentKeepsTheRelativePlace) {
  HWND hwndA = MakePopup(10, 10, 100, 100);
  HWND hwndB = MakePopup(150, 50, 100, 100);
  HWND hwndChild = MakeChild(hwndA, 5, 6, 20, 20, 1);
  EXPECT_EQ(SetParent(hwndChild, hwndB), hwndA);
  RECT rc;
  GetWindowRect(hwndChild, &rc);
  EXPECT_EQ(rc.left, 155);
  EXPECT_EQ(rc.top, 56);
  EXPECT_EQ(GetParent(hwndChild), hwndB);
  EXPECT_EQ(GetWindow(hwndA, GW_CHILD), nullptr);
  // Moving hwndB into its own child would close a loop in the window tree, so the call is refused
  // with null.
  EXPECT_EQ(SetParent(hwndB, hwndChild), nullptr);  // never inside itself
}

TEST_F(CreationTest, WindowLongsAndExtraBytes) {
  HWND hwnd = MakePopup(0, 0, 10, 10, WS_POPUP);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_POPUP, static_cast<DWORD>(WS_POPUP));
  ClearLog();
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_BORDER));
  // Writing the style tells the window before and after the change; both messages come from this
  // one call.
  EXPECT_EQ(MessagesOf(hwnd), (Sequence{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), static_cast<DWORD>(WS_POPUP | WS_BORDER));

  // The value needs more than 32 bits, so a slot that cut it to a LONG would fail the read that
  // follows.
  EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_USERDATA, 0x123456789), 0);
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), 0x123456789);
  // The class asked for 16 extra bytes: 8-byte slots at 0 and 8, nothing past the end.
  EXPECT_EQ(SetWindowLongPtr(hwnd, 8, 42), 0);
  EXPECT_EQ(GetWindowLongPtr(hwnd, 8), 42);
  SetLastError(0);
  // Eight bytes from offset 9 would end at 17, beyond the 16 the class has. The error code tells
  // this 0 from an old value that happened to be 0.
  EXPECT_EQ(SetWindowLongPtr(hwnd, 9, 1), 0);
  EXPECT_EQ(GetLastError(), 1413u);
  EXPECT_EQ(GetWindowLongPtr(hwnd, 16), 0);
  // Four bytes at 12 end exactly at 16 and fit. They are the upper half of the 8-byte slot at 8,
  // which holds 42, so they read as 0 until 7 is written.
  EXPECT_EQ(GetWindowLong(hwnd, 12), 0);
  EXPECT_EQ(SetWindowLong(hwnd, 12, 7), 0);
  EXPECT_EQ(GetWindowLong(hwnd, 12), 7);
  EXPECT_EQ(GetWindowLongPtr(hwnd, -100), 0);
}

// Finds the former procedure through the window property "old", so that property has to be set
// before a message other than WM_USER arrives. WM_USER is answered here and doesn't reach the
// former procedure.
LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC old = reinterpret_cast<WNDPROC>(GetProp(hwnd, "old"));
  if (message == WM_USER) return 99;
  return CallWindowProc(old, hwnd, message, wParam, lParam);
}

TEST_F(CreationTest, SubclassingReplacesTheProcedure) {
  HWND hwnd = MakePopup(0, 0, 10, 10);
  // SetWindowLongPtr returns the previous procedure, which is saved as a property right away,
  // before the test sends its first message.
  auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  ASSERT_NE(old, nullptr);
  SetProp(hwnd, "old", reinterpret_cast<HANDLE>(old));
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 99);
  ClearLog();
  SendMessage(hwnd, WM_USER + 1, 0, 0);
  EXPECT_EQ(MessagesOf(hwnd), Sequence{WM_USER + 1});  // passed on to the old procedure
}

TEST_F(CreationTest, WindowTextAndProperties) {
  HWND hwnd = CreateWindowEx(0, kClass, "h\xC3\xA9llo", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  char sz[16];
  // Lengths count UTF-8 bytes and not characters: the accented letter takes two, so 1 + 2 + 3 = 6.
  EXPECT_EQ(GetWindowTextLength(hwnd), 6);
  EXPECT_EQ(GetWindowText(hwnd, sz, sizeof sz), 6);
  EXPECT_STREQ(sz, "h\xC3\xA9llo");
  // A buffer of 3 has room for two bytes and the terminator. The second byte would be the first
  // half of the accented letter, so the copy stops after "h". With a size of 1 there is room for
  // the terminator alone.
  EXPECT_EQ(GetWindowText(hwnd, sz, 3), 1);  // never half a character
  EXPECT_STREQ(sz, "h");
  EXPECT_EQ(GetWindowText(hwnd, sz, 1), 0);
  EXPECT_STREQ(sz, "");
  ClearLog();
  EXPECT_TRUE(SetWindowText(hwnd, "new"));
  EXPECT_EQ(MessagesOf(hwnd), Sequence{WM_SETTEXT});
  EXPECT_EQ(GetWindowText(hwnd, sz, sizeof sz), 3);
  EXPECT_STREQ(sz, "new");

  int a = 1;
  int b = 2;
  // Property names ignore case, so "Key" and "key" are one entry: the second SetProp replaces &a
  // with &b, and one RemoveProp empties it.
  EXPECT_TRUE(SetProp(hwnd, "Key", &a));
  EXPECT_EQ(GetProp(hwnd, "KEY"), &a);
  EXPECT_TRUE(SetProp(hwnd, "key", &b));
  EXPECT_EQ(GetProp(hwnd, "Key"), &b);
  EXPECT_EQ(RemoveProp(hwnd, "key"), &b);
  EXPECT_EQ(GetProp(hwnd, "key"), nullptr);
  EXPECT_EQ(RemoveProp(hwnd, "key"), nullptr);
}

TEST_F(CreationTest, DesktopCoversTheScreen) {
  HWND hwndDesktop = GetDesktopWindow();
  RECT rc;
  ASSERT_TRUE(GetWindowRect(hwndDesktop, &rc));
  EXPECT_EQ(rc.right, kScreenWidth);
  EXPECT_EQ(rc.bottom, kScreenHeight);
  EXPECT_FALSE(DestroyWindow(hwndDesktop));
  HWND hwnd = MakePopup(0, 0, 10, 10);
  // The two calls differ for a top-level window without an owner: GetAncestor names the desktop as
  // its parent in the tree, while GetParent answers null.
  EXPECT_EQ(GetAncestor(hwnd, GA_PARENT), hwndDesktop);
  EXPECT_EQ(GetParent(hwnd), nullptr);
}

}  // namespace

namespace {

HHOOK g_cbtHook = nullptr;
// While true, the hook refuses both creation and destruction. It must be reset before the test can
// destroy its own window.
bool g_bRefuse = false;
std::vector<UINT> g_seenBySubclass;

// Passes messages to DefWindowProc and not to the procedure it replaced, so a window attached to
// it leaves nothing in the fixture's log.
LRESULT CALLBACK SeenBySubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  g_seenBySubclass.push_back(message);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Attaches a procedure to every window before its first message, as a framework does.
LRESULT CALLBACK AttachOnCreate(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    auto* pcbt = reinterpret_cast<CBT_CREATEWND*>(lParam);
    // A nonzero answer to HCBT_CREATEWND stops the creation, so CreateWindowEx returns null.
    if (g_bRefuse) return 1;
    // The name pointer is tested before strcmp because a window can be created without a title.
    // Windows not named "attach" keep the procedure of their class.
    if (pcbt->lpcs->lpszName && std::strcmp(pcbt->lpcs->lpszName, "attach") == 0)
      SetWindowLongPtr(reinterpret_cast<HWND>(wParam), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SeenBySubclass));
  }
  if (code == HCBT_DESTROYWND && g_bRefuse) return 1;
  return CallNextHookEx(g_cbtHook, code, wParam, lParam);
}

TEST_F(CreationTest, CbtHookSeesWindowsBeforeTheirFirstMessage) {
  g_cbtHook = SetWindowsHookEx(WH_CBT, AttachOnCreate, nullptr, 0);
  ASSERT_NE(g_cbtHook, nullptr);
  g_seenBySubclass.clear();
  HWND hwnd = CreateWindowEx(0, kClass, "attach", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  ASSERT_FALSE(g_seenBySubclass.empty());
  EXPECT_EQ(g_seenBySubclass.front(), static_cast<UINT>(WM_GETMINMAXINFO));
  // The procedure was swapped before the first message, so even WM_GETMINMAXINFO went to
  // SeenBySubclass and the class's logging procedure saw nothing.
  EXPECT_TRUE(MessagesOf(hwnd).empty());

  g_bRefuse = true;
  ClearLog();
  EXPECT_EQ(MakePopup(0, 0, 10, 10), nullptr);
  EXPECT_TRUE(Log().empty());  // refused before any message
  // The same flag makes the hook refuse HCBT_DESTROYWND, so the window stays alive until the flag
  // is reset.
  EXPECT_FALSE(DestroyWindow(hwnd));
  EXPECT_TRUE(IsWindow(hwnd));
  g_bRefuse = false;
  EXPECT_TRUE(UnhookWindowsHookEx(g_cbtHook));
  EXPECT_TRUE(DestroyWindow(hwnd));
}

TEST_F(CreationTest, ThirtyTwoBitCallsRefusePointerSlots) {
  HWND hwnd = MakePopup(0, 0, 10, 10, WS_POPUP);
  SetLastError(0);
  EXPECT_EQ(GetWindowLong(hwnd, GWLP_WNDPROC), 0);
  EXPECT_EQ(GetLastError(), 1413u);
  // Had this 32-bit write gone through, 0x1234 would be the window procedure and the next
  // SendMessage would jump to it. The WM_SETTEXT that still answers TRUE shows the slot was left
  // alone.
  EXPECT_EQ(SetWindowLong(hwnd, GWLP_WNDPROC, 0x1234), 0);
  EXPECT_EQ(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("still works")), TRUE);
  EXPECT_NE(GetWindowLongPtr(hwnd, GWLP_WNDPROC), 0);
}

}  // namespace
