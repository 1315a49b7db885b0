/*
 * Measures menus and draws their items. The two layout functions turn a menu into one rectangle
 * per item, separators included, so an index means the same in the menu, in the layout and in the
 * hit test. Text is measured with the font and the tab split that drawing uses, and pop-up
 * painting leaves the same side columns that the layout added. Layouts start at the corner of the
 * pop-up or bar, so callers do the offsetting. The selection is passed in; what is kept between
 * calls is the menu font.
 */
#include "platform/windows/internal/menu_painter.h"

#include <algorithm>
#include <string>

#include "platform/graphics/gdi.h"
#include "platform/graphics/system_metrics.h"

namespace px {

namespace {

constexpr int kPopupFrame = 3;   // raised edge and one pixel of menu color
constexpr int kGutter = 18;      // check mark column at the left of pop-up items
constexpr int kArrowColumn = 16; // sub-menu arrow column at the right
constexpr int kAccelGap = 12;    // between an item's text and its accelerator text
constexpr int kSeparatorHeight = 9;
// Added on both sides of a bar label, and the whole width of a separator in the bar.
constexpr int kBarItemPadding = 6;

// The label before a tab, and the accelerator text after it.
std::pair<std::string, std::string> SplitAtTab(const std::string& text) {
  size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, std::string()};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

// A DC on the screen with the menu font selected, for measuring.
class MeasureDC {
 public:
  // If no DC can be had, widths measure 0 and rows fall back to their smallest height.
  MeasureDC() : m_hdc(CreateCompatibleDC(nullptr)) {
    if (m_hdc) m_hOld = SelectObject(m_hdc, MenuFont());
  }
  ~MeasureDC() {
    if (!m_hdc) return;
    // The old font goes back before the DC is deleted; the menu font is shared and must outlive
    // it.
    SelectObject(m_hdc, m_hOld);
    DeleteDC(m_hdc);
  }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC Get() const { return m_hdc; }

 private:
  HDC m_hdc;
  HGDIOBJ m_hOld = nullptr;
};

// DT_CALCRECT measures without drawing. The format must match the later drawing: a mnemonic's
// ampersand takes no width unless DT_NOPREFIX is given, as it is for accelerators.
int TextWidth(HDC hdc, const std::string& text, UINT format) {
  if (text.empty() || !hdc) return 0;
  RECT rc = {0, 0, 0, 0};
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_SINGLELINE | DT_CALCRECT);
  return rc.right - rc.left;
}

int TextItemHeight(HDC hdc) {
  TEXTMETRIC tm = {};
  if (hdc) GetTextMetrics(hdc, &tm);
  // A font 13 pixels high gives rows of 18. Without a DC tmHeight is still 0, and the floor of 17
  // applies.
  return std::max<int>(tm.tmHeight + 5, 17);
}

// Menu text: embossed when grayed and not selected, as the classic look draws it.
void DrawItemText(HDC hdc, const std::string& text, RECT rc, UINT format, COLORREF color, bool bEmbossed) {
  if (text.empty()) return;
  SetBkMode(hdc, TRANSPARENT);
  format |= DT_SINGLELINE | DT_VCENTER;
  // The light copy, one pixel right and down, must come first so that the text lies over it.
  if (bEmbossed) {
    RECT rcShadow = rc;
    OffsetRect(&rcShadow, 1, 1);
    SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rcShadow, format);
  }
  SetTextColor(hdc, color);
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rc, format);
}

void FillWith(HDC hdc, const RECT& rc, COLORREF color) {
  HBRUSH hbr = CreateSolidBrush(color);
  FillRect(hdc, &rc, hbr);
  DeleteObject(hbr);
}

void DrawCheckMark(HDC hdc, int xCenter, int yCenter, COLORREF color, bool bRadio) {
  if (bRadio) {
    HBRUSH hbr = CreateSolidBrush(color);
    HPEN hpen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ hOldBrush = SelectObject(hdc, hbr);
    HGDIOBJ hOldPen = SelectObject(hdc, hpen);
    Ellipse(hdc, xCenter - 3, yCenter - 3, xCenter + 3, yCenter + 3);
    // The old brush and pen are selected back before the new ones are deleted, since GDI objects
    // should not be deleted while a DC holds them.
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hbr);
    DeleteObject(hpen);
    return;
  }
  // A 7 x 7 tick, three pixels thick.
  for (int dy = 0; dy < 3; ++dy) {
    int x = xCenter - 3;
    int y = yCenter - 1 + dy;
    for (int i = 0; i < 7; ++i) {
      // The stroke falls for three columns and then rises for four: the offsets from y are 0, 1,
      // 2, 1, 0, -1, -2. The passes of dy repeat it one pixel lower.
      int yy = i < 3 ? y + i : y + 4 - i;
      SetPixel(hdc, x + i, yy, color);
    }
  }
}

void DrawSubMenuArrow(HDC hdc, int xRight, int yCenter, COLORREF color) {
  // The columns are 7, 5, 3 and 1 pixels high, which makes a triangle pointing right.
  for (int i = 0; i < 4; ++i) {
    for (int y = yCenter - 3 + i; y <= yCenter + 3 - i; ++y) SetPixel(hdc, xRight - 8 + i, y, color);
  }
}

}  // namespace

// Created on the first call and shared from then on, so callers select it out again but must not
// delete it.
HFONT MenuFont() {
  // "MS Sans Serif" 8 point at 96 dpi, mapped like every dialog face.
  static HFONT s_font = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  return s_font;
}

// Widths are measured in a first pass because the rows share one width, set by the widest label
// and the widest accelerator, which may belong to different items.
PopupLayout ComputePopupLayout(const MenuObject& menu) {
  MeasureDC dc;
  PopupLayout layout;
  int cyText = TextItemHeight(dc.Get());
  int cxLabel = 0;
  int cxAccel = 0;
  for (const MenuItem& item : menu.items) {
    if (item.IsSeparator()) continue;
    auto [label, accel] = SplitAtTab(item.text);
    cxLabel = std::max(cxLabel, TextWidth(dc.Get(), label, 0));
    cxAccel = std::max(cxAccel, TextWidth(dc.Get(), accel, DT_NOPREFIX));
  }
  // A label of 60 and an accelerator of 40 give 18 + 60 + 12 + 40 + 16 = 146. With no accelerators
  // the gap goes too, leaving 94.
  int cxItem = kGutter + cxLabel + (cxAccel ? kAccelGap + cxAccel : 0) + kArrowColumn;
  int y = kPopupFrame;
  for (const MenuItem& item : menu.items) {
    int cy = item.IsSeparator() ? kSeparatorHeight : cyText;
    layout.rcItems.push_back(RECT{kPopupFrame, y, kPopupFrame + cxItem, y + cy});
    y += cy;
  }
  // An empty menu still gets half a row, so that its window shows something inside the frame.
  if (menu.items.empty()) y += cyText / 2;
  layout.size = SIZE{cxItem + 2 * kPopupFrame, y + kPopupFrame};
  return layout;
}

MenuBarLayout ComputeMenuBarLayout(const MenuObject& menu, int cxBar) {
  MeasureDC dc;
  MenuBarLayout layout;
  int cyRow = GetSystemMetrics(SM_CYMENU);
  int x = 0;
  int y = 0;
  for (const MenuItem& item : menu.items) {
    int cx = item.IsSeparator() ? kBarItemPadding : TextWidth(dc.Get(), SplitAtTab(item.text).first, 0) + 2 * kBarItemPadding;
    bool bBreak = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
    // Wraps before an item that would cross the right edge: in a bar of 100, widths 60 and 50
    // reach 110, so the second starts a new row. The test of x keeps an item wider than the whole
    // bar from leaving an empty row above it.
    if (x > 0 && (bBreak || x + cx > cxBar)) {
      x = 0;
      y += cyRow;
    }
    layout.rcItems.push_back(RECT{x, y, x + cx, y + cyRow});
    x += cx;
  }
  // y is the top of the last row, so even a menu without items has a bar one row high.
  layout.cyBar = y + cyRow;
  return layout;
}

void PaintPopupFrame(HDC hdc, const SIZE& size) {
  RECT rc = {0, 0, size.cx, size.cy};
  FillWith(hdc, rc, GetSysColor(COLOR_MENU));
  DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT);
}

void PaintPopupItem(HDC hdc, const MenuItem& item, const RECT& rcItem, bool bSelected) {
  if (item.IsSeparator()) {
    FillWith(hdc, rcItem, GetSysColor(COLOR_MENU));
    // The bottom is set on the next line, two pixels below the top. A row from 20 to 29 gets its
    // line from 23 to 25.
    RECT rcLine = {rcItem.left + 1, (rcItem.top + rcItem.bottom) / 2 - 1, rcItem.right - 1, 0};
    rcLine.bottom = rcLine.top + 2;
    DrawEdge(hdc, &rcLine, EDGE_ETCHED, BF_TOP);
    return;
  }
  bool bGrayed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
  FillWith(hdc, rcItem, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
  COLORREF color = bGrayed ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  bool bEmbossed = bGrayed && !bSelected;
  HGDIOBJ hOld = SelectObject(hdc, MenuFont());
  auto [label, accel] = SplitAtTab(item.text);
  // Label and accelerator share this rectangle, one drawn from the left and one from the right;
  // the gap added by ComputePopupLayout keeps them apart.
  RECT rcText = {rcItem.left + kGutter, rcItem.top, rcItem.right - kArrowColumn, rcItem.bottom};
  DrawItemText(hdc, label, rcText, DT_LEFT, color, bEmbossed);
  DrawItemText(hdc, accel, rcText, DT_RIGHT | DT_NOPREFIX, color, bEmbossed);
  SelectObject(hdc, hOld);
  int yCenter = (rcItem.top + rcItem.bottom) / 2;
  if (item.flags & MF_CHECKED) DrawCheckMark(hdc, rcItem.left + kGutter / 2, yCenter, color, (item.flags & MFT_RADIOCHECK) != 0);
  if (item.IsPopup()) DrawSubMenuArrow(hdc, rcItem.right, yCenter, color);
}

// Just the part before a tab is drawn, the same part that ComputeMenuBarLayout measures.
void PaintMenuBarItem(HDC hdc, const MenuItem& item, const RECT& rcItem, bool bSelected) {
  FillWith(hdc, rcItem, GetSysColor(bSelected && !item.IsSeparator() ? COLOR_HIGHLIGHT : COLOR_MENU));
  if (item.IsSeparator()) return;
  bool bGrayed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
  COLORREF color = bGrayed ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  HGDIOBJ hOld = SelectObject(hdc, MenuFont());
  DrawItemText(hdc, SplitAtTab(item.text).first, rcItem, DT_CENTER, color, bGrayed && !bSelected);
  SelectObject(hdc, hOld);
}

// Gives -1 between or outside the items, as on a pop-up's frame. PtInRect leaves out the right and
// bottom edges, so neighbors that touch do not both match.
int ItemAtPoint(const std::vector<RECT>& rcItems, POINT pt) {
  for (size_t i = 0; i < rcItems.size(); ++i)
    if (PtInRect(&rcItems[i], pt)) return static_cast<int>(i);
  return -1;
}

}  // namespace px
