#include <gtest/gtest.h>

#include <string>

#include "platform/framework/module/extension_module.h"
#include "platform/resources/module.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"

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

// The library joined the program's resource chain at load: a resource only the library
// carries is found in it from the program.
TEST(ModuleRegistration, LibraryResourcesAreFoundFromTheProgram) {
  static const BYTE data[] = {1, 2, 3, 4};
  static const PxResourceEntry entries[] = {{RT_RCDATA, "ONLYINLIBRARY", data, sizeof data}};
  ASSERT_TRUE(PxRegisterResources("Pellix.dll", entries, 1));
  EXPECT_EQ(AfxFindResourceHandle("ONLYINLIBRARY", RT_RCDATA), GetModuleHandleA("Pellix.dll"));
  PxUnregisterResources(entries);
  EXPECT_EQ(AfxFindResourceHandle("ONLYINLIBRARY", RT_RCDATA), GetModuleHandleA(nullptr));
}

}  // namespace
