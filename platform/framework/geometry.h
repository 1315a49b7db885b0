// CSize, CPoint and CRect: value types over SIZE, POINT and RECT with the usual arithmetic.
// Rectangles are exclusive of their right and bottom edges; a rectangle is empty when its
// width or height is not positive.
#pragma once

#include "platform/base/wintypes.h"

// Gives the plain size, point and rectangle structs constructors and operators without adding
// data, so the objects can stand in for the structs. Sizes and points convert into each other
// implicitly. A point or size added to a rectangle moves it through OffsetRect, while a RECT
// pointer resizes it side by side through InflateRect. Operators of the first two classes that
// return a later class are only declared in the class; their bodies stand at the end, where all
// three types are complete. Sides are never reordered unless NormalizeRect or SwapLeftRight is
// called.
class CPoint;
class CRect;

class CSize : public SIZE {
 public:
  // A default-built size is zero, where a plain local SIZE would hold undefined values.
  CSize() noexcept : SIZE{0, 0} {}
  CSize(int initCX, int initCY) noexcept : SIZE{initCX, initCY} {}
  CSize(SIZE initSize) noexcept : SIZE(initSize) {}
  CSize(POINT initPt) noexcept : SIZE{initPt.x, initPt.y} {}
  // Low word: cx, high word: cy, both signed.
  explicit CSize(DWORD dwSize) noexcept : SIZE{(SHORT)LOWORD(dwSize), (SHORT)HIWORD(dwSize)} {}

  void SetSize(int CX, int CY) noexcept { cx = CX, cy = CY; }

  bool operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
  bool operator!=(SIZE size) const noexcept { return !(*this == size); }
  // The cast to plain SIZE selects the overload above; without it this operator would call itself
  // forever.
  bool operator==(const CSize& size) const noexcept { return *this == static_cast<SIZE>(size); }
  bool operator!=(const CSize& size) const noexcept { return !(*this == size); }
  void operator+=(SIZE size) noexcept { cx += size.cx, cy += size.cy; }
  void operator-=(SIZE size) noexcept { cx -= size.cx, cy -= size.cy; }

  CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const noexcept { return CSize(-cx, -cy); }
  inline CPoint operator+(POINT point) const noexcept;
  inline CPoint operator-(POINT point) const noexcept;
  // The rectangle moved by this size. A null pointer counts as 0,0,0,0, so size (3,4) then gives
  // 3,4,3,4.
  inline CRect operator+(const RECT* lpRect) const noexcept;
  // The rectangle moved back by this size, not the size minus the rectangle: size (3,4) with
  // 10,10,20,20 gives 7,6,17,16.
  inline CRect operator-(const RECT* lpRect) const noexcept;
};

class CPoint : public POINT {
 public:
  CPoint() noexcept : POINT{0, 0} {}
  CPoint(int initX, int initY) noexcept : POINT{initX, initY} {}
  CPoint(POINT initPt) noexcept : POINT(initPt) {}
  // Together with the CSize constructor from POINT this lets sizes and points replace each other
  // in calls; x pairs with cx and y with cy.
  CPoint(SIZE initSize) noexcept : POINT{initSize.cx, initSize.cy} {}
  // A point packed into a message parameter: low word x, high word y, both signed.
  explicit CPoint(LPARAM dwPoint) noexcept : POINT{GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint)} {}

  void Offset(int xOffset, int yOffset) noexcept { x += xOffset, y += yOffset; }
  void Offset(POINT point) noexcept { Offset(point.x, point.y); }
  void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
  void SetPoint(int X, int Y) noexcept { x = X, y = Y; }

  bool operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
  bool operator!=(POINT point) const noexcept { return !(*this == point); }
  // As in CSize, the cast keeps this overload from calling itself.
  bool operator==(const CPoint& point) const noexcept { return *this == static_cast<POINT>(point); }
  bool operator!=(const CPoint& point) const noexcept { return !(*this == point); }
  void operator+=(SIZE size) noexcept { Offset(size); }
  void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
  void operator+=(POINT point) noexcept { Offset(point); }
  void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }

  // Adding or subtracting a SIZE yields a point, but subtracting a POINT yields a CSize with signs
  // kept: (10,5) - (4,7) is (6,-2).
  CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const noexcept { return CPoint(-x, -y); }
  CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
  // The distance between two points.
  CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
  inline CRect operator+(const RECT* lpRect) const noexcept;
  inline CRect operator-(const RECT* lpRect) const noexcept;
};

class CRect : public RECT {
 public:
  CRect() noexcept : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
  CRect(const RECT& srcRect) noexcept : RECT(srcRect) {}
  // Null gives the zero rectangle, which is what lets the operators taking a RECT pointer build a
  // CRect without a check of their own.
  CRect(const RECT* lpSrcRect) noexcept : RECT(lpSrcRect ? *lpSrcRect : RECT{0, 0, 0, 0}) {}
  // Right and bottom come out exclusive: point (10,20) with size (30,40) gives 10,20,40,60, whose
  // Width() is 30 again.
  CRect(POINT point, SIZE size) noexcept : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
  // The corners are stored as given; if they may be in the wrong order, call NormalizeRect
  // afterwards.
  CRect(POINT topLeft, POINT bottomRight) noexcept : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative when left lies beyond right; the same holds for Height() with top and bottom.
  int Width() const noexcept { return right - left; }
  int Height() const noexcept { return bottom - top; }
  CSize Size() const noexcept { return CSize(Width(), Height()); }
  // The corners as points inside the rectangle's own storage, so that they can be changed
  // or passed to calls that take a POINT* (CPoint adds no data to POINT).
  CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
  // Relies on right and bottom lying next to each other in RECT, in the order of a POINT's x and
  // y.
  CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
  // The sum is formed before halving, so it has to fit the coordinate type. Division rounds toward
  // zero: sides 0 and 5 give 2, sides -5 and 0 give -2.
  CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
  void SwapLeftRight() noexcept { LONG t = left; left = right, right = t; }

  // The pointer leads to this object's own storage, so a call that fills a RECT changes this
  // rectangle directly. It is valid only as long as the object.
  operator LPRECT() noexcept { return this; }
  operator LPCRECT() const noexcept { return this; }

  // Swapped sides count as empty too. IsRectNull is stricter and wants four zeros: 5,5,5,9 is
  // empty but not null.
  BOOL IsRectEmpty() const noexcept { return Width() <= 0 || Height() <= 0; }
  BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // In 0,0,10,10 the point (9,9) is inside and (10,9) is not. A rectangle with swapped sides
  // contains no point, so normalize it before testing.
  BOOL PtInRect(POINT point) const noexcept {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }

  void SetRect(int x1, int y1, int x2, int y2) noexcept { left = x1, top = y1, right = x2, bottom = y2; }
  void SetRect(POINT topLeft, POINT bottomRight) noexcept { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
  // Null leaves the rectangle unchanged, unlike the constructor, which zeroes it. The cast assigns
  // the base struct directly; a plain assignment to *this would go through operator=, which calls
  // back here without end.
  void CopyRect(const RECT* lpSrcRect) noexcept { if (lpSrcRect) *static_cast<RECT*>(this) = *lpSrcRect; }
  // Compares the four sides, so two empty rectangles at different places are unequal. Null equals
  // nothing.
  BOOL EqualRect(const RECT* lpRect) const noexcept {
    return lpRect && left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
  }

  // Each amount applies to both opposite sides, so the width grows by 2x: 10,10,20,20 inflated by
  // (2,3) becomes 8,7,22,23.
  void InflateRect(int x, int y) noexcept { left -= x, top -= y, right += x, bottom += y; }
  void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
  // The members of lpRect are read as four separate amounts, one for each side, not as a position.
  // Null changes nothing.
  void InflateRect(const RECT* lpRect) noexcept {
    if (lpRect) InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  }
  void InflateRect(int l, int t, int r, int b) noexcept { left -= l, top -= t, right += r, bottom += b; }
  // Nothing stops the sides from crossing: 0 to 4 deflated by 3 becomes 3 to 1, a width of -2,
  // which IsRectEmpty reports as empty.
  void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
  void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(const RECT* lpRect) noexcept {
    if (lpRect) InflateRect(-lpRect->left, -lpRect->top, -lpRect->right, -lpRect->bottom);
  }
  void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }

  void OffsetRect(int x, int y) noexcept { left += x, top += y, right += x, bottom += y; }
  void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
  // Right must be set first, because Width() still needs the old left: 10 to 30 moved to 5 gets
  // right 20 + 5 = 25, then left 5.
  void MoveToX(int x) noexcept { right = Width() + x, left = x; }
  void MoveToY(int y) noexcept { bottom = Height() + y, top = y; }
  void MoveToXY(int x, int y) noexcept { MoveToX(x), MoveToY(y); }
  void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }
  // Swaps the sides where needed so that width and height are not negative.
  void NormalizeRect() noexcept {
    // Each axis is handled on its own: 20,5,10,15 becomes 10,5,20,15, with top and bottom
    // untouched.
    if (left > right) SwapLeftRight();
    if (top > bottom) { LONG t = top; top = bottom, bottom = t; }
  }

  // These set this rectangle from two others and return FALSE (with this rectangle empty)
  // when the result is empty; see the rectangle helpers of the base library.
  BOOL IntersectRect(const RECT* lpRect1, const RECT* lpRect2) noexcept { return ::IntersectRect(this, lpRect1, lpRect2); }
  // The leading :: is needed in these three; without it the name would resolve to the member
  // function itself.
  BOOL UnionRect(const RECT* lpRect1, const RECT* lpRect2) noexcept { return ::UnionRect(this, lpRect1, lpRect2); }
  // The order matters: the second rectangle is taken out of the first.
  BOOL SubtractRect(const RECT* lpRectSrc1, const RECT* lpRectSrc2) noexcept {
    return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
  }

  CRect& operator=(const RECT& srcRect) noexcept { CopyRect(&srcRect); return *this; }
  bool operator==(const RECT& rect) const noexcept { return EqualRect(&rect); }
  bool operator!=(const RECT& rect) const noexcept { return !EqualRect(&rect); }
  bool operator==(const CRect& rect) const noexcept { return EqualRect(&rect); }
  bool operator!=(const CRect& rect) const noexcept { return !EqualRect(&rect); }
  void operator+=(POINT point) noexcept { OffsetRect(point); }
  void operator+=(SIZE size) noexcept { OffsetRect(size); }
  // Resizes, although the same operator with a point or size moves. Each member of lpRect pushes
  // its side outward.
  void operator+=(const RECT* lpRect) noexcept { InflateRect(lpRect); }
  void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
  void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
  void operator-=(const RECT* lpRect) noexcept { DeflateRect(lpRect); }
  // This rectangle is both a source and the result, so the call relies on the helper allowing
  // that. The FALSE for an empty result is dropped; test IsRectEmpty() when it matters.
  void operator&=(const RECT& rect) noexcept { IntersectRect(this, &rect); }
  void operator|=(const RECT& rect) noexcept { UnionRect(this, &rect); }

  CRect operator+(POINT point) const noexcept { CRect r(*this); r.OffsetRect(point); return r; }
  CRect operator-(POINT point) const noexcept { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
  CRect operator+(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(size); return r; }
  CRect operator-(SIZE size) const noexcept { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
  // Works on a copy, with lpRect as amounts for the sides: 10,10,20,20 + 1,2,3,4 gives 9,8,23,24.
  CRect operator+(const RECT* lpRect) const noexcept { CRect r(*this); r.InflateRect(lpRect); return r; }
  CRect operator-(const RECT* lpRect) const noexcept { CRect r(*this); r.DeflateRect(lpRect); return r; }
  CRect operator&(const RECT& rect2) const noexcept { CRect r; r.IntersectRect(this, &rect2); return r; }
  CRect operator|(const RECT& rect2) const noexcept { CRect r; r.UnionRect(this, &rect2); return r; }
};

// A field or virtual function added to one of the classes would break the casts in TopLeft and
// BottomRight and the use as plain structs; this stops the build instead.
static_assert(sizeof(CPoint) == sizeof(POINT) && sizeof(CSize) == sizeof(SIZE) && sizeof(CRect) == sizeof(RECT));

inline CPoint CSize::operator+(POINT point) const noexcept { return CPoint(cx + point.x, cy + point.y); }
// The point is taken from the size: (10,10) - (3,4) gives (7,6).
inline CPoint CSize::operator-(POINT point) const noexcept { return CPoint(cx - point.x, cy - point.y); }
inline CRect CSize::operator+(const RECT* lpRect) const noexcept { return CRect(lpRect) + *this; }
inline CRect CSize::operator-(const RECT* lpRect) const noexcept { return CRect(lpRect) - *this; }
// As *this is a point, this selects the overload of CRect that moves, not the one that resizes.
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept { return CRect(lpRect) + *this; }
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept { return CRect(lpRect) - *this; }
