// A fresh session for each test: headless, on the virtual clock, with a screen of the size
// and pixel format the fixture names. Whatever a test leaves behind ends with it.
#pragma once

#include <gtest/gtest.h>

#include "platform/windows/test_api.h"

namespace test_support {

class SessionTest : public ::testing::Test {
 protected:
  explicit SessionTest(int cxScreen = 320, int cyScreen = 240, int nBitsPerPixel = 32)
      : m_cxScreen(cxScreen), m_cyScreen(cyScreen), m_nBitsPerPixel(nBitsPerPixel) {}

  void SetUp() override { ASSERT_TRUE(PxTestBeginSession(m_cxScreen, m_cyScreen, m_nBitsPerPixel)); }
  void TearDown() override { PxTestEndSession(); }

 private:
  int m_cxScreen;
  int m_cyScreen;
  int m_nBitsPerPixel;
};

}  // namespace test_support
