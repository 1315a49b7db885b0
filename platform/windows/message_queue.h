// The thread's message queue and the message calls: sending (a direct, re-entrant call of the
// window procedure), posting, peeking and getting (posted messages and input first, then
// WM_PAINT, then WM_TIMER), translating keys into characters, dispatching, and the default
// window procedure.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/windows/messages.h"

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL SendNotifyMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);  // same thread: a send
// Queues live in their threads: posting to another thread's window or queue fails
// (ERROR_ACCESS_DENIED / ERROR_INVALID_PARAMETER) instead of losing the message.
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);      // NULL hWnd: a thread message
BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
#define SendMessageA SendMessage
#define PostMessageA PostMessage

// hWnd NULL: any message of the thread; (HWND)-1: only thread messages. Filters 0, 0: all.
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Waits until a message arrives, pumping the display up to the next timer's due time. On the
// virtual clock nothing arrives by itself: it runs the idle hook (PxSetIdleHook); when
// that did nothing, waiting lets time pass and the clock jumps to the next due timer; with no
// timer either it returns a WM_NULL message so the caller's loop goes round instead of hanging.
// Returns 0 for WM_QUIT, -1 for a bad window filter. Tests drive the queue with PxRunUntilIdle.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessage(const MSG* lpMsg);
#define PeekMessageA PeekMessage

// The idle hook: on the virtual clock nothing arrives by itself, so GetMessage, WaitMessage and
// the modal loops (move and size, scroll bars, dialogs) run it when they would wait. It may
// inject input, post messages or advance the clock, and returns FALSE when it has nothing more
// to do. NULL removes it; a session ends with none.
typedef BOOL (*PxIdleHook)(void* pContext);
void PxSetIdleHook(PxIdleHook hook, void* pContext);
#define GetMessageA GetMessage
#define DispatchMessageA DispatchMessage

DWORD GetMessagePos();  // screen position of the cursor when the last message was taken
LONG GetMessageTime();  // clock time of the last message taken
BOOL InSendMessage();   // TRUE while a window procedure runs for a message sent by another thread
DWORD GetQueueStatus(UINT flags);
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE)
DWORD GetCurrentThreadId();

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
#define DefWindowProcA DefWindowProc
#define CallWindowProcA CallWindowProc
