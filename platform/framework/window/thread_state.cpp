#include "platform/framework/window/internal/thread_state.h"

namespace px {
namespace {

// Initial-exec: the framework is loaded with the program, and every message reads this.
__attribute__((tls_model("initial-exec"))) thread_local FrameworkThreadState t_state;

}  // namespace

FrameworkThreadState& ThreadState() { return t_state; }

}  // namespace px
