/*
 * Implements length-prefixed strings, byte arrays and the variants that own them on top of malloc
 * and free. A string pointer addresses the text, four bytes into its block, so it must be released
 * through SysFreeString. VariantClear and VariantCopy choose the string or array functions by the
 * type tag.
 */
#include "platform/framework/ole_automation.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kLengthPrefix = sizeof(uint32_t);

}  // namespace

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) {
  // Keeps prefix, text and terminator within 32 bits: the largest accepted len is 4294967290, for
  // a block of 4294967295 bytes.
  if (len > std::numeric_limits<uint32_t>::max() - kLengthPrefix - 1) return nullptr;
  auto* block = static_cast<char*>(std::malloc(kLengthPrefix + len + 1));
  if (!block) return nullptr;
  uint32_t nBytes = len;
  std::memcpy(block, &nBytes, kLengthPrefix);
  BSTR bstr = block + kLengthPrefix;
  // A null source gives a zero-filled string of the requested length that the caller can fill in.
  if (psz && len) std::memcpy(bstr, psz, len);
  else std::memset(bstr, 0, len);
  bstr[len] = '\0';
  return bstr;
}

BSTR SysAllocStringLen(LPCOLESTR pch, UINT cch) { return SysAllocStringByteLen(pch, cch); }

BSTR SysAllocString(LPCOLESTR psz) {
  if (!psz) return nullptr;
  return SysAllocStringByteLen(psz, static_cast<UINT>(std::strlen(psz)));
}

void SysFreeString(BSTR bstr) {
  if (bstr) std::free(bstr - kLengthPrefix);
}

UINT SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  uint32_t nBytes;
  std::memcpy(&nBytes, bstr - kLengthPrefix, kLengthPrefix);
  return nBytes;
}

UINT SysStringLen(BSTR bstr) { return SysStringByteLen(bstr); }

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  if (vt != VT_UI1) return nullptr;
  auto* psa = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
  if (!psa) return nullptr;
  psa->cDims = 1;
  psa->cbElements = 1;
  psa->rgsabound[0] = {cElements, lLbound};
  // An empty array still gets one byte, since calloc of zero may return null and would look like a
  // lack of memory.
  psa->pvData = std::calloc(cElements ? cElements : 1, 1);
  if (!psa->pvData) {
    std::free(psa);
    return nullptr;
  }
  return psa;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  std::free(psa->pvData);
  std::free(psa);
  return S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (!ppsaOut) return E_INVALIDARG;
  *ppsaOut = nullptr;
  if (!psa) return S_OK;
  SAFEARRAY* copy = SafeArrayCreateVector(VT_UI1, psa->rgsabound[0].lLbound, psa->rgsabound[0].cElements);
  if (!copy) return E_OUTOFMEMORY;
  std::memcpy(copy->pvData, psa->pvData, psa->rgsabound[0].cElements);
  *ppsaOut = copy;
  return S_OK;
}

void VariantInit(VARIANT* pvarg) {
  std::memset(pvarg, 0, sizeof(VARIANT));
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  // Arrays are recognized by the flag bit, so VT_ARRAY combined with VT_UI1 (0x2011) matches.
  if (pvarg->vt == VT_BSTR) SysFreeString(pvarg->bstrVal);
  else if (pvarg->vt & VT_ARRAY) SafeArrayDestroy(pvarg->parray);
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* pvargDest, const VARIANT* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  // The duplicate is completed before the destination is cleared, so running out of memory leaves
  // the destination as it was.
  VARIANT copy = *pvargSrc;
  if (pvargSrc->vt == VT_BSTR && pvargSrc->bstrVal) {
    copy.bstrVal = SysAllocStringByteLen(pvargSrc->bstrVal, SysStringByteLen(pvargSrc->bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  } else if (pvargSrc->vt & VT_ARRAY) {
    HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
    if (FAILED(hr)) return hr;
  }
  VariantClear(pvargDest);
  *pvargDest = copy;
  return S_OK;
}
