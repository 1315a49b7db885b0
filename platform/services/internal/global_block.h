// The block behind a global memory handle, for the clipboard, which takes blocks over.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"

namespace px {

struct GlobalBlock {
  std::vector<BYTE> bytes;
  int nLocks = 0;
};

GlobalBlock* LookupGlobalBlock(HGLOBAL hMem);
HGLOBAL NewGlobalBlock(std::vector<BYTE> bytes);
void FreeGlobalBlock(HGLOBAL hMem);

}  // namespace px
