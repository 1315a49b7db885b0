// Dialog data validation: a DDV_ call right after the DDX_ call of a field checks the value
// just saved and, when it is out of bounds, tells the user and fails the exchange there. On
// load, DDV_MaxChars limits the edit (or combo) to nChars bytes.
#pragma once

#include "platform/framework/dialogs/data_exchange.h"

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
