// CObject: the root of the framework's classes, with run-time class information
// (GetRuntimeClass, IsKindOf), a virtual destructor, serialization through CArchive and
// diagnostics (AssertValid, Dump).
// Objects are not copyable.
#pragma once

#include "platform/framework/afx_debug.h"
#include "platform/framework/runtime_class.h"

class CArchive;
class CDumpContext;

class CObject {
 public:
  static CRuntimeClass classCObject;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;

  // Stores the object's data into the archive or loads it back (ar.IsStoring()); the base
  // class has no data.
  virtual void Serialize(CArchive& ar);

  // Checks the object's invariants in debug builds (ASSERT); derived classes extend it.
  virtual void AssertValid() const;
  // Writes a description for diagnostics: "a <class name> at $<address>", then what derived
  // classes add.
  virtual void Dump(CDumpContext& dc) const;

  // TRUE when the object's class is pClass or derives from it.
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

 protected:
  CObject() = default;
};

// A new object of pClass as a T, or null (nothing left behind) when the class cannot be made
// dynamically or is no T.
template <class T>
T* AfxCreateObjectAs(const CRuntimeClass* pClass) {
  CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
  T* pTyped = dynamic_cast<T*>(pObject);
  if (!pTyped) delete pObject;
  return pTyped;
}
