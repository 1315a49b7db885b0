/*
 * Checks that CoCreateGuid makes distinct version 4 GUIDs and refuses a null pointer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/services/guid.h"

namespace {

TEST(GuidTest, RandomVersionFourGuids) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    GUID g = {};
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    // The version is the top four bits of Data3, and the variant the top two bits of Data4's first
    // byte, binary 10.
    EXPECT_EQ(g.Data3 >> 12, 4) << "version";
    EXPECT_EQ(g.Data4[0] >> 6, 2) << "variant";
    seen.insert(std::string(reinterpret_cast<const char*>(&g), sizeof g));
  }
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

}  // namespace
