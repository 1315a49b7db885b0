// CGdiObject: owns one graphics object handle (bitmap, palette, brush, pen, font, region)
// and deletes it on destruction. FromHandle wraps a handle in the wrapper object that owns
// it, or in a temporary one (see AfxDeleteTempObjects).
#pragma once

#include "platform/framework/handle_map.h"
#include "platform/framework/object.h"
#include "platform/graphics/gdi.h"

class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)
 public:
  CGdiObject() = default;
  ~CGdiObject() override;

  // The wrapper of that handle; a temporary one is of the class matching the object's type
  // (CBitmap for a bitmap, ...). Null for a null handle.
  static CGdiObject* FromHandle(HGDIOBJ hObject);

  // Takes ownership of a handle; FALSE when a handle is already attached or hObject is null.
  BOOL Attach(HGDIOBJ hObject);
  // Gives up ownership and returns the handle (null when none).
  HGDIOBJ Detach();
  // Detaches the object and deletes it; FALSE when there was none or deleting failed (an
  // object still selected into a device context is not deleted, only detached).
  BOOL DeleteObject();

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }

  int GetObject(int nCount, LPVOID lpObject) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int nIndex);
  BOOL UnrealizeObject();

  bool operator==(const CGdiObject& obj) const { return m_hObject == obj.m_hObject; }
  bool operator!=(const CGdiObject& obj) const { return m_hObject != obj.m_hObject; }

  // In debug builds: an attached handle names a live object.
  void AssertValid() const override;
  // Adds "m_hObject = $<handle>".
  void Dump(CDumpContext& dc) const override;

  HGDIOBJ m_hObject = nullptr;

 protected:
  // The handle map that all graphics object wrappers share.
  static CHandleMap& HandleMap();
};
