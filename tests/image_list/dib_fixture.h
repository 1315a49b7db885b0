// The image list and icon tests' DIB (see tests/common/test_dib.h) and the colors they draw with.
#pragma once

#include "tests/common/test_dib.h"

constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kBlue = 0x0000FF;
constexpr DWORD kMagenta = 0xFF00FF;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kWhite = 0xFFFFFF;
