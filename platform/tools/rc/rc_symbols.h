// The platform constants resource scripts use without defining them (taken from the
// platform's headers where it has them): window, dialog and
// control styles (WS_*, DS_*, ES_*, BS_*, SS_*, LBS_*, CBS_*, SBS_*, LVS_*, TVS_*, TCS_*),
// extended styles (WS_EX_*), extended menu types and states (MFT_*, MFS_*) and the standard
// dialog command ids, with their Win32 values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rc {

std::optional<uint32_t> LookupBuiltinSymbol(const std::string& name);

}  // namespace rc
