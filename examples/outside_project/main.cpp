// Writes a few values to a buffer, reads them back and splits a path: prints "ok" when the
// installed library does what it should.
#include <pellix.h>

#include <cstdio>
#include <cstring>

int main() {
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
  std::printf("%s\n", ok ? "ok" : "wrong");
  return ok ? 0 : 1;
}
