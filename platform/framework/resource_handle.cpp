/*
 * Keeps one module handle for the whole process in an atomic, so threads can read and set it
 * without a lock.
 */
#include "platform/framework/resource_handle.h"

#include <atomic>

#include "platform/resources/module.h"

namespace {
std::atomic<HINSTANCE> g_hInstResource{nullptr};  // null: not set
}  // namespace

HINSTANCE AfxGetResourceHandle() {
  // Loaded once, so the value tested is the value returned even if another thread stores null in
  // between.
  HINSTANCE hInstResource = g_hInstResource.load();
  return hInstResource ? hInstResource : ::GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { g_hInstResource.store(hInstResource); }
