#include "platform/framework/resource_handle.h"

#include <atomic>

namespace {
// NULL stands for the executable in every resource call.
std::atomic<HINSTANCE> g_hInstResource{nullptr};
}  // namespace

HINSTANCE AfxGetResourceHandle() { return g_hInstResource.load(); }

void AfxSetResourceHandle(HINSTANCE hInstResource) { g_hInstResource.store(hInstResource); }
