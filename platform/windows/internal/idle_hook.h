// The test API's idle script, run when GetMessage would wait and nothing can arrive.
#pragma once

namespace px {

// Runs the idle hook; true when it did something (the queue should be looked at again).
bool RunIdleHook();

}  // namespace px
