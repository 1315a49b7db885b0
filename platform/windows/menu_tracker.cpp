/*
 * Runs menus as a modal loop. An entry point makes a MenuLoop, calls Begin, opens a pop-up or
 * selects a bar item, lets Run take messages until the menu ends, and gets the chosen id from
 * Finish, to post or return. The open pop-ups form a stack in which each level is a sub-menu of
 * the level before it. One loop runs at a time, and painting, the bar and EndMenu reach it through
 * WindowSystem. Messages sent to the owner run its code in mid-loop, so menus are kept by handle
 * and looked up when needed.
 */
#include "platform/windows/internal/menu_tracker.h"

#include "platform/windows/key_state.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"
#include "platform/windows/cursor.h"
#include "platform/windows/focus.h"
#include "platform/windows/internal/key_state_table.h"
#include "platform/windows/internal/menu_bar.h"
#include "platform/windows/internal/menu_object.h"
#include "platform/windows/internal/menu_painter.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/modal_loop.h"
#include "platform/windows/paint.h"
#include "platform/windows/virtual_keys.h"
#include "platform/windows/window.h"

namespace px {
namespace {

// The class name that Windows itself uses for pop-up menu windows.
constexpr const char* kPopupClass = "#32768";

}  // namespace

// One pop-up of the loop on the screen.
struct OpenPopup {
  HMENU hMenu = nullptr;
  HWND hwnd = nullptr;
  POINT ptScreen = {};  // top-left corner of the pop-up window
  // Computed when the pop-up opens and used for painting and hit tests until it closes; an item
  // added meanwhile has no rectangle.
  PopupLayout layout;
  // -1 when no item is selected.
  int selected = -1;
};

// One run of a menu, used in the order Begin, Open or SelectBarItem, Run, Finish. Finish is due
// even when Begin fails, because the owner has been sent WM_ENTERMENULOOP by then and must get
// WM_EXITMENULOOP.
class MenuLoop {
 public:
  MenuLoop(HWND hwndOwner, UINT uFlags, bool bBar) : m_hwndOwner(hwndOwner), m_flags(uFlags), m_bBar(bBar) {}

  HWND Owner() const { return m_hwndOwner; }
  bool IsBar() const { return m_bBar; }
  int BarSelection() const { return m_barSelected; }
  const std::vector<OpenPopup>& Popups() const { return m_popups; }
  // Just sets the flag; Run sees it on its next turn, and Finish closes the windows.
  void RequestEnd() { m_bEnd = true; }
  void SelectFirstItem() {
    if (!m_popups.empty()) MoveSelection(0, +1);
  }

  // Starts: WM_ENTERMENULOOP, WM_INITMENU, capture.
  bool Begin(HMENU hTopMenu) {
    m_hTopMenu = hTopMenu;
    SendMessage(m_hwndOwner, WM_ENTERMENULOOP, m_bBar ? FALSE : TRUE, 0);
    SendMessage(m_hwndOwner, WM_INITMENU, reinterpret_cast<WPARAM>(hTopMenu), 0);
    // The two messages above ran the owner's code, which may have destroyed the window or the
    // menu.
    if (!IsWindow(m_hwndOwner) || !LookupMenu(hTopMenu)) return false;
    // Kept with the button state for IsSecondClickOnSystemBox, which measures a double click from
    // here.
    m_beginTime = GetMessageTime();
    m_bBeganByClick = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    // Capture brings mouse input outside the menu to this loop as well, so that a click elsewhere
    // can dismiss it. Run takes its loss as the end of the menu.
    SetCapture(m_hwndOwner);
    return true;
  }

  void SelectBarItem(int index, bool bDrop) {
    // Returns when the item is already selected and the pop-up is already open or closed as asked,
    // so that hovering does not reopen it. The same index with another bDrop goes on, which is how
    // a key drops the item already highlighted.
    if (index == m_barSelected && (bDrop == !m_popups.empty())) return;
    CloseFrom(0);
    m_barSelected = index;
    // Must follow the change of m_barSelected, since PaintMenuBar reads the selection back through
    // MenuBarSelection.
    RepaintMenuBar(m_hwndOwner);
    MenuObject* pBar = LookupMenu(m_hTopMenu);
    if (!pBar || index < 0 || static_cast<size_t>(index) >= pBar->items.size()) return;
    const MenuItem& item = pBar->items[static_cast<size_t>(index)];
    SendMenuSelect(m_hTopMenu, static_cast<size_t>(index));
    if (!bDrop || !item.IsPopup() || !item.IsSelectable()) return;
    RECT rcBar;
    MenuBarLayout bar;
    if (!MenuBarScreenLayout(m_hwndOwner, &rcBar, &bar) || static_cast<size_t>(index) >= bar.rcItems.size()) return;
    RECT rcItem = bar.rcItems[static_cast<size_t>(index)];
    OffsetRect(&rcItem, rcBar.left, rcBar.top);
    // The pop-up hangs from the item's lower left corner. The item is passed as the excluded area,
    // so a pop-up that does not fit below is placed above it.
    Open(item.hSubMenu, static_cast<UINT>(index), POINT{rcItem.left, rcItem.bottom}, TPM_LEFTALIGN, &rcItem);
  }

  // Shows a pop-up: WM_INITMENUPOPUP first, so that the owner's updates are what is drawn.
  bool Open(HMENU hMenu, UINT index, POINT pt, UINT uAlign, const RECT* prcExclude) {
    bool bSystem = LookupMenu(hMenu) && LookupMenu(hMenu)->hwndSystemOwner != nullptr;
    SendMessage(m_hwndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(index, bSystem ? 1 : 0));
    // Looked up again after the message: the owner may have changed the items, destroyed the menu
    // or its window, or ended the loop. The layout is computed from what the menu holds now.
    MenuObject* pMenu = LookupMenu(hMenu);
    if (!pMenu || !IsWindow(m_hwndOwner) || m_bEnd) return false;
    OpenPopup popup;
    popup.hMenu = hMenu;
    popup.layout = ComputePopupLayout(*pMenu);
    popup.ptScreen = Place(pt, popup.layout.size, uAlign, prcExclude);
    RegisterPopupClass();
    popup.hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClass, nullptr, WS_POPUP | WS_CLIPSIBLINGS,
                                popup.ptScreen.x, popup.ptScreen.y, popup.layout.size.cx, popup.layout.size.cy,
                                m_hwndOwner, nullptr, nullptr, nullptr);
    if (!popup.hwnd) return false;
    m_popups.push_back(std::move(popup));
    // Shown after it is on the stack, since PaintPopupWindow finds the window there. SW_SHOWNA
    // leaves the activation where it is.
    ShowWindow(m_popups.back().hwnd, SW_SHOWNA);
    return true;
  }

  // Runs until a command is chosen or the menu is dismissed.
  void Run() {
    MSG msg;
    while (!m_bEnd) {
      // Checked on each turn, as a dispatched message may have destroyed the owner or moved the
      // capture elsewhere.
      if (!IsWindow(m_hwndOwner) || GetCapture() != m_hwndOwner) break;
      if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          // Put back into the queue, so that the message loop around this one ends too.
          PostQuitMessage(static_cast<int>(msg.wParam));
          break;
        }
        if (IsMouse(msg.message)) {
          // msg.pt is in screen coordinates for client and non-client messages alike, so OnMouse
          // need not know which window was hit.
          OnMouse(msg.message, msg.pt);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
          // Turns the key into a character message, which comes round later and reaches OnChar.
          TranslateMessage(&msg);
          OnKey(static_cast<int>(msg.wParam));
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
          OnChar(static_cast<unsigned>(msg.wParam));
        } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
          // Painting, timers and the rest go on while the menu is open; the pop-ups themselves are
          // painted this way. Key releases are dropped.
          DispatchMessage(&msg);
        }
        continue;
      }
      // After a click outside, the loop also ends here if the button is already up and the queue
      // is empty, so a release that was not seen cannot keep it running.
      if (m_dismissButton && !(PxAsyncKeyBits(m_dismissButton) & 0x80)) break;
      HWND hwndIdle = m_popups.empty() ? nullptr : m_popups.back().hwnd;
      SendMessage(m_hwndOwner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(hwndIdle));
      // The owner may have posted something while handling WM_ENTERIDLE; it is taken before any
      // waiting.
      if (GetQueueStatus(QS_ALLINPUT)) continue;
      // When nothing can arrive any more (a test's script is over) the menu is dismissed.
      if (!PxWaitForModalInput()) break;
    }
  }

  // Closes everything; returns the chosen command (0 for none).
  UINT Finish(bool* pbSystem) {
    CloseFrom(0);
    // The selection is cleared before the repaint below, or the bar would be drawn with its
    // highlight. The old value tells whether a repaint is needed.
    int barWas = m_barSelected;
    m_barSelected = -1;
    if (GetCapture() == m_hwndOwner) ReleaseCapture();
    if (IsWindow(m_hwndOwner)) {
      // Flags of 0xFFFF with a null menu are the form of WM_MENUSELECT that says the menu has
      // closed.
      if (!(m_flags & TPM_NONOTIFY)) SendMessage(m_hwndOwner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
      SendMessage(m_hwndOwner, WM_EXITMENULOOP, m_bBar ? FALSE : TRUE, 0);
      if (m_bBar && barWas >= 0) RepaintMenuBar(m_hwndOwner);
    }
    if (pbSystem) *pbSystem = m_bChosenSystem;
    return m_bChosen ? m_chosenId : 0;
  }

  // The item of an open pop-up or of the bar under a screen point.
  struct Hit {
    int popup = -1;  // index into m_popups; -1 with bar >= 0 for a bar item
    int item = -1;
    int bar = -1;
    bool bInMenu = false;
  };
  Hit HitTest(POINT pt) const {
    Hit hit;
    // From the deepest pop-up up, since a sub-menu overlaps its parent and lies on top. A point on
    // a frame gives item -1 with bInMenu set, so a click there does not dismiss the menu.
    for (int i = static_cast<int>(m_popups.size()) - 1; i >= 0; --i) {
      const OpenPopup& popup = m_popups[static_cast<size_t>(i)];
      RECT rc = {popup.ptScreen.x, popup.ptScreen.y, popup.ptScreen.x + popup.layout.size.cx,
                 popup.ptScreen.y + popup.layout.size.cy};
      if (!PtInRect(&rc, pt)) continue;
      hit.popup = i;
      hit.bInMenu = true;
      hit.item = ItemAtPoint(popup.layout.rcItems, POINT{pt.x - popup.ptScreen.x, pt.y - popup.ptScreen.y});
      return hit;
    }
    if (m_bBar) {
      RECT rcBar;
      MenuBarLayout bar;
      if (MenuBarScreenLayout(m_hwndOwner, &rcBar, &bar) && PtInRect(&rcBar, pt)) {
        hit.bInMenu = true;
        hit.bar = ItemAtPoint(bar.rcItems, POINT{pt.x - rcBar.left, pt.y - rcBar.top});
      }
    }
    return hit;
  }

 private:
  // Non-client messages count too, because the bar and the caption are outside the client area.
  static bool IsMouse(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
  }
  // Both ranges list moves and buttons in the same order, so a shift is enough: WM_NCLBUTTONDOWN,
  // 0xA1 - 0xA0 + 0x200, is 0x201, WM_LBUTTONDOWN.
  static UINT ClientMouseMessage(UINT message) {
    return message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK ? message - WM_NCMOUSEMOVE + WM_MOUSEMOVE : message;
  }

  static void RegisterPopupClass() {
    WNDCLASS wc = {};
    // The class is registered at the first pop-up and found here after that.
    if (GetClassInfo(nullptr, kPopupClass, &wc)) return;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupWndProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    RegisterClass(&wc);
  }

  static LRESULT CALLBACK PopupWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
      // A click in a pop-up must not take the activation from the owner.
      case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
      // Reported as erased, because painting fills the whole window anyway.
      case WM_ERASEBKGND: return 1;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        // A non-zero wParam is a DC to draw into. BeginPaint and EndPaint are then both skipped.
        HDC hdc = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(hwnd, &ps);
        PaintPopupWindow(hwnd, hdc);
        if (!wParam) EndPaint(hwnd, &ps);
        return 0;
      }
      default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
  }

  // On a screen 640 wide, a pop-up 100 wide at x 600 would reach 700. Without an excluded
  // rectangle it flips to x 500; with one whose left is 450 it goes to 350.
  static POINT Place(POINT pt, SIZE size, UINT uAlign, const RECT* prcExclude) {
    int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    int x = pt.x;
    int y = pt.y;
    if (uAlign & TPM_CENTERALIGN) x -= size.cx / 2;
    else if (uAlign & TPM_RIGHTALIGN) x -= size.cx;
    if (uAlign & TPM_VCENTERALIGN) y -= size.cy / 2;
    else if (uAlign & TPM_BOTTOMALIGN) y -= size.cy;
    // Kept on screen: flip to the other side of the excluded rectangle (the parent item) or
    // of the point, then clamp.
    if (x + size.cx > cxScreen) x = prcExclude ? prcExclude->left - size.cx : x - size.cx;
    // Without an excluded rectangle the pop-up moves up just far enough to end at the bottom of
    // the screen, instead of flipping over the point.
    if (y + size.cy > cyScreen) y = prcExclude ? prcExclude->top - size.cy : cyScreen - size.cy;
    // The inner maximum keeps the upper bound from falling below 0, which std::clamp does not
    // allow. A pop-up larger than the screen starts at 0.
    x = std::clamp(x, 0, std::max(0, cxScreen - static_cast<int>(size.cx)));
    y = std::clamp(y, 0, std::max(0, cyScreen - static_cast<int>(size.cy)));
    return POINT{x, y};
  }

  // Closes the deepest pop-up first and keeps the first level entries: 0 closes the whole stack, 1
  // leaves the first pop-up.
  void CloseFrom(size_t level) {
    while (m_popups.size() > level) {
      OpenPopup popup = std::move(m_popups.back());
      // Off the stack before its window is destroyed, so code run by that or by the message below
      // does not find a pop-up that is going away.
      m_popups.pop_back();
      if (popup.hwnd) DestroyWindow(popup.hwnd);
      if (IsWindow(m_hwndOwner)) SendMessage(m_hwndOwner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(popup.hMenu), 0);
    }
  }

  void SendMenuSelect(HMENU hMenu, size_t index) {
    MenuObject* pMenu = LookupMenu(hMenu);
    if ((m_flags & TPM_NONOTIFY) || !pMenu || index >= pMenu->items.size()) return;
    const MenuItem& item = pMenu->items[index];
    UINT flags = (item.flags & 0xFFFF) | MF_HILITE | (item.IsPopup() ? MF_POPUP : 0) |
                 (pMenu->hwndSystemOwner ? MF_SYSMENU : 0);
    // A pop-up has no command id, so WM_MENUSELECT names it by position and MF_POPUP in the flags
    // says so.
    UINT idOrIndex = item.IsPopup() ? static_cast<UINT>(index) : item.id;
    SendMessage(m_hwndOwner, WM_MENUSELECT, MAKEWPARAM(idOrIndex, flags), reinterpret_cast<LPARAM>(hMenu));
  }

  void InvalidateItem(const OpenPopup& popup, int item) {
    if (item < 0 || static_cast<size_t>(item) >= popup.layout.rcItems.size()) return;
    InvalidateRect(popup.hwnd, &popup.layout.rcItems[static_cast<size_t>(item)], FALSE);
  }

  // An item of -1 clears the selection, as when the mouse is on the frame, and sends no
  // WM_MENUSELECT. Just the old and new rows are repainted.
  void Select(size_t level, int item) {
    if (level >= m_popups.size()) return;
    OpenPopup& popup = m_popups[level];
    if (popup.selected == item) return;
    InvalidateItem(popup, popup.selected);
    popup.selected = item;
    InvalidateItem(popup, item);
    if (item >= 0) SendMenuSelect(popup.hMenu, static_cast<size_t>(item));
  }

  // Null for a level that is not open, for -1 and for an item that has been removed since. The
  // pointer goes into the menu's own list, so it does not survive a change to that list.
  const MenuItem* ItemOf(size_t level, int item) const {
    if (level >= m_popups.size() || item < 0) return nullptr;
    MenuObject* pMenu = LookupMenu(m_popups[level].hMenu);
    if (!pMenu || static_cast<size_t>(item) >= pMenu->items.size()) return nullptr;
    return &pMenu->items[static_cast<size_t>(item)];
  }

  void OpenSubMenu(size_t level, bool bSelectFirst) {
    const MenuItem* pItem = ItemOf(level, m_popups[level].selected);
    if (!pItem || !pItem->IsPopup() || !pItem->IsSelectable()) return;
    // Already open, so it is left alone; otherwise each mouse move over the parent item would
    // rebuild it.
    if (m_popups.size() > level + 1 && m_popups[level + 1].hMenu == pItem->hSubMenu) return;
    CloseFrom(level + 1);
    const OpenPopup& parent = m_popups[level];
    RECT rcItem = parent.layout.rcItems[static_cast<size_t>(parent.selected)];
    OffsetRect(&rcItem, parent.ptScreen.x, parent.ptScreen.y);
    // The excluded area is as wide as the whole parent, so a sub-menu that does not fit on the
    // right goes to the left of the parent and not on top of it.
    RECT rcParent = {parent.ptScreen.x, rcItem.top, parent.ptScreen.x + parent.layout.size.cx, rcItem.bottom};
    // The 3 pixels match the pop-up frame: moved up by 3, the sub-menu's first item lines up with
    // the parent item.
    if (Open(pItem->hSubMenu, static_cast<UINT>(parent.selected), POINT{rcParent.right - 3, rcItem.top - 3}, TPM_LEFTALIGN, &rcParent) &&
        bSelectFirst) {
      MoveSelection(m_popups.size() - 1, +1);
    }
  }

  // A pop-up item opens and the loop goes on; a command is recorded and ends the loop. An item
  // that is not selectable is ignored and the menu stays open.
  void Choose(size_t level, int item) {
    const MenuItem* pItem = ItemOf(level, item);
    if (!pItem || !pItem->IsSelectable()) return;
    if (pItem->IsPopup()) {
      OpenSubMenu(level, true);
      return;
    }
    MenuObject* pMenu = LookupMenu(m_popups[level].hMenu);
    m_bChosen = true;
    m_chosenId = pItem->id;
    m_bChosenSystem = pMenu && pMenu->hwndSystemOwner != nullptr;
    m_bEnd = true;
  }

  // For commands placed directly in the bar. m_bChosenSystem stays false, so the choice goes out
  // as WM_COMMAND.
  void ChooseBarCommand(int index) {
    MenuObject* pBar = LookupMenu(m_hTopMenu);
    if (!pBar || index < 0 || static_cast<size_t>(index) >= pBar->items.size()) return;
    const MenuItem& item = pBar->items[static_cast<size_t>(index)];
    if (item.IsPopup() || !item.IsSelectable()) return;
    m_bChosen = true;
    m_chosenId = item.id;
    m_bEnd = true;
  }

  // True when a left press on the system-menu box follows, within the double-click time, the press
  // that opened this very menu. The owner is asked for the hit test last, after the tests that
  // need no message.
  bool IsSecondClickOnSystemBox(UINT message, POINT pt) const {
    if (m_bBar || !m_bBeganByClick || (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)) return false;
    const MenuObject* pMenu = LookupMenu(m_hTopMenu);
    if (!pMenu || pMenu->hwndSystemOwner != m_hwndOwner) return false;
    if (static_cast<UINT>(GetMessageTime() - m_beginTime) > GetDoubleClickTime()) return false;
    return SendMessage(m_hwndOwner, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTSYSMENU;
  }

  // Next or previous item that is not a separator, wrapping around.
  void MoveSelection(size_t level, int delta) {
    MenuObject* pMenu = LookupMenu(m_popups[level].hMenu);
    if (!pMenu || pMenu->items.empty()) return;
    int n = static_cast<int>(pMenu->items.size());
    int at = m_popups[level].selected;
    // At most n steps, so a menu made up of separators ends the search with the selection
    // unchanged.
    for (int step = 0; step < n; ++step) {
      // From no selection, down starts at the first item and up at the last. Adding n keeps the
      // remainder from going negative: up from 0 among 4 items is (0 - 1 + 4) % 4 = 3.
      at = at < 0 ? (delta > 0 ? 0 : n - 1) : (at + delta + n) % n;
      if (!pMenu->items[static_cast<size_t>(at)].IsSeparator()) {
        Select(level, at);
        return;
      }
    }
  }

  void MoveBarSelection(int delta) {
    MenuObject* pBar = LookupMenu(m_hTopMenu);
    if (!pBar || pBar->items.empty()) return;
    int n = static_cast<int>(pBar->items.size());
    // Read before SelectBarItem closes the old pop-up, so that moving along the bar with a menu
    // open opens the neighbor's menu as well.
    bool bDrop = !m_popups.empty();
    int at = m_barSelected;
    for (int step = 0; step < n; ++step) {
      at = at < 0 ? 0 : (at + delta + n) % n;
      if (!pBar->items[static_cast<size_t>(at)].IsSeparator()) break;
    }
    SelectBarItem(at, bDrop);
    if (bDrop && !m_popups.empty()) MoveSelection(0, +1);
  }

  void OnMouse(UINT message, POINT pt) {
    message = ClientMouseMessage(message);
    Hit hit = HitTest(pt);
    bool bDown = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                 message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
    bool bUp = message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    // After a click outside, mouse messages are swallowed until a button is released, so the
    // release does not reach the window under the mouse.
    if (m_dismissButton) {
      if (bUp) m_bEnd = true;
      return;
    }
    if (bDown && !hit.bInMenu) {
      // A click outside dismisses the menu and goes no further: its release is taken too.
      // The second click of a double click on the system-menu box closes the window.
      if (IsSecondClickOnSystemBox(message, pt)) {
        // Recorded as a system command so that it is posted as WM_SYSCOMMAND. The loop still waits
        // for the release before it ends.
        m_bChosen = m_bChosenSystem = true;
        m_chosenId = SC_CLOSE;
      }
      CloseFrom(0);
      m_dismissButton = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK ? VK_RBUTTON
                        : message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK ? VK_MBUTTON
                                                                                    : VK_LBUTTON;
      return;
    }
    if (hit.popup >= 0) {
      size_t level = static_cast<size_t>(hit.popup);
      if (message == WM_MOUSEMOVE || bDown) {
        // The sub-menu of the item under the mouse stays open and deeper ones close. On level 0,
        // pointing at the item whose sub-menu is level 1 calls CloseFrom(2); pointing at another
        // item calls CloseFrom(1).
        CloseFrom(level + 1 + (ItemOf(level, hit.item) && ItemOf(level, hit.item)->IsPopup() &&
                                       m_popups.size() > level + 1 && m_popups[level + 1].hMenu == ItemOf(level, hit.item)->hSubMenu
                                   ? 1
                                   : 0));
        Select(level, hit.item);
        // Opened by the mouse, a sub-menu starts with no selection; the keyboard paths select its
        // first item.
        OpenSubMenu(level, false);
      } else if (message == WM_LBUTTONUP || (message == WM_RBUTTONUP && ((m_flags & TPM_RIGHTBUTTON) || m_bBar))) {
        // Choosing happens on release, so a press can be dragged to an item. The right button
        // chooses just in the bar's menus or with TPM_RIGHTBUTTON.
        Choose(level, hit.item);
      }
      return;
    }
    if (hit.bar >= 0) {
      if (bDown && hit.bar == m_barSelected && !m_popups.empty()) {
        m_bEnd = true;  // a second click on the open bar item closes the menu
      } else if (bDown || (message == WM_MOUSEMOVE && hit.bar != m_barSelected && (!m_popups.empty() || m_bMouseStarted))) {
        // A move switches items if a pop-up is open or the loop began with the mouse. In a bar
        // entered by key with nothing dropped, moving the mouse changes nothing.
        SelectBarItem(hit.bar, true);
      } else if (bUp) {
        // The release of the click that opened a pop-up also comes here; ChooseBarCommand ignores
        // pop-up items, so that menu stays open.
        ChooseBarCommand(hit.bar);
      }
    }
  }

  void OnKey(int vk) {
    size_t depth = m_popups.size();
    switch (vk) {
      case VK_ESCAPE:
        // In a bar the first pop-up closes and its bar item stays selected; another Escape then
        // ends the loop. A menu without a bar ends with its first pop-up.
        if (depth == 0 || (depth == 1 && !m_bBar)) {
          m_bEnd = true;
        } else {
          CloseFrom(depth - 1);
        }
        break;
      case VK_MENU:
      case VK_F10: m_bEnd = true; break;
      case VK_UP:
      case VK_DOWN:
        if (depth == 0) {
          if (m_bBar && m_barSelected >= 0) {
            SelectBarItem(m_barSelected, true);
            if (!m_popups.empty()) MoveSelection(0, +1);
          }
        } else {
          MoveSelection(depth - 1, vk == VK_DOWN ? +1 : -1);
        }
        break;
      case VK_LEFT:
        // In a sub-menu, left goes back one level; from the first pop-up or the bare bar it moves
        // to the previous bar item.
        if (depth > 1) {
          CloseFrom(depth - 1);
        } else if (m_bBar) {
          MoveBarSelection(-1);
        }
        break;
      case VK_RIGHT: {
        const MenuItem* pItem = depth ? ItemOf(depth - 1, m_popups[depth - 1].selected) : nullptr;
        // Right opens the selected sub-menu; on a plain command, at whatever depth, it moves on to
        // the next bar item.
        if (pItem && pItem->IsPopup()) {
          OpenSubMenu(depth - 1, true);
        } else if (m_bBar) {
          MoveBarSelection(+1);
        }
        break;
      }
      case VK_RETURN:
        if (depth == 0) {
          if (m_bBar && m_barSelected >= 0) {
            // Tries to drop the item first. If nothing has opened, the item is treated as a
            // command of the bar itself.
            SelectBarItem(m_barSelected, true);
            if (!m_popups.empty()) MoveSelection(0, +1);
            else ChooseBarCommand(m_barSelected);
          }
        } else {
          Choose(depth - 1, m_popups[depth - 1].selected);
        }
        break;
      default: break;
    }
  }

  void OnChar(unsigned ch) {
    // Enter, Escape and other control characters are handled as keys in OnKey.
    if (ch < 0x20) return;
    unsigned lower = ch < 0x80 ? static_cast<unsigned>(std::tolower(static_cast<int>(ch))) : ch;
    // The deepest open pop-up gets the character; the bar gets it when nothing is dropped.
    HMENU hMenu = m_popups.empty() ? (m_bBar ? m_hTopMenu : nullptr) : m_popups.back().hMenu;
    MenuObject* pMenu = LookupMenu(hMenu);
    if (!pMenu) return;
    for (size_t i = 0; i < pMenu->items.size(); ++i) {
      if (pMenu->items[i].IsSeparator() || MnemonicOf(pMenu->items[i].text) != lower) continue;
      if (m_popups.empty()) {
        SelectBarItem(static_cast<int>(i), true);
        if (!m_popups.empty()) MoveSelection(0, +1);
        else ChooseBarCommand(static_cast<int>(i));
      } else {
        // Selected before it is chosen, because OpenSubMenu works on the level's selected item.
        Select(m_popups.size() - 1, static_cast<int>(i));
        Choose(m_popups.size() - 1, static_cast<int>(i));
      }
      return;
    }
    // No item has it: the owner may know (WM_MENUCHAR).
    LRESULT r = SendMessage(m_hwndOwner, WM_MENUCHAR, MAKEWPARAM(ch, pMenu->bPopup ? MF_POPUP : 0),
                            reinterpret_cast<LPARAM>(hMenu));
    // The reply holds the action in its high word and, for execute and select, an item position in
    // its low word. With another action the menu stays as it is.
    if (HIWORD(r) == MNC_CLOSE) {
      m_bEnd = true;
    } else if (HIWORD(r) == MNC_EXECUTE && !m_popups.empty()) {
      Choose(m_popups.size() - 1, LOWORD(r));
    } else if (HIWORD(r) == MNC_SELECT && !m_popups.empty()) {
      Select(m_popups.size() - 1, LOWORD(r));
    }
  }

 public:
  bool m_bMouseStarted = false;  // the bar loop began with a click: hovering switches items

 private:
  HWND m_hwndOwner;
  // The TPM_ flags of the call; 0 for a bar loop, which therefore sends its notifications.
  UINT m_flags;
  bool m_bBar;
  HMENU m_hTopMenu = nullptr;
  int m_barSelected = -1;
  // Index 0 is the first pop-up, the last entry the deepest one and the one that takes the keys.
  std::vector<OpenPopup> m_popups;
  bool m_bEnd = false;
  int m_dismissButton = 0;  // closed by a click outside: the button whose release is awaited
  LONG m_beginTime = 0;     // the time of the message that opened the menu
  bool m_bBeganByClick = false;  // opened while the left button was down
  bool m_bChosen = false;
  bool m_bChosenSystem = false;
  UINT m_chosenId = 0;
};

namespace {

// The loop under way is the session's (WindowSystem::pMenuLoop): a session reset forgets it.
MenuLoop* CurrentMenuLoop() { return WindowSystem::Current().pMenuLoop; }

// Makes the loop the current one for as long as it runs; one loop at a time.
class CurrentLoop {
 public:
  // Callers must see that no loop is running first: the destructor sets null and does not bring
  // back an earlier loop.
  explicit CurrentLoop(MenuLoop* pLoop) { WindowSystem::Current().pMenuLoop = pLoop; }
  ~CurrentLoop() { WindowSystem::Current().pMenuLoop = nullptr; }
  CurrentLoop(const CurrentLoop&) = delete;
  CurrentLoop& operator=(const CurrentLoop&) = delete;
};

// Posted, not sent, so the owner handles the command after the loop has finished. An id of 0 means
// nothing was chosen.
void PostCommand(HWND hwnd, UINT id, bool bSystem) {
  if (!id || !IsWindow(hwnd)) return;
  if (bSystem)
    PostMessage(hwnd, WM_SYSCOMMAND, id, 0);
  else
    PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Starts the bar in one of three ways: by mouse with the item under the pointer dropped, by
// mnemonic with the matching item dropped and its first entry selected, or by key alone with the
// first item highlighted and nothing dropped.
void RunBarLoop(HWND hwnd, POINT ptScreen, bool bMouse, unsigned chMnemonic) {
  if (CurrentMenuLoop()) return;
  // hwnd may be a child window; the bar belongs to its top-level window.
  HWND hwndTop = GetAncestor(hwnd, GA_ROOT);
  HMENU hBar = GetMenu(hwndTop);
  if (!hBar) return;
  MenuLoop loop(hwndTop, 0, true);
  // Declared after loop and so destroyed before it, which keeps the shared pointer from outliving
  // the object on the stack.
  CurrentLoop current(&loop);
  loop.m_bMouseStarted = bMouse;
  if (!loop.Begin(hBar)) {
    loop.Finish(nullptr);
    return;
  }
  if (bMouse) {
    // Tested after Begin, as the owner may have changed its bar while handling WM_INITMENU.
    MenuLoop::Hit hit = loop.HitTest(ptScreen);
    if (hit.bar < 0) {
      loop.Finish(nullptr);
      return;
    }
    loop.SelectBarItem(hit.bar, true);
  } else if (chMnemonic) {
    MenuObject* pBar = LookupMenu(hBar);
    int found = -1;
    for (size_t i = 0; pBar && i < pBar->items.size(); ++i)
      if (MnemonicOf(pBar->items[i].text) == chMnemonic) found = static_cast<int>(i);
    if (found < 0) {
      loop.Finish(nullptr);
      return;
    }
    loop.SelectBarItem(found, true);
    loop.SelectFirstItem();
  } else {
    loop.SelectBarItem(0, false);
  }
  loop.Run();
  bool bSystem = false;
  UINT id = loop.Finish(&bSystem);
  PostCommand(hwndTop, id, bSystem);
}

}  // namespace

// Returns 0 when a loop is already running, when the pop-up cannot be opened or when the menu is
// dismissed. *pbSystem is written just when the loop has run.
UINT TrackPopup(HMENU hMenu, UINT uFlags, int x, int y, HWND hwndOwner, const RECT* prcExclude, bool* pbSystem) {
  if (CurrentMenuLoop()) return 0;
  MenuLoop loop(hwndOwner, uFlags, false);
  CurrentLoop current(&loop);
  if (!loop.Begin(hMenu) || !loop.Open(hMenu, 0, POINT{x, y}, uFlags, prcExclude)) {
    loop.Finish(nullptr);
    return 0;
  }
  loop.Run();
  return loop.Finish(pbSystem);
}

void TrackMenuBar(HWND hwnd, POINT ptScreen) { RunBarLoop(hwnd, ptScreen, true, 0); }

void TrackMenuBarByKey(HWND hwnd, unsigned chMnemonic) {
  // Lower-cased because MnemonicOf returns lower case.
  unsigned lower = chMnemonic < 0x80 ? static_cast<unsigned>(std::tolower(static_cast<int>(chMnemonic))) : chMnemonic;
  RunBarLoop(hwnd, POINT{}, false, lower);
}

// -1 unless the running loop belongs to this window's bar, so PaintMenuBar then highlights
// nothing.
int MenuBarSelection(HWND hwnd) {
  MenuLoop* pLoop = CurrentMenuLoop();
  return pLoop && pLoop->IsBar() && pLoop->Owner() == hwnd ? pLoop->BarSelection() : -1;
}

bool IsMenuLoopActive() { return CurrentMenuLoop() != nullptr; }

// Gives screen coordinates, and just for pop-ups open now; GetMenuItemRect falls back to the bar
// when this returns false.
bool OpenPopupItemRect(HMENU hMenu, UINT nPos, RECT* prcScreen) {
  MenuLoop* pLoop = CurrentMenuLoop();
  if (!pLoop) return false;
  for (const OpenPopup& popup : pLoop->Popups()) {
    if (popup.hMenu != hMenu || nPos >= popup.layout.rcItems.size()) continue;
    *prcScreen = popup.layout.rcItems[nPos];
    OffsetRect(prcScreen, popup.ptScreen.x, popup.ptScreen.y);
    return true;
  }
  return false;
}

void RequestMenuLoopEnd() {
  if (MenuLoop* pLoop = CurrentMenuLoop()) pLoop->RequestEnd();
}

// Nothing is drawn when the loop has been forgotten or the window is no longer on its stack.
void PaintPopupWindow(HWND hwnd, HDC hdc) {
  MenuLoop* pLoop = CurrentMenuLoop();
  if (!pLoop) return;
  for (const OpenPopup& popup : pLoop->Popups()) {
    if (popup.hwnd != hwnd) continue;
    MenuObject* pMenu = LookupMenu(popup.hMenu);
    if (!pMenu) return;
    PaintPopupFrame(hdc, popup.layout.size);
    // Bounded by both lists, as the owner may have added or removed items since the layout was
    // computed.
    for (size_t i = 0; i < pMenu->items.size() && i < popup.layout.rcItems.size(); ++i)
      PaintPopupItem(hdc, pMenu->items[i], popup.layout.rcItems[i], static_cast<int>(i) == popup.selected);
    return;
  }
}

}  // namespace px

// Does not return until the menu is closed. With TPM_RETURNCMD the chosen id is the return value
// and nothing is posted; otherwise TRUE says that the menu ran, even if it was dismissed.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm) {
  if (!px::LookupMenu(hMenu) || !IsWindow(hwnd) || px::IsMenuLoopActive()) {
    SetLastError(px::LookupMenu(hMenu) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  bool bSystem = false;
  UINT id = px::TrackPopup(hMenu, uFlags, x, y, hwnd, lptpm ? &lptpm->rcExclude : nullptr, &bSystem);
  if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(id);
  if (!(uFlags & TPM_NONOTIFY)) px::PostCommand(hwnd, id, bSystem);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect) {
  return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

// Returns at once; the pop-ups are still open until the loop takes its next turn.
BOOL EndMenu() {
  if (!px::IsMenuLoopActive()) return FALSE;
  px::RequestMenuLoopEnd();
  return TRUE;
}
