// Handles of GDI objects: registration, GetObject, GetObjectType and DeleteObject.
#include "platform/graphics/internal/gdi_object.h"

#include "platform/graphics/gdi.h"
#include "platform/graphics/internal/palette_object.h"

namespace px {

// The table keeps a void pointer made from GdiObject*. LookupAnyGdi casts back to that same type,
// so derived pointers must be converted to the base before they are stored, as the parameter does.
uintptr_t RegisterGdiObject(HandleType type, GdiObject* object) {
  if (!object) return 0;
  return Handles().Insert(type, static_cast<void*>(object));
}

namespace {

// The handle table also holds DCs, which must not be cast to GdiObject; this filter keeps them out
// of GetObject and DeleteObject.
bool IsGdiType(HandleType type) {
  return type == HandleType::Bitmap || type == HandleType::Palette || type == HandleType::Brush ||
         type == HandleType::Pen || type == HandleType::Font || type == HandleType::Region;
}

GdiObject* LookupAnyGdi(HGDIOBJ h, HandleType* type) {
  void* p = Handles().LookupAny(FromHandle(h), type);
  if (!p || !IsGdiType(*type)) return nullptr;
  return static_cast<GdiObject*>(p);
}

}  // namespace

}  // namespace px

// A null buffer is passed on with size 0, whatever size the caller gave.
int GetObject(HGDIOBJ h, int cbBuffer, LPVOID lpvObject) {
  px::HandleType type;
  px::GdiObject* object = px::LookupAnyGdi(h, &type);
  if (!object || cbBuffer < 0) return 0;
  return object->GetObjectData(lpvObject ? cbBuffer : 0, lpvObject);
}

DWORD GetObjectType(HGDIOBJ h) {
  // Asks the table directly rather than LookupAnyGdi, because DC handles need an answer here too.
  switch (px::Handles().TypeOf(px::FromHandle(h))) {
    case px::HandleType::Pen:
      return OBJ_PEN;
    case px::HandleType::Brush:
      return OBJ_BRUSH;
    case px::HandleType::DC:
      return OBJ_DC;
    case px::HandleType::MemDC:
      return OBJ_MEMDC;
    case px::HandleType::Palette:
      return OBJ_PAL;
    case px::HandleType::Font:
      return OBJ_FONT;
    case px::HandleType::Bitmap:
      return OBJ_BITMAP;
    case px::HandleType::Region:
      return OBJ_REGION;
    default:
      return 0;
  }
}

BOOL DeleteObject(HGDIOBJ ho) {
  px::HandleType type;
  px::GdiObject* object = px::LookupAnyGdi(ho, &type);
  if (!object) return FALSE;
  if (object->m_bStock) return TRUE;
  if (object->m_nSelectCount > 0) return FALSE;
  // The handle goes before the object, so no later lookup can return the freed pointer.
  px::Handles().Remove(px::FromHandle(ho));
  delete object;
  return TRUE;
}

BOOL UnrealizeObject(HGDIOBJ h) {
  px::HandleType type;
  px::GdiObject* object = px::LookupAnyGdi(h, &type);
  if (!object) return FALSE;
  // A palette realizes afresh next time; brushes have no realization to reset.
  if (type == px::HandleType::Palette) {
    auto* palette = static_cast<px::PaletteObject*>(object);
    // Drops the stored index mapping together with its version, so neither outlives the other.
    palette->m_systemIndex.clear();
    palette->m_realizedSystemVersion = 0;
  }
  return TRUE;
}
