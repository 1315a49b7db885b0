// A headless session the size of the period's screen for the composite controls and stock
// dialogs, with helpers that queue clicks on dialog items and read their texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"
#include "tests/common/idle_script.h"

class ControlsLibTest : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 480;

  void SetUp() override { ASSERT_TRUE(PxTestBeginSession(kScreenWidth, kScreenHeight, 32)); }
  void TearDown() override {
    PxTestEndSession();
    AfxDeleteTempObjects();
  }

  static std::string ItemText(HWND hDlg, int id) {
    char text[1024] = {};
    ::GetDlgItemTextA(hDlg, id, text, sizeof text);
    return text;
  }
  static std::string WindowText(HWND hWnd) {
    char text[1024] = {};
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
  }
  static POINT CenterOnScreen(HWND hWnd) {
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  static void QueueItemClick(HWND hDlg, int id) {
    POINT pt = CenterOnScreen(::GetDlgItem(hDlg, id));
    QueueClick(pt.x, pt.y);
  }
  // Kept beside the test binary; the guide's copies are taken from there.
  static std::string ScreenshotPath(const char* pszName) { return ::testing::TempDir() + pszName; }
};
