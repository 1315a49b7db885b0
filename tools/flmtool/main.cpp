// flmtool: authoring and inspecting ".flm" film files.
#include <cstring>
#include <iostream>

#include "tools/flmtool/film_commands.h"

namespace {

// Printed whole by main both for a help request and after an unknown command, so a command added
// to the dispatch in main needs its entry here too.
const char kHelp[] =
    "usage: flmtool COMMAND ...\n"
    "\n"
    "  info FILE\n"
    "      The color-mapped flag, every frame (size, code size, user data) and every\n"
    "      sequence (type, direction, flip flag, entries with frame numbers and values).\n"
    "  build -o FILE [--trim] [--outline] [--slant | --skew] [--mapped]\n"
    "        [--sequence TYPE:DIR:F,F,...[:flip]]... [--manifest FILE] BMP...\n"
    "      One frame per 8-bit BMP (index 254 is transparent): --trim cuts it to its\n"
    "      opaque area with a margin, --outline draws index 253 around the shape,\n"
    "      --slant / --skew shear it, --mapped stores the color-mapped code. Sequences\n"
    "      come from --sequence options and from a manifest of lines\n"
    "        sequence TYPE DIR [flip]\n"
    "        FRAME [VALUE1 VALUE2 VALUE3]\n"
    "  render FILE FRAME -o OUT.bmp|OUT.png [--flip] [--background INDEX] [--palette BMP]\n"
    "      One frame (numbered from 0) drawn into a bitmap of its size, on the background\n"
    "      index (254, the transparent index, unless given).\n"
    "  sheet FILE -o OUT.png|OUT.bmp [--palette BMP] [--background INDEX]\n"
    "      Every frame on one numbered contact sheet. Its background is the index given,\n"
    "      else the palette's color nearest to light gray (192, 192, 192); transparent\n"
    "      pixels of the frames show it.\n"
    "\n"
    "Colors: those of the palette BMP; without one, index i is gray level i, except the\n"
    "outline index 253 (navy) and the transparent index 254 (magenta).\n"
    "\n"
    "Exit codes: 0 success, 1 failure, 2 bad usage.\n";

}  // namespace

// Picks the command from argv[1] and returns that command's result unchanged as the exit code;
// main itself yields only 0 for requested help and 2 for a missing or unknown command.
int main(int argc, char** argv) {
  // The argc test must come first: with no arguments, the short circuit keeps strcmp from reading
  // a null argv[1].
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
    (argc < 2 ? std::cerr : std::cout) << kHelp;
    // Help that was asked for is a success on stdout; a missing command prints the same text to
    // stderr and counts as bad usage.
    return argc < 2 ? 2 : 0;
  }
  // Skips the program name and the command, so "flmtool info a.flm" passes on just "a.flm". With
  // argc 2 both pointers are equal and the range is empty.
  flmtool::Args args(argv + 2, argv + argc);
  std::string command = argv[1];
  if (command == "info") return flmtool::RunInfo(args, std::cout, std::cerr);
  if (command == "build") return flmtool::RunBuild(args, std::cout, std::cerr);
  if (command == "render") return flmtool::RunRender(args, std::cout, std::cerr);
  if (command == "sheet") return flmtool::RunSheet(args, std::cout, std::cerr);
  std::cerr << "flmtool: unknown command '" << command << "'\n\n" << kHelp;
  return 2;
}
