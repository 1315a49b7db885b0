/*
 * Supplies neutral defaults for derived classes to override: comparisons answer FALSE,
 * serialization moves no bytes, assignment copies nothing.
 */
#include "support/u_object.h"

BOOL CUObject::operator<(const CUObject&) const { return FALSE; }

BOOL CUObject::operator>(const CUObject&) const { return FALSE; }

void CUObject::Read(CUBuffer&) {}

void CUObject::Write(CUBuffer&) {}

CUObject& CUObject::operator=(const CUObject&) { return *this; }
