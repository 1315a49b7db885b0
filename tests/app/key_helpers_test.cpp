/*
 * Feeds synthetic key events into the shared key state and checks that IsPressed answers exactly 1
 * while a key is held and 0 otherwise. The fixture resets that state before and after each test,
 * because held keys and toggle bits would otherwise carry over.
 */
#include <gtest/gtest.h>

#include "app/key_helpers.h"
#include "platform/windows/key_state.h"

namespace {

class KeyHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { PxKeyStateReset(); }
  void TearDown() override { PxKeyStateReset(); }
};

TEST_F(KeyHelpersTest, DownOnlyWhileHeldWhateverTheToggle) {
  EXPECT_EQ(IsPressed(VK_CONTROL), 0);
  PxKeyStateEvent(VK_CONTROL, TRUE);  // down, toggled on
  EXPECT_EQ(IsPressed(VK_CONTROL), 1);
  PxKeyStateEvent(VK_CONTROL, FALSE);  // up, toggle still on
  // The toggle bit is still set with the key up, so a bare nonzero test of GetKeyState would
  // wrongly report it as pressed.
  ASSERT_EQ(GetKeyState(VK_CONTROL) & 1, 1);
  EXPECT_EQ(IsPressed(VK_CONTROL), 0);
  PxKeyStateEvent(VK_CONTROL, TRUE);  // down, toggled off
  ASSERT_EQ(GetKeyState(VK_CONTROL) & 1, 0);
  EXPECT_EQ(IsPressed(VK_CONTROL), 1);
}

TEST_F(KeyHelpersTest, SideKeysAndUnknownCodes) {
  PxKeyStateEvent(VK_LSHIFT, TRUE);
  EXPECT_EQ(IsPressed(VK_SHIFT), 1);
  EXPECT_EQ(IsPressed(VK_LSHIFT), 1);
  EXPECT_EQ(IsPressed(VK_RSHIFT), 0);
  for (int code : {-1, 0, 256, 100000}) EXPECT_EQ(IsPressed(code), 0) << code;
}

}  // namespace
