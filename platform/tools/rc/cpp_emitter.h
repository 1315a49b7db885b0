// Writes compiled resources as a C++ source file: the data as byte arrays and a static
// object that registers them with the module registry when the module loads.
#pragma once

#include <string>

#include "platform/tools/rc/rc_compiler.h"

namespace rc {

// moduleName empty: the resources belong to the executable.
std::string EmitCpp(const CompiledScript& script, const std::string& scriptName, const std::string& moduleName);
// A make-style dependency file: "<target>: <dependencies>", spaces escaped.
std::string EmitDepfile(const CompiledScript& script, const std::string& target);

}  // namespace rc
