// pellix-rc: compiles a resource script into a C++ source file that registers the resources
// with the module registry.
//   pellix-rc [-I dir]... [-D name[=value]]... [--module name] [--depfile file] -o out.cpp script.rc
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/tools/rc/cpp_emitter.h"
#include "platform/tools/rc/rc_compiler.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string* pContent) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  *pContent = buffer.str();
  return true;
}

// Writes through a temporary file so that a failed run never leaves a half-written output.
bool WriteWholeFile(const std::string& path, const std::string& content) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << content;
    if (!out.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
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
      std::cerr << output << ": error: cannot write the output\n";
      return 1;
    }
    if (!depfile.empty() && !WriteWholeFile(depfile, rc::EmitDepfile(compiled, output))) {
      std::cerr << depfile << ": error: cannot write the dependency file\n";
      return 1;
    }
  } catch (const rc::CompileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
