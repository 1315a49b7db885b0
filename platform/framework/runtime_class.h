// Run-time class records: the name, size and base of a class derived from CObject, with the
// factory that creates it dynamically. Every record made by IMPLEMENT_DYNAMIC or
// IMPLEMENT_DYNCREATE is registered so that it can be found by name: first among the
// program's classes, then among those of each extension module (CDynLinkLibrary).
#pragma once

#include "platform/base/wintypes.h"

class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                     // 0xFFFF: not serializable
  CObject* (*m_pfnCreateObject)();    // null: the class cannot be created dynamically
  CRuntimeClass* m_pBaseClass;        // null only for CObject
  CRuntimeClass* m_pNextClass;        // the next record of the same class list

  // A new object of this class, or null when it has no factory.
  CObject* CreateObject() const;
  // TRUE when this class is pBaseClass or derives from it.
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // The registered record of that class name (case-sensitive), or null: the program's classes
  // first, then each extension module's, the most recently registered module first.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  // A new object of the class registered under that name, or null.
  static CObject* CreateObject(LPCSTR lpszClassName);
};

// Registers a record for the lifetime of the module that defines it (one static instance per
// class, made by IMPLEMENT_DYNAMIC); unregisters it when that module goes away.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
  ~AFX_CLASSINIT();
  AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
  AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

 private:
  CRuntimeClass* m_pClass;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                \
 public:                                           \
  static CRuntimeClass class##class_name;          \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define PX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)                        \
  CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name), 0xFFFF, \
                                                 pfnNew, RUNTIME_CLASS(base_class_name)};      \
  static const AFX_CLASSINIT pxClassInit_##class_name(&class_name::class##class_name);          \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  PX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                 \
  CObject* class_name::CreateObject() { return new class_name; }         \
  PX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &class_name::CreateObject)
