// Routing raw input to windows.
//   mouse:    the capture window takes everything (client coordinates, HTCLIENT); otherwise
//             the window under the point (hit_test.h); client hits give WM_MOUSEMOVE /
//             WM_xBUTTONxxx, other hits WM_NCxxx with the hit code in wParam.
//   buttons:  a second press of the same button on the same window within
//             GetDoubleClickTime and inside the SM_CXDOUBLECLK x SM_CYDOUBLECLK box is a
//             double click: in the client area only for CS_DBLCLKS classes.
//   wheel:    the focus window (else the active window).
//   keyboard: the focus window; WM_SYSKEYxxx while Alt is down, for F10, or when no window
//             has the focus (then to the active window).
// When a message is taken: WM_MOUSEACTIVATE and activation for presses on an inactive
// window, WM_SETCURSOR, the message key state, and the WH_KEYBOARD hooks.
#include "platform/windows/internal/input_router.h"

#include <cstdlib>

#include "platform/graphics/system_metrics.h"
#include "platform/windows/cursor.h"
#include "platform/windows/focus.h"
#include "platform/windows/input.h"
#include "platform/windows/internal/focus_state.h"
#include "platform/windows/internal/hit_test.h"
#include "platform/windows/internal/hook_chain.h"
#include "platform/windows/internal/key_state_table.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/key_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

namespace px {
namespace {

LastPress& LastPressed() { return WindowSystem::Current().lastPress; }

UINT ButtonMessage(int nButton, bool bDown, bool bDouble, bool bClient) {
  UINT base = nButton == PX_BUTTON_LEFT ? WM_LBUTTONDOWN : nButton == PX_BUTTON_RIGHT ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  UINT msg = bDouble ? base + 2 : bDown ? base : base + 1;
  return bClient ? msg : msg - (WM_LBUTTONDOWN - WM_NCLBUTTONDOWN);
}

bool IsDoubleClick(const InputEvent& event, HWND hwnd, bool bClient) {
  const LastPress& last = LastPressed();
  if (last.nButton != event.nButton || last.hwnd != hwnd || last.bClient != bClient) return false;
  if (event.time - last.time > GetDoubleClickTime()) return false;
  int cx = GetSystemMetrics(SM_CXDOUBLECLK);
  int cy = GetSystemMetrics(SM_CYDOUBLECLK);
  return std::abs(event.ptScreen.x - last.ptScreen.x) <= cx / 2 &&
         std::abs(event.ptScreen.y - last.ptScreen.y) <= cy / 2;
}

bool CookMouse(InputEvent& event) {
  MSG& msg = event.msg;
  HWND hwnd = GetCapture();
  LRESULT ht = HTCLIENT;
  if (!hwnd) {
    HitResult hit = HitTestScreen(event.ptScreen);
    if (!hit.hwnd || hit.bDisabled) return false;
    hwnd = hit.hwnd;
    ht = hit.nHitTest;
  }
  WindowObject* pWnd = LookupWindow(hwnd);
  if (!pWnd) return false;
  bool bClient = ht == HTCLIENT;
  event.nHitTest = ht;
  msg.hwnd = hwnd;
  msg.time = event.time;
  msg.pt = event.ptScreen;
  msg.lParam = bClient ? MAKELPARAM(event.ptScreen.x - pWnd->rcClientScreen.left, event.ptScreen.y - pWnd->rcClientScreen.top)
                       : MAKELPARAM(event.ptScreen.x, event.ptScreen.y);
  msg.wParam = bClient ? event.mouseKeys : static_cast<WPARAM>(ht);
  if (event.kind == InputKind::MouseMove) {
    msg.message = bClient ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    return true;
  }
  bool bDouble = false;
  if (event.bDown) {
    bool bCanDouble = !bClient || (pWnd->pClass->info.style & CS_DBLCLKS);
    bDouble = bCanDouble && IsDoubleClick(event, hwnd, bClient);
    if (bDouble) {
      LastPressed() = LastPress{};  // a third press starts over
    } else {
      LastPressed() = LastPress{event.nButton, hwnd, bClient, event.time, event.ptScreen};
    }
  }
  msg.message = ButtonMessage(event.nButton, event.bDown, bDouble, bClient);
  return true;
}

bool CookWheel(InputEvent& event) {
  HWND hwnd = GetFocus();
  if (!hwnd) hwnd = GetActiveWindow();
  if (!hwnd) return false;
  MSG& msg = event.msg;
  msg.hwnd = hwnd;
  msg.message = WM_MOUSEWHEEL;
  msg.wParam = MAKEWPARAM(event.mouseKeys, static_cast<WORD>(static_cast<SHORT>(event.nDelta)));
  msg.lParam = MAKELPARAM(event.ptScreen.x, event.ptScreen.y);
  msg.time = event.time;
  msg.pt = event.ptScreen;
  return true;
}

int MessageKeyOf(int vk) {
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) return VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) return VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) return VK_MENU;
  return vk;
}

bool CookKey(InputEvent& event) {
  HWND hwnd = GetFocus();
  bool bNoFocus = hwnd == nullptr;
  if (bNoFocus) hwnd = GetActiveWindow();
  if (!hwnd) return false;
  MSG& msg = event.msg;
  msg.hwnd = hwnd;
  msg.time = event.time;
  msg.pt = event.ptScreen;
  if (event.kind == InputKind::Char) {
    msg.message = event.bAltDown ? WM_SYSCHAR : WM_CHAR;
    msg.wParam = event.ch;
    msg.lParam = 1 | (event.bAltDown ? (1 << 29) : 0);
    return true;
  }
  int vk = MessageKeyOf(event.nVirtKey);
  bool bAltKey = vk == VK_MENU;
  bool bSys = event.bAltDown || bAltKey || vk == VK_F10 || bNoFocus;
  msg.message = event.bDown ? (bSys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSys ? WM_SYSKEYUP : WM_KEYUP);
  msg.wParam = static_cast<WPARAM>(vk);
  DWORD flags = 1;  // repeat count
  if (event.bAltDown) flags |= 1u << 29;
  if (event.bDown ? event.bKeyWasDown : true) flags |= 1u << 30;
  if (!event.bDown) flags |= 1u << 31;
  msg.lParam = static_cast<LPARAM>(flags);
  return true;
}

// A press on a window whose top-level window is not active activates it, unless the window
// says otherwise; "and eat" answers swallow the press.
bool MouseActivate(InputEvent& event, LRESULT ht) {
  WindowObject* pWnd = LookupWindow(event.msg.hwnd);
  WindowObject* pTop = pWnd ? TopLevelOf(pWnd) : nullptr;
  if (!pTop || pTop->hwnd == GetActiveWindow()) return true;
  HWND hwndTop = pTop->hwnd;
  LRESULT result = SendMessage(event.msg.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hwndTop),
                               MAKELPARAM(static_cast<WORD>(ht), static_cast<WORD>(event.msg.message)));
  if (result == MA_ACTIVATE || result == MA_ACTIVATEANDEAT) {
    if (LookupWindow(hwndTop)) ActivateTopLevel(hwndTop, WA_CLICKACTIVE);
  }
  return result != MA_ACTIVATEANDEAT && result != MA_NOACTIVATEANDEAT;
}

int ButtonKey(int nButton) {
  return nButton == PX_BUTTON_LEFT ? VK_LBUTTON : nButton == PX_BUTTON_RIGHT ? VK_RBUTTON : VK_MBUTTON;
}

}  // namespace

bool CookInputEvent(InputEvent& event) {
  switch (event.kind) {
    case InputKind::MouseMove:
    case InputKind::MouseButton: return CookMouse(event);
    case InputKind::MouseWheel: return CookWheel(event);
    case InputKind::Key:
    case InputKind::Char: return CookKey(event);
  }
  return false;
}

bool TakeInputMessage(InputEvent& event) {
  HWND hwnd = event.msg.hwnd;
  switch (event.kind) {
    case InputKind::MouseButton: {
      PxKeyStateMessageEvent(ButtonKey(event.nButton), event.bDown);
      if (!LookupWindow(hwnd)) return false;
      LRESULT ht = event.nHitTest;
      bool bPress = event.bDown;
      if (bPress && !GetCapture() && !MouseActivate(event, ht)) return false;
      if (!LookupWindow(hwnd)) return false;
      if (!GetCapture()) SendMessage(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(static_cast<WORD>(ht), static_cast<WORD>(event.msg.message)));
      return LookupWindow(hwnd) != nullptr;
    }
    case InputKind::MouseMove: {
      if (!LookupWindow(hwnd)) return false;
      if (!GetCapture()) {
        LRESULT ht = event.nHitTest;
        SendMessage(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(static_cast<WORD>(ht), WM_MOUSEMOVE));
      }
      return LookupWindow(hwnd) != nullptr;
    }
    case InputKind::MouseWheel: return LookupWindow(hwnd) != nullptr;
    case InputKind::Key:
      PxKeyStateMessageEvent(event.nVirtKey, event.bDown);
      if (CallKeyboardHooks(event.msg.message, event.msg.wParam, event.msg.lParam, true)) return false;
      return LookupWindow(hwnd) != nullptr;
    case InputKind::Char: return LookupWindow(hwnd) != nullptr;
  }
  return false;
}

}  // namespace px
