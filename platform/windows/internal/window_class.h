// Registered window classes: looked up by name (case-insensitive) or atom.
#pragma once

#include <string>

#include "platform/windows/window.h"

namespace px {

struct WindowClass {
  ATOM atom = 0;
  std::string name;
  WNDCLASSEX info = {};  // lpszClassName / lpszMenuName point into the strings below
  std::string menuName;
  bool bMenuNameIsId = false;
  int nWindows = 0;  // live windows of the class
};

// The class for a name or MAKEINTATOM value, or null.
WindowClass* FindWindowClass(LPCSTR lpszClass);

}  // namespace px
