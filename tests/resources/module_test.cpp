/*
 * Checks how modules and their resource tables are registered, found by name and taken away again.
 * The tests call PxRegisterModule or PxRegisterResources by hand, then look the result up through
 * the Win32 calls and compare handles, paths, sizes and error codes. Nothing here unregisters a
 * module, so each test that adds one uses a name of its own. Resource tables can be removed, and
 * the resource test depends on the order in which they come and go.
 */
#include "platform/resources/module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"

namespace {

// readlink writes no terminator, so the string is built from the returned length. A failure
// returns -1 and gives an empty string.
std::string ExecutablePath() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// The cast to unsigned char matters because toupper is undefined for negative char values.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return s;
}

TEST(Modules, NullIsTheExecutableWithItsPath) {
  HMODULE hExe = GetModuleHandleA(nullptr);
  ASSERT_NE(hExe, nullptr);
  char path[4096];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
  EXPECT_EQ(std::string(path), ExecutablePath());
  EXPECT_EQ(n, ExecutablePath().size());
  EXPECT_EQ(GetModuleFileNameA(hExe, path, sizeof(path)), n);
}

TEST(Modules, NamesCompareCaseInsensitivelyWithOrWithoutFolder) {
  std::string exe = ExecutablePath();
  std::string base = exe.substr(exe.find_last_of('/') + 1);
  HMODULE hExe = GetModuleHandleA(nullptr);
  // The last name has a folder that is not the executable's, so a match shows that only the file
  // name counts.
  for (const std::string& name : {base, Upper(base), exe, "/some/other/folder/" + Upper(base)})
    EXPECT_EQ(GetModuleHandleA(name.c_str()), hExe) << name;

  HMODULE hLib = PxRegisterModule("TestLib.dll", "/opt/test/TestLib.dll");
  ASSERT_NE(hLib, nullptr);
  EXPECT_NE(hLib, hExe);
  // The second call brings another path, yet the 21 characters read back below are those of the
  // first one.
  EXPECT_EQ(PxRegisterModule("TESTLIB.DLL", "/elsewhere"), hLib) << "registering again finds the module";
  for (const char* name : {"TestLib.dll", "testlib.DLL", "TestLib", "C:\\Windows\\TestLib.dll"})
    EXPECT_EQ(GetModuleHandleA(name), hLib) << name;
  char path[64];
  EXPECT_EQ(GetModuleFileNameA(hLib, path, sizeof(path)), 21u);
  EXPECT_STREQ(path, "/opt/test/TestLib.dll");

  // The error is cleared first, so the code checked afterwards must come from the failed lookup.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetModuleHandleA("NoSuchModule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // A name without an extension matches, but a different extension does not.
  EXPECT_EQ(GetModuleHandleA("TestLib.exe"), nullptr);
}

TEST(Modules, FileNameIsTruncatedAndTerminated) {
  PxRegisterModule("Short.dll", "/abc/Short.dll");
  HMODULE h = GetModuleHandleA("short.dll");
  char buffer[6] = "xxxxx";
  // Six bytes hold five characters and the terminator, so "/abc/Short.dll" is cut to "/abc/" and
  // the count leaves out the terminator.
  EXPECT_EQ(GetModuleFileNameA(h, buffer, sizeof(buffer)), 5u);
  EXPECT_STREQ(buffer, "/abc/");
  EXPECT_EQ(GetModuleFileNameA(h, buffer, 0), 0u);
  EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(uintptr_t{0x12345}), buffer, sizeof(buffer)), 0u);
}

// Tables registered by hand, as generated code registers them.
const BYTE kOld[] = {1, 2, 3};
const BYTE kNew[] = {4, 5};
const PxResourceEntry kFirstTable[] = {{"SOUND", "Beep", kOld, sizeof kOld}, {RT_RCDATA, MAKEINTRESOURCEA(7), kOld, 3}};
// Type and name differ from the first table's entry only in case, so this entry hides that one
// while both tables are registered.
const PxResourceEntry kSecondTable[] = {{"sound", "BEEP", kNew, sizeof kNew}};

TEST(Modules, LaterTablesWinAndUnregisteredResourcesDisappear) {
  ASSERT_TRUE(PxRegisterResources("Tables.dll", kFirstTable, 2));
  HMODULE h = GetModuleHandleA("tables.dll");
  ASSERT_NE(h, nullptr);
  HRSRC hOld = FindResourceA(h, "beep", "Sound");
  ASSERT_NE(hOld, nullptr);
  EXPECT_EQ(SizeofResource(h, hOld), 3u);
  // "#7" is the text form of id 7 and "#10" that of RT_RCDATA, so both calls must reach the same
  // entry.
  EXPECT_EQ(FindResourceA(h, "#7", RT_RCDATA), FindResourceA(h, MAKEINTRESOURCEA(7), "#10"));
  EXPECT_EQ(FindResourceA(nullptr, "beep", "Sound"), nullptr) << "not in the executable";

  ASSERT_TRUE(PxRegisterResources("Tables.dll", kSecondTable, 1));
  HRSRC hNew = FindResourceA(h, "Beep", "SOUND");
  ASSERT_NE(hNew, nullptr);
  // This compares addresses, not contents: the resource data is the registered array itself.
  EXPECT_EQ(LockResource(LoadResource(h, hNew)), static_cast<const void*>(kNew));

  // Removing the newer table first uncovers the older entry, whose earlier handle hOld is still
  // the one returned.
  PxUnregisterResources(kSecondTable);
  EXPECT_EQ(SizeofResource(h, hNew), 0u) << "the handle of an unregistered resource is stale";
  EXPECT_EQ(LoadResource(h, hNew), nullptr);
  EXPECT_EQ(FindResourceA(h, "Beep", "SOUND"), hOld);
  PxUnregisterResources(kFirstTable);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(FindResourceA(h, "Beep", "SOUND"), nullptr);
  // With both tables gone the module has no SOUND type left, so the error is about the type and
  // not the name.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

TEST(Modules, BadArgumentsFailCleanly) {
  const PxResourceEntry bad[] = {{"T", "", kOld, 3}};
  EXPECT_FALSE(PxRegisterResources(nullptr, bad, 1)) << "empty names are rejected";
  EXPECT_EQ(PxRegisterModule(nullptr, "/x"), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, nullptr, RT_BITMAP), nullptr);
  EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(uintptr_t{0x999}), MAKEINTRESOURCEA(1), RT_BITMAP), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, reinterpret_cast<HRSRC>(uintptr_t{0x999})), 0u);
}

}  // namespace
