// The rectangle family: plain arithmetic on RECT, empty meaning right <= left or bottom <= top.
#include "platform/base/wintypes.h"

BOOL SetRect(LPRECT prc, int left, int top, int right, int bottom) {
  if (!prc) return FALSE;
  *prc = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT prc) { return SetRect(prc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

// A null pointer counts as empty.
BOOL IsRectEmpty(const RECT* prc) { return !prc || prc->right <= prc->left || prc->bottom <= prc->top; }

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  // Compares edges only, so two empty rectangles with different coordinates are not equal.
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL OffsetRect(LPRECT prc, int dx, int dy) {
  if (!prc) return FALSE;
  prc->left += dx;
  prc->right += dx;
  prc->top += dy;
  prc->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT prc, int dx, int dy) {
  if (!prc) return FALSE;
  // Each side moves, so the width changes by twice dx. Negative amounts shrink: {0,0,10,10} by -2,
  // -2 becomes {2,2,8,8}.
  prc->left -= dx;
  prc->right += dx;
  prc->top -= dy;
  prc->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Built in a local so that dst may be a or b. {0,0,10,10} and {5,5,20,20} give {5,5,10,10};
  // rectangles that only touch give an empty result.
  RECT r{PX_MAX(a->left, b->left), PX_MAX(a->top, b->top), PX_MIN(a->right, b->right),
         PX_MIN(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // An empty input is left out whatever its coordinates; otherwise {0,0,0,0} would stretch the
  // union to the origin.
  bool emptyA = IsRectEmpty(a), emptyB = IsRectEmpty(b);
  if (emptyA && emptyB) {
    SetRectEmpty(dst);
    return FALSE;
  }
  if (emptyA) {
    *dst = *b;
  } else if (emptyB) {
    *dst = *a;
  } else {
    *dst = RECT{PX_MIN(a->left, b->left), PX_MIN(a->top, b->top), PX_MAX(a->right, b->right),
                PX_MAX(a->bottom, b->bottom)};
  }
  return TRUE;
}

// The bounding rectangle of a minus b: a shrinks only where b covers a whole side of it.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r = *a;
  RECT overlap;
  if (IntersectRect(&overlap, a, b)) {
    // With a = {0,0,10,10}, b = {0,0,10,4} leaves {0,4,10,10}. A corner or a strip through the
    // middle leaves a whole, and a b that covers all of a makes r empty through the first branch.
    bool fullWidth = overlap.left == a->left && overlap.right == a->right;
    bool fullHeight = overlap.top == a->top && overlap.bottom == a->bottom;
    if (fullWidth && overlap.top == a->top) r.top = overlap.bottom;
    else if (fullWidth && overlap.bottom == a->bottom) r.bottom = overlap.top;
    else if (fullHeight && overlap.left == a->left) r.left = overlap.right;
    else if (fullHeight && overlap.right == a->right) r.right = overlap.left;
  }
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL PtInRect(const RECT* prc, POINT pt) {
  // Left and top edges are inside, right and bottom outside, so rectangles side by side share no
  // point.
  return prc && pt.x >= prc->left && pt.x < prc->right && pt.y >= prc->top && pt.y < prc->bottom;
}
