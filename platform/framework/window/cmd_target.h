// CCmdTarget: the root of every class with a message map. OnCmdMsg routes a command, a
// command-UI update or a notification to the first entry of the object's map chain that
// matches its id and code.
#pragma once

#include "platform/framework/object.h"
#include "platform/framework/window/message_map.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;

  // nCode: CN_COMMAND, CN_UPDATE_COMMAND_UI, or MAKELONG(notification code, WM_COMMAND /
  // WM_NOTIFY [+ WM_REFLECT_BASE]). pExtra: the CCmdUI* or AFX_NOTIFY* of the call. With
  // pHandlerInfo the handler is only looked up, not called. TRUE when an entry handled it.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // The first entry for (nMessage, nCode, nID) in this object's map chain, or null; the
  // answer is cached per class.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

// Forgets every cached map lookup (a module with message maps is going away).
void AfxResetMsgCache();
