/*
 * Wraps menu handles in CMenu objects and keeps a handle map that leads from a handle back to its
 * object. Attach enters an owning object in the map and Detach takes it out, with loading and
 * destroying built on those two. FromHandle instead hands out map-made temporary objects for menus
 * without an owner.
 */
#include "platform/framework/menus/menu.h"

#include "platform/framework/module/extension_module.h"
#include "platform/framework/window/internal/thread_state.h"
#include "platform/framework/window/wnd.h"
#include "platform/resources/resources.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

CObject* NewTempMenu(void* handle) {
  auto* pMenu = new CMenu;
  pMenu->m_hMenu = static_cast<HMENU>(handle);
  return pMenu;
}

// Clears the handle before the temporary object is deleted, or ~CMenu would destroy a menu it does
// not own.
void ReleaseTempMenu(CObject* pObject) { static_cast<CMenu*>(pObject)->m_hMenu = nullptr; }

// A temporary menu object lasts as long as its menu, like a temporary window.
BOOL IsLiveMenu(void* handle) { return ::IsMenu(static_cast<HMENU>(handle)); }

}  // namespace

CHandleMap& CMenu::HandleMap() {
  // Allocated and not deleted, so the map is still there for CMenu objects destroyed at program
  // exit.
  static CHandleMap* map = new CHandleMap(NewTempMenu, ReleaseTempMenu, IsLiveMenu);
  return *map;
}

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu) { return static_cast<CMenu*>(HandleMap().FromHandle(hMenu)); }

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) { return static_cast<CMenu*>(HandleMap().LookupPermanent(hMenu)); }

BOOL CMenu::Attach(HMENU hMenu) {
  // Refusing a handle that already has an object keeps two objects from destroying the same menu.
  if (m_hMenu || !hMenu || !::IsMenu(hMenu) || FromHandlePermanent(hMenu)) return FALSE;
  m_hMenu = hMenu;
  HandleMap().SetPermanent(hMenu, this);
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU hMenu = m_hMenu;
  if (hMenu) HandleMap().RemoveHandle(hMenu, this);
  m_hMenu = nullptr;
  return hMenu;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
  if (m_hMenu) return FALSE;
  HMENU hMenu = ::LoadMenu(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName);
  if (!hMenu) return FALSE;
  // A menu that could not be attached has no owner, so it is destroyed here.
  if (!Attach(hMenu)) {
    ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detach comes first, so the map holds no entry for a dead handle.
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  rString.Empty();
  // The first call only measures. "Open" gives 4, and the second call passes 5 to leave room for
  // the terminator.
  int nLen = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  if (nLen <= 0) return 0;
  int nCopied = ::GetMenuString(m_hMenu, nIDItem, rString.GetBuffer(nLen), nLen + 1, nFlags);
  rString.ReleaseBuffer(nCopied < 0 ? 0 : nCopied);
  return nCopied;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  // While it is tracked, a frame's OnInitMenuPopup knows the pop-up is its own top menu.
  px::FrameworkThreadState& state = px::ThreadState();
  // The outer value is put back afterwards, so tracking may nest.
  HMENU hTrackingOuter = state.hTrackingMenu;
  state.hTrackingMenu = m_hMenu;
  BOOL bResult = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, AfxHwndOf(pWnd), lpRect);
  state.hTrackingMenu = hTrackingOuter;
  return bResult;
}

CMenu* px::msgmap::MenuOf(WPARAM wParam) { return CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)); }
