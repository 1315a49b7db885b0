/*
 * Stores modules and their resource records and finds them by handle or by name. Objects are owned
 * here through unique_ptr, while the handle table maps handle values to their plain addresses, so
 * an object must stay put while its handle is registered. Public methods take m_mutex once and
 * then use the private helpers, which expect it held, as the mutex is not recursive. The
 * executable's entry is created on first need and stands in for a zero handle.
 */
#include "platform/resources/internal/module_registry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/base/handle_table.h"
#include "platform/resources/resources.h"

namespace px {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for negative values, hence the step through unsigned char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Both kinds of slash separate folders. A path that ends in one gives an empty name, which Find
// and Rename refuse.
std::string BaseName(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExecutablePath() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return std::string();
  // readlink does not terminate the buffer, so the length comes from its result.
  return std::string(buffer, static_cast<size_t>(n));
}

// The file of the shared object (or executable) that holds an address.
std::string PathOfAddress(const void* p) {
  // For a resource table this gives the file of the library whose data holds the table; an address
  // in no loaded object gives an empty path.
  Dl_info info{};
  if (dladdr(p, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] != '\0') return info.dli_fname;
  return std::string();
}

}  // namespace

// *pKey is written only on success. The length limit allows at most five digits after "#", which
// keeps atol in range. "#123" becomes the id 123, while "#70000", "#12a" and a lone "#" stay
// string names.
bool ResourceKey::From(LPCSTR psz, ResourceKey* pKey) {
  if (psz == nullptr) return false;
  ResourceKey key;
  if (IS_INTRESOURCE(psz)) {
    key.isId = true;
    key.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(psz));
  } else if (psz[0] == '\0') {
    return false;
  } else if (psz[0] == '#' && psz[1] != '\0' && std::strlen(psz) <= 6 &&
             std::all_of(psz + 1, psz + std::strlen(psz), [](char c) { return c >= '0' && c <= '9'; }) &&
             std::atol(psz + 1) <= 0xFFFF) {
    key.isId = true;
    key.id = static_cast<WORD>(std::atol(psz + 1));
  } else {
    key.name = Upper(psz);
  }
  *pKey = std::move(key);
  return true;
}

bool ResourceKey::operator==(const ResourceKey& other) const {
  if (isId != other.isId) return false;
  return isId ? id == other.id : name == other.name;
}

ModuleRegistry& ModuleRegistry::Instance() {
  static ModuleRegistry* s_pRegistry = new ModuleRegistry();  // never destroyed: used by static destructors
  return *s_pRegistry;
}

// Registering a known name returns the existing handle, and the path is taken over only if none
// was stored. The caller holds m_mutex.
uintptr_t ModuleRegistry::RegisterLocked(const std::string& name, const std::string& path) {
  if (Module* pExisting = FindByName(Upper(BaseName(name)))) {
    if (pExisting->path.empty()) pExisting->path = path;
    return pExisting->handle;
  }
  auto module = std::make_unique<Module>();
  module->name = BaseName(name);
  module->path = path;
  // The table keeps the plain pointer. Moving the unique_ptr into the vector, or growing the
  // vector, does not move the Module itself.
  module->handle = Handles().Insert(HandleType::Module, module.get());
  m_modules.push_back(std::move(module));
  return m_modules.back()->handle;
}

Module* ModuleRegistry::ExecutableLocked() {
  if (m_pExecutable == nullptr) {
    std::string path = ExecutablePath();
    // The fallback name keeps the executable registered even when its link cannot be read.
    uintptr_t h = RegisterLocked(path.empty() ? std::string("a.out") : BaseName(path), path);
    m_pExecutable = static_cast<Module*>(Handles().Lookup(h, HandleType::Module));
  }
  return m_pExecutable;
}

uintptr_t ModuleRegistry::Executable() {
  std::lock_guard lock(m_mutex);
  return ExecutableLocked()->handle;
}

uintptr_t ModuleRegistry::Register(const std::string& name, const std::string& path) {
  std::lock_guard lock(m_mutex);
  // The executable goes first. Otherwise a library registered under the same name would later be
  // found by name and taken for the executable, with the library's path.
  ExecutableLocked();
  return RegisterLocked(name, path);
}

// Stored names keep their case and are folded for each comparison, so the argument must already be
// upper-cased and without folder.
Module* ModuleRegistry::FindByName(const std::string& upperBaseName) {
  for (auto& module : m_modules)
    if (Upper(module->name) == upperBaseName) return module.get();
  return nullptr;
}

bool ModuleRegistry::Rename(uintptr_t hModule, const std::string& name) {
  std::lock_guard lock(m_mutex);
  Module* pModule = ModuleOf(hModule);
  std::string base = BaseName(name);
  if (pModule == nullptr || base.empty()) return false;
  Module* pOther = FindByName(Upper(base));
  // Finding the module itself is no conflict, so a change of case alone is allowed.
  if (pOther != nullptr && pOther != pModule) return false;
  pModule->name = base;
  return true;
}

uintptr_t ModuleRegistry::Find(const char* pszName) {
  std::lock_guard lock(m_mutex);
  ExecutableLocked();
  std::string base = Upper(BaseName(pszName));
  if (base.empty()) return 0;
  Module* pModule = FindByName(base);
  // The suffix is in capitals because FindByName compares folded names: "pellix" is tried as
  // "PELLIX", then as "PELLIX.DLL".
  if (pModule == nullptr && base.find('.') == std::string::npos) pModule = FindByName(base + ".DLL");
  return pModule != nullptr ? pModule->handle : 0;
}

Module* ModuleRegistry::ModuleOf(uintptr_t hModule) {
  if (hModule == 0) return ExecutableLocked();
  return static_cast<Module*>(Handles().Lookup(hModule, HandleType::Module));
}

bool ModuleRegistry::PathOf(uintptr_t hModule, std::string* pPath) {
  std::lock_guard lock(m_mutex);
  Module* pModule = ModuleOf(hModule);
  if (pModule == nullptr) return false;
  *pPath = pModule->path;
  return true;
}

// All records are built and checked before the lock is taken and anything is registered, so one
// bad entry rejects the table without a trace. The resource bytes are not copied: the table's data
// must stay valid until RemoveTable.
bool ModuleRegistry::AddTable(const char* pszModuleName, const PxResourceEntry* pEntries, size_t cEntries) {
  if (pEntries == nullptr && cEntries != 0) return false;
  std::vector<std::unique_ptr<ResourceRecord>> records;
  for (size_t i = 0; i < cEntries; ++i) {
    auto record = std::make_unique<ResourceRecord>();
    if (!ResourceKey::From(pEntries[i].type, &record->type) || !ResourceKey::From(pEntries[i].name, &record->name))
      return false;
    if (pEntries[i].data == nullptr && pEntries[i].size != 0) return false;
    record->data = pEntries[i].data;
    record->size = pEntries[i].size;
    record->table = pEntries;
    records.push_back(std::move(record));
  }
  std::lock_guard lock(m_mutex);
  Module* pModule = ExecutableLocked();
  if (pszModuleName != nullptr) {
    uintptr_t h = RegisterLocked(pszModuleName, PathOfAddress(pEntries));
    pModule = static_cast<Module*>(Handles().Lookup(h, HandleType::Module));
  }
  for (auto& record : records) {
    // The handle is made from the address before the move; the move passes on ownership and leaves
    // the record where it is.
    record->handle = Handles().Insert(HandleType::Resource, record.get());
    pModule->resources.push_back(std::move(record));
  }
  return true;
}

// Goes through all modules, since one table may be registered under several names. Handles are
// removed while the records still exist, so none is left pointing at freed memory. Record pointers
// handed out earlier for this table end here.
void ModuleRegistry::RemoveTable(const PxResourceEntry* pEntries) {
  std::lock_guard lock(m_mutex);
  for (auto& module : m_modules) {
    auto& resources = module->resources;
    for (auto& record : resources)
      if (record->table == pEntries) Handles().Remove(record->handle);
    std::erase_if(resources, [pEntries](const auto& record) { return record->table == pEntries; });
  }
}

const ResourceRecord* ModuleRegistry::FindResource(uintptr_t hModule, const ResourceKey& type,
                                                   const ResourceKey& name, DWORD* pError) {
  std::lock_guard lock(m_mutex);
  Module* pModule = ModuleOf(hModule);
  if (pModule == nullptr) {
    *pError = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  bool typeFound = false;
  // Backwards, so that a later registration hides an earlier one of the same type and name, also
  // within one table. The returned pointer is used after the lock is released and lasts until its
  // table is removed.
  for (auto it = pModule->resources.rbegin(); it != pModule->resources.rend(); ++it) {
    if (!((*it)->type == type)) continue;
    typeFound = true;
    if ((*it)->name == name) return it->get();
  }
  *pError = typeFound ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
  return nullptr;
}

const ResourceRecord* ModuleRegistry::FromHandle(uintptr_t hResource) {
  std::lock_guard lock(m_mutex);
  return static_cast<const ResourceRecord*>(Handles().Lookup(hResource, HandleType::Resource));
}

bool ModuleRegistry::NamesOfType(uintptr_t hModule, const ResourceKey& type, std::vector<ResourceKey>* pNames) {
  std::lock_guard lock(m_mutex);
  Module* pModule = ModuleOf(hModule);
  if (pModule == nullptr) return false;
  pNames->clear();
  // A name keeps the place of its first appearance. A type without resources gives an empty list
  // and true, as only an unknown module is a failure.
  for (const auto& record : pModule->resources)
    if (record->type == type && std::find(pNames->begin(), pNames->end(), record->name) == pNames->end())
      pNames->push_back(record->name);
  return true;
}

}  // namespace px
