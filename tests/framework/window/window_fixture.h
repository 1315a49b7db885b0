// A fresh headless session per test, a plain window class for windows no object made, and a
// log that handlers write to so that tests can check what ran in which order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"
#include "tests/common/session_fixture.h"

namespace fwtest {

inline constexpr const char* kPlainClass = "FwTestPlain";

class WindowTest : public test_support::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (HasFatalFailure()) return;
    // A new session starts without the control classes a program finds at load.
    ASSERT_TRUE(PxRegisterStandardControls());
    WNDCLASS wc = {};
    wc.lpfnWndProc = &::DefWindowProc;
    wc.lpszClassName = kPlainClass;
    if (!::GetClassInfo(nullptr, kPlainClass, &wc)) {
      ASSERT_NE(::RegisterClass(&wc), 0);
    }
    Log().clear();
  }
  void TearDown() override {
    AfxDeleteTempObjects();
    SessionTest::TearDown();
  }

  // A window of the plain class, with no framework object.
  static HWND PlainWindow(HWND hWndParent = nullptr, int nID = 0, DWORD dwStyle = WS_VISIBLE) {
    DWORD dwKind = hWndParent ? WS_CHILD : WS_POPUP;
    return ::CreateWindowEx(0, kPlainClass, "", dwKind | dwStyle, 10, 10, 100, 80, hWndParent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
  }

 public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
};

}  // namespace fwtest
