/*
 * Checks that a message name maps to one number, whatever its case, and that empty or null names
 * give 0.
 */
#include <gtest/gtest.h>

#include "platform/services/registered_messages.h"

namespace {

TEST(RegisteredMessagesTest, OneNumberPerNameInTheRegisteredRange) {
  UINT ok = RegisterWindowMessageA("commdlg_FileNameOK");
  UINT help = RegisterWindowMessageA("commdlg_help");
  // Windows reserves 0xC000 to 0xFFFF for registered messages.
  EXPECT_GE(ok, 0xC000u);
  EXPECT_LE(ok, 0xFFFFu);
  EXPECT_NE(ok, help);
  EXPECT_EQ(RegisterWindowMessageA("COMMDLG_FILENAMEOK"), ok);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

}  // namespace
