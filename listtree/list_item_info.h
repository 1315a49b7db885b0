// CListItemInfo: one style record of a list control: text color, background color and font
// for the whole control, a column, a row or one cell. Unset fields fall back to the control.
#pragma once

#include "platform/framework/font.h"
#include "support/u_flag.h"
#include "support/u_object.h"

// The answer for a color a record does not set; passed to a setter, this clears the color.
constexpr COLORREF LISTINFO_NOCOLOR = 0xFF000000;
constexpr COLORREF LISTINFO_CLEARCOLOR = 0xFFFFFFFF;

class CListItemInfo : public CUObject {
 public:
  // Bits of m_flags.
  enum { kTextColor = 0, kBkgrndColor = 1, kFont = 2, kAutoWidth = 3 };

  explicit CListItemInfo(int nColumn = -1) : m_nColumn(nColumn) {}
  CListItemInfo(const CListItemInfo& other) : CUObject(), m_nColumn(other.m_nColumn) { *this = other; }
  ~CListItemInfo() override = default;

  // Copies the style, never the column.
  CListItemInfo& operator=(const CListItemInfo& other) {
    m_flags = other.m_flags;
    m_crText = other.m_crText;
    m_crBkgrnd = other.m_crBkgrnd;
    m_pCellFont = other.m_pCellFont;
    return *this;
  }

  COLORREF GetTextColor() const { return m_flags.IsSet(kTextColor) ? m_crText : LISTINFO_NOCOLOR; }
  COLORREF GetBkgrndColor() const { return m_flags.IsSet(kBkgrndColor) ? m_crBkgrnd : LISTINFO_NOCOLOR; }
  CFont* GetFont() const { return m_flags.IsSet(kFont) ? m_pCellFont : nullptr; }
  void SetTextColor(COLORREF clr) { SetColor(kTextColor, m_crText, clr); }
  void SetBkgrndColor(COLORREF clr) { SetColor(kBkgrndColor, m_crBkgrnd, clr); }
  void SetFont(CFont* pFont) {
    m_flags.SetFlag(kFont, pFont != nullptr);
    if (pFont) m_pCellFont = pFont;
  }
  BOOL IsAutoWidth() const { return m_flags.IsSet(kAutoWidth); }

  int m_nColumn;  // -1: the whole row; in column records, the pending width
  CUFlag m_flags{4};
  COLORREF m_crText = 0;
  COLORREF m_crBkgrnd = 0;
  CFont* m_pCellFont = nullptr;  // not owned

 private:
  void SetColor(int nBit, COLORREF& crStored, COLORREF clr) {
    if (clr == LISTINFO_CLEARCOLOR) {
      m_flags.ClearFlag(nBit);
      return;
    }
    m_flags.SetFlag(nBit);
    crStored = clr;
  }
};
