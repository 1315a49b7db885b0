// The resource compiler: reads a resource script with its includes and the files it names,
// and compiles every resource into the bytes the resource calls hand out (bitmaps without
// their file header, icons as numbered RT_ICON images with the RT_GROUP_ICON directory that
// names them, standard dialog and menu templates, string tables in blocks of 16, toolbar
// descriptions, raw data).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/tools/rc/binary_writer.h"
#include "platform/tools/rc/rc_preprocessor.h"

namespace rc {

struct CompiledResource {
  NameOrId type;  // names are upper-cased
  NameOrId name;
  std::vector<uint8_t> data;
};

struct CompileOptions {
  std::vector<std::string> includeDirs;
  std::vector<std::pair<std::string, std::string>> defines;
};

struct CompiledScript {
  std::vector<CompiledResource> resources;
  std::vector<std::string> dependencies;  // the script, its includes and the files it names
};

// Throws CompileError ("file:line: error: ...") for a bad script or a missing file.
CompiledScript CompileScript(const std::string& path, const CompileOptions& options, const FileReader& reader);

}  // namespace rc
