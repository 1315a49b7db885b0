// CHeaderCtrl: items through the wrapper, hit testing, and owner-drawn items reaching the
// derived class's DrawItem through the parent's reflection.
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

// The fixture puts a header control inside a visible pop-up parent before each test, and both
// tests add their items through its Insert helper. One test calls the wrapper and checks the
// resulting order, rectangles and hits. The other relies on this subclass, which records the index
// of an item it is asked to paint and fills it black, so that both the call and the pixels can be
// checked.
class CDrawnHeader : public CHeaderCtrl {
 public:
  std::vector<UINT> m_drawn;

 protected:
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
    m_drawn.push_back(lpDrawItemStruct->itemID);
    ::FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  }
};

class HeaderCtrlTest : public fwtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so this check keeps the
    // windows from being created after it failed.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    ASSERT_TRUE(m_header.Create(WS_VISIBLE | HDS_HORZ | HDS_BUTTONS, CRect(0, 0, 300, 20), &m_parent, 5));
  }
  void TearDown() override {
    // Destroying the parent destroys the child header too.
    m_parent.DestroyWindow();
    WindowTest::TearDown();
  }
  int Insert(int nPos, const char* pszText, int cx, int fmt = HDF_STRING) {
    HDITEM item = {};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<char*>(pszText);
    item.cxy = cx;
    item.fmt = fmt;
    return m_header.InsertItem(nPos, &item);
  }

  CWnd m_parent;
  CDrawnHeader m_header;
};

TEST_F(HeaderCtrlTest, ItemsRectsAndHitTests) {
  EXPECT_EQ(Insert(0, "Name", 120), 0);
  EXPECT_EQ(Insert(1, "Size", 60), 1);
  // Inserting at 1 pushes "Size" on to index 2: Name 120, Type 80, Size 60.
  EXPECT_EQ(Insert(1, "Type", 80), 1);
  EXPECT_EQ(m_header.GetItemCount(), 3);

  char text[32] = {};
  HDITEM item = {};
  item.mask = HDI_TEXT | HDI_WIDTH;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ASSERT_TRUE(m_header.GetItem(2, &item));
  EXPECT_STREQ(text, "Size");
  EXPECT_EQ(item.cxy, 60);

  // With the text bit gone from the mask, only the width changes.
  item.mask = HDI_WIDTH;
  item.cxy = 90;
  ASSERT_TRUE(m_header.SetItem(1, &item));
  CRect rcType;
  ASSERT_TRUE(m_header.GetItemRect(1, &rcType));
  EXPECT_EQ(rcType.left, 120);
  // 120 for Name plus the new 90.
  EXPECT_EQ(rcType.right, 210);

  HDHITTESTINFO hit = {};
  hit.pt = {150, 5};
  EXPECT_EQ(m_header.HitTest(&hit), 1);
  EXPECT_TRUE(hit.flags & HHT_ONHEADER);
  // The items end at 120 + 90 + 60 = 270, so 295 is inside the control but past them.
  hit.pt = {295, 5};
  EXPECT_EQ(m_header.HitTest(&hit), -1);

  EXPECT_TRUE(m_header.DeleteItem(0));
  EXPECT_EQ(m_header.GetItemCount(), 2);
  EXPECT_FALSE(m_header.DeleteItem(5));

  CRect rcParent(0, 0, 300, 100);
  WINDOWPOS wp = {};
  HDLAYOUT layout = {&rcParent, &wp};
  ASSERT_TRUE(m_header.Layout(&layout));
  EXPECT_GT(wp.cy, 0);
  // Layout takes the header's height off the top, which began at 0.
  EXPECT_EQ(rcParent.top, wp.cy);
}

TEST_F(HeaderCtrlTest, OwnerDrawnItemReachesDrawItemThroughTheParent) {
  Insert(0, "Plain", 100);
  Insert(1, "", 100, HDF_OWNERDRAW);
  m_header.RedrawWindow();
  // Item 0 lacks HDF_OWNERDRAW and must not appear.
  EXPECT_EQ(m_header.m_drawn, std::vector<UINT>{1});
  // The item was filled by the derived class.
  CRect rcItem;
  ASSERT_TRUE(m_header.GetItemRect(1, &rcItem));
  CClientDC dc(&m_header);
  EXPECT_EQ(dc.GetPixel(rcItem.CenterPoint()), RGB(0, 0, 0));
}

}  // namespace
