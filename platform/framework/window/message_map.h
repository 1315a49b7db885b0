// Message maps: the tables that bind window messages, commands and notifications to the
// member functions of a command target. Each class's table links to its base class's table;
// a lookup walks the chain from the object's own class up, and the first matching entry wins.
//
// Every entry carries a thunk made for its handler by a template: the thunk cracks wParam and
// lParam into the documented arguments and calls the member. A handler whose signature does
// not fit its entry stops the build with a message naming the signature it must have.
#pragma once

#include <type_traits>

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

class CCmdTarget;
class CCmdUI;

// Messages of the map that are not window messages: reflected ones are sent to the control
// that caused them, at WM_REFLECT_BASE + the message; WM_CTLCOLOR stands for the seven
// WM_CTLCOLOR* messages.
#define WM_REFLECT_BASE 0xBC00
#define WM_CTLCOLOR 0x0019

// Marks a member function as a message handler in a class declaration.
#define afx_msg

// Command codes of OnCmdMsg besides control notification codes.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// What the thunk of an entry gets: the message as sent (message, wParam, lParam) or, for
// command-type entries, the command id and the record that travels with it (pExtra: CCmdUI*
// for command UI, AFX_NOTIFY* for notifications).
struct AFX_MSGCALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT nID;
  void* pExtra;
};

// A window message's result, or for command-type entries nonzero when the entry handled it.
typedef LRESULT (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, const AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message, WM_COMMAND / WM_NOTIFY (+ WM_REFLECT_BASE), 0 ends the table
  UINT nCode;     // control notification code or CN_*; 0 for window messages
  UINT nID;       // first control or command id; 0 for window messages
  UINT nLastID;   // last id of a range (nID for one)
  AFX_PMSGTHUNK pfnThunk;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root of the chain
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// The record of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// The record of a reflected WM_CTLCOLOR*.
struct AFX_CTLCOLOR {
  HWND hWnd;
  HDC hDC;
  UINT nCtlType;  // CTLCOLOR_*
};

#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Filled by OnCmdMsg instead of calling the handler: who would handle the command.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

namespace px::msgmap {

// The class and the plain function type of a member function pointer.
template <class Pmf>
struct MemberFn;
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...)> {
  using Class = C;
  using Sig = R(A...);
};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) noexcept> : MemberFn<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const> : MemberFn<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...) const noexcept> : MemberFn<R (C::*)(A...)> {};

// True when pfn is a member of T (or of a base of T) with exactly the signature Sig.
template <class T, auto pfn, class Sig>
inline constexpr bool kFits = std::is_base_of_v<typename MemberFn<decltype(pfn)>::Class, T> &&
                              std::is_same_v<typename MemberFn<decltype(pfn)>::Sig, Sig>;

}  // namespace px::msgmap

// Defines one cracker: a thunk template for handlers of signature sig, whose body calls the
// handler with PX_CALL(...) and returns the entry's result.
#define PX_DEFINE_CRACKER(name, sig, ...)                                                      \
  template <class T, auto pfn>                                                                 \
  LRESULT name(CCmdTarget* pTarget, const AFX_MSGCALL& call) {                                 \
    static_assert(::px::msgmap::kFits<T, pfn, sig>, "this map entry needs a handler " #sig);   \
    T* pThis = static_cast<T*>(pTarget);                                                       \
    (void)call;                                                                                \
    __VA_ARGS__                                                                                \
  }
#define PX_CALL(...) (pThis->*pfn)(__VA_ARGS__)

namespace px::msgmap {

// Window messages.
PX_DEFINE_CRACKER(Message, LRESULT(WPARAM, LPARAM), return PX_CALL(call.wParam, call.lParam);)

// Commands and control notifications routed through OnCmdMsg.
PX_DEFINE_CRACKER(Command, void(), PX_CALL(); return TRUE;)
PX_DEFINE_CRACKER(CommandEx, BOOL(UINT), return PX_CALL(call.nID);)
PX_DEFINE_CRACKER(CommandRange, void(UINT), PX_CALL(call.nID); return TRUE;)
PX_DEFINE_CRACKER(ControlEx, BOOL(), return PX_CALL();)
// nonzero unless the handler asked to continue routing (CCmdUI::ContinueRouting)
BOOL FinishCmdUI(void* pCmdUI);
PX_DEFINE_CRACKER(UpdateCommandUI, void(CCmdUI*), PX_CALL(static_cast<CCmdUI*>(call.pExtra));
                  return FinishCmdUI(call.pExtra);)
PX_DEFINE_CRACKER(Notify, void(NMHDR*, LRESULT*), auto* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra);
                  PX_CALL(pNotify->pNMHDR, pNotify->pResult); return TRUE;)
PX_DEFINE_CRACKER(NotifyEx, BOOL(NMHDR*, LRESULT*), auto* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra);
                  return PX_CALL(pNotify->pNMHDR, pNotify->pResult);)
PX_DEFINE_CRACKER(NotifyRange, void(UINT, NMHDR*, LRESULT*), auto* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra);
                  PX_CALL(call.nID, pNotify->pNMHDR, pNotify->pResult); return TRUE;)
PX_DEFINE_CRACKER(NotifyRangeEx, BOOL(UINT, NMHDR*, LRESULT*), auto* pNotify = static_cast<AFX_NOTIFY*>(call.pExtra);
                  return PX_CALL(call.nID, pNotify->pNMHDR, pNotify->pResult);)

}  // namespace px::msgmap

// --- Declaring and defining maps ---------------------------------------------------------
#define DECLARE_MESSAGE_MAP()                           \
 protected:                                             \
  static const AFX_MSGMAP* GetThisMessageMap();         \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                  \
    typedef theClass ThisClass;                                                      \
    typedef baseClass TheBaseClass;                                                  \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                              \
  {0, 0, 0, 0, nullptr}};                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                \
  }

#define PX_ENTRY(message, code, id, lastId, cracker, memberFxn) \
  {(UINT)(message), (UINT)(code), (UINT)(id), (UINT)(lastId), &::px::msgmap::cracker<ThisClass, memberFxn>},

// --- Entries: messages, commands, notifications ---------------------------------------------
// LRESULT OnMessage(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) PX_ENTRY(message, 0, 0, 0, Message, memberFxn)
// void OnCommand()
#define ON_COMMAND(id, memberFxn) PX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, Command, memberFxn)
// BOOL OnCommandEx(UINT nID): FALSE lets routing go on
#define ON_COMMAND_EX(id, memberFxn) PX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, CommandEx, memberFxn)
// void OnCommandRange(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) PX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, CommandRange, memberFxn)
// void OnUpdate(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  PX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, UpdateCommandUI, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  PX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, UpdateCommandUI, memberFxn)
// void OnNotify(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, memberFxn) PX_ENTRY(WM_NOTIFY, (WORD)(int)(code), id, id, Notify, memberFxn)
// void OnNotifyRange(UINT nID, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
  PX_ENTRY(WM_NOTIFY, (WORD)(int)(code), id, idLast, NotifyRange, memberFxn)
// BOOL OnNotifyEx(UINT nID, NMHDR*, LRESULT*): FALSE lets routing go on
#define ON_NOTIFY_EX(code, id, memberFxn) PX_ENTRY(WM_NOTIFY, (WORD)(int)(code), id, id, NotifyRangeEx, memberFxn)
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn) \
  PX_ENTRY(WM_NOTIFY, (WORD)(int)(code), id, idLast, NotifyRangeEx, memberFxn)
// void OnControl()
#define ON_CONTROL(code, id, memberFxn) PX_ENTRY(WM_COMMAND, (WORD)(code), id, id, Command, memberFxn)
// void OnControlRange(UINT nID)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
  PX_ENTRY(WM_COMMAND, (WORD)(code), id, idLast, CommandRange, memberFxn)

// --- Reflected notifications, handled by the control that sent them --------------------------
// void OnReflect(NMHDR*, LRESULT*): the parent never sees the notification
#define ON_NOTIFY_REFLECT(code, memberFxn) \
  PX_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(code), 0, 0, Notify, memberFxn)
// BOOL OnReflect(NMHDR*, LRESULT*): FALSE lets the parent handle it too
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
  PX_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(code), 0, 0, NotifyEx, memberFxn)
// void OnReflect()
#define ON_CONTROL_REFLECT(code, memberFxn) \
  PX_ENTRY(WM_COMMAND + WM_REFLECT_BASE, (WORD)(code), 0, 0, Command, memberFxn)
// BOOL OnReflect(): FALSE lets the parent handle it too
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
  PX_ENTRY(WM_COMMAND + WM_REFLECT_BASE, (WORD)(code), 0, 0, ControlEx, memberFxn)

// --- Control notifications by control kind ----------------------------------------------------
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
