/*
 * Wraps GDI handles in objects and keeps one shared map from handles to wrappers. Attach registers
 * a wrapper as permanent and Detach removes it, while FromHandle asks the map, which is given the
 * two functions here for making and releasing temporary wrappers. Whoever holds a handle in
 * m_hObject at destruction deletes the GDI object.
 */
#include "platform/framework/gdi_object.h"

#include "platform/framework/bitmap.h"
#include "platform/framework/brush.h"
#include "platform/framework/dump_context.h"
#include "platform/framework/font.h"
#include "platform/framework/palette.h"
#include "platform/framework/pen.h"
#include "platform/framework/region.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

namespace {

// A temporary wrapper of the class that matches the object, so that the typed FromHandle
// functions can hand it out as that class.
CObject* NewTempGdiObject(void* handle) {
  CGdiObject* pObject;
  switch (::GetObjectType(handle)) {
    case OBJ_BITMAP: pObject = new CBitmap; break;
    case OBJ_PAL: pObject = new CPalette; break;
    case OBJ_BRUSH: pObject = new CBrush; break;
    case OBJ_PEN: pObject = new CPen; break;
    case OBJ_FONT: pObject = new CFont; break;
    case OBJ_REGION: pObject = new CRgn; break;
    default: pObject = new CGdiObject; break;
  }
  // Set directly, because Attach would register this temporary wrapper as permanent.
  pObject->m_hObject = handle;
  return pObject;
}

// Without this, the wrapper's destructor would delete a GDI object that it does not own.
void ReleaseTempGdiObject(CObject* pObject) { static_cast<CGdiObject*>(pObject)->m_hObject = nullptr; }

}  // namespace

CHandleMap& CGdiObject::HandleMap() {
  // Never freed, so wrappers destroyed late in program exit can still reach the map.
  static CHandleMap* map = new CHandleMap(NewTempGdiObject, ReleaseTempGdiObject);
  return *map;
}

CGdiObject::~CGdiObject() {
  if (m_hObject) DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  return static_cast<CGdiObject*>(HandleMap().FromHandle(hObject));
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // A null handle from a failed creation call comes back as FALSE, so callers can pass the result
  // straight in.
  if (m_hObject || !hObject) return FALSE;
  m_hObject = hObject;
  HandleMap().SetPermanent(hObject, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ hObject = m_hObject;
  if (hObject) HandleMap().RemoveHandle(hObject, this);
  m_hObject = nullptr;
  return hObject;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach takes the map entry out first, so no stale wrapper is found if the system reuses the
  // handle value.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
  return m_hObject ? ::GetObject(m_hObject, nCount, lpObject) : 0;
}

UINT CGdiObject::GetObjectType() const { return m_hObject ? ::GetObjectType(m_hObject) : 0; }

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

BOOL CGdiObject::UnrealizeObject() { return m_hObject ? ::UnrealizeObject(m_hObject) : FALSE; }

void CGdiObject::AssertValid() const {
  CObject::AssertValid();
  ASSERT(m_hObject == nullptr || ::GetObjectType(m_hObject) != 0);
}

void CGdiObject::Dump(CDumpContext& dc) const {
  CObject::Dump(dc);
  dc << "m_hObject = " << static_cast<const void*>(m_hObject) << "\n";
}
