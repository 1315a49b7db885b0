// The scripted user of the notebook: on the virtual clock, each time the program waits for
// input, the next step looks at the screen's windows and menus, checks what it expects and
// queues mouse and keyboard input, exactly as the display would deliver a person's.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "notebook_app.h"
#include "platform/windows/test_api.h"

namespace {

std::vector<std::function<void()>> g_steps;
size_t g_nNextStep = 0;
int g_nFailures = 0;

void Expect(bool bHolds, const char* pszWhat) {
  if (bHolds) return;
  ++g_nFailures;
  std::fprintf(stderr, "step %zu: expected %s\n", g_nNextStep, pszWhat);
}

void Click(const RECT& rcScreen) {
  PxTestMouseMove((rcScreen.left + rcScreen.right) / 2, (rcScreen.top + rcScreen.bottom) / 2);
  PxTestMouseDown(PX_BUTTON_LEFT);
  PxTestMouseUp(PX_BUTTON_LEFT);
}

void Key(int nVirtKey) {
  PxTestKeyDown(nVirtKey);
  PxTestKeyUp(nVirtKey);
}

CMainFrame* Frame() { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
HMENU Bar() { return ::GetMenu(Frame()->m_hWnd); }

void OpenBarMenu(UINT nPos) {
  RECT rcItem{};
  Expect(::GetMenuItemRect(Frame()->m_hWnd, Bar(), nPos, &rcItem), "a menu bar item to click");
  Click(rcItem);
}

void ChooseItem(UINT nBarPos, UINT nItemPos) {
  RECT rcItem{};
  Expect(::GetMenuItemRect(nullptr, ::GetSubMenu(Bar(), static_cast<int>(nBarPos)), nItemPos, &rcItem), "an open item");
  Click(rcItem);
}

UINT ItemState(UINT nBarPos, UINT nItemPos) {
  return ::GetMenuState(::GetSubMenu(Bar(), static_cast<int>(nBarPos)), nItemPos, MF_BYPOSITION);
}

CPageDoc* ActiveDoc() {
  CMDIChildWnd* pChild = Frame()->MDIGetActive();
  return pChild ? static_cast<CPageDoc*>(pChild->GetActiveDocument()) : nullptr;
}

BOOL PlayNextStep(void*) {
  if (g_nNextStep < g_steps.size()) {
    g_steps[g_nNextStep++]();
    return TRUE;
  }
  // A program that did not end with the script is told to.
  ::PostQuitMessage(3);
  ++g_nFailures;
  return FALSE;
}

}  // namespace

void StartScriptedUser() {
  PxUseVirtualClock(TRUE);
  g_steps = {
      // The frame shows the icon of its resources; two pages from File > New Page on its menu.
      [] {
        Expect(Frame()->GetIcon(FALSE) != nullptr && Frame()->GetIcon(TRUE) != nullptr, "the frame's icons");
        OpenBarMenu(0);
      },
      [] {
        Expect(!(ItemState(0, 0) & MF_GRAYED), "New Page enabled (the application handles it)");
        ChooseItem(0, 0);
      },
      [] {
        Expect(Bar() != Frame()->m_hMenuDefault, "the page menu while a page is active");
        OpenBarMenu(0);
      },
      [] { ChooseItem(0, 0); },
      // View: command UI checked Grid and disabled Read Only before the pop-up showed.
      [] {
        Expect(ActiveDoc() && ActiveDoc()->GetTitle() == "Page2", "the second page active");
        OpenBarMenu(2);
      },
      [] {
        Expect((ItemState(2, 0) & MF_CHECKED) != 0, "Grid checked");
        Expect((ItemState(2, 1) & MF_GRAYED) != 0, "Read Only disabled");
        ChooseItem(2, 0);
      },
      [] {
        Expect(!Frame()->m_bGrid, "Grid toggled by its command");
        OpenBarMenu(2);
      },
      [] {
        Expect((ItemState(2, 0) & MF_CHECKED) == 0, "Grid unchecked now");
        Key(VK_ESCAPE);
        Key(VK_ESCAPE);
      },
      // Edit: the document stamps, the view's Mark comes before the frame's.
      [] { OpenBarMenu(1); },
      [] { ChooseItem(1, 0); },
      [] { OpenBarMenu(1); },
      [] { ChooseItem(1, 1); },
      [] {
        PxTestKeyDown(VK_CONTROL);
        Key('T');  // the page's accelerator: a second stamp
        PxTestKeyUp(VK_CONTROL);
      },
      [] { OpenBarMenu(1); },
      [] {
        Expect((ItemState(1, 0) & MF_GRAYED) != 0, "Stamp disabled after two stamps");
        Key(VK_ESCAPE);
        Key(VK_ESCAPE);
      },
      // The options dialog: members in, edited, members out.
      [] { OpenBarMenu(0); },
      [] { ChooseItem(0, 1); },
      [] {
        HWND hDlg = ::GetActiveWindow();
        char szOwner[32] = "", szPages[8] = "";
        ::GetDlgItemText(hDlg, IDC_OWNER, szOwner, sizeof szOwner);
        ::GetDlgItemText(hDlg, IDC_PAGES, szPages, sizeof szPages);
        Expect(std::string(szOwner) == "Ann" && std::string(szPages) == "2", "the options in the dialog");
        Expect(!Frame()->IsWindowEnabled(), "the frame disabled under the dialog");
        ::SetDlgItemText(hDlg, IDC_OWNER, "Bob");
        ::SetDlgItemText(hDlg, IDC_PAGES, "7");
        RECT rcBold;
        ::GetWindowRect(::GetDlgItem(hDlg, IDC_BOLD), &rcBold);
        Click(rcBold);
        Key(VK_RETURN);
      },
      [] {
        Expect(theApp.m_strOwner == "Bob" && theApp.m_nPages == 7 && theApp.m_bBold == 1, "the options back");
        Expect(Frame()->IsWindowEnabled(), "the frame enabled again");
        Frame()->PostMessage(WM_CLOSE);
      },
  };
  PxSetIdleHook(&PlayNextStep, nullptr);
}

bool ScriptedUserPassed() {
  std::vector<std::string> expectedLog = {"stamp Page2", "view mark", "stamp Page2"};
  if (theApp.m_log != expectedLog) {
    std::fprintf(stderr, "handlers ran:");
    for (const std::string& entry : theApp.m_log) std::fprintf(stderr, " [%s]", entry.c_str());
    std::fprintf(stderr, "\n");
  }
  return g_nFailures == 0 && g_nNextStep == g_steps.size() && theApp.m_log == expectedLog;
}
