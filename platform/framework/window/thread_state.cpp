#include "platform/framework/window/internal/thread_state.h"

namespace px {

FrameworkThreadState& ThreadState() {
  thread_local FrameworkThreadState state;
  return state;
}

}  // namespace px
