/*
 * Keeps each global memory block as a heap object registered in the shared handle table. The calls
 * resolve their handle through LookupGlobalBlock, which asks for the GlobalMemory type, so the
 * cast there fits. GlobalLock returns the address of the block's own bytes, and the lock count
 * only decides what GlobalUnlock returns.
 */
#include "platform/services/global_memory.h"

#include <vector>

#include "platform/base/handle_table.h"
#include "platform/services/internal/global_block.h"

namespace px {

GlobalBlock* LookupGlobalBlock(HGLOBAL hMem) {
  return static_cast<GlobalBlock*>(Handles().Lookup(FromHandle(hMem), HandleType::GlobalMemory));
}

HGLOBAL NewGlobalBlock(std::vector<BYTE> bytes) {
  auto* pBlock = new GlobalBlock{std::move(bytes), 0};
  return ToHandle<HGLOBAL>(Handles().Insert(HandleType::GlobalMemory, pBlock));
}

void FreeGlobalBlock(HGLOBAL hMem) {
  GlobalBlock* pBlock = LookupGlobalBlock(hMem);
  if (!pBlock) return;
  // Leaves the table before the delete, so that no handle leads to a dead block.
  Handles().Remove(FromHandle(hMem));
  delete pBlock;
}

}  // namespace px

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  // Blocks are zeroed whatever the flags say: nothing of an earlier block can leak through.
  if (dwBytes > (static_cast<SIZE_T>(1) << 31)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A request for 0 bytes gets one byte, so its GlobalSize is 1.
  return px::NewGlobalBlock(std::vector<BYTE>(dwBytes ? dwBytes : 1, 0));
}

LPVOID GlobalLock(HGLOBAL hMem) {
  px::GlobalBlock* pBlock = px::LookupGlobalBlock(hMem);
  if (!pBlock) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++pBlock->nLocks;
  return pBlock->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  px::GlobalBlock* pBlock = px::LookupGlobalBlock(hMem);
  if (!pBlock) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // After two locks the first unlock returns TRUE and the second FALSE; further ones stay at zero.
  if (pBlock->nLocks > 0) --pBlock->nLocks;
  SetLastError(0);
  return pBlock->nLocks > 0;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  px::GlobalBlock* pBlock = px::LookupGlobalBlock(hMem);
  return pBlock ? pBlock->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (!px::LookupGlobalBlock(hMem)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return hMem;
  }
  px::FreeGlobalBlock(hMem);
  return nullptr;
}
