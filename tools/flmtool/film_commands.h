// The film tool's commands. Each takes the arguments after its name, writes its report to
// out and its complaints to err, and returns the process exit code (0 success, 1 failure,
// 2 bad usage).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace flmtool {

using Args = std::vector<std::string>;

int RunInfo(const Args& args, std::ostream& out, std::ostream& err);
int RunBuild(const Args& args, std::ostream& out, std::ostream& err);
int RunRender(const Args& args, std::ostream& out, std::ostream& err);
int RunSheet(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace flmtool
