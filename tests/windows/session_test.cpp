// A session starts from scratch: what one test leaves behind never reaches the next, so two
// tests give the same results in either order.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/windows/test_api.h"
#include "platform/windows/user.h"

namespace {

constexpr const char* kSessionClass = "PxSessionTestWindow";

void RegisterSessionClass() {
  WNDCLASS wc = {};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kSessionClass;
  RegisterClass(&wc);  // classes outlive sessions: a second registration fails harmlessly
}

HWND MakeOverlapped() {
  return CreateWindowEx(0, kSessionClass, "cascade", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

// Each "test" runs in its own session and reports what it saw at its start, then changes the
// state a careless reset would let through.
std::string CascadeTest() {
  PxTestBeginSession(320, 240, 32);
  RECT rcFirstScreen = {};
  GetWindowRect(MakeOverlapped(), &rcFirstScreen);
  MakeOverlapped();  // moves the cascade on
  PxTestEndSession();
  return std::to_string(rcFirstScreen.left) + "," + std::to_string(rcFirstScreen.top);
}

std::string CaretBlinkTest() {
  PxTestBeginSession(320, 240, 32);
  UINT nBlinkTime = GetCaretBlinkTime();
  SetCaretBlinkTime(120);
  SetDoubleClickTime(900);
  HWND hwnd = MakeOverlapped();
  SetFocus(hwnd);
  SetCapture(hwnd);
  CreateCaret(hwnd, nullptr, 2, 10);
  PxTestEndSession();
  return std::to_string(nBlinkTime) + " " + std::to_string(GetDoubleClickTime());
}

std::string FocusAndKeysTest() {
  PxTestBeginSession(320, 240, 32);
  std::string seen = std::to_string(GetFocus() == nullptr) + std::to_string(GetCapture() == nullptr) +
                     std::to_string(GetActiveWindow() == nullptr) + std::to_string(GetKeyState(VK_SHIFT));
  POINT ptCaret;
  seen += std::to_string(GetCaretPos(&ptCaret));
  PxTestKeyDown(VK_SHIFT);  // left down when the session ends
  PxTestEndSession();
  return seen;
}

}  // namespace

TEST(SessionTest, TestsGiveTheSameResultsInEitherOrder) {
  RegisterSessionClass();
  const std::vector<std::pair<std::string, std::function<std::string()>>> tests = {
      {"cascade", CascadeTest}, {"caret blink", CaretBlinkTest}, {"focus and keys", FocusAndKeysTest}};
  std::map<std::string, std::vector<std::string>> results;
  for (bool bReversed : {false, true}) {
    for (size_t i = 0; i < tests.size(); ++i) {
      const auto& test = tests[bReversed ? tests.size() - 1 - i : i];
      results[test.first].push_back(test.second());
    }
  }
  for (const auto& [name, seen] : results) {
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]) << name;
  }
  EXPECT_EQ(results["cascade"][0], "0,0");  // the first default position of a fresh session
  EXPECT_EQ(results["caret blink"][0], "500 500");
  EXPECT_EQ(results["focus and keys"][0], "11100");
}
