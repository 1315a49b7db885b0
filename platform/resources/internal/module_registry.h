// The process's modules and the resources registered for each: the store behind the module
// and resource calls. Thread-safe; resource records stay at a fixed address while registered.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/resources/resource_table.h"

namespace px {

// A resource type or name: an integer id or a string compared case-insensitively.
struct ResourceKey {
  bool isId = false;
  WORD id = 0;
  std::string name;  // upper-cased

  // From a MAKEINTRESOURCE value or a string ("#123" is the id 123). Fails for a null or
  // empty name.
  static bool From(LPCSTR psz, ResourceKey* pKey);
  bool operator==(const ResourceKey& other) const;
  // The key as the API hands it out: MAKEINTRESOURCE for ids, else the stored string.
  LPCSTR AsName() const { return isId ? MAKEINTRESOURCEA(id) : name.c_str(); }
};

struct ResourceRecord {
  ResourceKey type;
  ResourceKey name;
  const BYTE* data = nullptr;
  DWORD size = 0;
  const PxResourceEntry* table = nullptr;  // the registered table it came from
  uintptr_t handle = 0;                    // its HRSRC
};

struct Module {
  std::string name;  // file name without folder
  std::string path;
  uintptr_t handle = 0;
  std::vector<std::unique_ptr<ResourceRecord>> resources;  // later registrations last
};

class ModuleRegistry {
 public:
  static ModuleRegistry& Instance();

  // The executable's module (registered on first use from /proc/self/exe).
  uintptr_t Executable();
  uintptr_t Register(const std::string& name, const std::string& path);
  // By file name, with or without folder, case-insensitive; a name without extension also
  // matches "<name>.dll". 0 when none.
  uintptr_t Find(const char* pszName);
  // Gives a registered module another file name; false for an unknown handle, an empty name
  // or a name another module has.
  bool Rename(uintptr_t hModule, const std::string& name);
  // Copies the module's path; false for an unknown handle. NULL handle: the executable.
  bool PathOf(uintptr_t hModule, std::string* pPath);

  bool AddTable(const char* pszModuleName, const PxResourceEntry* pEntries, size_t cEntries);
  void RemoveTable(const PxResourceEntry* pEntries);

  // The newest resource of that type and name in the module (NULL handle: the executable);
  // null with the reason (ERROR_INVALID_HANDLE, ERROR_RESOURCE_TYPE_NOT_FOUND or
  // ERROR_RESOURCE_NAME_NOT_FOUND) when there is none.
  const ResourceRecord* FindResource(uintptr_t hModule, const ResourceKey& type, const ResourceKey& name,
                                     DWORD* pError);
  const ResourceRecord* FromHandle(uintptr_t hResource);
  // Snapshot of the names of every resource of a type, oldest first, duplicates removed.
  bool NamesOfType(uintptr_t hModule, const ResourceKey& type, std::vector<ResourceKey>* pNames);

 private:
  ModuleRegistry() = default;
  Module* ModuleOf(uintptr_t hModule);  // lock held
  Module* FindByName(const std::string& baseName);  // lock held
  Module* ExecutableLocked();                        // lock held
  uintptr_t RegisterLocked(const std::string& name, const std::string& path);

  std::mutex m_mutex;
  std::vector<std::unique_ptr<Module>> m_modules;
  Module* m_pExecutable = nullptr;
};

}  // namespace px
