/*
 * Gives each distinct name a process-wide number: the lowercased name is looked up in one
 * function-local map, and a new name is stored with the next number.
 */
#include "platform/services/registered_messages.h"

#include <cctype>
#include <map>
#include <string>

namespace {

constexpr UINT kFirst = 0xC000;
constexpr UINT kLast = 0xFFFF;

std::map<std::string, UINT>& Registered() {
  static std::map<std::string, UINT> s_messages;
  return s_messages;
}

}  // namespace

UINT RegisterWindowMessageA(LPCSTR lpString) {
  if (!lpString || !*lpString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string key = lpString;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto& messages = Registered();
  auto it = messages.find(key);
  if (it != messages.end()) return it->second;
  if (messages.size() > kLast - kFirst) return 0;
  // Entries are not erased, so the map's size is the next free offset: the third name gets 0xC002.
  UINT id = kFirst + static_cast<UINT>(messages.size());
  messages.emplace(std::move(key), id);
  return id;
}
