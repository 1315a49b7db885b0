#include <gtest/gtest.h>

#include <string>

#include "platform/resources/module.h"

namespace {

TEST(ModuleRegistration, LibraryIsRegisteredUnderItsModuleName) {
  for (const char* name : {"Pellix.dll", "PELLIX.DLL", "pellix.dll"}) {
    HMODULE hModule = GetModuleHandleA(name);
    ASSERT_NE(hModule, nullptr) << name;
    char path[1024];
    ASSERT_GT(GetModuleFileNameA(hModule, path, sizeof path), 0u);
    EXPECT_NE(std::string(path).find("libpellix.so"), std::string::npos) << path;
  }
  EXPECT_NE(GetModuleHandleA("Pellix.dll"), GetModuleHandleA(nullptr));
}

}  // namespace
