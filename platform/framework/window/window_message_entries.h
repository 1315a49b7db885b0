// The ON_WM_* entries: each binds one window message to the handler of the documented name
// and signature, with the message's parameters cracked as documented (points in client
// coordinates except OnNcHitTest's and the non-client mouse messages' screen points; CDC* and
// CWnd* arguments are the permanent objects or temporary ones, valid during the call).
// Included by wnd.h.
#pragma once

namespace px::msgmap {

// The halves are read as signed 16-bit numbers, so points left of or above the origin stay
// negative: 0xFFF6000A gives x 10 and y -10.
inline CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }
// Takes a WPARAM; crackers whose window travels in lParam, such as WndL, cast it first.
inline CWnd* WndOf(WPARAM wParam) { return CWnd::FromHandle(reinterpret_cast<HWND>(wParam)); }
inline CDC* DcOf(WPARAM wParam) { return CDC::FromHandle(reinterpret_cast<HDC>(wParam)); }
// The scroll-bar control of a WM_HSCROLL / WM_VSCROLL (NULL for a window's own scroll bar).
CScrollBar* ScrollBarOf(LPARAM lParam);

// Crackers for void handlers return 0, the usual "processed" answer; the others return what the
// handler returns. CtlColor derives the control type from the message itself: WM_CTLCOLORSTATIC
// (0x0138) less WM_CTLCOLORMSGBOX (0x0132) is 6, CTLCOLOR_STATIC. The call must therefore carry
// the real WM_CTLCOLOR* number, although the entry is listed under WM_CTLCOLOR. CtlColorReflect
// has no such number to work from and reads the type from the AFX_CTLCOLOR record that lParam
// points to.
PX_DEFINE_CRACKER(Void, void(), PX_CALL(); return 0;)
PX_DEFINE_CRACKER(BoolVoid, BOOL(), return PX_CALL();)
PX_DEFINE_CRACKER(UintVoid, UINT(), return PX_CALL();)
PX_DEFINE_CRACKER(Create, int(LPCREATESTRUCT), return PX_CALL(reinterpret_cast<LPCREATESTRUCT>(call.lParam));)
PX_DEFINE_CRACKER(NcCreate, BOOL(LPCREATESTRUCT), return PX_CALL(reinterpret_cast<LPCREATESTRUCT>(call.lParam));)
PX_DEFINE_CRACKER(EraseBkgnd, BOOL(CDC*), return PX_CALL(DcOf(call.wParam));)
PX_DEFINE_CRACKER(CtlColor, HBRUSH(CDC*, CWnd*, UINT),
                  return reinterpret_cast<LRESULT>(PX_CALL(DcOf(call.wParam), WndOf(static_cast<WPARAM>(call.lParam)),
                                                           call.message - WM_CTLCOLORMSGBOX));)
PX_DEFINE_CRACKER(CtlColorReflect, HBRUSH(CDC*, UINT), auto* pCtl = reinterpret_cast<AFX_CTLCOLOR*>(call.lParam);
                  return reinterpret_cast<LRESULT>(PX_CALL(CDC::FromHandle(pCtl->hDC), pCtl->nCtlType));)
PX_DEFINE_CRACKER(FlagsPoint, void(UINT, CPoint), PX_CALL(static_cast<UINT>(call.wParam), PointOf(call.lParam));
                  return 0;)
PX_DEFINE_CRACKER(MouseWheel, BOOL(UINT, short, CPoint),
                  return PX_CALL(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)), PointOf(call.lParam));)
PX_DEFINE_CRACKER(Key, void(UINT, UINT, UINT),
                  PX_CALL(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); return 0;)
PX_DEFINE_CRACKER(Scroll, void(UINT, UINT, CScrollBar*),
                  PX_CALL(LOWORD(call.wParam), HIWORD(call.wParam), ScrollBarOf(call.lParam)); return 0;)
PX_DEFINE_CRACKER(ScrollReflect, void(UINT, UINT), PX_CALL(LOWORD(call.wParam), HIWORD(call.wParam)); return 0;)
PX_DEFINE_CRACKER(Timer, void(UINT_PTR), PX_CALL(static_cast<UINT_PTR>(call.wParam)); return 0;)
PX_DEFINE_CRACKER(Size, void(UINT, int, int),
                  PX_CALL(static_cast<UINT>(call.wParam), GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam));
                  return 0;)
PX_DEFINE_CRACKER(Move, void(int, int), PX_CALL(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); return 0;)
PX_DEFINE_CRACKER(WindowPos, void(WINDOWPOS*), PX_CALL(reinterpret_cast<WINDOWPOS*>(call.lParam)); return 0;)
PX_DEFINE_CRACKER(MinMaxInfo, void(MINMAXINFO*), PX_CALL(reinterpret_cast<MINMAXINFO*>(call.lParam)); return 0;)
PX_DEFINE_CRACKER(WndW, void(CWnd*), PX_CALL(WndOf(call.wParam)); return 0;)
PX_DEFINE_CRACKER(WndL, void(CWnd*), PX_CALL(WndOf(static_cast<WPARAM>(call.lParam))); return 0;)
PX_DEFINE_CRACKER(NcHitTest, LRESULT(CPoint), return PX_CALL(PointOf(call.lParam));)
PX_DEFINE_CRACKER(NcCalcSize, void(BOOL, NCCALCSIZE_PARAMS*),
                  PX_CALL(static_cast<BOOL>(call.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(call.lParam)); return 0;)
PX_DEFINE_CRACKER(Bool, BOOL(BOOL), return PX_CALL(static_cast<BOOL>(call.wParam));)
PX_DEFINE_CRACKER(VoidBool, void(BOOL), PX_CALL(static_cast<BOOL>(call.wParam)); return 0;)
PX_DEFINE_CRACKER(DrawItem, void(int, LPDRAWITEMSTRUCT),
                  PX_CALL(static_cast<int>(call.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)); return 0;)
PX_DEFINE_CRACKER(MeasureItem, void(int, LPMEASUREITEMSTRUCT),
                  PX_CALL(static_cast<int>(call.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)); return 0;)
PX_DEFINE_CRACKER(DrawItemReflect, void(LPDRAWITEMSTRUCT), PX_CALL(reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam));
                  return 0;)
PX_DEFINE_CRACKER(MeasureItemReflect, void(LPMEASUREITEMSTRUCT),
                  PX_CALL(reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)); return 0;)
PX_DEFINE_CRACKER(DeleteItem, void(int, LPDELETEITEMSTRUCT),
                  PX_CALL(static_cast<int>(call.wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(call.lParam)); return 0;)
PX_DEFINE_CRACKER(CompareItem, int(int, LPCOMPAREITEMSTRUCT),
                  return PX_CALL(static_cast<int>(call.wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(call.lParam));)
PX_DEFINE_CRACKER(DeleteItemReflect, void(LPDELETEITEMSTRUCT), PX_CALL(reinterpret_cast<LPDELETEITEMSTRUCT>(call.lParam));
                  return 0;)
PX_DEFINE_CRACKER(CompareItemReflect, int(LPCOMPAREITEMSTRUCT),
                  return PX_CALL(reinterpret_cast<LPCOMPAREITEMSTRUCT>(call.lParam));)
PX_DEFINE_CRACKER(ParentNotify, void(UINT, LPARAM), PX_CALL(LOWORD(call.wParam), call.lParam); return 0;)
PX_DEFINE_CRACKER(Activate, void(UINT, CWnd*, BOOL),
                  PX_CALL(LOWORD(call.wParam), WndOf(static_cast<WPARAM>(call.lParam)), HIWORD(call.wParam) != 0);
                  return 0;)
PX_DEFINE_CRACKER(MouseActivate, int(CWnd*, UINT, UINT),
                  return PX_CALL(WndOf(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam));)
PX_DEFINE_CRACKER(SetCursor, BOOL(CWnd*, UINT, UINT),
                  return PX_CALL(WndOf(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam));)
PX_DEFINE_CRACKER(ShowWindow, void(BOOL, UINT), PX_CALL(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam));
                  return 0;)
PX_DEFINE_CRACKER(ContextMenu, void(CWnd*, CPoint), PX_CALL(WndOf(call.wParam), PointOf(call.lParam)); return 0;)
PX_DEFINE_CRACKER(SysCommand, void(UINT, LPARAM), PX_CALL(static_cast<UINT>(call.wParam), call.lParam); return 0;)
// The menu of a WM_INITMENU / WM_INITMENUPOPUP as a CMenu (menus/menu.h).
CMenu* MenuOf(WPARAM wParam);
// For a pop-up, the low word of lParam is its position in the parent menu and the high word tells
// whether it is the window menu: 0x00010002 gives index 2 and TRUE.
PX_DEFINE_CRACKER(InitMenu, void(CMenu*), PX_CALL(MenuOf(call.wParam)); return 0;)
PX_DEFINE_CRACKER(InitMenuPopup, void(CMenu*, UINT, BOOL),
                  PX_CALL(MenuOf(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam) != 0); return 0;)
PX_DEFINE_CRACKER(StyleChange, void(int, LPSTYLESTRUCT),
                  PX_CALL(static_cast<int>(call.wParam), reinterpret_cast<LPSTYLESTRUCT>(call.lParam)); return 0;)

}  // namespace px::msgmap

// Code and ids are 0, so the lookup of a window message must ask with code 0 and id 0 to match.
// ThisClass is the typedef made by BEGIN_MESSAGE_MAP, which ties these entries to the inside of a
// map.
#define PX_ON_WM(message, cracker, memberFxn) PX_ENTRY(message, 0, 0, 0, cracker, memberFxn)

// The handler's name is fixed by the macro. Returning -1 from OnCreate makes the window's creation
// fail; 0 lets it go on.
#define ON_WM_CREATE() PX_ON_WM(WM_CREATE, Create, &ThisClass::OnCreate)
// Returning FALSE stops the creation before WM_CREATE is sent.
#define ON_WM_NCCREATE() PX_ON_WM(WM_NCCREATE, NcCreate, &ThisClass::OnNcCreate)
#define ON_WM_DESTROY() PX_ON_WM(WM_DESTROY, Void, &ThisClass::OnDestroy)
// The last message a window gets, after its children are gone, which makes it the place for final
// cleanup.
#define ON_WM_NCDESTROY() PX_ON_WM(WM_NCDESTROY, Void, &ThisClass::OnNcDestroy)
// Destroying the window is the default procedure's answer to WM_CLOSE, so a handler that neither
// destroys it nor passes the message on keeps it open.
#define ON_WM_CLOSE() PX_ON_WM(WM_CLOSE, Void, &ThisClass::OnClose)
// The handler has to validate the update region, as constructing a CPaintDC does through
// BeginPaint; otherwise WM_PAINT keeps coming.
#define ON_WM_PAINT() PX_ON_WM(WM_PAINT, Void, &ThisClass::OnPaint)
// The update region in wParam is not handed to the handler.
#define ON_WM_NCPAINT() PX_ON_WM(WM_NCPAINT, Void, &ThisClass::OnNcPaint)
// Nonzero says the background is erased; zero leaves it marked, and BeginPaint then reports it in
// fErase.
#define ON_WM_ERASEBKGND() PX_ON_WM(WM_ERASEBKGND, EraseBkgnd, &ThisClass::OnEraseBkgnd)
// One entry serves the seven WM_CTLCOLOR* messages, so whoever looks it up must ask for
// WM_CTLCOLOR and not for the message that arrived.
#define ON_WM_CTLCOLOR() PX_ON_WM(WM_CTLCOLOR, CtlColor, &ThisClass::OnCtlColor)
// The first argument is the control's id, or 0 when a menu sent the message.
#define ON_WM_DRAWITEM() PX_ON_WM(WM_DRAWITEM, DrawItem, &ThisClass::OnDrawItem)
// The handler answers by writing the item's size into the structure, not by a return value.
#define ON_WM_MEASUREITEM() PX_ON_WM(WM_MEASUREITEM, MeasureItem, &ThisClass::OnMeasureItem)
#define ON_WM_DELETEITEM() PX_ON_WM(WM_DELETEITEM, DeleteItem, &ThisClass::OnDeleteItem)
// The result orders two items of a sorted list: -1, 0 or 1 as the first sorts before, equal to or
// after the second.
#define ON_WM_COMPAREITEM() PX_ON_WM(WM_COMPAREITEM, CompareItem, &ThisClass::OnCompareItem)
// nPos is the 16 bits the message carries and has meaning for the thumb codes alone. Position
// 70000 arrives as 4464 (70000 - 65536); GetScrollInfo gives the full value.
#define ON_WM_HSCROLL() PX_ON_WM(WM_HSCROLL, Scroll, &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() PX_ON_WM(WM_VSCROLL, Scroll, &ThisClass::OnVScroll)
// lParam stays raw because its meaning depends on the event in the low word: a child's handle for
// WM_CREATE and WM_DESTROY, a point for a button press.
#define ON_WM_PARENTNOTIFY() PX_ON_WM(WM_PARENTNOTIFY, ParentNotify, &ThisClass::OnParentNotify)
#define ON_WM_LBUTTONDOWN() PX_ON_WM(WM_LBUTTONDOWN, FlagsPoint, &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() PX_ON_WM(WM_LBUTTONUP, FlagsPoint, &ThisClass::OnLButtonUp)
// Sent to windows whose class has CS_DBLCLKS, in place of the second button-down. AFX_WND has that
// style; a class from AfxRegisterWndClass has it when the caller passes it.
#define ON_WM_LBUTTONDBLCLK() PX_ON_WM(WM_LBUTTONDBLCLK, FlagsPoint, &ThisClass::OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() PX_ON_WM(WM_RBUTTONDOWN, FlagsPoint, &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() PX_ON_WM(WM_RBUTTONUP, FlagsPoint, &ThisClass::OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() PX_ON_WM(WM_RBUTTONDBLCLK, FlagsPoint, &ThisClass::OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() PX_ON_WM(WM_MBUTTONDOWN, FlagsPoint, &ThisClass::OnMButtonDown)
#define ON_WM_MBUTTONUP() PX_ON_WM(WM_MBUTTONUP, FlagsPoint, &ThisClass::OnMButtonUp)
#define ON_WM_MOUSEMOVE() PX_ON_WM(WM_MOUSEMOVE, FlagsPoint, &ThisClass::OnMouseMove)
// The high word is the signed distance, 120 to a notch: wParam 0xFF880008 gives -120 with
// MK_CONTROL (8) down. The point is passed on as the message carries it.
#define ON_WM_MOUSEWHEEL() PX_ON_WM(WM_MOUSEWHEEL, MouseWheel, &ThisClass::OnMouseWheel)
// Comes after a TrackMouseEvent request with TME_LEAVE, and each request is used up by one
// message.
#define ON_WM_MOUSELEAVE() PX_ON_WM(WM_MOUSELEAVE, Void, &ThisClass::OnMouseLeave)
// nFlags is the high word of lParam, so bit 30 of the message becomes 0x4000: lParam 0x401E0001 is
// repeat count 1 with the key already down, an auto-repeat.
#define ON_WM_KEYDOWN() PX_ON_WM(WM_KEYDOWN, Key, &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() PX_ON_WM(WM_KEYUP, Key, &ThisClass::OnKeyUp)
// The first argument is a character code here, not a virtual key as in OnKeyDown.
#define ON_WM_CHAR() PX_ON_WM(WM_CHAR, Key, &ThisClass::OnChar)
// The default procedure turns Alt combinations such as Alt+F4 into system commands, so keys the
// handler does not pass on lose that effect.
#define ON_WM_SYSKEYDOWN() PX_ON_WM(WM_SYSKEYDOWN, Key, &ThisClass::OnSysKeyDown)
#define ON_WM_SYSKEYUP() PX_ON_WM(WM_SYSKEYUP, Key, &ThisClass::OnSysKeyUp)
#define ON_WM_SYSCHAR() PX_ON_WM(WM_SYSCHAR, Key, &ThisClass::OnSysChar)
#define ON_WM_TIMER() PX_ON_WM(WM_TIMER, Timer, &ThisClass::OnTimer)
// The sizes are those of the client area. Minimizing sends 0 by 0, so a handler that divides by
// them must check first.
#define ON_WM_SIZE() PX_ON_WM(WM_SIZE, Size, &ThisClass::OnSize)
// The point is the client area's upper-left corner, not the frame's.
#define ON_WM_MOVE() PX_ON_WM(WM_MOVE, Move, &ThisClass::OnMove)
// The handler may edit the WINDOWPOS to change or refuse the move before it happens.
#define ON_WM_WINDOWPOSCHANGING() PX_ON_WM(WM_WINDOWPOSCHANGING, WindowPos, &ThisClass::OnWindowPosChanging)
// The default procedure sends WM_SIZE and WM_MOVE from this message, so a handler that does not
// pass it on keeps OnSize and OnMove from running.
#define ON_WM_WINDOWPOSCHANGED() PX_ON_WM(WM_WINDOWPOSCHANGED, WindowPos, &ThisClass::OnWindowPosChanged)
// Can arrive before WM_NCCREATE, so the handler must not rely on anything OnCreate sets up.
#define ON_WM_GETMINMAXINFO() PX_ON_WM(WM_GETMINMAXINFO, MinMaxInfo, &ThisClass::OnGetMinMaxInfo)
// The argument is the window losing the focus; for OnKillFocus it is the one receiving it.
#define ON_WM_SETFOCUS() PX_ON_WM(WM_SETFOCUS, WndW, &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() PX_ON_WM(WM_KILLFOCUS, WndW, &ThisClass::OnKillFocus)
// WndL, because the window gaining the capture is in lParam, unlike the focus messages.
#define ON_WM_CAPTURECHANGED() PX_ON_WM(WM_CAPTURECHANGED, WndL, &ThisClass::OnCaptureChanged)
// The result is an HT* code, which decides how the system treats the mouse at that point.
#define ON_WM_NCHITTEST() PX_ON_WM(WM_NCHITTEST, NcHitTest, &ThisClass::OnNcHitTest)
// For the non-client mouse messages the first argument is the hit-test code, not the MK_* key
// flags.
#define ON_WM_NCLBUTTONDOWN() PX_ON_WM(WM_NCLBUTTONDOWN, FlagsPoint, &ThisClass::OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() PX_ON_WM(WM_NCLBUTTONUP, FlagsPoint, &ThisClass::OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() PX_ON_WM(WM_NCLBUTTONDBLCLK, FlagsPoint, &ThisClass::OnNcLButtonDblClk)
#define ON_WM_NCMOUSEMOVE() PX_ON_WM(WM_NCMOUSEMOVE, FlagsPoint, &ThisClass::OnNcMouseMove)
// With FALSE as first argument lParam points to a single RECT, though the cast is the same, so the
// handler may then touch rgrc[0] and nothing beyond it.
#define ON_WM_NCCALCSIZE() PX_ON_WM(WM_NCCALCSIZE, NcCalcSize, &ThisClass::OnNcCalcSize)
// When the argument is FALSE, returning TRUE lets the deactivation go on and FALSE prevents it.
#define ON_WM_NCACTIVATE() PX_ON_WM(WM_NCACTIVATE, Bool, &ThisClass::OnNcActivate)
#define ON_WM_CHILDACTIVATE() PX_ON_WM(WM_CHILDACTIVATE, Void, &ThisClass::OnChildActivate)
// The low word of wParam is the WA_* state and the high word is nonzero for a minimized window.
#define ON_WM_ACTIVATE() PX_ON_WM(WM_ACTIVATE, Activate, &ThisClass::OnActivate)
#define ON_WM_MOUSEACTIVATE() PX_ON_WM(WM_MOUSEACTIVATE, MouseActivate, &ThisClass::OnMouseActivate)
// TRUE ends the processing, so the cursor the handler set stays; FALSE lets others choose one.
#define ON_WM_SETCURSOR() PX_ON_WM(WM_SETCURSOR, SetCursor, &ThisClass::OnSetCursor)
// The second argument is 0 when the message comes from a ShowWindow call, otherwise the reason for
// the change.
#define ON_WM_SHOWWINDOW() PX_ON_WM(WM_SHOWWINDOW, ShowWindow, &ThisClass::OnShowWindow)
#define ON_WM_ENABLE() PX_ON_WM(WM_ENABLE, VoidBool, &ThisClass::OnEnable)
// The DLGC_* bits tell a dialog which keys the control wants; DLGC_BUTTON is also what
// CCmdUI::SetCheck looks for.
#define ON_WM_GETDLGCODE() PX_ON_WM(WM_GETDLGCODE, UintVoid, &ThisClass::OnGetDlgCode)
// When the menu is asked for by keyboard, lParam is -1 and the point becomes (-1, -1), so the
// handler must choose a position itself.
#define ON_WM_CONTEXTMENU() PX_ON_WM(WM_CONTEXTMENU, ContextMenu, &ThisClass::OnContextMenu)
// The low four bits of nID are used by the system, so mask them before comparing: 0xF012 & 0xFFF0
// is 0xF010, SC_MOVE.
#define ON_WM_SYSCOMMAND() PX_ON_WM(WM_SYSCOMMAND, SysCommand, &ThisClass::OnSysCommand)
#define ON_WM_INITMENU() PX_ON_WM(WM_INITMENU, InitMenu, &ThisClass::OnInitMenu)
#define ON_WM_INITMENUPOPUP() PX_ON_WM(WM_INITMENUPOPUP, InitMenuPopup, &ThisClass::OnInitMenuPopup)
// The handler may still alter styleNew here; in OnStyleChanged the change is already made.
#define ON_WM_STYLECHANGING() PX_ON_WM(WM_STYLECHANGING, StyleChange, &ThisClass::OnStyleChanging)
#define ON_WM_STYLECHANGED() PX_ON_WM(WM_STYLECHANGED, StyleChange, &ThisClass::OnStyleChanged)
#define ON_WM_QUERYNEWPALETTE() PX_ON_WM(WM_QUERYNEWPALETTE, BoolVoid, &ThisClass::OnQueryNewPalette)
// The argument is the window that caused the change. A handler must compare it with its own window
// before realizing a palette, or the message can set itself off again without end.
#define ON_WM_PALETTECHANGED() PX_ON_WM(WM_PALETTECHANGED, WndW, &ThisClass::OnPaletteChanged)
#define ON_WM_PALETTEISCHANGING() PX_ON_WM(WM_PALETTEISCHANGING, WndW, &ThisClass::OnPaletteIsChanging)
#define ON_WM_SYSCOLORCHANGE() PX_ON_WM(WM_SYSCOLORCHANGE, Void, &ThisClass::OnSysColorChange)
// Sent when a mode such as mouse capture has to end, for example as a dialog opens; the handler
// drops its own tracking state.
#define ON_WM_CANCELMODE() PX_ON_WM(WM_CANCELMODE, Void, &ThisClass::OnCancelMode)

// Reflected messages, handled by the control that caused them. The parent's default handler
// (CWnd::OnCtlColor, OnDrawItem, OnMeasureItem, OnHScroll, OnVScroll, OnParentNotify)
// reflects them; a parent handler that does not call its base keeps them from the control.
// HBRUSH CtlColor(CDC*, UINT nCtlColor): a non-null brush answers the message
#define ON_WM_CTLCOLOR_REFLECT() PX_ON_WM(WM_CTLCOLOR + WM_REFLECT_BASE, CtlColorReflect, &ThisClass::CtlColor)
// void DrawItem(LPDRAWITEMSTRUCT) / void MeasureItem(LPMEASUREITEMSTRUCT)
#define ON_WM_DRAWITEM_REFLECT() PX_ON_WM(WM_DRAWITEM + WM_REFLECT_BASE, DrawItemReflect, &ThisClass::DrawItem)
// Reflected handlers have no "On" in their names and get no control id, since the control handling
// the message is the one concerned.
#define ON_WM_MEASUREITEM_REFLECT() \
  PX_ON_WM(WM_MEASUREITEM + WM_REFLECT_BASE, MeasureItemReflect, &ThisClass::MeasureItem)
// void DeleteItem(LPDELETEITEMSTRUCT) / int CompareItem(LPCOMPAREITEMSTRUCT)
#define ON_WM_DELETEITEM_REFLECT() PX_ON_WM(WM_DELETEITEM + WM_REFLECT_BASE, DeleteItemReflect, &ThisClass::DeleteItem)
// Unlike the void reflected handlers, its result travels back as the answer, so it must give the
// same -1, 0 or 1 order as OnCompareItem.
#define ON_WM_COMPAREITEM_REFLECT() \
  PX_ON_WM(WM_COMPAREITEM + WM_REFLECT_BASE, CompareItemReflect, &ThisClass::CompareItem)
// void HScroll(UINT nSBCode, UINT nPos) / void VScroll(UINT nSBCode, UINT nPos)
#define ON_WM_HSCROLL_REFLECT() PX_ON_WM(WM_HSCROLL + WM_REFLECT_BASE, ScrollReflect, &ThisClass::HScroll)
// The control argument is dropped, as the handler is the scroll bar itself. The offset keeps this
// entry apart from ON_WM_VSCROLL: 0x0115 + 0xBC00 is 0xBD15.
#define ON_WM_VSCROLL_REFLECT() PX_ON_WM(WM_VSCROLL + WM_REFLECT_BASE, ScrollReflect, &ThisClass::VScroll)
// void ParentNotify(UINT message, LPARAM lParam)
#define ON_WM_PARENTNOTIFY_REFLECT() \
  PX_ON_WM(WM_PARENTNOTIFY + WM_REFLECT_BASE, ParentNotify, &ThisClass::ParentNotify)
