// DrawEdge: the classic two-line 3-D borders in the system colors.
#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"

namespace {

void Line(HDC hdc, int left, int top, int right, int bottom, int colorIndex) {
  RECT rc{left, top, right, bottom};
  if (rc.right > rc.left && rc.bottom > rc.top) FillRect(hdc, &rc, GetSysColorBrush(colorIndex));
}

// One ring of the border: top and left in one color, bottom and right in the other; the
// bottom-left and top-right corners belong to the bottom and right sides.
void Ring(HDC hdc, RECT* rc, UINT flags, int topLeft, int bottomRight) {
  if (flags & BF_TOP) Line(hdc, rc->left, rc->top, rc->right - 1, rc->top + 1, topLeft);
  if (flags & BF_LEFT) Line(hdc, rc->left, rc->top, rc->left + 1, rc->bottom - 1, topLeft);
  if (flags & BF_BOTTOM) Line(hdc, rc->left, rc->bottom - 1, rc->right, rc->bottom, bottomRight);
  if (flags & BF_RIGHT) Line(hdc, rc->right - 1, rc->top, rc->right, rc->bottom, bottomRight);
  if (flags & BF_LEFT) ++rc->left;
  if (flags & BF_TOP) ++rc->top;
  if (flags & BF_RIGHT) --rc->right;
  if (flags & BF_BOTTOM) --rc->bottom;
}

}  // namespace

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  if (!qrc || !GetCurrentObject(hdc, OBJ_BRUSH)) return FALSE;
  RECT rc = *qrc;
  UINT outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
  UINT inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
  if (outer == BDR_RAISEDOUTER) Ring(hdc, &rc, grfFlags, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  else if (outer == BDR_SUNKENOUTER) Ring(hdc, &rc, grfFlags, COLOR_3DSHADOW, COLOR_3DHILIGHT);
  if (inner == BDR_RAISEDINNER) Ring(hdc, &rc, grfFlags, COLOR_3DHILIGHT, COLOR_3DSHADOW);
  else if (inner == BDR_SUNKENINNER) Ring(hdc, &rc, grfFlags, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  if ((grfFlags & BF_MIDDLE) && rc.right > rc.left && rc.bottom > rc.top) FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DFACE));
  if (grfFlags & BF_ADJUST) *qrc = rc;
  return TRUE;
}
