/*
 * Runs resource scripts through rc::CompileScript and compares the outcome with exact bytes,
 * dependency lists or error texts. The fixture holds its files in a map and hands the compiler a
 * reader over it, so no test touches the disk. Compile stores the script as dir/main.rc, which
 * makes other names resolve relative to dir, and ErrorOf turns a thrown CompileError into its
 * text. Expected binary data is written out by hand in little-endian order, so offsets in the
 * tests follow from the sizes of the fields before them. A few tests pass the compiled result on
 * to EmitDepfile and EmitCpp.
 */
#include "platform/tools/rc/rc_compiler.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/tools/rc/cpp_emitter.h"
#include "tests/common/icon_file.h"

namespace {

using rc::CompiledScript;
using rc::NameOrId;

// A tiny BMP file: 1 x 1, 24 bits.
std::string TinyBmp() {
  // File header 14, info header 40 and one row: three bytes of pixel padded to four, 58 bytes in
  // all.
  std::string f(14 + 40 + 4, '\0');
  f[0] = 'B';
  f[1] = 'M';
  // Every number here is below 256, so writing the low byte is enough; the other bytes of each
  // field stay zero.
  f[2] = static_cast<char>(f.size());
  // The pixels begin at 14 + 40 = 54.
  f[10] = 54;
  // The info header starts with its own size. This is the first byte left once the file header is
  // removed.
  f[14] = 40;
  f[18] = 1;
  f[22] = 1;
  f[26] = 1;
  f[28] = 24;
  return f;
}

// A 32 x 32 8-bit image and a 16 x 16 32-bit one.
std::string TwoImageIcon() {
  test_support::IconPicture big, small;
  big.cx = big.cy = 32;
  big.bitsPerPixel = 8;
  // The order matters: the 32 x 32 picture is image 1 and the other is image 2 in error texts and
  // resource numbers.
  return test_support::IconFile({big, small});
}

// An icon directory whose one image is plain text.
std::string TextIcon() {
  // Keeps the 6-byte directory header and the first 16-byte entry, 22 bytes.
  std::string f = TwoImageIcon().substr(0, 6 + 16);
  f[4] = 1;
  const std::string text(48, 'x');
  // The entry's size field is at 6 + 8 = 14 and its offset field at 6 + 12 = 18. Both are made to
  // fit the text, so the directory is consistent and only a look at the image itself can reject
  // it.
  f.replace(14, 4, std::string{static_cast<char>(text.size()), 0, 0, 0});
  f.replace(18, 4, std::string{22, 0, 0, 0});
  return f + text;
}

// Each test gets fresh maps, so files added or folders declared in one test do not reach another.
class RcCompilerTest : public testing::Test {
 protected:
  CompiledScript Compile(const std::string& script, const rc::CompileOptions& options = {}) {
    // Replaces the previous script, so one test can compile many in turn while the other files
    // stay.
    m_files["dir/main.rc"] = script;
    return rc::CompileScript("dir/main.rc", options, Reader());
  }
  // Only CompileError is caught, so any other exception fails the test. A script that compiles
  // gives "no error", which matches none of the expected messages.
  std::string ErrorOf(const std::string& script) {
    try {
      Compile(script);
    } catch (const rc::CompileError& e) {
      return e.what();
    }
    return "no error";
  }
  rc::FileReader Reader() {
    return [this](const std::string& path, std::string* pContent) {
      // Folders are looked up first, so a name present in both containers counts as a folder. The
      // dir/main.rc case depends on this, since Compile always stores that file.
      if (m_folders.count(path)) return rc::FileRead::NotAFile;
      auto it = m_files.find(path);
      if (it == m_files.end()) return rc::FileRead::Missing;
      *pContent = it->second;
      return rc::FileRead::Read;
    };
  }
  // Matches numeric types and names only, and gives null when there is none. The pointer leads
  // into s.resources, so the CompiledScript has to outlive it.
  static const rc::CompiledResource* Find(const CompiledScript& s, uint16_t type, uint16_t id) {
    for (const auto& r : s.resources)
      if (r.type.kind == NameOrId::Kind::Id && r.type.id == type && r.name.kind == NameOrId::Kind::Id &&
          r.name.id == id)
        return &r;
    return nullptr;
  }
  // Reads four little-endian bytes without a bounds check, so at + 3 must lie inside the data. The
  // top byte is widened to unsigned first, because shifting it as an int could reach the sign bit.
  static uint32_t Dword(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
  }

  // Each damaged icon breaks one thing: short.ico ends 8 bytes into its second entry, outside.ico
  // lacks the last byte of its second image, and cursor.ico has type 2 instead of 1. The C
  // declaration in ids.h must be passed over without an error.
  std::map<std::string, std::string> m_files = {
      {"dir/ids.h", "#define IDB_A 5\n#define IDD_A 6\nint ignored_c_code(void);\n#define IDC_X (IDD_A + 1)\n"},
      {"dir/bad.h", "#define OK 1\n#if\n"},
      {"dir/res/a.bmp", TinyBmp()},
      {"dir/text.txt", "hello"},
      {"dir/res/a.ico", TwoImageIcon()},
      {"dir/res/short.ico", TwoImageIcon().substr(0, 6 + 16 + 8)},
      {"dir/res/outside.ico", TwoImageIcon().substr(0, TwoImageIcon().size() - 1)},
      {"dir/res/cursor.ico", std::string("\0\0\2\0", 4) + TwoImageIcon().substr(4)},
      {"dir/res/text.ico", TextIcon()},
  };
  std::set<std::string> m_folders;  // names that are folders, not files
};

TEST_F(RcCompilerTest, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  // The line is where the trouble is noticed. Input that ends too early names the last line, an
  // EDITTEXT with missing numbers names the END that came instead, and a fault in a header names
  // the header and its own line.
  const Case cases[] = {
      {"1 DIALOG 0,0,10,10\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 5, 5\n  WIDGET 2\nEND\n",
       "dir/main.rc:4: error: unknown control statement 'WIDGET'"},
      {"#include \"nothere.h\"\n", "dir/main.rc:1: error: cannot open include file 'nothere.h'"},
      {"\n1 RCDATA\nBEGIN\n \"open\nEND\n", "dir/main.rc:4: error: unterminated string"},
      {"1 DIALOG 0,0,10,10\nSTYLE WS_CHILD | WS_BOGUS\nBEGIN\nEND\n",
       "dir/main.rc:2: error: undefined symbol 'WS_BOGUS'"},
      {"\n\n7 BITMAP \"missing.bmp\"\n", "dir/main.rc:3: error: cannot open file 'missing.bmp'"},
      {"7 BITMAP \"text.txt\"\n", "dir/main.rc:1: error: not a BMP file"},
      {"#ifdef X\n1 RCDATA { 1 }\n", "dir/main.rc:2: error: #if without #endif"},
      {"\n#else\n", "dir/main.rc:2: error: #else without #if"},
      {"1 RCDATA { 1 }\n1 RCDATA { 2 }\n", "dir/main.rc:2: error: duplicate resource '1'"},
      {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", "dir/main.rc:4: error: duplicate string id 1"},
      {"#include \"bad.h\"\n", "dir/bad.h:2: error: malformed #if expression"},
      {"1 MENU\nBEGIN\n  POPUP \"x\"\n", "dir/main.rc:3: error: unexpected end of file"},
      {"1 MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n  END\nEND\n", "dir/main.rc:4: error: empty POPUP"},
      {"1 DIALOG 0, 0, 70000, 10\nBEGIN\nEND\n", "dir/main.rc:1: error: value 70000 out of range"},
      {"1 CURSOR \"a.cur\"\n", "dir/main.rc:1: error: resource type CURSOR is not supported"},
      {"1 ICON \"text.txt\"\n", "dir/main.rc:1: error: not an icon file: too short for an icon directory"},
      {"1 ICON res/short.ico\n", "dir/main.rc:1: error: not an icon file: directory cut short"},
      {"1 ICON res/outside.ico\n", "dir/main.rc:1: error: not an icon file: image 2 lies outside the file"},
      {"1 ICON res/cursor.ico\n", "dir/main.rc:1: error: not an icon file: not an icon"},
      {"1 ICON res/text.ico\n", "dir/main.rc:1: error: not an icon file: image 1 is neither a DIB nor a PNG"},
      {"1 DIALOG 0,0,1,1\nBEGIN\n  EDITTEXT 1, 2, 3\nEND\n", "dir/main.rc:4: error: expected ',' but found 'END'"},
      {"#error stop here\n", "dir/main.rc:1: error: #error stop here"},
      {"1 RCDATA { 1 / 0 }\n", "dir/main.rc:1: error: division by zero"},
      {"1 ACCELERATORS\nBEGIN\n  \"ab\", 5\nEND\n", "dir/main.rc:3: error: an accelerator key is one character"},
      {"1 ACCELERATORS\nBEGIN\n  \"a\", 5, SHIFT\nEND\n", "dir/main.rc:3: error: SHIFT and CONTROL need VIRTKEY"},
      {"1 ACCELERATORS\nBEGIN\n  65, 5, ASCII, VIRTKEY\nEND\n", "dir/main.rc:3: error: ASCII and VIRTKEY exclude each other"},
      {"1 ACCELERATORS\nBEGIN\nEND\n", "dir/main.rc:3: error: an accelerator table needs at least one entry"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.script), c.message) << c.script;
}

TEST_F(RcCompilerTest, DamagedScriptsAndFilesThatAreFoldersAreErrors) {
  m_folders = {"dir/res", "dir/sub.h"};
  // One unit more than a 16-bit length can hold.
  const std::string longString(65536, 'x');
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {"1 RCDATA { 1 }\n/* never closed\n2 RCDATA { 2 }\n", "dir/main.rc:2: error: unterminated comment"},
      {"STRINGTABLE\nBEGIN\n 1 \"" + longString + "\"\nEND\n",
       "dir/main.rc:3: error: string 1 is longer than 65535 UTF-16 units"},
      {"7 BITMAP \"res\"\n", "dir/main.rc:1: error: 'dir/res' is a folder or device, not a file"},
      {"\n#include \"sub.h\"\n", "dir/main.rc:2: error: 'dir/sub.h' is a folder or device, not a file"},
  };
  // The script is cut to 40 characters in the failure text, since one of them holds the
  // 65536-character string.
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.script), c.message) << c.script.substr(0, 40);

  // With the script itself unreadable there is no line to name, so the message carries only the
  // path.
  m_folders = {"dir/main.rc"};
  EXPECT_EQ(ErrorOf("1 RCDATA { 1 }\n"), "dir/main.rc: error: 'dir/main.rc' is a folder or device, not a file");
}

TEST_F(RcCompilerTest, LongestStringAndExtremeConditionsCompile) {
  // A long chain of prefix operators, and negation and division at the edge of 64 bits.
  const std::string chain(200000, '-');
  // An even number of minus signs leaves 1, so the condition holds; a parser that recursed for
  // each sign could exhaust the stack. 1 << 63 is the smallest 64-bit value, and its negation and
  // its quotient by -1 do not fit, so both are expected to wrap back to it.
  CompiledScript s = Compile("STRINGTABLE\nBEGIN\n 1 \"" + std::string(65535, 'y') + "\"\nEND\n" +
                             "#if " + chain + "1 == 1\n 2 RCDATA { 2 }\n#endif\n"
                             "#if -(1 << 63) == (1 << 63) && (1 << 63) / -1 == (1 << 63) && (1 << 63) % -1 == 0\n"
                             " 3 RCDATA { 3 }\n#endif\n");
  // Type 10 is RT_RCDATA. The resource exists only if the condition around it came out true.
  EXPECT_NE(Find(s, 10, 2), nullptr);
  EXPECT_NE(Find(s, 10, 3), nullptr);
  const rc::CompiledResource* table = Find(s, 6, 1);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->data[2] | (table->data[3] << 8), 65535);  // entry 1 of block 1, after entry 0
}

TEST_F(RcCompilerTest, PreprocessorConditionsAndHeaders) {
  // With IDB_A 5 and IDD_A 6, the #elif branch is taken and gives resource 5 the value 1. TWICE
  // becomes 10 and IDC_X becomes 6 + 1 = 7.
  CompiledScript s = Compile(
      "#include \"ids.h\"\n"
      "#define TWICE (IDB_A * 2)\n"
      "#if 0\n IDB_A RCDATA { 99 }\n#elif defined(IDD_A) && IDD_A > 5\n IDB_A RCDATA { 1 }\n#else\n IDB_A RCDATA { 2 }\n#endif\n"
      "#ifndef IDB_A\n 50 RCDATA { 3 }\n#endif\n"
      "/* a comment\n spanning lines */ TWICE RCDATA { IDC_X } // trailing\n");
  // Exactly two: a resource from a skipped branch, such as 50, would raise the count.
  ASSERT_EQ(s.resources.size(), 2u);
  const rc::CompiledResource* first = Find(s, 10, 5);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->data, (std::vector<uint8_t>{1, 0}));
  const rc::CompiledResource* twice = Find(s, 10, 10);
  ASSERT_NE(twice, nullptr);
  // A plain number in RCDATA takes a 16-bit word, low byte first.
  EXPECT_EQ(twice->data, (std::vector<uint8_t>{7, 0}));
  // The script comes first, then the headers it opened.
  EXPECT_EQ(s.dependencies, (std::vector<std::string>{"dir/main.rc", "dir/ids.h"}));
}

TEST_F(RcCompilerTest, IncludesSearchTheScriptsFolderThenIncludeDirsAndSkipPlatformHeaders) {
  m_files["inc/shared.h"] = "#define SHARED_ID 42\n";
  rc::CompileOptions options;
  options.includeDirs = {"inc"};
  options.defines = {{"FROM_COMMAND_LINE", "3"}};
  // Neither windows.h nor commctrl.h is in the file map, so the script compiles only if both are
  // skipped, in either form of #include. shared.h exists only under inc.
  CompiledScript s = Compile(
      "#include <windows.h>\n#include \"commctrl.h\"\n#include <shared.h>\n"
      "SHARED_ID RCDATA { FROM_COMMAND_LINE }\n",
      options);
  ASSERT_EQ(s.resources.size(), 1u);
  EXPECT_EQ(s.resources[0].name.id, 42);
  EXPECT_EQ(s.resources[0].data, (std::vector<uint8_t>{3, 0}));
  // The script includes itself; a depth limit ends this with an error rather than endless
  // recursion.
  EXPECT_EQ(ErrorOf("#include \"main.rc\"\n"), "dir/main.rc:1: error: #include nested too deeply");
}

TEST_F(RcCompilerTest, StylesCombineWithDefaultsAndNotClearsBits) {
  // EDITTEXT starts from defaults that include WS_BORDER and WS_TABSTOP, and NOT takes them out
  // again. CONTROL gets WS_CHILD and WS_VISIBLE, which the second item reduces to WS_CHILD.
  CompiledScript s = Compile(
      "1 DIALOG 0, 0, 50, 20\n"
      "BEGIN\n"
      "  EDITTEXT 10, 1, 2, 30, 12, ES_NUMBER | NOT WS_BORDER | NOT WS_TABSTOP\n"
      "  CONTROL \"Go\", 11, BUTTON, BS_AUTOCHECKBOX | NOT WS_VISIBLE, 0, 0, 9, 9\n"
      "  CONTROL \"\", 12, TRACKBAR_CLASS, 0x0001L, 0, 0, 9, 9\n"
      "END\n");
  const rc::CompiledResource* d = Find(s, 5, 1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Dword(d->data, 0), 0x80880000u) << "default dialog style: WS_POPUP | WS_BORDER | WS_SYSMENU";
  // The header is 18 bytes + menu, class and empty title (6); the first item starts at 24.
  EXPECT_EQ(Dword(d->data, 24), 0x50002000u) << "WS_CHILD | WS_VISIBLE | ES_NUMBER";
  // Item: 18 bytes + class ordinal (4) + empty text (2) + creation data (2) = 26 → next at 52.
  EXPECT_EQ(Dword(d->data, 52), 0x40000003u) << "WS_CHILD | BS_AUTOCHECKBOX";
  // A class given by number is stored as the word 0xFFFF followed by the ordinal, here 0x0080. It
  // follows the 18 fixed bytes of the item.
  EXPECT_EQ(d->data[52 + 18], 0xFF);
  EXPECT_EQ(d->data[52 + 20], 0x80) << "BUTTON is the predefined class ordinal";
  // Item 2 is 18 + 4 + "Go" (6) + 2 = 30 bytes, so item 3 starts at 84 with its class name.
  EXPECT_EQ(Dword(d->data, 84), 0x50000001u);
  std::string className;
  // The name is UTF-16, so stepping by two picks the low byte of each unit. at() throws if the
  // terminating zero is missing, instead of running past the data.
  for (size_t i = 84 + 18; d->data.at(i) != 0; i += 2) className.push_back(static_cast<char>(d->data[i]));
  EXPECT_EQ(className, "msctls_trackbar32");
}

TEST_F(RcCompilerTest, StringTablesAreStoredInBlocksOfSixteen) {
  // A string goes to block id / 16 + 1, slot id % 16: 1 to block 1, 16 and 31 to block 2.
  // Neighbouring literals join into "cd", and the hexadecimal and octal escapes both mean 'A'.
  CompiledScript s = Compile("STRINGTABLE\nBEGIN\n 1, \"ab\"\n 16 \"c\" \"d\"\nEND\nSTRINGTABLE { 31 \"\\x41\\101\" }\n");
  const rc::CompiledResource* block1 = Find(s, 6, 1);
  const rc::CompiledResource* block2 = Find(s, 6, 2);
  ASSERT_NE(block1, nullptr);
  ASSERT_NE(block2, nullptr);
  // Sixteen empty slots are sixteen zero length words, 32 bytes. The text is then inserted right
  // behind slot 1's length and pushes the remaining slots back.
  std::vector<uint8_t> expected1(32, 0);
  expected1[2] = 2;  // slot 1: length 2, "ab"
  expected1.insert(expected1.begin() + 4, {'a', 0, 'b', 0});
  EXPECT_EQ(block1->data, expected1);
  // Block 2 holds ids 16..31: slot 0 "cd", slot 15 "AA".
  EXPECT_EQ(block2->data.size(), 32u + 8u);
  EXPECT_EQ(block2->data[0], 2);
  EXPECT_EQ(block2->data[2], 'c');
  EXPECT_EQ(block2->data[4], 'd');
  // Slot 0 takes 2 + 4 = 6 bytes and the 14 empty slots take 2 each, so slot 15 begins at 34.
  EXPECT_EQ(block2->data[6 + 14 * 2], 2);
  EXPECT_EQ(block2->data[6 + 14 * 2 + 2], 'A');
  EXPECT_EQ(block2->data[6 + 14 * 2 + 4], 'A');
}

TEST_F(RcCompilerTest, AcceleratorTablesAreEightByteEntriesWithTheLastMarked) {
  CompiledScript s = Compile(
      "1 ACCELERATORS\nBEGIN\n  \"^C\", 10\n  \"n\", 11, VIRTKEY, CONTROL, SHIFT\n  VK_F1, 12, VIRTKEY, ALT, NOINVERT\n"
      "  \"z\", 13\nEND\n");
  const rc::CompiledResource* a = Find(s, 9, 1);
  ASSERT_NE(a, nullptr);
  // Each entry is four words: flags, key, command and padding. "^C" becomes 67 - 64 = 3, and 0x0D
  // is 1 + 4 + 8. The flag 0x80 marks the end of the table, so it may stand only on the last
  // entry.
  const std::vector<uint8_t> expected = {
      0x00, 0, 3, 0, 10, 0, 0, 0,     // Control+C as the character 3
      0x0D, 0, 'N', 0, 11, 0, 0, 0,   // VIRTKEY | SHIFT | CONTROL, the key in capitals
      0x13, 0, 0x70, 0, 12, 0, 0, 0,  // VIRTKEY | NOINVERT | ALT
      0x80, 0, 'z', 0, 13, 0, 0, 0};  // the last entry
  EXPECT_EQ(a->data, expected);
}

TEST_F(RcCompilerTest, ComboBoxKindsReplaceTheSimpleDefault) {
  CompiledScript s = Compile(
      "1 DIALOG 0,0,50,50\nBEGIN\n  COMBOBOX 2, 0, 0, 40, 40, CBS_DROPDOWN\n  COMBOBOX 3, 0, 0, 40, 40\nEND\n");
  const rc::CompiledResource* d = Find(s, 5, 1);
  ASSERT_NE(d, nullptr);
  // Items start on DWORD bounds after the 18-byte header, the empty menu, class and caption.
  size_t first = 24;
  // The low word holds the control's own style bits. Combining CBS_DROPDOWN with the default
  // CBS_SIMPLE would give 3 instead of 2.
  EXPECT_EQ(Dword(d->data, first) & 0xFFFF, 0x0002u);
  size_t second = first + 18 + 4 + 2 + 2;  // style .. id, class ordinal, empty text, no data
  // The first item ends at 24 + 26 = 50, which rounds up to 52.
  second = (second + 3) & ~size_t(3);
  EXPECT_EQ(Dword(d->data, second) & 0xFFFF, 0x0001u);
}

TEST_F(RcCompilerTest, ExtendedMenuTemplate) {
  // The empty place between the commas leaves the pop-up's type at zero, so MFS_GRAYED is read as
  // its state and 77 as its help id.
  CompiledScript s = Compile(
      "1 MENUEX\nBEGIN\n  POPUP \"&F\", 10, , MFS_GRAYED, 77\n  BEGIN\n"
      "    MENUITEM \"A\", 11, MFT_RADIOCHECK\n    MENUITEM SEPARATOR\n  END\nEND\n");
  const rc::CompiledResource* m = Find(s, 4, 1);
  ASSERT_NE(m, nullptr);
  // An item has 14 fixed bytes before its text. "&F" with its zero brings that to 20, already a
  // DWORD bound, while "A" brings it to 18 and needs two bytes of padding. 0x80 marks the last
  // item of each level and 0x01 a pop-up, hence 0x81.
  const std::vector<uint8_t> expected = {
      1, 0, 4, 0, 0, 0, 0, 0,                                           // version 1, offset 4, help id
      0, 0, 0, 0, 3, 0, 0, 0, 10, 0, 0, 0, 0x81, 0, '&', 0, 'F', 0, 0, 0,  // pop-up, last, grayed
      77, 0, 0, 0,                                                      // its help id
      0, 2, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 'A', 0, 0, 0,             // radio-check item
      0, 0,                                                             // to a DWORD bound
      0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0};                   // separator, last
  EXPECT_EQ(m->data, expected);
}

TEST_F(RcCompilerTest, BitmapsLoseTheirFileHeaderAndCountAsDependencies) {
  // The doubled backslash is an escape in the script too, so the path is res\a.bmp and must find
  // the same file as res/a.bmp.
  CompiledScript s = Compile("IDB_A BITMAP \"res\\\\a.bmp\"\n\"Named\" BITMAP res/a.bmp\n");
  ASSERT_EQ(s.resources.size(), 2u);
  EXPECT_EQ(s.resources[0].data.size(), TinyBmp().size() - 14);
  EXPECT_EQ(s.resources[0].data[0], 40);
  EXPECT_EQ(s.resources[1].name.kind, NameOrId::Kind::Name);
  // Resource names are stored in capitals.
  EXPECT_EQ(s.resources[1].name.name, U"NAMED");
  std::string depfile = rc::EmitDepfile(s, "out dir/x.cpp");
  // The bitmap is used twice but listed once, and the space in the target is escaped so that make
  // reads one name.
  EXPECT_EQ(depfile, "out\\ dir/x.cpp: \\\n  dir/main.rc \\\n  dir/res/a.bmp\n");
}

TEST_F(RcCompilerTest, IconsBecomeNumberedImagesAndAGroupNamingThem) {
  CompiledScript s = Compile("#include \"ids.h\"\nIDB_A ICON res/a.ico\n\"App\" ICON \"res/a.ico\"\n");
  const std::string file = TwoImageIcon();
  auto fileBytes = [&](size_t at, size_t n) { return std::vector<uint8_t>(file.begin() + at, file.begin() + at + n); };
  // Each image is copied as it is, numbered across the script.
  ASSERT_EQ(s.resources.size(), 6u);
  // The image size is at byte 8 of a directory entry. The first image follows the header and two
  // entries, at 6 + 32 = 38.
  const uint32_t bigBytes = Dword(fileBytes(6 + 8, 4), 0), bigOffset = 6 + 32;
  // 1 and 3 are the large pictures, 2 and 4 the small ones: the second statement gets its own
  // copies although it names the same file.
  for (uint16_t id : {1, 3}) {
    const rc::CompiledResource* pImage = Find(s, 3 /* RT_ICON */, id);
    ASSERT_NE(pImage, nullptr) << id;
    EXPECT_EQ(pImage->data, fileBytes(bigOffset, bigBytes)) << id;
    ASSERT_NE(Find(s, 3, static_cast<uint16_t>(id + 1)), nullptr);
    EXPECT_EQ(Find(s, 3, static_cast<uint16_t>(id + 1))->data, fileBytes(bigOffset + bigBytes, file.size() - bigOffset - bigBytes));
  }
  // The group: the file's header, then each entry without its offset and with the number.
  const rc::CompiledResource* pGroup = Find(s, 14 /* RT_GROUP_ICON */, 5);
  ASSERT_NE(pGroup, nullptr);
  std::vector<uint8_t> expected = fileBytes(0, 6);
  for (int i = 0; i < 2; ++i) {
    // Twelve of the entry's 16 bytes are kept, and a 2-byte number replaces the 4-byte offset, so
    // a group entry is 14 bytes.
    std::vector<uint8_t> entry = fileBytes(6 + 16 * static_cast<size_t>(i), 12);
    expected.insert(expected.end(), entry.begin(), entry.end());
    expected.push_back(static_cast<uint8_t>(1 + i));
    expected.push_back(0);
  }
  EXPECT_EQ(pGroup->data, expected);
  const rc::CompiledResource& named = s.resources.back();
  EXPECT_EQ(named.name.name, U"APP");
  // The second group's first entry holds its number behind the 6-byte header and 12 copied bytes.
  // It is 3 because numbering continues from the first statement.
  EXPECT_EQ(named.data[6 + 12], 3);
  EXPECT_NE(rc::EmitDepfile(s, "x.cpp").find("dir/res/a.ico"), std::string::npos);
}

TEST_F(RcCompilerTest, EmittedSourceEscapesNamesAndRegistersTheModule) {
  CompiledScript s = Compile("\"A\\\"B?\" \"My Type\" { \"x\" }\n");
  std::string cpp = rc::EmitCpp(s, "main.rc", "Pellix.dll");
  // The quote stays escaped, and the question mark is written in octal, which cannot form a
  // trigraph. The data length is 1: a string in raw data is narrow and gets no terminating zero.
  EXPECT_NE(cpp.find("{\"MY TYPE\", \"A\\\"B\\077\", kData0, 1}"), std::string::npos) << cpp;
  EXPECT_NE(cpp.find("PxRegisterResources(\"Pellix.dll\", kResources, 1)"), std::string::npos);
  // A script without resources still registers, with a null table and a count of zero, since C++
  // has no empty arrays.
  std::string empty = rc::EmitCpp(Compile("// nothing\n"), "main.rc", "");
  EXPECT_NE(empty.find("PxRegisterResources(nullptr, nullptr, 0)"), std::string::npos);
}

}  // namespace
