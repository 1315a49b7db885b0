/*
 * Checks how GDI wrapper objects relate to the handles they hold, then the region and palette
 * operations. FromHandle returns the owning wrapper when there is one and otherwise a temporary
 * that belongs to the calling thread. Temporaries vanish with AfxDeleteTempObjects unless the maps
 * are locked, but their handles live on, so tests that create raw handles also delete them. Owners
 * free their handle on destruction, except for stock objects.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/framework/bitmap.h"
#include "platform/framework/brush.h"
#include "platform/framework/geometry.h"
#include "platform/framework/palette.h"
#include "platform/framework/pen.h"
#include "platform/framework/region.h"

namespace {

TEST(CGdiObjectTest, FromHandleFindsTheOwner) {
  CBrush brush(RGB(1, 2, 3));
  HGDIOBJ hBrush = brush.m_hObject;
  ASSERT_NE(hBrush, nullptr);
  EXPECT_EQ(CGdiObject::FromHandle(hBrush), &brush);
  EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(hBrush)), &brush);
  EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);

  // After Detach the object no longer stands for the handle.
  EXPECT_EQ(brush.Detach(), hBrush);
  // The brush still exists, so it gets a temporary of the matching class. That temporary is
  // dropped before Attach makes brush the owner again.
  CGdiObject* pTemp = CGdiObject::FromHandle(hBrush);
  EXPECT_NE(pTemp, &brush);
  EXPECT_TRUE(pTemp->IsKindOf(RUNTIME_CLASS(CBrush)));
  AfxDeleteTempObjects();
  EXPECT_TRUE(brush.Attach(hBrush));
  // The second Attach is refused and must leave the first in place, which the lookup below
  // confirms.
  EXPECT_FALSE(brush.Attach(hBrush));  // one handle per wrapper
  EXPECT_EQ(CGdiObject::FromHandle(hBrush), &brush);
}

TEST(CGdiObjectTest, TemporariesHaveTheObjectsClassAndDoNotOwnIt) {
  HBRUSH hBrush = ::CreateSolidBrush(RGB(9, 9, 9));
  HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HRGN hRgn = ::CreateRectRgn(0, 0, 4, 4);
  ASSERT_TRUE(hBrush && hPen && hRgn);

  CBrush* pBrush = CBrush::FromHandle(hBrush);
  ASSERT_NE(pBrush, nullptr);
  EXPECT_EQ(pBrush->GetRuntimeClass(), RUNTIME_CLASS(CBrush));
  EXPECT_EQ(CBrush::FromHandle(hBrush), pBrush);  // the same temporary until idle time
  // The cast makes a brush handle look like a pen. FromHandle goes by the actual kind of the
  // object and returns null instead of a wrong wrapper.
  EXPECT_EQ(CPen::FromHandle(reinterpret_cast<HPEN>(hBrush)), nullptr);  // not a pen
  EXPECT_TRUE(CPen::FromHandle(hPen)->IsKindOf(RUNTIME_CLASS(CPen)));
  CRgn* pRgn = CRgn::FromHandle(hRgn);
  ASSERT_NE(pRgn, nullptr);
  EXPECT_TRUE(pRgn->PtInRegion(3, 3));
  EXPECT_TRUE(CGdiObject::FromHandle(::GetStockObject(DEFAULT_PALETTE))->IsKindOf(RUNTIME_CLASS(CPalette)));

  AfxDeleteTempObjects();
  // The handles outlive their temporary wrappers.
  EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(::GetObjectType(hPen), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(::GetObjectType(hRgn), static_cast<DWORD>(OBJ_REGION));
  // Success here proves that the handles were still alive and that no wrapper had deleted them.
  EXPECT_TRUE(::DeleteObject(hBrush) && ::DeleteObject(hPen) && ::DeleteObject(hRgn));
}

TEST(CGdiObjectTest, TemporariesBelongToTheirThread) {
  HBRUSH hBrush = ::CreateSolidBrush(RGB(5, 5, 5));
  CBrush owned(RGB(6, 6, 6));
  CGdiObject* pMine = CGdiObject::FromHandle(hBrush);
  CGdiObject* pTheirs = nullptr;
  CGdiObject* pOwnedThere = nullptr;
  // join makes the thread finish before its results are read, so the captured variables need no
  // lock.
  std::thread([&] {
    pTheirs = CGdiObject::FromHandle(hBrush);
    pOwnedThere = CGdiObject::FromHandle(owned.m_hObject);
    // Clears this thread's temporaries. pTheirs then dangles and is merely compared as an address,
    // while pMine must survive, as the lookup after the join shows.
    AfxDeleteTempObjects();
  }).join();
  EXPECT_NE(pTheirs, pMine);
  EXPECT_EQ(pOwnedThere, &owned);  // owners are seen by every thread
  EXPECT_EQ(CGdiObject::FromHandle(hBrush), pMine);
  AfxDeleteTempObjects();
  ::DeleteObject(hBrush);
}

TEST(CGdiObjectTest, LockedTemporariesSurviveIdleTime) {
  HBRUSH hBrush = ::CreateSolidBrush(RGB(7, 7, 7));
  CGdiObject* pTemp = CGdiObject::FromHandle(hBrush);
  // Locks are counted: after two of them the first unlock returns FALSE and deletes nothing, and
  // the second returns TRUE and drops the temporaries. From then on pTemp must not be used.
  AfxLockTempMaps();
  AfxLockTempMaps();
  AfxDeleteTempObjects();  // a nested loop's idle time: nothing is deleted
  EXPECT_EQ(pTemp->m_hObject, hBrush);
  EXPECT_EQ(CGdiObject::FromHandle(hBrush), pTemp);
  EXPECT_FALSE(AfxUnlockTempMaps());
  EXPECT_EQ(pTemp->m_hObject, hBrush);
  EXPECT_TRUE(AfxUnlockTempMaps());  // the last lock: the temporaries go
  EXPECT_TRUE(AfxUnlockTempMaps());  // unbalanced: no harm
  EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH));
  ::DeleteObject(hBrush);
}

TEST(CGdiObjectTest, DestructorAndDeleteObjectFreeTheHandle) {
  HGDIOBJ hPen;
  {
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    hPen = pen.m_hObject;
    LOGPEN logPen;
    ASSERT_EQ(pen.GetLogPen(&logPen), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(logPen.lopnColor, RGB(255, 0, 0));
  }
  // GetObjectType returns 0 for a handle that no longer exists, so this shows that the destructor
  // freed the pen.
  EXPECT_EQ(::GetObjectType(hPen), 0u);

  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(8, 2, 1, 1, nullptr));
  HGDIOBJ hBitmap = bitmap.m_hObject;
  BITMAP bm;
  ASSERT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_TRUE(bitmap.DeleteObject());
  EXPECT_EQ(bitmap.m_hObject, nullptr);
  EXPECT_EQ(::GetObjectType(hBitmap), 0u);
  // DeleteObject cleared m_hObject, so a repeated call has nothing to delete and returns FALSE,
  // and GetBitmap copies 0 bytes.
  EXPECT_FALSE(bitmap.DeleteObject());
  EXPECT_EQ(bitmap.GetBitmap(&bm), 0);

  // Stock objects are shared: deleting their wrapper leaves them alive.
  HGDIOBJ hStock = ::GetStockObject(BLACK_BRUSH);
  { CBrush stock; EXPECT_TRUE(stock.CreateStockObject(BLACK_BRUSH)); }
  EXPECT_EQ(::GetObjectType(hStock), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(CRgnTest, CombineAndQuery) {
  CRgn a, b, result, copy;
  ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(b.CreateRectRgnIndirect(CRect(5, 5, 15, 15)));
  // CombineRgn writes into an existing region, so the target is first made as an empty one. The
  // region none below shows the ERROR that results otherwise.
  ASSERT_TRUE(result.CreateRectRgn(0, 0, 0, 0));
  struct {
    int mode;
    int kind;
    RECT box;
    POINT inside, outside;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {5, 5}, {4, 4}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {14, 14}, {14, 0}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {9, 0}, {5, 5}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {0, 0}, {7, 7}},
  };
  // The overlap of a and b is the square from (5, 5) to (10, 10). RGN_AND keeps just that, while
  // RGN_DIFF and RGN_XOR cut it out. For RGN_OR the outside point (14, 0) lies within the bounding
  // box but in neither square, so the box alone would not catch a wrong shape.
  for (const auto& c : cases) {
    EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.kind) << c.mode;
    CRect box;
    EXPECT_EQ(result.GetRgnBox(&box), c.kind);
    EXPECT_EQ(box, CRect(c.box)) << c.mode;
    EXPECT_TRUE(result.PtInRegion(c.inside)) << c.mode;
    EXPECT_FALSE(result.PtInRegion(c.outside)) << c.mode;
  }
  ASSERT_TRUE(copy.CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(copy.CopyRgn(&result), COMPLEXREGION);
  EXPECT_TRUE(copy.EqualRgn(&result));
  // Moving the copy by one pixel keeps its shape, so the kind stays complex, but it no longer
  // equals result.
  EXPECT_EQ(copy.OffsetRgn(1, 0), COMPLEXREGION);
  EXPECT_FALSE(copy.EqualRgn(&result));
  copy.SetRectRgn(CRect(2, 2, 4, 4));
  EXPECT_TRUE(copy.PtInRegion(3, 3));
  EXPECT_FALSE(copy.PtInRegion(4, 4));  // right and bottom edges are outside

  CRgn none;  // no region yet: calls fail cleanly
  EXPECT_EQ(none.CombineRgn(&a, &b, RGN_OR), ERROR);
  EXPECT_EQ(none.CopyRgn(&a), ERROR);
  EXPECT_FALSE(none.PtInRegion(0, 0));
}

TEST(CPaletteTest, EntriesAndNearestColor) {
  // LOGPALETTE declares room for a single entry. The array right behind it continues the list, so
  // the four entries lie in one block as CreatePalette expects.
  struct {
    LOGPALETTE header;
    PALETTEENTRY more[3];
  } pal = {{0x300, 4, {{0, 0, 0, 0}}}, {{255, 0, 0, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}}};
  CPalette palette;
  EXPECT_EQ(palette.GetEntryCount(), 0);
  ASSERT_TRUE(palette.CreatePalette(&pal.header));
  EXPECT_EQ(palette.GetEntryCount(), 4);
  // Entries 1 and 3 are both pure red and equally near, so the lower index wins.
  EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(250, 10, 10)), 1u);  // first of two equal entries
  EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(0, 200, 0)), 2u);

  PALETTEENTRY entry = {0, 0, 255, 0};
  // Turns the duplicate red in entry 3 into blue, and the return value counts the entries changed.
  EXPECT_EQ(palette.SetPaletteEntries(3, 1, &entry), 1u);
  PALETTEENTRY read[4];
  EXPECT_EQ(palette.GetPaletteEntries(0, 4, read), 4u);
  EXPECT_EQ(read[3].peBlue, 255);
  // Ten entries are requested from index 2 on, but the palette has four, so 2 are copied.
  EXPECT_EQ(palette.GetPaletteEntries(2, 10, read), 2u);  // only what exists

  EXPECT_TRUE(palette.ResizePalette(2));
  EXPECT_EQ(palette.GetEntryCount(), 2);
  EXPECT_EQ(CPalette::FromHandle(palette), &palette);
}

}  // namespace
