// Uses an installed Pellix through its one header: a buffer round trip, a path split, a
// string from the program's own resources, and a screenshot of a headless screen saved to
// the file named on the command line. Prints "ok" when all of it works.
#include <pellix.h>

#include <cstdio>
#include <cstring>

#include "app_ids.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: app screenshot.png\n");
    return 2;
  }
  CUBuffer buffer;
  CUString name("hero");
  buffer << 42 << name << 1.5;
  buffer.SeekToBegin();
  int n = 0;
  CUString back;
  double d = 0;
  buffer >> n >> back >> d;
  CUString folder = GetPath("/opt/films/hero.flm");
  bool ok = !buffer.IsFailed() && n == 42 && std::strcmp(back, "hero") == 0 && d == 1.5 &&
            std::strcmp(folder, "/opt/films") == 0 && buffer.GetSize() == 4 + 8 + 8;

  char greeting[64] = "";
  ok = ok && LoadStringA(GetModuleHandleA(nullptr), IDS_GREETING, greeting, sizeof greeting) > 0 &&
       std::strcmp(greeting, "hello from a resource") == 0;

  ok = ok && PxStartDisplay("headless", 64, 48, 32) && PxSaveScreenPng(nullptr, argv[1]);
  PxStopDisplay();
  std::printf("%s\n", ok ? "ok" : "wrong");
  return ok ? 0 : 1;
}
