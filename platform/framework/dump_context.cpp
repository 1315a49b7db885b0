/*
 * Turns values into text and sends it to one place. Numbers and pointers are formatted into a
 * local buffer and handed to the string operator, which does the writing. Objects write themselves
 * through Dump on this same stream, so nested output lands in order.
 */
#include "platform/framework/dump_context.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/framework/file.h"
#include "platform/framework/object.h"

CDumpContext afxDump;

CDumpContext& CDumpContext::operator<<(LPCTSTR lpsz) {
  if (!lpsz) lpsz = "(null)";
  if (m_pFile) {
    // The terminator is not written, so consecutive pieces join into one text.
    m_pFile->Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
  } else {
    std::fputs(lpsz, stderr);
  }
  return *this;
}

CDumpContext& CDumpContext::operator<<(int n) { return *this << static_cast<int64_t>(n); }

CDumpContext& CDumpContext::operator<<(unsigned int n) { return *this << static_cast<uint64_t>(n); }

CDumpContext& CDumpContext::operator<<(int64_t n) {
  // The longest value, -9223372036854775808, takes 20 characters and a terminator.
  char text[32];
  std::snprintf(text, sizeof(text), "%" PRId64, n);
  return *this << static_cast<LPCTSTR>(text);
}

CDumpContext& CDumpContext::operator<<(uint64_t n) {
  char text[32];
  std::snprintf(text, sizeof(text), "%" PRIu64, n);
  return *this << static_cast<LPCTSTR>(text);
}

CDumpContext& CDumpContext::operator<<(double d) {
  char text[64];
  std::snprintf(text, sizeof(text), "%g", d);
  return *this << static_cast<LPCTSTR>(text);
}

CDumpContext& CDumpContext::operator<<(const void* lp) {
  char text[32];
  // Hexadecimal without padding: address 0x1f prints as $1f, and null as $0.
  std::snprintf(text, sizeof(text), "$%" PRIxPTR, reinterpret_cast<uintptr_t>(lp));
  return *this << static_cast<LPCTSTR>(text);
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
  if (!pOb) return *this << "NULL";
  return *this << *pOb;
}

CDumpContext& CDumpContext::operator<<(const CObject& obj) {
  obj.Dump(*this);
  return *this;
}

void CDumpContext::Flush() {
  if (m_pFile) {
    m_pFile->Flush();
  } else {
    std::fflush(stderr);
  }
}
