// Dialog data exchange: each DDX_ call moves one member into its control (UpdateData(FALSE))
// or back out of it (UpdateData(TRUE)). Numbers that do not parse, or do not fit the member's
// type, tell the user and fail the exchange at that field.
#pragma once

#include "platform/framework/dialogs/data_exchange.h"

// Text of an edit or static (set only when it differs). Numbers are decimal with optional
// blanks around them; doubles are written with 15 significant digits.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// A check box's state (0, 1, 2; other values load as 0).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked radio button among the group that starts at nIDC (WS_GROUP), -1
// for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Subclasses the control with rControl, once.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The selection of a list or combo box, as an index (-1: none) or as the item's text (a
// combo's edit text; loading a text no item starts with puts it into the combo's edit).
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
