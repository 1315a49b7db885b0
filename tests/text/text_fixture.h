// Helpers of the text tests: fonts, extents and RECT comparison, over the shared test DIB.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "platform/graphics/gdi.h"
#include "tests/common/test_dib.h"

inline HFONT MakeFont(LONG height, const char* face = "MS Sans Serif", LONG weight = FW_NORMAL) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

inline SIZE Extent(HDC hdc, const char* text) {
  SIZE size{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32(hdc, text, static_cast<int>(std::strlen(text)), &size));
  return size;
}

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

// A white 32-bit surface with a font of the given height selected, drawing black text on a
// transparent background.
class TextSurfaceTest : public testing::Test {
 protected:
  TextSurfaceTest(int width, int height, LONG fontHeight) : m_surface(width, height), m_fontHeight(fontHeight) {}
  void SetUp() override {
    ASSERT_TRUE(m_surface.ok());
    m_surface.Fill(0xFFFFFFFF);
    m_font = MakeFont(m_fontHeight);
    m_old = SelectObject(m_surface.dc(), m_font);
    SetBkMode(m_surface.dc(), TRANSPARENT);
    SetTextColor(m_surface.dc(), RGB(0, 0, 0));
    GetTextMetrics(m_surface.dc(), &m_tm);
  }
  void TearDown() override {
    SelectObject(m_surface.dc(), m_old);
    DeleteObject(m_font);
  }

  TestDib m_surface;
  LONG m_fontHeight;
  HFONT m_font = nullptr;
  HGDIOBJ m_old = nullptr;
  TEXTMETRIC m_tm{};
};
