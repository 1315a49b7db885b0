/*
 * Drives the program as a person would, with injected mouse and keyboard input, and checks the
 * outcome of each step from the screen's pixels, the windows' state and the stored file. Run goes
 * through the steps in a fixed order, each starting from what the one before left behind. Plain
 * steps inject input and let the program settle; steps inside a modal loop go through Scripted,
 * which feeds actions to that loop whenever it is idle. Record saves a picture and the verdict,
 * Amend can still fail the last step, and WriteIndex turns the list into a page.
 */
#include "showcase_tour.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <thread>

#include "app/language_strings.h"
#include "platform/display/display_select.h"
#include "platform/resources/png_writer.h"
#include "platform/services/shell.h"
#include "platform/services/sound.h"
#include "platform/windows/clock.h"
#include "platform/windows/display.h"
#include "platform/windows/test_api.h"
#include "db/dao.h"
#include "platform/dialogs/message_box.h"
#include "sample_database.h"
#include "controls/resources/controls_resources.h"
#include "controls_dialog.h"
#include "platform/dialogs/file_dialog.h"
#include "showcase_app.h"
#include "showcase_ids.h"
#include "showcase_view.h"

namespace {

constexpr DWORD kVisiblePauseMs = 700;

POINT ScreenPoint(CWnd& wnd, CPoint ptClient) {
  wnd.ClientToScreen(&ptClient);
  return {ptClient.x, ptClient.y};
}

POINT Middle(CWnd& wnd) {
  CRect rcClient;
  wnd.GetClientRect(&rcClient);
  return ScreenPoint(wnd, rcClient.CenterPoint());
}

// Whether the icon is cx pixels square.
bool IconIsOfSize(HICON hIcon, int cx) {
  ICONINFO info{};
  // GetIconInfo makes two bitmaps that the caller must delete, so the verdict is kept in bOk until
  // both are gone.
  if (!hIcon || !::GetIconInfo(hIcon, &info)) return false;
  BITMAP bm{};
  const bool bOk = ::GetObject(info.hbmColor, sizeof(bm), &bm) && bm.bmWidth == cx && bm.bmHeight == cx;
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  return bOk;
}

// The text of the string id in the language now chosen.
std::string String(UINT nID) {
  const char* pszText = ::LoadStringA(::GetModuleHandleA(nullptr), nID);
  return pszText ? pszText : "";
}

void PressEnter() {
  PxInputKey(VK_RETURN, TRUE);
  PxInputKey(VK_RETURN, FALSE);
}

// The nth root item of a tree view.
HTREEITEM TreeRoot(HWND hwndTree, int n) {
  auto hItem = reinterpret_cast<HTREEITEM>(::SendMessage(hwndTree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  // n counts from zero: n = 2 goes on twice from the first root item. With too few items the
  // result is null.
  while (hItem && n-- > 0)
    hItem = reinterpret_cast<HTREEITEM>(::SendMessage(hwndTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(hItem)));
  return hItem;
}

enum class TreePart { Box, Label };

// A point on the screen inside the item's expand box or its label.
POINT TreeItemPoint(HWND hwndTree, HTREEITEM hItem, TreePart part) {
  RECT rcLabel{};
  std::memcpy(&rcLabel, &hItem, sizeof hItem);  // the item goes in, its rectangle comes out
  ::SendMessage(hwndTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rcLabel));
  const int cxIndent = static_cast<int>(::SendMessage(hwndTree, TVM_GETINDENT, 0, 0));
  // The box sits in the indent column left of the label, so half an indent back hits it: with the
  // label at 38 and an indent of 19, the point is at 29. The label's point lies 6 pixels inside
  // the text.
  POINT pt = {part == TreePart::Box ? rcLabel.left - cxIndent / 2 : rcLabel.left + 6, (rcLabel.top + rcLabel.bottom) / 2};
  ::ClientToScreen(hwndTree, &pt);
  return pt;
}

// The same on the owner-drawn tree: its rectangle starts at the label, after the box column.
POINT DibTreeItemPoint(CDibTreeCtrl& tree, HTREEITEM hItem, TreePart part) {
  CRect rcLabel;
  tree.GetItemRect(hItem, rcLabel);
  // This tree is not asked for its indent; 8 pixels left of the label is taken as inside the box
  // column.
  CPoint pt(part == TreePart::Box ? rcLabel.left - 8 : rcLabel.left + 6, rcLabel.CenterPoint().y);
  tree.ClientToScreen(&pt);
  return pt;
}

bool IsExpanded(HWND hwndTree, HTREEITEM hItem) {
  TVITEMA item{};
  item.mask = TVIF_HANDLE | TVIF_STATE;
  item.hItem = hItem;
  item.stateMask = TVIS_EXPANDED;
  // False also when the tree does not answer for the item.
  return ::SendMessage(hwndTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) && (item.state & TVIS_EXPANDED);
}

// A click as a modal loop of the program sees it: the input only, the loop dispatches.
void QueueClick(POINT ptScreen) {
  PxInputMouseMove(ptScreen.x, ptScreen.y);
  PxInputMouseButton(PX_BUTTON_LEFT, TRUE);
  PxInputMouseButton(PX_BUTTON_LEFT, FALSE);
}

std::string ItemText(HWND hDlg, int nID) {
  char szText[256] = "";
  ::GetDlgItemText(hDlg, nID, szText, sizeof szText);
  return szText;
}

POINT ItemCenter(HWND hDlg, int nID) {
  RECT rc{};
  ::GetWindowRect(::GetDlgItem(hDlg, nID), &rc);
  return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

POINT TabCenter(CXTabCtrl& tabs, int nItem) {
  CRect rc;
  tabs.GetItemRect(nItem, &rc);
  tabs.ClientToScreen(&rc);
  return rc.CenterPoint();
}

// Quotes are escaped too, because the captions also go into an alt attribute. Going character by
// character keeps the "&" of an entity just written from being escaped again.
std::string HtmlEscaped(const std::string& strText) {
  std::string strOut;
  for (char ch : strText) {
    switch (ch) {
      case '<': strOut += "&lt;"; break;
      case '>': strOut += "&gt;"; break;
      case '&': strOut += "&amp;"; break;
      case '"': strOut += "&quot;"; break;
      default: strOut += ch;
    }
  }
  return strOut;
}

}  // namespace

void CShowcaseTour::Settle() {
  // Lets the program handle everything the injected input caused, so that the caller can check the
  // result at once. A visible display also gets its events pumped, without waiting.
  PxRunUntilIdle();
  if (m_bVisible && PxGetDisplay() && PxGetDisplay()->PumpEvents) PxGetDisplay()->PumpEvents(0);
}

void CShowcaseTour::Pass(DWORD dwMs) {
  for (DWORD dwDone = 0; dwDone < dwMs;) {
    // The clock moves by at most one walk-timer period at a time and the program settles after
    // each slice. Timer messages do not pile up in a queue, so one big jump could show as a single
    // tick; Pass(kWalkTimerMs * 5) gives five slices instead.
    const DWORD dwSlice = std::min<DWORD>(CShowcaseView::kWalkTimerMs, dwMs - dwDone);
    PxAdvanceClock(dwSlice);
    dwDone += dwSlice;
    Settle();
    if (m_bVisible) WatchPause(dwSlice);
  }
}

// Real time for a person to see the screen, the display kept answering meanwhile; the
// program's own clock stands still.
void CShowcaseTour::WatchPause(DWORD dwMs) {
  const PxDisplay* pDisplay = PxGetDisplay();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMs);
  while (std::chrono::steady_clock::now() < until) {
    if (pDisplay && pDisplay->PumpEvents) pDisplay->PumpEvents(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void CShowcaseTour::MoveTo(POINT ptScreen) {
  PxInputMouseMove(ptScreen.x, ptScreen.y);
  Settle();
}

void CShowcaseTour::Press(POINT ptScreen) {
  // The mouse arrives and the program settles before the button goes down, so the window under it
  // has already seen the move.
  MoveTo(ptScreen);
  PxInputMouseButton(PX_BUTTON_LEFT, TRUE);
  Settle();
}

void CShowcaseTour::Release() {
  PxInputMouseButton(PX_BUTTON_LEFT, FALSE);
  Settle();
}

void CShowcaseTour::Click(POINT ptScreen) {
  Press(ptScreen);
  Release();
}

namespace {

// A list of actions run one per idle call. TRUE tells the loop that something was done and it
// should look for messages again; FALSE tells it that the list is used up.
struct IdleScript {
  std::vector<std::function<void()>> arrActions;
  size_t nNext = 0;
  static BOOL Run(void* pContext) {
    auto* pScript = static_cast<IdleScript*>(pContext);
    if (pScript->nNext >= pScript->arrActions.size()) return FALSE;
    // The index moves on before the action runs, so an action that leads back here through another
    // message loop gets the next action, not itself again.
    pScript->arrActions[pScript->nNext++]();
    return TRUE;
  }
};

}  // namespace

// Runs pfnStart with the actions waiting in the idle hook. pfnStart usually makes a click that
// opens a dialog or menu and does not return until that closes; meanwhile the modal loop goes idle
// and takes one action each time. Input queued by one action is therefore handled before the next
// one looks at its effect.
void CShowcaseTour::Scripted(std::vector<std::function<void()>> arrActions, const std::function<void()>& pfnStart) {
  IdleScript script{std::move(arrActions)};
  PxSetIdleHook(IdleScript::Run, &script);
  pfnStart();
  // What the loop left unused runs now, so the tour's input never stays half done.
  while (IdleScript::Run(&script)) Settle();
  // The hook points at the local script, so it must be cleared before this method returns. It is
  // cleared rather than restored, so one Scripted call must not run inside another.
  PxSetIdleHook(nullptr, nullptr);
  Settle();
}

void CShowcaseTour::Record(const char* pszName, const char* pszCaption, bool bOk) {
  char szFile[96];
  // Pictures are numbered by their place in the list, so the first step, "window", becomes
  // "01-window.png".
  std::snprintf(szFile, sizeof szFile, "%02zu-%s.png", m_arrSteps.size() + 1, pszName);
  const std::string strPath = m_strDir + "/" + szFile;
  const bool bSaved = PxSaveScreenPng(nullptr, strPath.c_str());
  // A picture that could not be saved fails the tour as a whole through m_bFilesOk; the step keeps
  // its own verdict.
  m_bFilesOk = m_bFilesOk && bSaved;
  std::printf("tour: %-48s %s\n", pszCaption, bOk ? (bSaved ? "ok" : "ok, but the picture was not saved") : "FAILED");
  std::fflush(stdout);
  m_arrSteps.push_back({szFile, pszCaption, bOk});
  if (m_bVisible) WatchPause(kVisiblePauseMs);
}

void CShowcaseTour::Amend(bool bOk) {
  // For steps whose picture has to be taken while a dialog or menu is up but whose outcome shows
  // only after it closes. It can turn the last step to failed, never back to ok, and must be
  // called before the next Record, or it would hit the wrong step.
  if (m_arrSteps.empty() || bOk) return;
  m_arrSteps.back().bOk = false;
  std::printf("tour: %-48s FAILED after the picture\n", m_arrSteps.back().strCaption.c_str());
}

bool CShowcaseTour::Run(CShowcaseView& view) {
  ::mkdir(m_strDir.c_str(), 0777);
  CWnd* pFrame = view.GetParentFrame();
  Settle();

  // The shaped window: the desktop shows through its cut corners, the skin inside.
  CRect rcFrameScreen;
  pFrame->GetWindowRect(&rcFrameScreen);
  // Both points lie inside the window's rectangle. The first is in a corner cut from its shape, so
  // the frame must not be found there; at the second any window will do, as the view covers the
  // frame.
  const POINT ptCorner = {rcFrameScreen.left + 2, rcFrameScreen.top + 2};
  const POINT ptBody = {rcFrameScreen.left + 40, rcFrameScreen.top + 40};
  // It wears the program's icon in both sizes (the small one on its caption bar).
  const bool bIcons = IconIsOfSize(pFrame->GetIcon(TRUE), ::GetSystemMetrics(SM_CXICON)) &&
                      IconIsOfSize(pFrame->GetIcon(FALSE), ::GetSystemMetrics(SM_CXSMICON));
  Record("window", "The skinned, shaped main window on the shared palette",
         ::WindowFromPoint(ptCorner) != pFrame->GetSafeHwnd() && ::WindowFromPoint(ptBody) != nullptr && bIcons);

  // The walk: one direction after another on the timer, two of them mirrored.
  const char* kDirectionCaptions[4] = {"The figure walks right (its film's first sequence)",
                                       "The figure walks down (the second sequence)",
                                       "The figure walks up (the second sequence, mirrored)",
                                       "The figure walks left (the first sequence, mirrored)"};
  const char* kDirectionNames[4] = {"walk-right", "walk-down", "walk-up", "walk-left"};
  // The directions are visited in the order 0, 1, 3, 2, while names and captions are indexed by
  // direction: the third picture is "walk-left".
  for (int nDirection : {0, 1, 3, 2}) {
    const CPoint ptBefore = view.FigurePos();
    // Waits at most 200 timer periods for the figure to turn, so a walk that never turns fails its
    // step instead of hanging the tour. Five more periods then let it cover some ground.
    int nTicks = 0;
    while (view.FigureDirection() != nDirection && nTicks++ < 200) Pass(CShowcaseView::kWalkTimerMs);
    Pass(CShowcaseView::kWalkTimerMs * 5);
    Record(kDirectionNames[nDirection], kDirectionCaptions[nDirection],
           view.IsWalking() && view.FigureDirection() == nDirection && view.FigurePos() != ptBefore);
  }

  // Hover and press on a bitmap button; its click stops the walk.
  CDibButton& walk = view.Button(IDC_WALK);
  const POINT ptWalk = Middle(walk);
  // One spot, 50 pixels left of the button's middle and 8 above it, is read in all three states,
  // so that the normal, hover and pressed colors can be compared.
  const COLORREF clrNormal = PxTestScreenPixel(ptWalk.x - 50, ptWalk.y - 8);
  MoveTo(ptWalk);
  const COLORREF clrHover = PxTestScreenPixel(ptWalk.x - 50, ptWalk.y - 8);
  Record("button-hover", "A bitmap button under the mouse shows its hover image", clrHover != clrNormal);
  Press(ptWalk);
  const COLORREF clrPressed = PxTestScreenPixel(ptWalk.x - 50, ptWalk.y - 8);
  Record("button-pressed", "Pressed, it shows its pressed image and the text moves",
         clrPressed != clrHover && clrPressed != clrNormal);
  // Counted while the button is still down, because the click, and with it the sound, comes with
  // the release.
  const int nSoundsBefore = PxTestSoundCount();
  Release();
  const CPoint ptRest = view.FigurePos();
  // Four timer periods in which a figure still walking would have left ptRest.
  Pass(CShowcaseView::kWalkTimerMs * 4);
  Record("walk-stopped", "Its click sounds (PlayWave) and stops the walk; the status bar says so",
         PxTestSoundCount() == nSoundsBefore + 1 && !view.IsWalking() && view.FigurePos() == ptRest &&
             view.StatusText() == String(IDS_STOPPED).c_str());

  // Dragging the figure on the stage; let go, it glides back.
  const CSize sizeFigure = view.FigureSize();
  const POINT ptGrab = ScreenPoint(view, ptRest + CSize(sizeFigure.cx / 2, sizeFigure.cy / 2));
  Press(ptGrab);
  const POINT ptDrop = {ptGrab.x + 90, ptGrab.y + 60};
  // Six equal moves of 15 by 10 pixels. Multiplying before dividing makes the last one land
  // exactly on ptDrop, which the check below needs.
  for (int i = 1; i <= 6; ++i) MoveTo({ptGrab.x + (ptDrop.x - ptGrab.x) * i / 6, ptGrab.y + (ptDrop.y - ptGrab.y) * i / 6});
  const CPoint ptDragged = view.FigurePos();
  Record("figure-drag", "The figure dragged with the mouse", ptDragged == ptRest + CSize(90, 60));
  Release();
  Record("figure-glide", "Let go, it glided back where it was taken (AnimateMove)", view.FigurePos() == ptRest);

  // The star leaves the window: dragged over the desktop on the screen DC.
  const POINT ptStar = ScreenPoint(view, view.StarPos() + CSize(20, 20));
  const POINT ptOutside = {rcFrameScreen.right + 60, rcFrameScreen.bottom + 40};
  // The desktop's color before the star arrives: it must differ while the star is there and be
  // back once the star has flown home.
  const COLORREF clrDesktop = PxTestScreenPixel(ptOutside.x, ptOutside.y);
  Press(ptStar);
  for (int i = 1; i <= 8; ++i) MoveTo({ptStar.x + (ptOutside.x - ptStar.x) * i / 8, ptStar.y + (ptOutside.y - ptStar.y) * i / 8});
  Record("star-drag", "The star dragged out of the window, over the desktop",
         PxTestScreenPixel(ptOutside.x, ptOutside.y - 4) != clrDesktop);
  Release();
  Record("star-home", "Let go, it flew home over the screen and rests in the window again",
         PxTestScreenPixel(ptOutside.x, ptOutside.y) == clrDesktop && view.StarPos() == CShowcaseView::kStarHomeClient);

  // The second language block.
  Click(Middle(view.Button(IDC_LANGUAGE)));
  CString strTitle;
  pFrame->GetWindowText(strTitle);
  Record("language", "Every caption from the second language block (SetLanguage)",
         GetLanguage() == IDS_LANGUAGE_OFFSET && strTitle == String(IDS_TITLE).c_str() &&
             view.StatusText() == String(IDS_LANGUAGE_CHANGED).c_str());
  // Back to the first block. RunControls counts on it: it looks for the tab text "Main window" and
  // later switches the language itself.
  Click(Middle(view.Button(IDC_LANGUAGE)));

  // The catalog: a password typed into the dialog encrypts the new file; the items in a list.
  // Types into the password dialog, records the step when it is named, then presses Enter.
  auto typeAndEnter = [this](const char* pszText, const char* pszName, const char* pszCaption) {
    // The actions run after this lambda has returned, so they capture by value. Typing, recording
    // and Enter are separate actions, which lets the dialog take in and draw the text before the
    // picture. With a null name nothing is recorded.
    return std::vector<std::function<void()>>{
        [=] {
          for (const char* p = pszText; *p; ++p) PxInputChar(static_cast<unsigned char>(*p));
        },
        [=, this] {
          if (pszName) Record(pszName, pszCaption, true);
        },
        PressEnter};
  };
  // An empty password is refused in a message box first; the dialog stays.
  const int nBoxesBeforeEmpty = PxTestMessageBoxCount();
  // The first Enter sends the empty password, the second closes the message box that refuses it.
  // Amend then expects exactly one more box than before.
  std::vector<std::function<void()>> arrPassword = {PressEnter, PressEnter};
  for (auto& action : typeAndEnter("tour-secret", "db-password", "The password for the new encrypted catalog, typed in the input dialog"))
    arrPassword.push_back(std::move(action));
  Scripted(std::move(arrPassword), [&] { Click(Middle(view.Button(IDC_DATABASE))); });
  Amend(PxTestMessageBoxCount() == nBoxesBeforeEmpty + 1);
  CDatabaseBrowser* pBrowser = view.Browser();
  Record("db-list", "The catalog made from generated data, read through CDao into the owner-drawn list: names bold, low stock in color",
         pBrowser && pBrowser->CountRows() == kSampleItemCount);
  // Without a browser the steps inside are skipped; "db-list" has already been recorded as failed.
  if (pBrowser) {
    auto search = [&](const char* pszText) {
      CWnd* pEdit = pBrowser->GetDlgItem(IDC_SEARCH);
      Click(Middle(*pEdit));
      // End and twelve backspaces empty the field before typing, so a search text must not be
      // longer than twelve characters, or the next search would keep its beginning.
      PxInputKey(VK_END, TRUE);
      PxInputKey(VK_END, FALSE);
      for (int i = 0; i < 12; ++i) PxTestKeyPress(VK_BACK);
      PxTestType(pszText);
      Click(Middle(*pBrowser->GetDlgItem(IDC_FIND)));
    };
    search("17");
    Record("db-seek", "A number finds the item by its key: Seek on the table's primary key",
           pBrowser->SelectedId() == 17 && std::strstr(pBrowser->StatusText(), "Seek") != nullptr);
    // Quotes and pattern characters are taken as text: no error, nothing found.
    const int nBoxesBeforeOdd = PxTestMessageBoxCount();
    search("o'[*");
    // This search gets no picture of its own; its result counts towards the "db-find" step below.
    const bool bOddOk = PxTestMessageBoxCount() == nBoxesBeforeOdd && pBrowser->SelectedId() == 0 &&
                        pBrowser->StatusText() == String(IDS_NOT_FOUND).c_str();
    search("mirror");
    Record("db-find", "A word finds the first item whose name holds it: FindFirst on a dynaset",
           bOddOk && pBrowser->SelectedId() == 5 && std::strstr(pBrowser->StatusText(), "FindFirst") != nullptr);
    // A click on the Name column's header sorts by name.
    CWnd* pList = pBrowser->GetDlgItem(IDC_ITEMS);
    RECT rcNameHeader{};
    HWND hwndHeader = reinterpret_cast<HWND>(::SendMessage(pList->GetSafeHwnd(), LVM_GETHEADER, 0, 0));
    ::SendMessage(hwndHeader, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rcNameHeader));
    // The header's rectangle is in the header's own coordinates. It serves as a point in the list
    // because the header lies at the list's upper left corner.
    Click(ScreenPoint(*pList, CPoint((rcNameHeader.left + rcNameHeader.right) / 2, (rcNameHeader.top + rcNameHeader.bottom) / 2)));
    Record("db-sorted", "A click on a column's header sorts the rows by it", pBrowser->RowId(0) == 2);
    // The tree of categories: the first one is open; the key down goes to its first item.
    Click(ScreenPoint(*pBrowser->GetDlgItem(IDC_CATEGORIES), CPoint(40, 8)));
    PxTestKeyPress(VK_DOWN);
    Record("db-tree", "The categories in the owner-drawn tree with lines and boxes; an item there selects its row",
           pBrowser->SelectedId() == 1 && std::strstr(pBrowser->StatusText(), "Lamps: Amber Lamp") != nullptr);
    // A slow second click on the name edits it; Enter writes it to the file.
    RECT rcLabel{};
    CWnd* pItems = pBrowser->GetDlgItem(IDC_ITEMS);
    if (pBrowser->GetLabelRect(1, &rcLabel)) {
      const POINT ptLabel = ScreenPoint(*pItems, CPoint(rcLabel.left + 20, (rcLabel.top + rcLabel.bottom) / 2));
      // Longer than the double-click time, so that the second click counts as a click of its own.
      // The same wait after it gives the edit field time to open.
      const DWORD dwSlow = static_cast<DWORD>(::GetDoubleClickTime()) + 100;
      Click(ptLabel);
      Pass(dwSlow);
      Click(ptLabel);
      Pass(dwSlow);
      PxTestType("Amber Lantern");
      Record("db-rename-typing", "A slow second click on a name edits it in place", true);
      PxTestKeyPress(VK_RETURN);
    }
    CDao dao;
    CUString strStored;
    // The file is read through a CDao of the tour's own and not through the browser, so a name
    // changed only on the screen would not pass. The first call that fails ends the chain with
    // false.
    const bool bStored = dao.Open(pBrowser->Path().c_str(), "Items", pBrowser->Password()) &&
                         dao.Seek("PrimaryKey", 1, "=") && dao.GetField("Name", strStored) &&
                         std::strcmp(strStored, "Amber Lantern") == 0;
    dao.Close();
    Record("db-renamed", "Enter: the new name is written back to the encrypted file through CDao",
           bStored && std::strstr(pBrowser->StatusText(), "Amber Lantern") != nullptr);
    // The boxes of the tree open and close a category.
    CDibTreeCtrl& tree = pBrowser->CategoryTree();
    const HTREEITEM hLamps = tree.GetRootItem(), hChairs = tree.GetNextSiblingItem(hLamps);
    // Each point is worked out just before its click, because opening or closing a category moves
    // the rows below it.
    Click(DibTreeItemPoint(tree, hChairs, TreePart::Box));
    Click(DibTreeItemPoint(tree, hLamps, TreePart::Box));
    Record("db-tree-boxes", "The tree's boxes: a click opens Chairs, another closes Lamps",
           tree.ItemIsExpanded(hChairs) && !tree.ItemIsExpanded(hLamps));
    Click(Middle(*pBrowser->GetDlgItem(IDCANCEL)));
  }

  // Categories: the catalog again, its tree combo box dropped; a box there opens a category
  // without closing the tree, a click on a name picks it and the list keeps its items.
  Scripted(typeAndEnter("tour-secret", nullptr, nullptr), [&] { Click(Middle(view.Button(IDC_TREE))); });
  // The browser used above has been closed, so the view is asked for the new one.
  pBrowser = view.Browser();
  if (pBrowser) {
    HWND hwndPicker = pBrowser->CategoryPicker().GetTreeCtrl().GetSafeHwnd();
    // The tree sits in a drop-down window of its own, so the visibility of its parent tells
    // whether the box is dropped.
    auto dropped = [&] { return ::IsWindowVisible(::GetParent(hwndPicker)) != FALSE; };
    Record("categories-dropped", "Categories: the catalog's tree combo box drops its tree of categories", dropped());
    const HTREEITEM hChairs = TreeRoot(hwndPicker, 2);  // after every category and Lamps
    Click(TreeItemPoint(hwndPicker, hChairs, TreePart::Box));
    Record("categories-expanded", "Its boxes open a category and the tree stays down",
           dropped() && IsExpanded(hwndPicker, hChairs));
    Click(TreeItemPoint(hwndPicker, hChairs, TreePart::Label));
    // Every category holds the same number of items: 40 / 8 = 5 rows must be left.
    Record("categories-picked", "A click on Chairs picks it: the list shows that category's items",
           !dropped() && pBrowser->CountRows() == kSampleItemCount / kSampleCategoryCount &&
               pBrowser->CategoryShown() == "Chairs" && std::strstr(pBrowser->StatusText(), "Chairs") != nullptr);
    // Has to run while the catalog is open, since the Catalog tab is disabled without one.
    ControlsWithCatalog(view, *pBrowser);
    Click(Middle(*pBrowser->GetDlgItem(IDCANCEL)));
  } else {
    Record("categories-dropped", "Categories: the catalog's tree combo box drops its tree of categories", false);
  }
  // A wrong password: the database layer says so in a message box, and no list opens.
  const int nBoxesBefore = PxTestMessageBoxCount();
  Scripted({[] {
              for (const char* p = "not-it"; *p; ++p) PxInputChar(static_cast<unsigned char>(*p));
            },
            PressEnter,
            [&] { Record("db-wrong-password", "A wrong password: the engine's words in a message box, no list", true); },
            PressEnter},
           [&] { Click(Middle(view.Button(IDC_DATABASE))); });
  Amend(view.Browser() == nullptr && PxTestMessageBoxCount() == nBoxesBefore + 1);

  // The stage's pop-up menu, its items updated by the view's command-UI handlers; the first
  // item starts the walk again.
  const POINT ptStage = ScreenPoint(view, CPoint(420, 300));
  Scripted({[&] { Record("menu", "A right click on the stage: the pop-up menu (TrackMenu), updated by command UI", true); },
            [] {
              PxInputKey(VK_DOWN, TRUE);
              PxInputKey(VK_DOWN, FALSE);
            },
            PressEnter},
           [&] {
             // The right button is released without leaving the menu time to open in between;
             // Settle then handles both, and the menu's loop runs inside it, taking the actions
             // above.
             MoveTo(ptStage);
             PxInputMouseButton(PX_BUTTON_RIGHT, TRUE);
             PxInputMouseButton(PX_BUTTON_RIGHT, FALSE);
             Settle();
           });
  // The walk was stopped earlier in the tour, so a walking figure shows that the menu's command
  // arrived.
  Amend(view.IsWalking());

  // About, and writing to the makers through the desktop's mail program (a stand-in opener
  // unless one is named: the tour opens nothing on the desktop).
  ::setenv("PELLIX_OPENER", "true", 0);
  // Openers started earlier are waited for here, so that the count taken after the About box
  // stands for the mail button alone.
  PxWaitForShellChildren();
  Scripted({[&] { Record("about", "The About box; its button writes to us with MailTo", true); },
            [] {
              HWND hwndMail = ::GetDlgItem(::GetActiveWindow(), IDC_MAIL);
              RECT rc{};
              ::GetWindowRect(hwndMail, &rc);
              PxInputMouseMove((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
              PxInputMouseButton(PX_BUTTON_LEFT, TRUE);
              PxInputMouseButton(PX_BUTTON_LEFT, FALSE);
            },
            // Escape, as Enter would press the focused mail button again.
            [] {
              PxInputKey(VK_ESCAPE, TRUE);
              PxInputKey(VK_ESCAPE, FALSE);
            }},
           [&] { Click(Middle(view.Button(IDC_ABOUT))); });
  Amend(PxWaitForShellChildren() == 1);

  // No catalog may be open here: the first check in RunControls expects the Catalog tab to be
  // disabled.
  RunControls(view);

  // The window dragged by its caption image.
  DragCaption({rcFrameScreen.left + 300, rcFrameScreen.top + 16}, {60, 40});
  CRect rcMovedScreen;
  pFrame->GetWindowRect(&rcMovedScreen);
  Record("window-moved", "The window dragged by its gold caption bar",
         rcMovedScreen.TopLeft() == rcFrameScreen.TopLeft() + CSize(60, 40));

  // Exit ends the program.
  HWND hwndFrame = pFrame->GetSafeHwnd();
  Click(Middle(view.Button(IDC_EXIT)));
  const bool bClosed = !::IsWindow(hwndFrame);
  // Printed but not recorded, as there is no window left to picture; bClosed carries the result
  // into the verdict.
  std::printf("tour: %-48s %s\n", "Exit closes the main window", bClosed ? "ok" : "FAILED");

  const bool bIndex = WriteIndex();
  bool bAllOk = bClosed && bIndex && m_bFilesOk;
  for (const Step& step : m_arrSteps) bAllOk = bAllOk && step.bOk;
  std::printf("tour: %zu pictures and index.html in %s\n", m_arrSteps.size(), m_strDir.c_str());
  return bAllOk;
}

// The catalog dragged aside by its caption leaves the buttons free; Controls then offers its
// Catalog tab, which tells about the open catalog.
void CShowcaseTour::ControlsWithCatalog(CShowcaseView& view, CDatabaseBrowser& browser) {
  CRect rcBrowserScreen;
  browser.GetWindowRect(&rcBrowserScreen);
  const POINT ptCaption = {rcBrowserScreen.left + 200, rcBrowserScreen.top + 10};
  DragCaption(ptCaption, {200, 100});

  // The dialog lives inside the click's modal call, so its pointer is fetched from the active
  // window by the first action and holds only until the last one closes it.
  CControlsDialog* pDialog = nullptr;
  Scripted({[&] {
              pDialog = dynamic_cast<CControlsDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
              if (pDialog) QueueClick(TabCenter(pDialog->Tabs(), CControlsDialog::kCatalogTab));
            },
            [&] {
              CString strInfo;
              CDialog* pPage = pDialog ? pDialog->Tabs().GetPage(CControlsDialog::kCatalogTab) : nullptr;
              if (pPage) pPage->GetDlgItem(IDC_CATALOG_INFO)->GetWindowText(strInfo);
              char szShown[32];
              // The newline ties the number to the end of its line: with Chairs picked the text
              // sought is "5" and a line end, which a count of 50 would not match.
              std::snprintf(szShown, sizeof szShown, "%d\n", browser.CountRows());
              Record("controls-catalog", "With the catalog open, Controls enables its Catalog tab, which tells about the file",
                     pPage && pPage->IsWindowVisible() && std::strstr(strInfo, browser.Path().c_str()) != nullptr &&
                         std::strstr(strInfo, szShown) != nullptr);
              if (pDialog) QueueClick(ItemCenter(pDialog->GetSafeHwnd(), IDCANCEL));
            }},
           [&] { Click(Middle(view.Button(IDC_CONTROLS))); });
  // The caption is now 200 pixels further right and 100 further down, so it is grabbed there and
  // dragged back by the same distance.
  DragCaption({ptCaption.x + 200, ptCaption.y + 100}, {-200, -100});  // home again
}

// Drags a window by its caption through the move loop, in four steps.
void CShowcaseTour::DragCaption(POINT ptScreen, SIZE sizeBy) {
  // The press enters the window's move loop, which keeps control until the button comes up, so the
  // moves and the release must wait in the script. For a drag by {60, 40} the offsets are 15,10,
  // then 30,20, then 45,30 and 60,40.
  std::vector<std::function<void()>> arrMoves;
  for (int i = 1; i <= 4; ++i)
    arrMoves.push_back([=] { PxInputMouseMove(ptScreen.x + sizeBy.cx * i / 4, ptScreen.y + sizeBy.cy * i / 4); });
  arrMoves.push_back([] { PxInputMouseButton(PX_BUTTON_LEFT, FALSE); });
  Scripted(std::move(arrMoves), [&] { Press(ptScreen); });
}

// Controls: the tab control with its pages, the check-box list, the selection dialog and the
// directory chooser inside the dialog's modal loop, then OK applies the check marks.
void CShowcaseTour::RunControls(CShowcaseView& view) {
  // DataFolder() is null unless the tour's folder has been set, so this must run inside the tour.
  // The pictures folder is made now because the directory chooser below has to find it.
  const std::string strPictures = std::string(theApp.DataFolder()) + "/pictures";
  ::mkdir(strPictures.c_str(), 0755);
  CControlsDialog* pDialog = nullptr;
  bool bRefused = false;
  constexpr int kLanguageRow = 3;
  // To be called while the Controls dialog itself is active. Later actions use the stored pointer,
  // as by then a dialog opened from it may be the active window.
  auto dialog = [&] {
    pDialog = dynamic_cast<CControlsDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    return pDialog;
  };
  // Without a dialog the list stays empty, so the comparison below fails instead of touching a
  // null pointer.
  auto checks = [&] {
    std::vector<int> arrChecks;
    for (int i = 0; pDialog && i < pDialog->ButtonList().GetItemCount(); ++i) arrChecks.push_back(pDialog->ButtonList().GetCheck(i));
    return arrChecks;
  };
  // Most actions check what the previous one queued and then queue the next input. Null checks let
  // the script run on without the dialog, so the steps are still recorded, as failed.
  Scripted(
      {[&] {
         Record("controls-tabs", "Controls: a tab control with pages; the Catalog tab is disabled while no catalog is open",
                dialog() && pDialog->Tabs().GetItemCount() == 3 && !pDialog->Tabs().IsEnabled(CControlsDialog::kCatalogTab) &&
                    pDialog->Tabs().GetItemText(0) == "Main window");
         if (pDialog) QueueClick(TabCenter(pDialog->Tabs(), CControlsDialog::kCatalogTab));
       },
       [&] {
         if (!pDialog) return;
         // The click on the disabled Catalog tab must have left the first page selected; the
         // result is reported with the "check-list" step.
         bRefused = pDialog->Tabs().GetCurSel() == 0;
         CRect rcBox;
         pDialog->ButtonList().GetItemRect(kLanguageRow, rcBox, LVIR_ICON);
         pDialog->ButtonList().ClientToScreen(&rcBox);
         QueueClick(rcBox.CenterPoint());
       },
       [&] {
         // Five rows, all checked at the start; the click on row 3 clears the fourth mark.
         Record("check-list", "A check-box list of the main window's buttons: a click on a box clears Language's mark",
                bRefused && checks() == std::vector<int>{1, 1, 1, 0, 1});
         if (pDialog) QueueClick(TabCenter(pDialog->Tabs(), 1));
       },
       [&] {
         const bool bShown = pDialog && pDialog->Tabs().GetCurSel() == 1 && pDialog->DialogsPage().IsWindowVisible();
         Record("tab-dialogs", "The Dialogs tab shows its page: the stock selection and directory dialogs", bShown);
         if (pDialog) QueueClick(ItemCenter(pDialog->DialogsPage().GetSafeHwnd(), IDC_CHOOSE_LANGUAGE));
       },
       [] { PxTestKeyPress(VK_DOWN); },
       [&] {
         CString strCaption;
         if (CWnd* pActive = CWnd::GetActiveWindow()) pActive->GetWindowText(strCaption);
         Record("select-dialog", "The selection dialog, filled by a callback, picks the captions' language",
                strCaption == String(IDS_LANGUAGE_TITLE).c_str());
         PressEnter();
       },
       [&] {
         if (pDialog) QueueClick(ItemCenter(pDialog->DialogsPage().GetSafeHwnd(), IDC_CHOOSE_FOLDER));
       },
       [] {
         // A double click on the "pictures" folder opens it.
         HWND hwndFolders = ::GetDlgItem(::GetActiveWindow(), lst2);
         // The search starts before the first row and wants the whole name. When the folder is not
         // listed the action does nothing, and the check of the chosen folder in "status-message"
         // fails.
         const LRESULT nIndex = ::SendMessage(hwndFolders, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>("pictures"));
         RECT rc{};
         if (nIndex < 0 || ::SendMessage(hwndFolders, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc)) < 0) return;
         POINT pt = {rc.left + 30, (rc.top + rc.bottom) / 2};
         ::ClientToScreen(hwndFolders, &pt);
         // The program's clock does not move between the two clicks, so they count as a double
         // click.
         QueueClick(pt);
         QueueClick(pt);
       },
       [&] {
         CString strCaption;
         if (CWnd* pActive = CWnd::GetActiveWindow()) pActive->GetWindowText(strCaption);
         Record("dir-dialog", "The directory chooser: folders and drives only; the pictures folder opened",
                strCaption == "Choose a Path...");
         QueueClick(ItemCenter(::GetActiveWindow(), IDOK));
       },
       [&] {
         if (pDialog) QueueClick(ItemCenter(pDialog->DialogsPage().GetSafeHwnd(), IDC_SAVE_SHOT));
       },
       [&] {
         // The input dialog offers the last name, selected: typing replaces it.
         const std::string strOffered = ItemText(::GetActiveWindow(), IDC_INPUT_ANSWER);
         PxTestType("tour-shot.png");
         Record("input-dialog", "The input dialog asks for the screenshot's name, the last one offered",
                strOffered == CDialogsPage::kShotName);
         PressEnter();
       },
       [&] {
         // The file is looked up on disk, at the path the page should have used, and must not be
         // empty.
         struct stat shot {};
         const std::string strShot = strPictures + "/tour-shot.png";
         Record("status-message", "Saved into the chosen folder; the page tells so on the main window's status bar",
                pDialog && pDialog->DialogsPage().Folder() == strPictures && ::stat(strShot.c_str(), &shot) == 0 &&
                    shot.st_size > 0 && std::strstr(view.StatusText(), "tour-shot.png") != nullptr);
         if (pDialog) QueueClick(ItemCenter(pDialog->GetSafeHwnd(), IDOK));
       }},
      [&] { Click(Middle(view.Button(IDC_CONTROLS))); });
  // Checked after the dialog has closed, since OK is what applies the marks. String() loads from
  // the language now chosen, so the status text is compared in German.
  Record("controls-applied", "OK: the unchecked Language button shows its disabled image; the captions are German now",
         !view.Button(IDC_LANGUAGE).IsWindowEnabled() && view.Button(IDC_ABOUT).IsWindowEnabled() &&
             GetLanguage() == IDS_LANGUAGE_OFFSET && view.StatusText() == String(IDS_CONTROLS_APPLIED).c_str());
}

bool CShowcaseTour::WriteIndex() {
  std::ofstream html(m_strDir + "/index.html");
  html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Pellix showcase tour</title>\n"
          "<style>body{font-family:sans-serif;background:#eee}figure{display:inline-block;margin:8px;"
          "background:#fff;padding:6px;box-shadow:0 1px 3px #999}img{width:400px}"
          "figcaption{max-width:400px}.failed{color:#b00}</style></head><body>\n"
          "<h1>Pellix showcase tour</h1>\n";
  for (const Step& step : m_arrSteps) {
    // The links are bare file names, so the page keeps working when the whole folder is moved.
    html << "<figure><a href=\"" << step.strFile << "\"><img src=\"" << step.strFile << "\" alt=\""
         << HtmlEscaped(step.strCaption) << "\"></a><figcaption" << (step.bOk ? "" : " class=\"failed\"") << ">"
         << HtmlEscaped(step.strCaption) << (step.bOk ? "" : " (failed)") << "</figcaption></figure>\n";
  }
  html << "</body></html>\n";
  // A file that did not open or any write that failed leaves the stream in a failed state, so this
  // one test covers the whole page.
  return static_cast<bool>(html.flush());
}
