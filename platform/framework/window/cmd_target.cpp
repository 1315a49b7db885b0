/*
 * Routes commands through message maps. OnCmdMsg unpacks the message and code, FindMessageEntry
 * looks them up in the object's map chain through the cache, and the entry found is either
 * reported or called through its thunk.
 */
#include "platform/framework/window/cmd_target.h"

#include "platform/framework/window/internal/message_map_cache.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The root of the chain has only the all-zero entry, so this class handles nothing itself.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
  // GetMessageMap is virtual, so the search starts at the map of the object's own class.
  return px::MessageMapCache::Find(GetMessageMap(), nMessage, nCode, nID);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The message and the code travel packed in nCode, except for command-UI updates; a zero
  // message is WM_COMMAND.
  UINT nMessage = 0;
  UINT nEntryCode = static_cast<UINT>(nCode);
  if (nEntryCode != CN_UPDATE_COMMAND_UI) {
    // For example, MAKELONG(5, WM_NOTIFY) is 0x004E0005 and splits into message 0x004E and code 5.
    // CN_UPDATE_COMMAND_UI must stay whole to match its entries.
    nMessage = HIWORD(nEntryCode);
    nEntryCode = LOWORD(nEntryCode);
  }
  if (nMessage == 0) nMessage = WM_COMMAND;

  const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nMessage, nEntryCode, nID);
  if (!pEntry) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = pEntry;
    return TRUE;
  }
  AFX_MSGCALL call = {nMessage, 0, 0, nID, pExtra};
  // A matching entry can still return 0, which the caller sees as not handled.
  return pEntry->pfnThunk(this, call) != 0;
}

void AfxResetMsgCache() { px::MessageMapCache::Instance().Clear(); }
