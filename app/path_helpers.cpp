#include "app/path_helpers.h"

#include <string>
#include <vector>

#include "platform/resources/module.h"

namespace {

struct PathParts {
  std::string dir;    // up to and including the last separator
  std::string fname;  // after it, up to the last dot
  std::string ext;    // from the last dot on
};

// The C runtime's split, with no drive part: both separators end the folder part.
PathParts SplitPath(const char* pszPath) {
  PathParts parts;
  std::string path = pszPath ? pszPath : "";
  size_t sep = path.find_last_of("/\\");
  size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
  parts.dir = path.substr(0, nameStart);
  std::string name = path.substr(nameStart);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) {
    parts.fname = name;
  } else {
    parts.fname = name.substr(0, dot);
    parts.ext = name.substr(dot);
  }
  return parts;
}

}  // namespace

CUString GetPath(const char* pszFullPath) {
  PathParts parts = SplitPath(pszFullPath);
  if (!parts.dir.empty()) parts.dir.pop_back();
  CUString result;
  result.Format("%s%s", "", parts.dir.c_str());
  return result;
}

CUString GetFileName(const char* pszFullPath) { return CUString(SplitPath(pszFullPath).fname.c_str()); }

CUString GetModulePath() {
  // A path that fills the buffer may have been cut: retry with a larger one, so that a
  // deep folder never yields a wrong, truncated one.
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    DWORD nLength = GetModuleFileNameA(GetModuleHandleA(nullptr), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (nLength == 0) return CUString();
    if (nLength + 1 < buffer.size() || buffer.size() >= 65536) break;
    buffer.resize(buffer.size() * 2);
  }
  return GetPath(buffer.data());
}
