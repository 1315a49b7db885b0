// The file system side of the file dialogs: folders and files of a folder, the components of
// a path, names composed in a folder, and default extensions.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace px::dialogs {

// dir + "/" + name, without doubling the root's separator.
std::string JoinPath(const std::string& dir, const std::string& name);
// "/home/ann" gives ("/", "/"), ("home", "/home"), ("ann", "/home/ann"): label and full path.
std::vector<std::pair<std::string, std::string>> PathComponents(const std::string& dir);
// Sub-folders (hidden ones left out) and the regular files matching any of the ';'-separated
// patterns (case-insensitively), each sorted by name.
std::vector<std::string> SubFolders(const std::string& dir);
std::vector<std::string> MatchingFiles(const std::string& dir, const std::string& patterns);
bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);
bool HasWildcard(const std::string& text);
// The folder a path lies in ("/a/b" -> "/a", "/a" -> "/").
std::string ParentOf(const std::string& path);
// A default extension is added when the name's last component has none; a leading period of
// the extension is not doubled (".flm" and "flm" both give "name.flm").
std::string WithDefaultExtension(const std::string& name, const char* pszDefExt);
// Offsets into a full path: of the name (after the last '/'), and of the extension (after the
// name's last '.'; the end of the path when there is none).
size_t NameOffset(const std::string& path);
size_t ExtensionOffset(const std::string& path);

}  // namespace px::dialogs
