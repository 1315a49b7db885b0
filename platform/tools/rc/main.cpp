// pellix-rc: compiles a resource script into a C++ source file that registers the resources
// with the module registry.
//   pellix-rc [-I dir]... [-D name[=value]]... [--module name] [--depfile file] -o out.cpp script.rc
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/base/atomic_file.h"
#include "platform/base/regular_file.h"
#include "platform/tools/rc/cpp_emitter.h"
#include "platform/tools/rc/rc_compiler.h"

namespace {

// Resource files are read whole; a script of this size is far beyond any real one.
constexpr size_t kMaxFileBytes = size_t(1) << 30;

rc::FileRead ReadWholeFile(const std::string& path, std::string* pContent) {
  switch (px::ReadRegularFile(path.c_str(), kMaxFileBytes, pContent)) {
    case px::ReadFileResult::Read: return rc::FileRead::Read;
    case px::ReadFileResult::Missing: return rc::FileRead::Missing;
    case px::ReadFileResult::NotRegular: return rc::FileRead::NotAFile;
    case px::ReadFileResult::TooLarge:
    case px::ReadFileResult::Failed: break;
  }
  return rc::FileRead::Failed;
}

// Written in one atomic step, so that a failed run never leaves a half-written output.
bool WriteWholeFile(const std::string& path, const std::string& content) {
  return px::WriteFileAtomically(path.c_str(), content.data(), content.size());
}

int Usage() {
  std::cerr << "usage: pellix-rc [-I dir]... [-D name[=value]]... [--module name] [--depfile file] -o out.cpp "
               "script.rc\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  rc::CompileOptions options;
  std::string output, depfile, module, script;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Options that take a value accept it as the next argument ("-I dir") or, for -I and
    // -D, joined ("-Idir").
    auto value = [&](std::string* pOut) {
      if (i + 1 >= argc) return false;
      *pOut = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "-o" || arg == "--depfile" || arg == "--module") {
      if (!value(arg == "-o" ? &output : arg == "--depfile" ? &depfile : &module)) return Usage();
    } else if (arg.rfind("-I", 0) == 0) {
      if (arg.size() == 2 && !value(&v)) return Usage();
      options.includeDirs.push_back(arg.size() > 2 ? arg.substr(2) : v);
    } else if (arg.rfind("-D", 0) == 0) {
      if (arg.size() == 2 && !value(&v)) return Usage();
      std::string def = arg.size() > 2 ? arg.substr(2) : v;
      size_t eq = def.find('=');
      options.defines.emplace_back(def.substr(0, eq), eq == std::string::npos ? "1" : def.substr(eq + 1));
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else if (script.empty()) {
      script = arg;
    } else {
      return Usage();
    }
  }
  if (script.empty() || output.empty()) return Usage();

  try {
    rc::CompiledScript compiled = rc::CompileScript(script, options, ReadWholeFile);
    if (!WriteWholeFile(output, rc::EmitCpp(compiled, script, module))) {
      std::cerr << output << ": error: cannot write the output: " << std::strerror(errno) << "\n";
      return 1;
    }
    if (!depfile.empty() && !WriteWholeFile(depfile, rc::EmitDepfile(compiled, output))) {
      std::cerr << depfile << ": error: cannot write the dependency file: " << std::strerror(errno) << "\n";
      return 1;
    }
  } catch (const rc::CompileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
