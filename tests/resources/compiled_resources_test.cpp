// The resources of test_resources.rc, compiled at build time into this binary.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/gdi.h"
#include "platform/graphics/screen.h"
#include "platform/resources/resources.h"
#include "tests/resources/test_resource.h"

namespace {

// Putting the value together from single bytes works at any alignment and on any host byte order.
// Template fields are not all aligned for their size.
WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
DWORD Dword(const BYTE* p) { return Word(p) | (static_cast<DWORD>(Word(p + 2)) << 16); }

// Reads a zero-terminated UTF-16 string (ASCII only here) and moves past it.
std::string Utf16z(const BYTE** pp) {
  std::string s;
  // The loop stops on the zero word without stepping over it; the step after the loop does that,
  // so an empty string still moves the pointer by two bytes.
  while (WORD c = Word(*pp)) {
    s.push_back(static_cast<char>(c));
    *pp += 2;
  }
  *pp += 2;
  return s;
}

// Takes type before name, the reverse of FindResourceA. On a missing resource it returns null and
// leaves *pSize alone, so callers check the pointer before they use the size.
const BYTE* Resource(LPCSTR type, LPCSTR name, DWORD* pSize) {
  HRSRC h = FindResourceA(nullptr, name, type);
  if (h == nullptr) return nullptr;
  *pSize = SizeofResource(nullptr, h);
  return static_cast<const BYTE*>(LockResource(LoadResource(nullptr, h)));
}

TEST(CompiledResources, DialogTemplateHasTheStandardLayout) {
  DWORD size = 0;
  const BYTE* p = Resource(RT_DIALOG, MAKEINTRESOURCEA(IDD_SETTINGS), &size);
  ASSERT_NE(p, nullptr);
  const BYTE* start = p;
  // The walk below goes through the template in file order: an 18-byte header, the menu and class
  // words, the title, then the font's size and face. p moves past each variable-length part, so
  // one wrong string length shifts every later check.
  EXPECT_EQ(Dword(p), 0x80C00080u | 0x40u) << "DS_MODALFRAME | WS_POPUP | WS_CAPTION, DS_SETFONT for FONT";
  EXPECT_EQ(Dword(p + 4), 0u);
  EXPECT_EQ(Word(p + 8), 3) << "controls";
  EXPECT_EQ(Word(p + 10), 10);
  EXPECT_EQ(Word(p + 12), 20);
  EXPECT_EQ(Word(p + 14), 180);
  EXPECT_EQ(Word(p + 16), 90);
  p += 18;
  // A zero word stands for an absent menu or class and takes two bytes. A name or ordinal here
  // would be longer, and the fixed step of 4 would no longer fit.
  EXPECT_EQ(Word(p), 0) << "no menu";
  EXPECT_EQ(Word(p + 2), 0) << "default class";
  p += 4;
  EXPECT_EQ(Utf16z(&p), "Settings");
  EXPECT_EQ(Word(p), 8);
  p += 2;
  EXPECT_EQ(Utf16z(&p), "MS Sans Serif");

  // The id 0xFFFF of the label is -1 stored in a WORD. Class ordinals 0x80, 0x81 and 0x82 are the
  // predefined button, edit and static classes.
  struct Expected {
    DWORD style;
    WORD x, y, cx, cy, id, classOrdinal;
    const char* text;
  };
  const Expected items[] = {
      {0x50020000, 7, 9, 30, 8, 0xFFFF, 0x82, "&Name:"},   // WS_CHILD|WS_VISIBLE|WS_GROUP|SS_LEFT
      {0x50810080, 40, 7, 120, 12, IDC_NAME, 0x81, ""},    // ...|WS_BORDER|WS_TABSTOP|ES_AUTOHSCROLL
      {0x50010001, 70, 70, 50, 14, 1, 0x80, "OK"},         // ...|WS_TABSTOP|BS_DEFPUSHBUTTON
  };
  // Items start on a four-byte boundary counted from the template's start, not from the memory
  // address. Here the header, title and font end at offset 70, so the first item is at 72; it ends
  // at 110 and the second begins at 112.
  for (const Expected& e : items) {
    SCOPED_TRACE(e.text);
    while ((p - start) % 4 != 0) ++p;
    EXPECT_EQ(Dword(p), e.style);
    EXPECT_EQ(Dword(p + 4), 0u);
    EXPECT_EQ(Word(p + 8), e.x);
    EXPECT_EQ(Word(p + 10), e.y);
    EXPECT_EQ(Word(p + 12), e.cx);
    EXPECT_EQ(Word(p + 14), e.cy);
    EXPECT_EQ(Word(p + 16), e.id);
    // 0xFFFF announces that the class is given as an ordinal in the next word and not as a string,
    // which makes the fixed part of the item 22 bytes.
    EXPECT_EQ(Word(p + 18), 0xFFFF);
    EXPECT_EQ(Word(p + 20), e.classOrdinal);
    p += 22;
    EXPECT_EQ(Utf16z(&p), e.text);
    EXPECT_EQ(Word(p), 0) << "creation data";
    p += 2;
  }
  // The size ends with the last item's creation data, at offset 170, with no padding after it.
  EXPECT_EQ(static_cast<DWORD>(p - start), size);
}

TEST(CompiledResources, ExtendedDialogTemplate) {
  DWORD size = 0;
  const BYTE* p = Resource(RT_DIALOG, MAKEINTRESOURCEA(IDD_SETTINGS_EX), &size);
  ASSERT_NE(p, nullptr);
  const BYTE* start = p;
  // The first two words tell this form from the standard one. After them the fields are ordered
  // differently: a help id comes first, and the extended style precedes the style.
  EXPECT_EQ(Word(p), 1) << "dlgVer";
  EXPECT_EQ(Word(p + 2), 0xFFFF) << "signature";
  EXPECT_EQ(Dword(p + 8), 0x00010000u) << "WS_EX_CONTROLPARENT";
  EXPECT_EQ(Dword(p + 12), 0x40000040u) << "WS_CHILD | DS_SETFONT: STYLE replaces the default";
  EXPECT_EQ(Word(p + 16), 1);
  // The fixed header is 26 bytes, and the absent menu and class take one zero word each.
  p += 26 + 4;  // header, no menu, no class
  EXPECT_EQ(Utf16z(&p), "");
  // The extended form adds weight, an italic byte and a character set byte after the point size,
  // so six bytes precede the face name and not two.
  EXPECT_EQ(Word(p), 9);
  EXPECT_EQ(Word(p + 2), 700);
  EXPECT_EQ(p[4], 1);
  EXPECT_EQ(p[5], 0);
  p += 6;
  EXPECT_EQ(Utf16z(&p), "Tahoma");
  while ((p - start) % 4 != 0) ++p;
  EXPECT_EQ(Dword(p + 4), 0x00000200u) << "item WS_EX_CLIENTEDGE";
  EXPECT_EQ(Dword(p + 8), 0x50800002u) << "WS_CHILD|WS_VISIBLE|WS_BORDER|TVS_HASLINES";
  // The control id is a DWORD in this form, where the standard item has a WORD. That makes the
  // item's fixed part 24 bytes.
  EXPECT_EQ(Dword(p + 20), static_cast<DWORD>(IDC_NAME));
  p += 24;
  // The tree view has no predefined ordinal, so its class is stored as a string.
  EXPECT_EQ(Utf16z(&p), "SysTreeView32");
}

TEST(CompiledResources, MenuTemplateHasTheStandardLayout) {
  DWORD size = 0;
  const BYTE* p = Resource(RT_MENU, MAKEINTRESOURCEA(IDM_MAIN), &size);
  ASSERT_NE(p, nullptr);
  const BYTE* end = p + size;
  EXPECT_EQ(Dword(p), 0u) << "version 0, offset 0";
  p += 4;
  struct Expected {
    WORD flags;
    WORD id;  // none for pop-ups
    const char* text;
  };
  // Items follow in depth-first order. MF_END marks the last item of its own level, so it appears
  // twice: Exit closes the File pop-up and Help closes the menu bar.
  const Expected items[] = {
      {0x0010, 0, "&File"},                       // MF_POPUP
      {0x0000, ID_OPEN, "&Open...\tCtrl+O"},
      {0x0000, 0, ""},                            // separator
      {0x0080 | 0x0001, ID_EXIT, "E&xit"},        // MF_END | MF_GRAYED
      {0x0080 | 0x0008, ID_HELP, "&Help"},        // MF_END | MF_CHECKED
  };
  for (const Expected& e : items) {
    SCOPED_TRACE(e.text);
    WORD flags = Word(p);
    EXPECT_EQ(flags, e.flags);
    p += 2;
    // The layout follows the flags found in the data: a pop-up has no id word and its text comes
    // directly after the flags. Reading an id there would take the first character of the text.
    if (!(flags & 0x0010)) {
      EXPECT_EQ(Word(p), e.id);
      p += 2;
    }
    EXPECT_EQ(Utf16z(&p), e.text);
  }
  // Landing exactly on the end shows that no item is left over and none was read past the
  // resource.
  EXPECT_EQ(p, end);
}

TEST(CompiledResources, StringsLoadWithTruncationAndUtf8) {
  char buffer[64];
  EXPECT_EQ(LoadStringA(nullptr, IDS_HELLO, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "Hello");
  // The running module's own handle and a null module must find the same resources.
  EXPECT_EQ(LoadString(GetModuleHandleA(nullptr), IDS_LAST, buffer, sizeof buffer), 19);
  EXPECT_STREQ(buffer, "Line one\nline \"two\"");
  // The result counts UTF-8 bytes, not characters: five characters, two of them two bytes long,
  // give 7.
  EXPECT_EQ(LoadStringA(nullptr, IDS_UMLAUT, buffer, sizeof buffer), 7);
  // The literal is split because a hex escape takes every hex digit that follows, and "e" is one.
  EXPECT_STREQ(buffer, "Gr\xC3\xBC\xC3\x9F" "e");

  struct Case {
    UINT id;
    int cch;
    int copied;
    const char* text;
  };
  // The count passed in includes the terminator, so 3 leaves room for "He". Strings are stored in
  // blocks of 16 ids: 999 / 16 is 62 with remainder 7, which puts it in slot 7 of block 63.
  const Case cases[] = {
      {IDS_HELLO, 3, 2, "He"},
      {IDS_HELLO, 1, 0, ""},
      {IDS_UMLAUT, 4, 2, "Gr"},  // a two-byte character that does not fit is left out whole
      {IDS_UMLAUT, 5, 4, "Gr\xC3\xBC"},
      {IDS_HELLO + 1, 64, 0, ""},  // empty slot of a present block
      {999, 64, 0, ""},            // block not present
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Filling the buffer removes the text of the previous case, so the empty results must come
    // from a terminator written by this call.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadStringA(nullptr, c.id, buffer, c.cch), c.copied);
    EXPECT_STREQ(buffer, c.text);
  }
  // With no buffer or no room the answer is 0, not the length the string would have.
  EXPECT_EQ(LoadStringA(nullptr, IDS_HELLO, nullptr, 10), 0);
  EXPECT_EQ(LoadStringA(nullptr, IDS_HELLO, buffer, 0), 0);
}

TEST(CompiledResources, CustomTypesToolbarAndRawData) {
  DWORD size = 0;
  const BYTE* wave = Resource("wave", "Ding", &size);
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(size, 48u);
  EXPECT_EQ(std::memcmp(wave, "RIFF", 4), 0);

  const BYTE* toolbar = Resource(RT_TOOLBAR, MAKEINTRESOURCEA(IDR_TOOLBAR), &size);
  ASSERT_NE(toolbar, nullptr);
  ASSERT_EQ(size, 14u);
  // Version, button width and height, and item count come first, then one word per item. A 0 among
  // the items is a separator and counts as one of the three.
  const WORD expected[] = {1, 16, 15, 3, ID_OPEN, 0, ID_EXIT};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Word(toolbar + 2 * i), expected[i]) << i;

  const BYTE* data = Resource(RT_RCDATA, MAKEINTRESOURCEA(IDR_DATA), &size);
  ASSERT_NE(data, nullptr);
  const std::vector<BYTE> raw(data, data + size);
  // The DWORD follows the WORD directly at offset 2, with no alignment padding between the
  // elements.
  EXPECT_EQ(raw, (std::vector<BYTE>{1, 0, 2, 0, 0, 0, 'a', 'b'})) << "WORD, DWORD (L), bytes";
}

BOOL CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  auto* names = reinterpret_cast<std::vector<std::string>*>(param);
  // An id arrives as a small number in the pointer, so it has to be tested before the name is read
  // as text. Copying into a std::string keeps the list independent of how long the callback's
  // pointer lasts.
  names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : name);
  // TRUE asks for the next name; FALSE would end the enumeration after the first.
  return TRUE;
}

TEST(CompiledResources, EnumeratesNamesOfAType) {
  std::vector<std::string> names;
  EXPECT_TRUE(EnumResourceNamesA(nullptr, RT_BITMAP, CollectName, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_EQ(names, (std::vector<std::string>{"#101", "NAMEDLOGO"}));
  EXPECT_FALSE(EnumResourceNamesA(nullptr, "NOSUCHTYPE", CollectName, reinterpret_cast<LONG_PTR>(&names)));
}

// The bitmap resource: 3 x 2, 8 bits, colors black, red, dark green, blue; top row 3 2 1,
// bottom row 0 1 2.
void ExpectLogoDib(HBITMAP hbm) {
  // A failed ASSERT returns from this helper only. The calling test carries on, so it must not
  // rely on the bitmap being good afterwards.
  ASSERT_NE(hbm, nullptr);
  DIBSECTION ds{};
  // Getting the full DIBSECTION size back shows that the bitmap is a DIB section; for another kind
  // of bitmap GetObject fills in no more than a BITMAP.
  ASSERT_EQ(GetObject(hbm, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 3);
  EXPECT_EQ(ds.dsBm.bmHeight, 2);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
  ASSERT_NE(ds.dsBm.bmBits, nullptr);
  const BYTE* bits = static_cast<const BYTE*>(ds.dsBm.bmBits);
  const BYTE bottomUp[] = {0, 1, 2, 0, 3, 2, 1, 0};
  // Three pixels are compared in each four-byte row, because the padding byte has no defined
  // value.
  EXPECT_EQ(std::memcmp(bits, bottomUp, 3), 0);
  EXPECT_EQ(std::memcmp(bits + 4, bottomUp + 4, 3), 0);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, hbm);
  RGBQUAD colors[4] = {};
  EXPECT_EQ(GetDIBColorTable(hdc, 0, 4, colors), 4u);
  EXPECT_EQ(colors[1].rgbRed, 0xFF);
  EXPECT_EQ(colors[2].rgbGreen, 0x80);
  EXPECT_EQ(colors[3].rgbBlue, 0xFF);
  // GetPixel counts rows from the top while the bits start at the bottom, so (0, 0) is index 3,
  // blue, and (2, 1) is index 2, dark green.
  EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(0, 0, 0xFF));
  EXPECT_EQ(GetPixel(hdc, 2, 1), RGB(0, 0x80, 0));
  // The bitmap has to leave the DC before the caller can delete it.
  SelectObject(hdc, old);
  DeleteDC(hdc);
}

TEST(CompiledResources, BitmapsLoadByIdByNameAndFromFile) {
  HBITMAP byId = static_cast<HBITMAP>(
      LoadImageA(nullptr, MAKEINTRESOURCEA(IDB_LOGO), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
  ExpectLogoDib(byId);
  HBITMAP byName = static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), "namedlogo", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  // The name is found in lower case although the enumeration above lists it as NAMEDLOGO, so the
  // lookup ignores case.
  ExpectLogoDib(byName);
  HBITMAP fromFile = static_cast<HBITMAP>(LoadImageA(nullptr, PELLIX_TEST_DATA_DIR "/logo.bmp", IMAGE_BITMAP, 0, 0,
                                                     LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_LOADFROMFILE));
  ExpectLogoDib(fromFile);
  DeleteObject(byId);
  DeleteObject(byName);
  DeleteObject(fromFile);

  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(9999), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // The id exists, but as a bitmap. Asking for an icon must not fall back to it.
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(IDB_LOGO), IMAGE_ICON, 0, 0, 0), nullptr);
}

TEST(CompiledResources, StretchedLoadKeepsDepthAndColors) {
  HBITMAP hbm = static_cast<HBITMAP>(
      LoadImageA(nullptr, MAKEINTRESOURCEA(IDB_LOGO), IMAGE_BITMAP, 6, 4, LR_CREATEDIBSECTION));
  ASSERT_NE(hbm, nullptr);
  BITMAP bm{};
  GetObject(hbm, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 6);
  EXPECT_EQ(bm.bmHeight, 4);
  EXPECT_EQ(bm.bmBitsPixel, 8);
  // Twice the width and height doubles each pixel, so the index rows 0 1 2 and 3 2 1 become the
  // two rows below. Index values stay exact because nothing is blended.
  const BYTE* bits = static_cast<const BYTE*>(bm.bmBits);
  const BYTE bottomRow[] = {0, 0, 1, 1, 2, 2};
  const BYTE topRow[] = {3, 3, 2, 2, 1, 1};
  EXPECT_EQ(std::memcmp(bits, bottomRow, 6), 0);
  // The bits are bottom-up, so the top row is the fourth: with six bytes padded to a row of 8 it
  // starts at byte 24.
  EXPECT_EQ(std::memcmp(bits + 3 * bm.bmWidthBytes, topRow, 6), 0);
  DeleteObject(hbm);
}

TEST(CompiledResources, LoadBitmapGivesAScreenCompatibleBitmap) {
  // The screen's depth is set first because LoadBitmapA takes its format from the screen, hence 32
  // bits below where the resource has 8.
  ASSERT_TRUE(PxInitScreen(64, 48, 32));
  HBITMAP hbm = LoadBitmapA(nullptr, MAKEINTRESOURCEA(IDB_LOGO));
  ASSERT_NE(hbm, nullptr);
  BITMAP bm{};
  GetObject(hbm, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, hbm);
  EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(0, 0, 0xFF));
  // Column 1 of the bottom row has index 1, which is red in the color table.
  EXPECT_EQ(GetPixel(hdc, 1, 1), RGB(0xFF, 0, 0));
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(hbm);
}

}  // namespace
