// LoadImage for IMAGE_ICON: the best image of an icon group resource or of an .ico file, and
// the shared icons that LR_SHARED hands out.
#include "platform/resources/icon_loader.h"

#include <map>
#include <string>
#include <tuple>

#include "platform/base/regular_file.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/stock_icons.h"
#include "platform/graphics/system_metrics.h"
#include "platform/resources/icon_directory.h"
#include "platform/resources/icon_image.h"
#include "platform/resources/resources.h"

namespace px {
namespace {

// Largest .ico file read into memory.
constexpr size_t kMaxIconFileBytes = size_t{16} << 20;

HICON Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

// Which shared icon: module, name (an id, or the upper-cased name) and size.
using SharedKey = std::tuple<HINSTANCE, ULONG_PTR, std::string, int, int>;

// An id goes into the second slot with an empty string, a name goes into the string with a 0 in
// the second slot, so the two kinds cannot be confused. Only ASCII letters are folded: "open" and
// "OPEN" give the same key.
SharedKey KeyOf(HINSTANCE hInst, LPCSTR lpName, int cx, int cy) {
  if (IS_INTRESOURCE(lpName)) return {hInst, reinterpret_cast<ULONG_PTR>(lpName), std::string(), cx, cy};
  std::string name = lpName;
  for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return {hInst, 0, name, cx, cy};
}

std::map<SharedKey, HICON>& SharedIcons() {
  static std::map<SharedKey, HICON> icons;
  return icons;
}

// Two lookups in the same module: the group directory yields the id of one image, and that id
// names the RT_ICON resource to decode. When a lookup itself fails, null is returned without
// touching the last error here.
HICON FromResource(HINSTANCE hInst, LPCSTR lpName, int cx, int cy, UINT fuLoad) {
  const BYTE* pGroup = nullptr;
  DWORD cbGroup = 0;
  if (!PxGetResourceData(hInst, RT_GROUP_ICON, lpName, &pGroup, &cbGroup)) return nullptr;
  int nId = LookupIconId(pGroup, cbGroup, true, cx, cy, fuLoad);
  if (nId == 0) return Fail(ERROR_INVALID_DATA);
  const BYTE* pImage = nullptr;
  DWORD cbImage = 0;
  if (!PxGetResourceData(hInst, RT_ICON, MAKEINTRESOURCE(nId), &pImage, &cbImage)) return nullptr;
  HICON hIcon = nullptr;
  if (DWORD err = DecodeIconImage(pImage, cbImage, true, cx, cy, &hIcon); err != ERROR_SUCCESS) return Fail(err);
  return hIcon;
}

// cxPick and cyPick only choose the entry; cx and cy set the size of the result. With cx 0 the
// caller passes the system's width as cxPick, and the chosen image still keeps its own width.
HICON FromFile(LPCSTR lpszPath, int cxPick, int cyPick, int cx, int cy, UINT fuLoad) {
  std::vector<BYTE> file;
  switch (ReadRegularFile(lpszPath, kMaxIconFileBytes, &file)) {
    case ReadFileResult::Read: break;
    case ReadFileResult::Missing: return Fail(ERROR_FILE_NOT_FOUND);
    case ReadFileResult::TooLarge: return Fail(ERROR_INVALID_DATA);
    case ReadFileResult::NotRegular:
    case ReadFileResult::Failed: return Fail(ERROR_ACCESS_DENIED);
  }
  std::vector<IconDirectoryEntry> entries;
  // An empty return value means the directory was accepted.
  if (!ReadIconDirectory(file.data(), file.size(), IconDirectoryForm::kFile, true, &entries).empty()) {
    return Fail(ERROR_INVALID_DATA);
  }
  // LR_MONOCHROME replaces the display's depth by 1 bit in the choice of the entry.
  int index = PickIconEntry(entries, cxPick, cyPick, (fuLoad & LR_MONOCHROME) ? 1 : DisplayBitsForIcons());
  const IconDirectoryEntry& entry = entries[static_cast<size_t>(index)];
  HICON hIcon = nullptr;
  if (DWORD err = DecodeIconImage(file.data() + entry.location, entry.bytes, true, cx, cy, &hIcon); err != ERROR_SUCCESS) {
    return Fail(err);
  }
  return hIcon;
}

}  // namespace

HICON LoadIconImage(HINSTANCE hInst, LPCSTR lpName, int cx, int cy, UINT fuLoad) {
  // The null test has to come first, because IS_INTRESOURCE would take a null name for the id 0.
  if (lpName == nullptr || cx < 0 || cy < 0) return Fail(ERROR_INVALID_PARAMETER);
  const bool fromFile = (fuLoad & LR_LOADFROMFILE) != 0;
  if (fromFile && IS_INTRESOURCE(lpName)) return Fail(ERROR_INVALID_PARAMETER);
  if (!fromFile && hInst == nullptr && IS_INTRESOURCE(lpName)) {
    UINT nId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpName));
    // Returns before the size and LR_SHARED are looked at, so neither has an effect on a stock
    // icon.
    if (IsStockIconId(nId)) return StockIcon(nId);  // the system's own icons
  }
  // Only a side of 0 is replaced. This must precede KeyOf, so that a request for 0 and one for the
  // system's size find the same shared icon.
  if (fuLoad & LR_DEFAULTSIZE) {
    if (cx == 0) cx = GetSystemMetrics(SM_CXICON);
    if (cy == 0) cy = GetSystemMetrics(SM_CYICON);
  }
  const bool bShared = (fuLoad & LR_SHARED) != 0 && !fromFile;
  SharedKey key;
  if (bShared) {
    key = KeyOf(hInst, lpName, cx, cy);
    auto it = SharedIcons().find(key);
    // A stored handle that is no longer an icon is passed over; the icon is loaded again and the
    // assignment below overwrites the stale entry.
    if (it != SharedIcons().end() && IsIconHandle(it->second)) return it->second;
  }
  // The image is picked for the size asked, or the system's when none is; it keeps its own
  // size unless one was asked.
  HICON hIcon = fromFile ? FromFile(lpName, cx ? cx : GetSystemMetrics(SM_CXICON), cy ? cy : GetSystemMetrics(SM_CYICON),
                                    cx, cy, fuLoad)
                         : FromResource(hInst, lpName, cx, cy, fuLoad);
  // Failed loads are not stored, so the next request tries again.
  if (hIcon && bShared) {
    MarkIconShared(hIcon);
    SharedIcons()[key] = hIcon;
  }
  return hIcon;
}

}  // namespace px
