/*
 * Reads folders and cuts paths apart as plain text, keeping no state between calls. Both listings
 * run through one template that opens a folder, stats its entries and keeps those that the
 * caller's test accepts, so SubFolders and MatchingFiles differ only in their tests. The other
 * functions either ask stat about a single path or split a string at '/' and '.'.
 */
#include "platform/dialogs/file_dialog_paths.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace px::dialogs {
namespace {

// Entries of a folder that pass a test on (name, stat), sorted.
template <class Keep>
std::vector<std::string> Entries(const std::string& dir, Keep keep) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> pDir(opendir(dir.c_str()), closedir);
  // A folder that cannot be opened gives the same empty list as an empty one.
  if (!pDir) return names;
  while (const dirent* pEntry = readdir(pDir.get())) {
    std::string name = pEntry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // stat follows symbolic links, so a link to a folder counts as a folder, and a dangling link
    // is dropped here.
    if (stat(JoinPath(dir, name).c_str(), &st) != 0) continue;
    if (keep(name, st)) names.push_back(name);
  }
  // readdir promises no order. The comparison is by bytes, so "B" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::vector<std::pair<std::string, std::string>> PathComponents(const std::string& dir) {
  std::vector<std::pair<std::string, std::string>> parts = {{"/", "/"}};
  std::string path;
  // The first character is skipped unread, so dir must be absolute. For "/home//ann/" start goes
  // 1, 6, 7, 11; the empty name at 6 is passed over.
  size_t start = 1;
  while (start < dir.size()) {
    size_t slash = dir.find('/', start);
    std::string name = dir.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!name.empty()) {
      path += "/" + name;
      parts.emplace_back(name, path);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

std::vector<std::string> SubFolders(const std::string& dir) {
  return Entries(dir, [](const std::string& name, const struct stat& st) { return S_ISDIR(st.st_mode) && name[0] != '.'; });
}

std::vector<std::string> MatchingFiles(const std::string& dir, const std::string& patterns) {
  std::vector<std::string> list;
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t semi = patterns.find(';', start);
    std::string pattern = patterns.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    // fnmatch would demand a real period for "*.*" and miss "README".
    if (!pattern.empty()) list.push_back(pattern == "*.*" ? "*" : pattern);
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  if (list.empty()) list.push_back("*");
  return Entries(dir, [&](const std::string& name, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return false;
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& p) { return fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0; });
  });
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

size_t NameOffset(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

size_t ExtensionOffset(const std::string& path) {
  size_t dot = path.find_last_of('.');
  // A period in a folder name does not count: in "/a.b/c" it is at 2, before the name at 5, so the
  // result is 6, the length.
  return dot == std::string::npos || dot < NameOffset(path) ? path.size() : dot + 1;
}

std::string WithDefaultExtension(const std::string& name, const char* pszDefExt) {
  if (!pszDefExt) return name;
  std::string ext = pszDefExt;
  // An extension of periods alone becomes empty, and the name is then returned unchanged.
  ext.erase(0, ext.find_first_not_of('.'));
  if (ext.empty() || ExtensionOffset(name) != name.size()) return name;
  return name + "." + ext;
}

}  // namespace px::dialogs
