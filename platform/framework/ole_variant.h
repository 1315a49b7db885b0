// COleVariant: a VARIANT that owns what it holds (strings, byte arrays) and frees it.
// Text is 8-bit: the BSTR of a VT_BSTR variant holds the bytes given, zero-terminated.
#pragma once

#include <cstddef>

#include "platform/framework/afx_string.h"
#include "platform/framework/ole_automation.h"

class COleDateTime;

class COleVariant : public tagVARIANT {
 public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& varSrc);
  COleVariant(const COleVariant& varSrc);
  COleVariant(COleVariant&& varSrc) noexcept;
  // Text as a string (VT_BSTR; VT_BSTRT is the same 8-bit form). A null pointer gives "".
  COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc = VT_BSTR);
  COleVariant(const CString& strSrc);
  COleVariant(BYTE nSrc);
  // VT_I2, or VT_BOOL with vtSrc VT_BOOL (any nonzero value is VARIANT_TRUE).
  COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);
  // VT_I4, or VT_BOOL / VT_ERROR with vtSrc.
  COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);
  COleVariant(float fltSrc);
  COleVariant(double dblSrc);
  COleVariant(const CY& cySrc);
  COleVariant(const COleDateTime& dateSrc);
  ~COleVariant() { VariantClear(this); }

  COleVariant& operator=(const VARIANT& varSrc);
  COleVariant& operator=(const COleVariant& varSrc);
  COleVariant& operator=(COleVariant&& varSrc) noexcept;
  COleVariant& operator=(LPCTSTR lpszSrc);
  COleVariant& operator=(const CString& strSrc);
  COleVariant& operator=(BYTE nSrc);
  COleVariant& operator=(short nSrc);
  COleVariant& operator=(LONG lSrc);
  COleVariant& operator=(float fltSrc);
  COleVariant& operator=(double dblSrc);
  COleVariant& operator=(const CY& cySrc);
  COleVariant& operator=(const COleDateTime& dateSrc);

  // Same type and value (strings and byte arrays compared byte by byte).
  bool operator==(const VARIANT& varSrc) const;
  bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

  void Clear() { VariantClear(this); }
  // VT_NULL.
  void SetNull();
  // VT_ARRAY | VT_UI1 holding a copy of nBytes bytes.
  void SetBinary(const void* pData, size_t nBytes);
  // The bytes of a binary variant (nullptr and 0 for any other type).
  const BYTE* GetBinaryData() const;
  size_t GetBinarySize() const;
  // Takes over varSrc's contents and leaves varSrc VT_EMPTY.
  void Attach(VARIANT& varSrc);
  VARIANT Detach();

  operator LPVARIANT() { return this; }
  operator LPCVARIANT() const { return this; }

 private:
  void SetString(LPCTSTR psz, size_t nBytes);
};

#define AFX_OLE_TRUE (-1)
#define AFX_OLE_FALSE 0
