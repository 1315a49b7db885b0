// Splitting paths into folder and bare file name, and the folder of the host executable.
// Both '/' and '\' separate folders; there is no drive part, so "C:" is part of the folder.
#pragma once

#include "support/u_string.h"

// The folder of a path without its trailing separator: "C:\Apps\Game\game.exe" gives
// "C:\Apps\Game", "C:\game.exe" gives "C:", a bare file name gives "".
CUString GetPath(const char* pszFullPath);
// The file name without folder and without extension (the part from the last dot):
// "C:\Films\hero.flm" gives "hero", "archive.tar.gz" gives "archive.tar".
CUString GetFileName(const char* pszFullPath);
// The folder of the running executable (not of this library), as GetPath gives it.
CUString GetModulePath();
