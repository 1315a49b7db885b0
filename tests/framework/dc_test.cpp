/*
 * Draws through a CDC into memory bitmaps and checks the result pixel by pixel, without a window
 * or screen output. The fixture selects a white 16 by 8 DIB section into a memory DC, and drawing
 * calls change its bits, which At and Row read directly, so a drawing error cannot hide behind
 * GetPixel. Other tests use DCs of their own to check who owns a handle, what a CDC without a
 * handle returns, and how an image list adds, draws and gives up its images. Objects selected into
 * a DC must be swapped out again before they are destroyed, and the tests follow that order.
 */
#include <gtest/gtest.h>

#include "platform/framework/dc.h"
#include "platform/framework/image_list.h"

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 8;

// A 32-bit top-down DIB section of that size, attached to bitmap.
BOOL MakeDib(CBitmap& bitmap, int cx, int cy, DWORD** ppBits) {
  // Zeroing the whole structure matters, because the fields not set below, such as biSizeImage and
  // biClrUsed, must be 0 for a plain BI_RGB bitmap.
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  // The negative height puts row 0 first in memory, so y * width + x addresses a pixel. With 32
  // bits per pixel rows need no padding.
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* pBits = nullptr;
  // The CBitmap takes the handle, while the pixel memory belongs to the DIB section and goes away
  // with it. On failure *ppBits is left untouched.
  if (!bitmap.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0))) return FALSE;
  *ppBits = static_cast<DWORD*>(pBits);
  return pBits != nullptr;
}

// A 32-bit top-down DIB section selected into a memory DC; pixels are read from its bits.
class CDCTest : public ::testing::Test {
 protected:
  // The assertions stop the setup at the first failure, since later steps need the earlier ones.
  // The white fill gives Row its default paper color and also leaves the DC's background color
  // white.
  void SetUp() override {
    ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(MakeSurface(m_bitmap, &m_pBits));
    m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
    ASSERT_NE(m_pOldBitmap, nullptr);
    m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
  }
  // Members are destroyed in reverse order, so m_bitmap goes before m_dc and must no longer be
  // selected by then. The old bitmap goes back first because its wrapper may be a temporary that
  // the next call deletes.
  void TearDown() override {
    m_dc.SelectObject(m_pOldBitmap);
    AfxDeleteTempObjects();
  }

  static BOOL MakeSurface(CBitmap& bitmap, DWORD** ppBits) { return MakeDib(bitmap, kWidth, kHeight, ppBits); }

  // The pixel as a COLORREF, straight from the bits (0x00RRGGBB in memory order B, G, R).
  COLORREF At(int x, int y) const {
    // The index holds for surfaces exactly kWidth wide: At(5, 1) reads element 1 * 16 + 5 = 21.
    // Coordinates are not range checked. GDI may batch drawing, but the drawing calls tested here
    // are followed by reads on the same thread.
    DWORD v = m_pBits[y * kWidth + x];
    // Red and blue trade places, since a COLORREF keeps red in the low byte: the stored value
    // 0x00FF0000 comes back as 0x000000FF, which is RGB(255, 0, 0).
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  // One row as a string, one character per pixel from the legend (others: '?').
  std::string Row(int y, COLORREF ink, char chInk = '#', COLORREF paper = RGB(255, 255, 255)) const {
    std::string row;
    for (int x = 0; x < kWidth; ++x) {
      COLORREF c = At(x, y);
      // Ink is tested before paper, and a third color shows as '?', so a row string also reveals
      // pixels painted by something other than the shape under test.
      row += c == ink ? chInk : c == paper ? '.' : '?';
    }
    return row;
  }

  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_pOldBitmap = nullptr;
  DWORD* m_pBits = nullptr;
};

// Checks that selecting returns the very wrapper that was selected before, not just an equal
// handle. Pen, brush and font have separate slots, so each is swapped and restored on its own.
TEST_F(CDCTest, SelectObjectReturnsThePreviousWrapper) {
  EXPECT_TRUE(m_pOldBitmap->IsKindOf(RUNTIME_CLASS(CBitmap)));
  EXPECT_EQ(m_dc.GetCurrentBitmap(), &m_bitmap);
  EXPECT_EQ(CDC::FromHandle(m_dc.m_hDC), &m_dc);

  CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
  CPen* pOldPen = m_dc.SelectObject(&pen);
  ASSERT_NE(pOldPen, nullptr);
  EXPECT_EQ(m_dc.GetCurrentPen(), &pen);
  EXPECT_EQ(m_dc.SelectObject(pOldPen), &pen);

  CBrush brush(RGB(4, 5, 6));
  CBrush* pOldBrush = m_dc.SelectObject(&brush);
  // The stock brush replaces brush, so brush comes back here. The next select then returns a
  // wrapper for the NULL_BRUSH handle, which is why that line compares handles and not wrapper
  // addresses.
  CGdiObject* pStock = m_dc.SelectStockObject(NULL_BRUSH);
  EXPECT_EQ(pStock, &brush);
  EXPECT_EQ(m_dc.SelectObject(pOldBrush)->m_hObject, ::GetStockObject(NULL_BRUSH));

  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
  CFont* pOldFont = m_dc.SelectObject(&font);
  ASSERT_NE(pOldFont, nullptr);
  EXPECT_EQ(m_dc.GetCurrentFont(), &font);
  m_dc.SelectObject(pOldFont);

  // The cast picks the pen overload, as a bare nullptr would be ambiguous. A null object selects
  // nothing and yields null.
  EXPECT_EQ(m_dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
}

TEST_F(CDCTest, FillsFramesAndLines) {
  // Right and bottom edges are exclusive: this fills x 1 to 3 and y 1 to 2, six pixels.
  m_dc.FillSolidRect(CRect(1, 1, 4, 3), RGB(255, 0, 0));
  EXPECT_EQ(m_dc.GetBkColor(), RGB(255, 0, 0));  // the fill leaves the background color set
  m_dc.Draw3dRect(CRect(6, 0, 10, 4), RGB(0, 0, 255), RGB(0, 128, 0));
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* pOldPen = m_dc.SelectObject(&pen);
  m_dc.MoveTo(11, 6);
  // MoveTo returns the position it replaces, here the (11, 6) set one line above.
  EXPECT_EQ(m_dc.MoveTo(11, 5), CPoint(11, 6));
  m_dc.LineTo(15, 5);  // the end point stays unpainted
  m_dc.SelectObject(pOldPen);

  // Row 0 crosses the top edge of the 3D frame at x 6 to 9. Its colors are neither red nor white,
  // so they read as '?'. In rows 1 and 2 just x 6 and 9 are marked, as the inside is not filled.
  EXPECT_EQ(Row(0, RGB(255, 0, 0)), "......????......");
  EXPECT_EQ(Row(1, RGB(255, 0, 0)), ".###..?..?......");
  EXPECT_EQ(Row(2, RGB(255, 0, 0)), ".###..?..?......");
  EXPECT_EQ(Row(5, RGB(0, 0, 0)), "...........####.");
  // Top-left lines in the first color, bottom-right in the second, corners as drawn.
  EXPECT_EQ(At(6, 0), RGB(0, 0, 255));
  EXPECT_EQ(At(8, 0), RGB(0, 0, 255));
  // The second color wins three corners: the right column includes (9, 0) and the bottom line
  // includes (6, 3), so the first color covers x 6 to 8 on top and y 0 to 2 on the left.
  EXPECT_EQ(At(9, 0), RGB(0, 128, 0));
  EXPECT_EQ(At(6, 3), RGB(0, 128, 0));
  EXPECT_EQ(At(9, 3), RGB(0, 128, 0));
  EXPECT_EQ(At(6, 2), RGB(0, 0, 255));
}

TEST_F(CDCTest, ShapesUseTheSelectedPenAndBrush) {
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush brush(RGB(0, 255, 0));
  CPen* pOldPen = m_dc.SelectObject(&pen);
  CBrush* pOldBrush = m_dc.SelectObject(&brush);
  m_dc.Rectangle(CRect(0, 0, 5, 4));
  // The old pen and brush go back before the locals leave scope, so neither is deleted while still
  // selected.
  m_dc.SelectObject(pOldPen);
  m_dc.SelectObject(pOldBrush);
  EXPECT_EQ(Row(0, RGB(0, 0, 0)), "#####...........");
  // The rectangle spans x 0 to 4 and y 0 to 3. With green as ink, the black outline at x 0 and 4
  // reads as '?' around three filled pixels.
  EXPECT_EQ(Row(1, RGB(0, 255, 0), 'g'), "?ggg?...........");
  EXPECT_EQ(Row(3, RGB(0, 0, 0)), "#####...........");

  CBrush fill(RGB(255, 0, 255));
  m_dc.FillRect(CRect(6, 0, 8, 2), &fill);
  m_dc.FrameRect(CRect(9, 0, 12, 3), &fill);
  // The earlier rectangle holds no magenta, so its five columns read as '?'. FillRect covers x 6
  // and 7, and FrameRect draws a border one pixel wide at x 9 to 11, hollow in row 1.
  EXPECT_EQ(Row(0, RGB(255, 0, 255)), "?????.##.###....");
  EXPECT_EQ(Row(1, RGB(255, 0, 255)), "?????.##.#.#....");

  EXPECT_EQ(m_dc.SetPixel(15, 7, RGB(10, 20, 30)), RGB(10, 20, 30));
  EXPECT_EQ(m_dc.GetPixel(15, 7), RGB(10, 20, 30));
  EXPECT_EQ(At(15, 7), RGB(10, 20, 30));
  // Column 16 is one past the last, so the pixel lies outside the clipping area and has no color
  // to report.
  EXPECT_EQ(m_dc.GetPixel(kWidth, 0), CLR_INVALID);
}

// Works through the mapping device = logical - window origin + viewport origin, then clipping. The
// setters and offsets return the origin they replace, so the expected values trail one step
// behind.
TEST_F(CDCTest, OriginsAndClipping) {
  EXPECT_EQ(m_dc.SetViewportOrg(4, 2), CPoint(0, 0));
  EXPECT_EQ(m_dc.GetViewportOrg(), CPoint(4, 2));
  EXPECT_EQ(m_dc.OffsetViewportOrg(1, 1), CPoint(4, 2));
  EXPECT_EQ(m_dc.SetWindowOrg(1, 0), CPoint(0, 0));
  // The window origin moves from (1, 0) to (2, 0) while the viewport origin already stands at (5,
  // 3). The conversions below use these two.
  EXPECT_EQ(m_dc.OffsetWindowOrg(1, 0), CPoint(1, 0));
  EXPECT_EQ(m_dc.GetWindowOrg(), CPoint(2, 0));
  CPoint pt(0, 0);
  m_dc.LPtoDP(&pt);
  EXPECT_EQ(pt, CPoint(3, 3));  // 0 - 2 + 5, 0 - 0 + 3
  CRect rc(2, 0, 4, 1);
  m_dc.LPtoDP(&rc);
  EXPECT_EQ(rc, CRect(5, 3, 7, 4));
  m_dc.DPtoLP(&rc);
  EXPECT_EQ(rc, CRect(2, 0, 4, 1));

  m_dc.FillSolidRect(CRect(2, 0, 4, 1), RGB(255, 0, 0));  // logical: lands at device (5, 3)
  EXPECT_EQ(Row(3, RGB(255, 0, 0)), ".....##.........");
  // Both origins return to zero so that the clip rectangles below can be read as device pixels.
  m_dc.SetViewportOrg(0, 0);
  m_dc.SetWindowOrg(0, 0);

  // The saved state includes the clip region, so RestoreDC can undo both clip calls at once.
  int nSaved = m_dc.SaveDC();
  EXPECT_NE(nSaved, 0);
  EXPECT_NE(m_dc.IntersectClipRect(CRect(0, 5, 8, 8)), ERROR);
  EXPECT_NE(m_dc.ExcludeClipRect(2, 5, 4, 8), ERROR);
  CRect box;
  m_dc.GetClipBox(&box);
  // The excluded strip at x 2 and 3 lies within the rectangle, so the bounding box stays the same
  // although the region has a gap.
  EXPECT_EQ(box, CRect(0, 5, 8, 8));
  EXPECT_FALSE(m_dc.PtVisible(2, 6));
  EXPECT_TRUE(m_dc.PtVisible(1, 6));
  m_dc.FillSolidRect(CRect(0, 4, kWidth, 7), RGB(0, 0, 255));
  EXPECT_EQ(Row(4, RGB(0, 0, 255)), "................");
  // The fill asks for rows 4 to 6 across the full width. Row 4 lies above the clip, and in row 5
  // the clip lets through x 0, 1 and 4 to 7.
  EXPECT_EQ(Row(5, RGB(0, 0, 255)), "##..####........");
  EXPECT_TRUE(m_dc.RestoreDC(nSaved));
  m_dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, kWidth, kHeight));

  CRgn clip;
  ASSERT_TRUE(clip.CreateRectRgn(10, 0, 12, 2));
  EXPECT_EQ(m_dc.SelectClipRgn(&clip), SIMPLEREGION);
  CBrush brush(RGB(0, 0, 0));
  CRgn all;
  ASSERT_TRUE(all.CreateRectRgn(0, 0, kWidth, kHeight));
  // The region covers the whole surface, so the clip alone limits the result to x 10 and 11 in
  // rows 0 and 1.
  m_dc.FillRgn(&all, &brush);
  EXPECT_EQ(Row(0, RGB(0, 0, 0)), "..........##....");
  EXPECT_EQ(Row(2, RGB(0, 0, 0)), "................");
  // A null region removes the clip, and the box grows back to the full bitmap.
  m_dc.SelectClipRgn(nullptr);
  m_dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, kWidth, kHeight));
}

TEST_F(CDCTest, BlitsBetweenDeviceContexts) {
  CDC source;
  CBitmap sourceBitmap;
  DWORD* pSourceBits = nullptr;
  ASSERT_TRUE(source.CreateCompatibleDC(&m_dc));
  ASSERT_TRUE(MakeSurface(sourceBitmap, &pSourceBits));
  CBitmap* pOld = source.SelectObject(&sourceBitmap);
  source.FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
  // One red pixel on black makes the position of each copy visible.
  source.SetPixel(1, 1, RGB(255, 0, 0));

  // The copy shifts x by 4, so the red pixel at source (1, 1) lands at (5, 1).
  EXPECT_TRUE(m_dc.BitBlt(4, 0, 3, 3, &source, 0, 0, SRCCOPY));
  EXPECT_EQ(Row(0, RGB(0, 0, 0)), "....###.........");
  EXPECT_EQ(Row(1, RGB(0, 0, 0)), "....#?#.........");
  EXPECT_EQ(At(5, 1), RGB(255, 0, 0));
  // BLACKNESS reads no source, so a null source DC is valid here. DSTINVERT below then turns the
  // black pixel at (0, 4) white.
  EXPECT_TRUE(m_dc.BitBlt(0, 4, 2, 2, nullptr, 0, 0, BLACKNESS));
  EXPECT_EQ(Row(4, RGB(0, 0, 0)), "##..............");
  EXPECT_TRUE(m_dc.PatBlt(0, 4, 1, 1, DSTINVERT));
  EXPECT_EQ(Row(4, RGB(0, 0, 0)), ".#..............");
  // Each source pixel becomes a 2 by 2 block: the red one at (1, 1) covers x 10 and 11 in rows 6
  // and 7.
  EXPECT_TRUE(m_dc.StretchBlt(8, 4, 4, 4, &source, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(Row(6, RGB(0, 0, 0)), "........##??....");
  // sourceBitmap is destroyed before source, so it has to be deselected first.
  source.SelectObject(pOld);
}

// Compares measurements with each other instead of fixed pixel sizes, so the test does not depend
// on which font stands in for Arial.
TEST_F(CDCTest, TextGrowsWithTheStringAndDrawsInTheTextColor) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
  CFont* pOldFont = m_dc.SelectObject(&font);
  CSize one = m_dc.GetTextExtent("W", 1);
  CSize two = m_dc.GetTextExtent(CString("WW"));
  EXPECT_GT(one.cx, 0);
  EXPECT_GT(two.cx, one.cx);
  EXPECT_EQ(one.cy, two.cy);
  TEXTMETRIC tm;
  ASSERT_TRUE(m_dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, one.cy);

  m_dc.SetTextColor(RGB(0, 0, 0));
  EXPECT_EQ(m_dc.SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_TRUE(m_dc.TextOut(0, 0, CString("W")));
  int nInk = 0;
  for (int y = 0; y < kHeight; ++y) {
    // The comparison adds 1 for a pure black pixel and 0 otherwise, so blended edge pixels do not
    // count.
    for (int x = 0; x < kWidth; ++x) nInk += At(x, y) == RGB(0, 0, 0);
  }
  EXPECT_GT(nInk, 0);
  CRect rcCalc(0, 0, 100, 100);
  // DT_CALCRECT draws nothing: it shrinks the rectangle to the text and returns the height, which
  // must agree with GetTextExtent.
  EXPECT_EQ(m_dc.DrawText(CString("WW"), &rcCalc, DT_CALCRECT | DT_SINGLELINE), two.cy);
  EXPECT_EQ(rcCalc.Width(), two.cx);
  m_dc.SelectObject(pOldFont);
}

TEST(CDCFromHandleTest, TemporariesWrapWithoutOwning) {
  HDC hDC = ::CreateCompatibleDC(nullptr);
  ASSERT_NE(hDC, nullptr);
  CDC* pTemp = CDC::FromHandle(hDC);
  ASSERT_NE(pTemp, nullptr);
  EXPECT_EQ(pTemp->m_hDC, hDC);
  EXPECT_EQ(pTemp->m_hAttribDC, hDC);
  EXPECT_EQ(CDC::FromHandle(hDC), pTemp);
  EXPECT_EQ(pTemp->SetTextColor(RGB(1, 2, 3)), RGB(0, 0, 0));
  // pTemp dangles after this call, so the check below uses the raw handle to show that the text
  // color was set on the real DC.
  AfxDeleteTempObjects();
  EXPECT_EQ(::GetTextColor(hDC), RGB(1, 2, 3));  // still alive
  EXPECT_TRUE(::DeleteDC(hDC));

  CDC owned;
  ASSERT_TRUE(owned.CreateCompatibleDC(nullptr));
  HDC hOwned = owned.m_hDC;
  EXPECT_EQ(CDC::FromHandle(hOwned), &owned);
  EXPECT_EQ(owned.Detach(), hOwned);
  EXPECT_EQ(owned.m_hAttribDC, nullptr);
  // Once detached, the handle gets a temporary wrapper. It is dropped before Attach makes owned
  // the wrapper again.
  EXPECT_NE(CDC::FromHandle(hOwned), &owned);
  AfxDeleteTempObjects();
  EXPECT_TRUE(owned.Attach(hOwned));
  EXPECT_TRUE(owned.DeleteDC());
  // The first DeleteDC left the object without a handle, so there is nothing more to delete.
  EXPECT_FALSE(owned.DeleteDC());
}

// Pins the failure value of each call on a CDC that has no handle: FALSE, null, 0, ERROR or
// CLR_INVALID, depending on the return type.
TEST(CDCFromHandleTest, AnEmptyContextFailsEveryCall) {
  CDC dc;
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CRect rc(0, 0, 4, 4);
  EXPECT_FALSE(dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, BLACKNESS));
  EXPECT_FALSE(dc.PatBlt(0, 0, 4, 4, WHITENESS));
  EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
  EXPECT_EQ(dc.SelectObject(&pen), nullptr);
  EXPECT_EQ(dc.SelectStockObject(BLACK_PEN), nullptr);
  EXPECT_EQ(dc.GetCurrentPen(), nullptr);
  EXPECT_FALSE(dc.TextOut(0, 0, CString("x")));
  EXPECT_EQ(dc.GetTextExtent(CString("x")), CSize(0, 0));
  EXPECT_EQ(dc.DrawText(CString("x"), &rc, DT_SINGLELINE), 0);
  EXPECT_EQ(dc.SaveDC(), 0);
  EXPECT_EQ(dc.GetClipBox(&rc), ERROR);
  EXPECT_EQ(dc.SetTextColor(RGB(1, 1, 1)), CLR_INVALID);
  EXPECT_FALSE(dc.Rectangle(&rc));
  // These two return nothing, so the test can merely show that they come back without crashing.
  dc.FillSolidRect(&rc, RGB(0, 0, 0));
  dc.Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
  EXPECT_FALSE(dc.DeleteDC());
  EXPECT_EQ(dc.Detach(), nullptr);
}

TEST(CImageListTest, AddDrawAndExtract) {
  CImageList images;
  // The first 2 is room reserved for images and not a count, so the list still reports 0 images.
  ASSERT_TRUE(images.Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2));
  EXPECT_EQ(CImageList::FromHandle(images), &images);
  EXPECT_EQ(images.GetImageCount(), 0);

  // Two 4x4 images side by side: red with a white corner pixel (the mask color), then blue.
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap strip;
  DWORD* pBits = nullptr;
  ASSERT_TRUE(MakeDib(strip, 8, 4, &pBits));
  CBitmap* pOld = dc.SelectObject(&strip);
  dc.FillSolidRect(0, 0, 4, 4, RGB(255, 0, 0));
  dc.FillSolidRect(4, 0, 4, 4, RGB(0, 0, 255));
  dc.SetPixel(0, 0, RGB(255, 255, 255));
  // The strip must leave the DC before Add, because the image list needs to select it into a DC
  // itself and a bitmap can be in just one at a time.
  dc.SelectObject(pOld);
  // Add returns the index of the first new image and splits the strip by the image width: 8 / 4
  // gives two images.
  EXPECT_EQ(images.Add(&strip, RGB(255, 255, 255)), 0);
  EXPECT_EQ(images.GetImageCount(), 2);

  IMAGEINFO info;
  ASSERT_TRUE(images.GetImageInfo(1, &info));
  EXPECT_EQ(CRect(info.rcImage).Size(), CSize(4, 4));
  EXPECT_FALSE(images.GetImageInfo(2, &info));

  CBitmap target;
  ASSERT_TRUE(MakeDib(target, 8, 4, &pBits));
  pOld = dc.SelectObject(&target);
  dc.FillSolidRect(0, 0, 8, 4, RGB(0, 255, 0));
  EXPECT_TRUE(images.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
  EXPECT_TRUE(images.Draw(&dc, 1, CPoint(4, 0), ILD_NORMAL));
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 255, 0));  // masked: the background shows
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(5, 1), RGB(0, 0, 255));
  dc.SelectObject(pOld);

  // The icon is a separate object that the caller must destroy. An index past the end gives null.
  HICON hIcon = images.ExtractIcon(1);
  ASSERT_NE(hIcon, nullptr);
  EXPECT_TRUE(::DestroyIcon(hIcon));
  EXPECT_EQ(images.ExtractIcon(7), nullptr);

  // Ownership passes through the raw handle to other, so images no longer destroys the list and it
  // is freed once.
  HIMAGELIST hList = images.Detach();
  EXPECT_EQ(images.GetImageCount(), 0);
  CImageList other;
  EXPECT_TRUE(other.Attach(hList));
  EXPECT_EQ(other.GetImageCount(), 2);
  EXPECT_TRUE(other.DeleteImageList());
  EXPECT_EQ(::ImageList_GetImageCount(hList), 0);  // destroyed: a stale handle
}

}  // namespace
