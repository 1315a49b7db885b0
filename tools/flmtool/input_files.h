// The files the film tool is given, read with a reason for every refusal: a missing file, a
// folder or device, a file that cannot be read, a file that is not a BMP, a BMP too deep.
#pragma once

#include <string>

#include "bitmap/dib.h"

namespace flmtool {

// Why the file cannot be read at all, or empty when it can (FIFOs are refused, not waited on).
std::string WhyUnreadable(const std::string& strPath);
// The whole text of a file (a manifest).
bool ReadTextFile(const std::string& strPath, std::string* pText, std::string* pError);
// An 8-bit or smaller BMP file into pDib.
bool LoadBmp(const std::string& strPath, CDib* pDib, std::string* pError);

}  // namespace flmtool
