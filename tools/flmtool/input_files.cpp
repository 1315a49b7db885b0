/*
 * Reads the tool's input files and turns each failure into a message that names the path. LoadBmp
 * checks the signature and color depth on the raw bytes before CDib loads the file, so a wrong
 * kind of file gets a more exact message than a damaged one.
 */
#include "tools/flmtool/input_files.h"

#include <cstdint>
#include <vector>

#include "platform/base/regular_file.h"

namespace flmtool {

namespace {

// 2^30 bytes, or 1 GiB; it applies to each read in this file.
constexpr size_t kMaxInputBytes = size_t(1) << 30;

std::string Reason(px::ReadFileResult result, const std::string& strPath) {
  switch (result) {
    case px::ReadFileResult::Read: return {};
    case px::ReadFileResult::Missing: return "no such file '" + strPath + "'";
    case px::ReadFileResult::NotRegular: return "'" + strPath + "' is a folder or device, not a file";
    case px::ReadFileResult::TooLarge: return "'" + strPath + "' is too large";
    case px::ReadFileResult::Failed: break;
  }
  return "cannot read '" + strPath + "'";
}

// Least significant byte first: the bytes 36 04 (hex) give 0x0436 = 1078. The caller makes sure
// that at + nBytes lies within the vector.
unsigned Little(const std::vector<unsigned char>& bytes, size_t at, int nBytes) {
  unsigned v = 0;
  for (int i = nBytes - 1; i >= 0; --i) v = (v << 8) | bytes[at + size_t(i)];
  return v;
}

// The bits per pixel a BMP file declares, 0 when its header is too short to say.
unsigned DeclaredDepth(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < 18) return 0;
  const unsigned headerSize = Little(bytes, 14, 4);
  // The file header takes 14 bytes; the depth follows 10 bytes into the core header (24) or 14
  // into the info header (28).
  const size_t at = headerSize == 12 ? 24 : 28;  // the old core header or the info header
  return bytes.size() >= at + 2 ? Little(bytes, at, 2) : 0;
}

}  // namespace

std::string WhyUnreadable(const std::string& strPath) {
  std::vector<unsigned char> bytes;
  return Reason(px::ReadRegularFile(strPath.c_str(), kMaxInputBytes, &bytes), strPath);
}

bool ReadTextFile(const std::string& strPath, std::string* pText, std::string* pError) {
  *pError = Reason(px::ReadRegularFile(strPath.c_str(), kMaxInputBytes, pText), strPath);
  return pError->empty();
}

bool LoadBmp(const std::string& strPath, CDib* pDib, std::string* pError) {
  std::vector<unsigned char> bytes;
  *pError = Reason(px::ReadRegularFile(strPath.c_str(), kMaxInputBytes, &bytes), strPath);
  if (!pError->empty()) return false;
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
    *pError = "'" + strPath + "' is not a BMP file";
    return false;
  }
  // A depth of 0, from a header cut short, passes here and is left to Load.
  if (const unsigned depth = DeclaredDepth(bytes); depth > 8) {
    *pError = "'" + strPath + "' is a " + std::to_string(depth) + "-bit BMP; 8 bits per pixel or fewer are needed";
    return false;
  }
  if (!pDib->Load(strPath.c_str())) {
    *pError = "'" + strPath + "' is a damaged BMP file";
    return false;
  }
  return true;
}

}  // namespace flmtool
