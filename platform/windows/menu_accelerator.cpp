// Accelerator tables: keys that stand for commands.
#include <algorithm>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/resources/resources.h"
#include "platform/windows/internal/menu_object.h"
#include "platform/windows/internal/template_reader.h"
#include "platform/windows/key_state.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

namespace px {
namespace {

// Owned through its handle: NewTable allocates it and DestroyAcceleratorTable deletes it.
struct AcceleratorTable {
  std::vector<ACCEL> entries;
};

AcceleratorTable* LookupAccel(HACCEL hAccel) {
  // The cast relies on the handle type: NewTable stores an AcceleratorTable under
  // HandleType::Accel.
  return static_cast<AcceleratorTable*>(Handles().Lookup(FromHandle(hAccel), HandleType::Accel));
}

HACCEL NewTable(std::vector<ACCEL> entries) {
  auto* pTable = new AcceleratorTable{std::move(entries)};
  return ToHandle<HACCEL>(Handles().Insert(HandleType::Accel, pTable));
}

// Marks the end of a resource table. It lies outside kFlagBits (0x1F), so it is never stored in an
// entry.
constexpr WORD kLastEntry = 0x80;
constexpr BYTE kFlagBits = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

bool IsDown(int vk) { return GetKeyState(vk) < 0; }

bool Matches(const ACCEL& accel, const MSG& msg) {
  bool bKeyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  bool bCharMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (accel.fVirt & FVIRTKEY) {
    if (!bKeyMessage || accel.key != msg.wParam) return false;
    // The modifiers must match exactly, both ways: an entry for Ctrl+S does not fire on
    // Ctrl+Shift+S, nor one for F5 while Alt is held.
    return ((accel.fVirt & FSHIFT) != 0) == IsDown(VK_SHIFT) && ((accel.fVirt & FCONTROL) != 0) == IsDown(VK_CONTROL) &&
           ((accel.fVirt & FALT) != 0) == IsDown(VK_MENU);
  }
  // A character entry: the character typed, Alt telling WM_SYSCHAR apart.
  if (!bCharMessage || accel.key != msg.wParam) return false;
  // Shift and Control flags are not looked at for character entries; those keys have already
  // shaped the character that is compared.
  return ((accel.fVirt & FALT) != 0) == (msg.message == WM_SYSCHAR);
}

}  // namespace
}  // namespace px

HACCEL CreateAcceleratorTableA(LPACCEL paccel, int cAccel) {
  if (!paccel || cAccel <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<ACCEL> entries(paccel, paccel + cAccel);
  // Works on the copy, so the caller's array keeps its flags.
  for (ACCEL& a : entries) a.fVirt &= px::kFlagBits;
  return px::NewTable(std::move(entries));
}

BOOL DestroyAcceleratorTable(HACCEL hAccel) {
  px::AcceleratorTable* pTable = px::LookupAccel(hAccel);
  if (!pTable) return FALSE;
  // The handle goes first, so that no lookup can reach the table once it is deleted.
  px::Handles().Remove(px::FromHandle(hAccel));
  delete pTable;
  return TRUE;
}

int CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
  px::AcceleratorTable* pTable = px::LookupAccel(hAccelSrc);
  if (!pTable) return 0;
  int n = static_cast<int>(pTable->entries.size());
  if (!lpAccelDst) return n;
  // With 5 entries, a request for 3 copies 3, one for 10 copies 5 and a negative one copies none.
  int copied = std::clamp(cAccelEntries, 0, n);
  std::copy_n(pTable->entries.begin(), copied, lpAccelDst);
  return copied;
}

HACCEL LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName) {
  const BYTE* pData = nullptr;
  DWORD cbData = 0;
  if (!PxGetResourceData(hInstance, RT_ACCELERATOR, lpTableName, &pData, &cbData)) return nullptr;
  // Entries of 8 bytes: flags, key, command, padding; the last one is marked.
  px::TemplateReader r(pData, cbData);
  std::vector<ACCEL> entries;
  for (;;) {
    WORD flags = r.Word();
    WORD key = r.Word();
    WORD cmd = r.Word();
    r.Word();
    // Checked before the entry is used: data that runs out before a marked last entry fails the
    // whole load, and no partial table is made.
    if (!r.Ok()) {
      SetLastError(ERROR_BAD_FORMAT);
      return nullptr;
    }
    entries.push_back(ACCEL{static_cast<BYTE>(flags & px::kFlagBits), key, cmd});
    if (flags & px::kLastEntry) break;
  }
  return px::NewTable(std::move(entries));
}

// The first matching entry decides, so order matters when two entries share a key. From then on
// the result is 1 even if no command is sent, which tells the message loop that the key is used
// up; 0 means that no entry matched or an argument was unusable.
int TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
  px::AcceleratorTable* pTable = px::LookupAccel(hAccTable);
  if (!pTable || !lpMsg || !IsWindow(hWnd)) return 0;
  for (const ACCEL& accel : pTable->entries) {
    if (!px::Matches(accel, *lpMsg)) continue;
    HMENU hSysMenu = nullptr;
    HMENU hMenu = GetMenu(hWnd);
    // A command of the menu bar goes through WM_INITMENU first and is not sent while its
    // item is grayed; a command of the system menu becomes WM_SYSCOMMAND.
    if (hMenu && px::FindMenuItem(hMenu, accel.cmd, MF_BYCOMMAND).pMenu) {
      SendMessage(hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(hMenu), 0);
      // Asked only after WM_INITMENU, because the window may enable or gray its items while
      // handling that message.
      if (GetMenuState(hMenu, accel.cmd, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) return 1;
    } else if ((hSysMenu = GetSystemMenu(hWnd, FALSE)) && px::FindMenuItem(hSysMenu, accel.cmd, MF_BYCOMMAND).pMenu) {
      SendMessage(hWnd, WM_SYSCOMMAND, accel.cmd, 0);
      return 1;
    }
    // A minimized window gets no WM_COMMAND, while system menu commands such as Restore have
    // already been sent above.
    if (IsIconic(hWnd)) return 1;
    // The 1 in the high word tells an accelerator from a menu choice: command 100 arrives as
    // 0x10064.
    SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(accel.cmd, 1), 0);
    return 1;
  }
  return 0;
}
