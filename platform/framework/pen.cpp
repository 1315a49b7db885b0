/*
 * Creates GDI pens and hands their handles to the base class through Attach, which gives the
 * result of the creating methods.
 */
#include "platform/framework/pen.h"

#include "platform/framework/exception.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
  // The constructor cannot return FALSE, so failure is thrown; an object built this way has its
  // pen.
  if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}

CPen* CPen::FromHandle(HPEN hPen) { return dynamic_cast<CPen*>(CGdiObject::FromHandle(hPen)); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

// A null lpLogPen gives FALSE before GDI is called.
BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) { return lpLogPen && Attach(::CreatePenIndirect(lpLogPen)); }

int CPen::GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
