// Preparation of pictures before they become frames: the opaque bounding box with its margin,
// the two-pixel outline in index 253, and the two-to-one slant and skew.
#include <algorithm>
#include <vector>

#include "anim/frame.h"

namespace {

using anim::kOutlineIndex;
using anim::kTransparentIndex;

bool RowClear(const dib::PixelBuffer& px, int y) {
  const unsigned char* row = px.Row(y);
  for (int x = 0; x < px.width; ++x)
    if (row[x] != kTransparentIndex) return false;
  return true;
}

bool ColumnClear(const dib::PixelBuffer& px, int x) {
  for (int y = 0; y < px.height; ++y)
    if (*px.At(x, y) != kTransparentIndex) return false;
  return true;
}

// Outline pixels count as outside the shape. AddOutline's row pass runs after its column pass has
// drawn marks, and must not take those marks for the shape's edge.
bool InShape(const dib::PixelBuffer& px, int x, int y) {
  unsigned char p = *px.At(x, y);
  return p != kTransparentIndex && p != kOutlineIndex;
}

// The pixels a shear reads. When the destination is the source itself, re-creating it frees
// them, so they are read from a copy taken first.
class ShearSource {
 public:
  ShearSource(const CDib& source, const CDib& dest) : m_px(source.Pixels()) {
    if (&source != &dest || m_px.Empty()) return;
    m_copy.assign(m_px.bits, m_px.bits + m_px.Size());
    m_px.bits = m_copy.data();
  }
  // Not copyable: m_px.bits may point into this object's own m_copy, and a copied view would still
  // point into the first object's buffer.
  ShearSource(const ShearSource&) = delete;
  ShearSource& operator=(const ShearSource&) = delete;
  const dib::PixelBuffer& Pixels() const { return m_px; }

 private:
  dib::PixelBuffer m_px;
  std::vector<unsigned char> m_copy;
};

}  // namespace

// Scans inwards from each side to the first row or column with an opaque pixel, then widens the
// box by 2 before and 3 after, clamped to the bitmap. In a picture 100 wide with opaque columns 10
// to 20, left becomes 8 and right 23. A null or empty bitmap leaves rect as it was. With nothing
// opaque in 50 rows, top is 48 and bottom 3, a rectangle AddOutline ignores.
void CFrame::GetTransparencyRect(CDib* pDib, CRect& rect) {
  if (!pDib) return;
  dib::PixelBuffer px = pDib->Pixels();
  if (px.Empty()) return;
  int w = px.width, h = px.height;
  int top = 0;
  while (top < h && RowClear(px, top)) ++top;
  int bottom = h - 1;
  while (bottom >= 1 && RowClear(px, bottom)) --bottom;
  if (bottom < 1) bottom = 0;
  int left = 0;
  while (left < w && ColumnClear(px, left)) ++left;
  int right = w - 1;
  while (right >= 1 && ColumnClear(px, right)) --right;
  if (right < 1) right = 0;
  rect.top = std::max(top - 2, 0);
  rect.bottom = std::min(bottom + 3, h - 1);
  rect.left = std::max(left - 2, 0);
  rect.right = std::min(right + 3, w - 1);
}

void CFrame::AddOutline(CDib* pDib, CRect& rect) {
  if (!pDib) return;
  dib::PixelBuffer px = pDib->Pixels();
  if (px.Empty()) return;
  // Works on the part of the rectangle inside the bitmap, so every scan stays in the buffer.
  int l = std::max<int>(rect.left, 0), t = std::max<int>(rect.top, 0);
  int r = std::min<int>(rect.right, px.width - 1), b = std::min<int>(rect.bottom, px.height - 1);
  if (l > r || t > b) return;
  auto mark = [pDib](int x, int y) { pDib->SetBit(x, y, kOutlineIndex); };
  // The bounds take off the margin GetTransparencyRect added: 8 and 23 give columns 10 to 20
  // again. Each scan stops at its first shape pixel, so gaps inside the shape get no outline.
  for (int x = l + 2; x <= r - 3; ++x) {
    for (int y = t; y < b; ++y)
      if (InShape(px, x, y)) {
        mark(x, y - 1), mark(x, y - 2);
        break;
      }
    for (int y = b; y > t; --y)
      if (InShape(px, x, y)) {
        mark(x, y + 1), mark(x, y + 2);
        break;
      }
  }
  for (int y = t + 2; y <= b - 3; ++y) {
    for (int x = l; x < r; ++x)
      if (InShape(px, x, y)) {
        mark(x - 1, y), mark(x - 2, y);
        break;
      }
    for (int x = r; x > l; --x)
      if (InShape(px, x, y)) {
        mark(x + 1, y), mark(x + 2, y);
        break;
      }
  }
}

void CFrame::SlantLeft(CDib& source, CDib& dest) {
  const ShearSource shearSource(source, dest);
  const dib::PixelBuffer& src = shearSource.Pixels();
  if (src.Empty()) return;
  int w = src.width, h = src.height;
  if (!dest.Create(&source, w, h + h / 2)) return;
  dib::PixelBuffer dst = dest.Pixels();
  dib::FillBlock(dst, 0, 0, dst.width, dst.height, kTransparentIndex);
  for (int x = 0; x < w; ++x) {
    // Each pair of columns sits one row higher than the pair before. With h 10 the result has 15
    // rows: column 0 moves down 5 and column 7 down 2. From column 12 on the shift is negative,
    // and the test below drops the rows that leave the top.
    int shift = h / 2 - x / 2;
    for (int y = 0; y < h; ++y) {
      int yDest = y + shift;
      if (yDest >= 0 && yDest < dst.height) *dst.At(x, yDest) = *src.At(x, y);
    }
  }
}

void CFrame::SkewRight(CDib& source, CDib& dest) {
  const ShearSource shearSource(source, dest);
  const dib::PixelBuffer& src = shearSource.Pixels();
  if (src.Empty()) return;
  int w = src.width, h = src.height;
  if (!dest.Create(&source, 2 * w, 2 * h / 3)) return;
  dib::PixelBuffer dst = dest.Pixels();
  dib::FillBlock(dst, 0, 0, dst.width, dst.height, kTransparentIndex);
  // Each i is a source line that starts at column 0 and rises one row every two columns. In a
  // picture from SlantLeft the lines before a hold only the blank upper left corner: 10 rows
  // slanted to 15 give a = 5, the shift of column 0.
  int a = h / 3;
  for (int i = a; i < h; ++i) {
    int t = i - a;
    // Rounded up to an even number, so that the line moves right by x0 and up by exactly x0 / 2
    // and keeps its two-to-one steps. For i = 8 and a = 5, t is 3, x0 is 4 and b0 is 6.
    int x0 = t + (t % 2);
    int b0 = i - (t + 1) / 2;
    for (int j = 0; j < w; ++j) {
      int ySrc = i - j / 2;
      if (ySrc < 0) continue;
      if (dst.Inside(x0 + j, b0 - j / 2)) *dst.At(x0 + j, b0 - j / 2) = *src.At(j, ySrc);
    }
  }
}
