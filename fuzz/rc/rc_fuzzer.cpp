// Compiles arbitrary text as a resource script. The script may include "ids.h" (a copy of
// the script itself) and name "a.bmp" (a small valid BMP); every other file is missing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/tools/rc/cpp_emitter.h"
#include "platform/tools/rc/rc_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::string bmp(14 + 40 + 4, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  rc::FileReader reader = [&](const std::string& path, std::string* pContent) {
    if (path == "main.rc" || path == "ids.h") {
      *pContent = script;
      return rc::FileRead::Read;
    }
    if (path == "a.bmp") {
      *pContent = bmp;
      return rc::FileRead::Read;
    }
    return rc::FileRead::Missing;
  };
  try {
    rc::CompiledScript compiled = rc::CompileScript("main.rc", {}, reader);
    rc::EmitCpp(compiled, "main.rc", "Fuzz.dll");
    rc::EmitDepfile(compiled, "out.cpp");
  } catch (const rc::CompileError&) {
  }
  return 0;
}
