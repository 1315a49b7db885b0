/*
 * Compiles a resource script into binary resources. CompileScript defines the macros, has the
 * Preprocessor turn the script into tokens and hands these to a ScriptParser. The parser works by
 * recursive descent with one shared cursor, m_pos, and collects finished resources in m_resources,
 * while strings wait in m_strings until the whole script is read. Errors leave as CompileError
 * with a source location, so a failed script gives no partial result. Files that resources name
 * come through the caller's reader and join the dependencies.
 */
#include "platform/tools/rc/rc_compiler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "platform/resources/icon_directory.h"
#include "platform/resources/resource_types.h"
#include "platform/tools/rc/dialog_template.h"
#include "platform/tools/rc/menu_template.h"
#include "platform/tools/rc/rc_symbols.h"
#include "platform/windows/styles.h"

namespace rc {
namespace {

using namespace px;  // resource types and control classes

constexpr uint32_t kWsPopup = WS_POPUP, kWsChild = WS_CHILD, kWsVisible = WS_VISIBLE;
constexpr uint32_t kWsCaption = WS_CAPTION, kWsBorder = WS_BORDER, kWsSysMenu = WS_SYSMENU;
constexpr uint32_t kWsGroup = WS_GROUP, kWsTabStop = WS_TABSTOP;

std::string UpperAscii(std::string s) {
  // toupper is defined for unsigned char values and EOF, so the cast keeps a negative char away
  // from it.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Changes ASCII letters and leaves the rest alone: two names that differ in the case of an
// accented letter stay different.
std::u32string Upper(const std::u32string& s) {
  std::u32string out = s;
  for (char32_t& c : out)
    if (c < 0x80) c = static_cast<char32_t>(std::toupper(static_cast<int>(c)));
  return out;
}

// Makes one code point of each char without decoding, so the input has to be ASCII.
std::u32string Widen(const std::string& ascii) { return std::u32string(ascii.begin(), ascii.end()); }

// Compares names exactly. Resource names and types still match without regard to ASCII case,
// because NameOrOrdinal stores them in capitals.
bool SameResourceId(const NameOrId& a, const NameOrId& b) {
  return a.kind == b.kind && (a.kind == NameOrId::Kind::Id ? a.id == b.id : a.name == b.name);
}

// How each control statement differs: its class, default style and whether it has a text.
struct ControlKind {
  const char* keyword;
  uint16_t windowClass;
  uint32_t style;
  // When false, the statement starts with the id and the control gets an empty text.
  bool hasText;
};
// CONTROL and the dialog's ICON statement are missing here because ParseControl reads them
// separately, with their own operand rules. The style column is what a statement adds to WS_CHILD
// and WS_VISIBLE before the script's own style terms are applied.
const ControlKind kControlKinds[] = {
    {"LTEXT", kClassStatic, 0x0000 | kWsGroup, true},
    {"RTEXT", kClassStatic, 0x0002 | kWsGroup, true},
    {"CTEXT", kClassStatic, 0x0001 | kWsGroup, true},
    {"PUSHBUTTON", kClassButton, 0x0000 | kWsTabStop, true},
    {"DEFPUSHBUTTON", kClassButton, 0x0001 | kWsTabStop, true},
    {"CHECKBOX", kClassButton, 0x0002 | kWsTabStop, true},
    {"AUTOCHECKBOX", kClassButton, 0x0003 | kWsTabStop, true},
    {"RADIOBUTTON", kClassButton, 0x0004 | kWsTabStop, true},
    {"STATE3", kClassButton, 0x0005 | kWsTabStop, true},
    {"AUTO3STATE", kClassButton, 0x0006 | kWsTabStop, true},
    {"GROUPBOX", kClassButton, 0x0007, true},
    {"AUTORADIOBUTTON", kClassButton, 0x0009 | kWsTabStop, true},
    {"PUSHBOX", kClassButton, 0x000A | kWsTabStop, true},
    {"EDITTEXT", kClassEdit, 0x0000 | kWsBorder | kWsTabStop, false},
    {"LISTBOX", kClassListBox, 0x0001 | kWsBorder, false},
    {"COMBOBOX", kClassComboBox, kWsTabStop, false},  // CBS_SIMPLE unless a kind is given
    {"SCROLLBAR", kClassScrollBar, 0x0000, false},
};

// Lets a CONTROL statement give a predefined class by name: "button" in any case yields the
// ordinal that PUSHBUTTON uses. No value means the class must be kept as a name.
std::optional<uint16_t> PredefinedClass(const std::string& name) {
  static const std::pair<const char*, uint16_t> kClasses[] = {
      {"BUTTON", kClassButton},       {"EDIT", kClassEdit},           {"STATIC", kClassStatic},
      {"LISTBOX", kClassListBox},     {"SCROLLBAR", kClassScrollBar}, {"COMBOBOX", kClassComboBox}};
  std::string upper = UpperAscii(name);
  for (const auto& [n, ordinal] : kClasses)
    if (upper == n) return ordinal;
  return std::nullopt;
}

// Reads a token list once; Parse moves the resources out, so a parser is not reused. It borrows
// the options, the reader and the dependency list, which must outlive it. The Accept functions
// advance the cursor on a match and leave it alone otherwise, and Fail throws, so code after it is
// not reached.
class ScriptParser {
 public:
  ScriptParser(std::vector<Token> tokens, const CompileOptions& options, const FileReader& reader,
               std::vector<std::string>* pDependencies)
      : m_tokens(std::move(tokens)), m_options(options), m_reader(reader), m_pDependencies(pDependencies) {}

  std::vector<CompiledResource> Parse() {
    while (!AtEnd()) {
      // These statements have no name in front. They are tested first because ParseResource would
      // take their keyword for a resource name.
      if (AcceptKeyword("LANGUAGE")) {
        Value();
        Expect(",");
        Value();
        continue;
      }
      if (AcceptKeyword("VERSION") || AcceptKeyword("CHARACTERISTICS")) {
        Value();
        continue;
      }
      if (PeekKeyword("STRINGTABLE")) {
        Next();
        ParseStringTable();
        continue;
      }
      ParseResource();
    }
    // Must wait for the last statement: two STRINGTABLEs can hold ids of the same block of 16, and
    // a block becomes one resource.
    FlushStringTable();
    return std::move(m_resources);
  }

 private:
  // --- Tokens ---
  bool AtEnd() const { return m_pos >= m_tokens.size(); }
  // At the end of the input the last token's place is used, so that an "unexpected end of file"
  // error still points into the script.
  SourceLocation Where() const {
    if (!AtEnd()) return m_tokens[m_pos].where;
    return m_tokens.empty() ? SourceLocation{"<script>", 0} : m_tokens.back().where;
  }
  [[noreturn]] void Fail(const std::string& message) const { throw CompileError(Where(), message); }
  // The reference stays valid while the cursor moves on, because the token list is not changed
  // after construction. Callers rely on this when they use a token after Next().
  const Token& Peek() const {
    if (AtEnd()) Fail("unexpected end of file");
    return m_tokens[m_pos];
  }
  const Token& Next() {
    const Token& t = Peek();
    ++m_pos;
    return t;
  }
  bool PeekIs(const char* punct) const { return !AtEnd() && m_tokens[m_pos].Is(punct); }
  bool PeekKeyword(const char* keyword) const { return !AtEnd() && m_tokens[m_pos].IsKeyword(keyword); }
  bool Accept(const char* punct) {
    if (!PeekIs(punct)) return false;
    ++m_pos;
    return true;
  }
  bool AcceptKeyword(const char* keyword) {
    if (!PeekKeyword(keyword)) return false;
    ++m_pos;
    return true;
  }
  void Expect(const char* punct) {
    // Peek() itself fails at the end of the input, so a missing token there is reported as an
    // unexpected end of file.
    if (!Accept(punct)) Fail(std::string("expected '") + punct + "' but found " + Describe(Peek()));
  }
  static std::string Describe(const Token& t) {
    return t.kind == TokenKind::String ? "a string" : "'" + t.text + "'";
  }
  void ExpectBegin() {
    if (!AcceptKeyword("BEGIN") && !Accept("{")) Fail("expected BEGIN but found " + Describe(Peek()));
  }
  bool AcceptEnd() { return AcceptKeyword("END") || Accept("}"); }
  void SkipMemoryOptions() {
    static const char* const kOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                           "PURE",    "IMPURE",     "SHARED", "NONSHARED"};
    // Takes the options in any order and number, including none.
    while (std::any_of(std::begin(kOptions), std::end(kOptions), [this](const char* k) { return PeekKeyword(k); }))
      ++m_pos;
  }
  // LANGUAGE, VERSION and CHARACTERISTICS inside a resource: accepted and ignored.
  bool SkipCommonStatement() {
    // The operands are still evaluated, so a malformed expression is an error although its result
    // is dropped. Callers loop until this returns false.
    if (AcceptKeyword("LANGUAGE")) {
      Value();
      Expect(",");
      Value();
      return true;
    }
    if (AcceptKeyword("VERSION") || AcceptKeyword("CHARACTERISTICS")) {
      Value();
      return true;
    }
    return false;
  }

  // --- Expressions: | & + - * / unary - ~, parentheses, numbers and symbols; NOT x in an
  // | chain clears the bits of x from what came before (the default style included). ---
  int64_t Style(int64_t initial) {
    // Terms act from left to right. With initial 0x50000000, "NOT 0x10000000 | 2" first clears a
    // bit, giving 0x40000000, and then sets one, giving 0x40000002. A bit cleared by NOT can be
    // set again by a later term.
    int64_t value = initial;
    do {
      bool clear = AcceptKeyword("NOT");
      int64_t term = AndExpr();
      value = clear ? (value & ~term) : (value | term);
    } while (Accept("|"));
    return value;
  }
  // Each level of the grammar calls the next tighter one: Style, AndExpr, AddExpr, MulExpr, Unary.
  // So "1 + 2 & 3 | 4" is ((1 + 2) & 3) | 4 = 7.
  int64_t AndExpr() {
    int64_t v = AddExpr();
    while (Accept("&")) v &= AddExpr();
    return v;
  }
  int64_t AddExpr() {
    int64_t v = MulExpr();
    // Looping instead of recursing on the right makes the operators left-associative: 8 - 3 - 2 is
    // 3, not 7.
    while (true) {
      if (Accept("+"))
        v = Wrap(v + MulExpr());
      else if (Accept("-"))
        v = Wrap(v - MulExpr());
      else
        return v;
    }
  }
  int64_t MulExpr() {
    int64_t v = Unary();
    while (true) {
      if (Accept("*")) {
        v = Wrap(v * Unary());
      } else if (PeekIs("/") || PeekIs("%")) {
        bool divide = Next().text == "/";
        int64_t d = Unary();
        if (d == 0) Fail("division by zero");
        // Division drops the fraction toward zero, so -7 / 2 is -3. The 64-bit type leaves room
        // for -2147483648 / -1, which would overflow in 32 bits.
        v = divide ? v / d : v % d;
      } else {
        return v;
      }
    }
  }
  // Reduces a result to a signed 32-bit value: 0xFFFFFFFF becomes -1. Wrapping after sums and
  // products keeps the operands of the next step small enough for 64-bit arithmetic.
  static int64_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
  int64_t Unary() {
    // Counts nesting, not length, since the count drops again when an operand is done. The limit
    // keeps a long run of parentheses or signs from using up the stack. Menu levels share the
    // counter, so expressions inside a deep menu have less room. After an error it stays raised,
    // which is harmless because the exception ends the parse.
    if (++m_depth > 256) Fail("expression nested too deeply");
    int64_t v = 0;
    const Token& t = Next();
    if (t.Is("-")) {
      v = Wrap(-Unary());
    } else if (t.Is("~")) {
      v = Wrap(~Unary());
    } else if (t.Is("+")) {
      v = Unary();
    } else if (t.Is("(")) {
      // Starts a fresh | chain from 0, so a NOT inside the parentheses cannot clear bits collected
      // outside them.
      v = Style(0);
      Expect(")");
    } else if (t.kind == TokenKind::Number) {
      v = Wrap(t.number);
    } else if (t.kind == TokenKind::Identifier) {
      std::optional<uint32_t> symbol = LookupBuiltinSymbol(t.text);
      if (!symbol) {
        // Puts the cursor back on the symbol, because Fail reports the location of the next unread
        // token.
        --m_pos;
        Fail("undefined symbol '" + t.text + "'");
      }
      v = Wrap(*symbol);
    } else {
      --m_pos;
      Fail("expected a number but found " + Describe(t));
    }
    --m_depth;
    return v;
  }
  // An expression without a default style: NOT has nothing to clear at its start, and -1 comes out
  // as 0xFFFFFFFF.
  uint32_t Value() { return static_cast<uint32_t>(Style(0)); }
  // Looks ahead without consuming. An identifier counts when it is a built-in symbol, and this is
  // how an id is told from a bare name.
  bool StartsExpression() const {
    if (AtEnd()) return false;
    const Token& t = m_tokens[m_pos];
    return t.kind == TokenKind::Number || t.Is("(") || t.Is("-") || t.Is("~") || t.Is("+") ||
           (t.kind == TokenKind::Identifier && LookupBuiltinSymbol(t.text).has_value());
  }
  int16_t Coordinate() {
    // Taken before Value() moves the cursor, so a range error points at the operand and not behind
    // it.
    SourceLocation where = Where();
    int64_t v = static_cast<int32_t>(Value());
    // Admits both the signed and the unsigned 16-bit range: 65535 is stored as -1, while 65536 is
    // an error.
    if (v < -32768 || v > 65535) throw CompileError(where, "value " + std::to_string(v) + " out of range");
    return static_cast<int16_t>(static_cast<uint16_t>(v));
  }
  uint16_t Word() {
    SourceLocation where = Where();
    int64_t v = static_cast<int32_t>(Value());
    // Same range as Coordinate, but unsigned in the result: -1 gives 0xFFFF and 70000 fails.
    if (v < -32768 || v > 65535) throw CompileError(where, "value " + std::to_string(v) + " out of range");
    return static_cast<uint16_t>(v);
  }
  std::u32string String() {
    if (AtEnd() || m_tokens[m_pos].kind != TokenKind::String) Fail("expected a string but found " + Describe(Peek()));
    std::u32string s = Next().value;
    while (!AtEnd() && m_tokens[m_pos].kind == TokenKind::String) s += Next().value;  // "a" "b" is "ab"
    return s;
  }
  // A name or id: numbers and expressions are ids, identifiers and strings are names.
  NameOrId NameOrOrdinal() {
    // Comes first, so an identifier that is a built-in symbol gives its number. A quoted "101"
    // does not start an expression and stays a name.
    if (StartsExpression()) return NameOrId::Id(Word());
    const Token& t = Next();
    if (t.kind == TokenKind::String) return NameOrId::Name(Upper(t.value));
    if (t.kind == TokenKind::Identifier) return NameOrId::Name(Upper(Widen(t.text)));
    --m_pos;
    Fail("expected a name or number but found " + Describe(t));
  }

  // --- Resources ---
  void Add(NameOrId type, NameOrId name, std::vector<uint8_t> data, const SourceLocation& where) {
    // Compares type and name with those of all resources so far. This has to precede the moves
    // below, since the error message still needs the name.
    for (const CompiledResource& r : m_resources)
      if (SameResourceId(r.type, type) && SameResourceId(r.name, name))
        throw CompileError(where, "duplicate resource '" + DescribeName(name) + "'");
    m_resources.push_back(CompiledResource{std::move(type), std::move(name), std::move(data)});
  }
  static std::string DescribeName(const NameOrId& n) {
    return n.kind == NameOrId::Kind::Id ? std::to_string(n.id) : ToUtf8(n.name);
  }

  // Reads the name, then lets the type choose the parser for the body. The fixed types step over
  // their keyword with Next(); a custom type is consumed by NameOrOrdinal as an operand. The
  // location of the name is kept for errors that Add raises after the body has been read.
  void ParseResource() {
    SourceLocation where = Where();
    NameOrId name = NameOrOrdinal();
    if (AtEnd()) Fail("expected a resource type after the name");
    const Token& typeToken = Peek();
    auto simple = [&](const char* keyword) { return typeToken.IsKeyword(keyword); };
    if (simple("BITMAP")) {
      Next();
      SkipMemoryOptions();
      SourceLocation fileWhere = Where();
      std::vector<uint8_t> file = ReadNamedFile();
      // Asks for the 14-byte file header plus 12 bytes, the size of the smallest bitmap header, so
      // that the erase below stays inside the data.
      if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M')
        throw CompileError(fileWhere, "not a BMP file");
      file.erase(file.begin(), file.begin() + 14);  // stored without the file header
      Add(NameOrId::Id(kRtBitmap), std::move(name), std::move(file), where);
    } else if (simple("DIALOG") || simple("DIALOGEX")) {
      Next();
      Add(NameOrId::Id(kRtDialog), std::move(name), ParseDialog(typeToken.IsKeyword("DIALOGEX")), where);
    } else if (simple("MENU")) {
      Next();
      SkipMemoryOptions();
      while (SkipCommonStatement()) {
      }
      // The member pointer selects the item syntax; levels and nesting are handled by the same
      // code for MENU and MENUEX.
      Add(NameOrId::Id(kRtMenu), std::move(name), EncodeMenu(ParseMenuLevel(&ScriptParser::ParseMenuItem)), where);
    } else if (simple("MENUEX")) {
      Next();
      SkipMemoryOptions();
      while (SkipCommonStatement()) {
      }
      Add(NameOrId::Id(kRtMenu), std::move(name), EncodeMenuEx(ParseMenuLevel(&ScriptParser::ParseMenuExItem)), where);
    } else if (simple("TOOLBAR")) {
      Next();
      Add(NameOrId::Id(kRtToolbar), std::move(name), ParseToolbar(), where);
    } else if (simple("RCDATA")) {
      Next();
      Add(NameOrId::Id(kRtRcData), std::move(name), ParseRawOrFile(), where);
    } else if (simple("DLGINIT") || simple("HTML")) {
      Next();
      Add(NameOrId::Id(typeToken.IsKeyword("HTML") ? kRtHtml : kRtDlgInit), std::move(name), ParseRawOrFile(), where);
    } else if (simple("ACCELERATORS")) {
      Next();
      Add(NameOrId::Id(kRtAccelerator), std::move(name), ParseAccelerators(), where);
    } else if (simple("ICON")) {
      Next();
      SkipMemoryOptions();
      AddIconGroup(std::move(name), where);
    } else if (simple("CURSOR") || simple("VERSIONINFO") ||
               simple("MESSAGETABLE") || simple("FONT") || simple("STRINGTABLE")) {
      // Next() has not been called here, so the error points at the type keyword.
      Fail("resource type " + UpperAscii(typeToken.text) + " is not supported");
    } else {
      NameOrId type = NameOrOrdinal();  // a custom type: WAVE, 241, "MYDATA"
      if (type.kind == NameOrId::Kind::Id && type.id == 0) Fail("resource type 0 is not valid");
      Add(std::move(type), std::move(name), ParseRawOrFile(), where);
    }
  }

  // An .ico file becomes one RT_ICON resource per image, numbered after those made before,
  // and the RT_GROUP_ICON directory that names them by number.
  void AddIconGroup(NameOrId name, const SourceLocation& where) {
    SourceLocation fileWhere = Where();
    const std::vector<uint8_t> file = ReadNamedFile();
    std::vector<IconDirectoryEntry> entries;
    std::string problem = ReadIconDirectory(file.data(), file.size(), IconDirectoryForm::kFile, true, &entries);
    if (!problem.empty()) throw CompileError(fileWhere, "not an icon file: " + problem);
    // The header is copied as it stands: it already holds the image count, and the images keep
    // their order.
    std::vector<uint8_t> group(file.begin(), file.begin() + kIconDirHeaderBytes);
    for (size_t i = 0; i < entries.size(); ++i) {
      const IconDirectoryEntry& entry = entries[i];
      const auto image = file.begin() + entry.location;
      if (!IsIconImage(&*image, entry.bytes)) {
        throw CompileError(fileWhere, "not an icon file: image " + std::to_string(i + 1) + " is neither a DIB nor a PNG");
      }
      if (m_nextIconId == 0) throw CompileError(where, "too many icon images");
      // After 65535 the increment wraps to 0, which the test above catches when a further image
      // comes.
      const uint16_t nId = m_nextIconId++;
      Add(NameOrId::Id(kRtIcon), NameOrId::Id(nId), std::vector<uint8_t>(image, image + entry.bytes), where);
      // The file's entry without its offset, then the image's number.
      const auto fileEntry = file.begin() + kIconDirHeaderBytes + i * kIconFileEntryBytes;
      // A file entry is 16 bytes and ends in a 4-byte offset. The first 12 bytes serve both forms,
      // and the 2-byte image number, low byte first, makes a group entry of 14.
      group.insert(group.end(), fileEntry, fileEntry + 12);
      group.push_back(static_cast<uint8_t>(nId & 0xFF));
      group.push_back(static_cast<uint8_t>(nId >> 8));
    }
    Add(NameOrId::Id(kRtGroupIcon), std::move(name), std::move(group), where);
  }
  // Accepts a PNG by its 8-byte signature, or a DIB by the header size in its first four bytes.
  // The accepted headers start at 40 bytes, so a shorter image is refused before that field is
  // read.
  static bool IsIconImage(const uint8_t* pImage, size_t cb) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (cb >= 8 && std::equal(kPng, kPng + 8, pImage)) return true;
    if (cb < 40) return false;
    const uint32_t headerSize = pImage[0] | (pImage[1] << 8) | (pImage[2] << 16) | (uint32_t{pImage[3]} << 24);
    return headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124;
  }

  // A file operand: a string or a bare file name, relative to the script that names it.
  std::vector<uint8_t> ReadNamedFile() {
    SourceLocation where = Where();
    const Token& t = Next();
    std::string file;
    if (t.kind == TokenKind::String)
      file = ToUtf8(t.value);
    else if (t.kind == TokenKind::Identifier)
      file = t.text;
    else
      throw CompileError(where, "expected a file name but found " + Describe(t));
    // Turns "res\app.ico" into "res/app.ico", so that the code below has one separator to deal
    // with.
    std::replace(file.begin(), file.end(), '\\', '/');
    if (file.empty()) throw CompileError(where, "empty file name");
    std::vector<std::string> candidates;
    if (file[0] == '/') {
      candidates.push_back(file);
    } else {
      // where.file is the script the operand stands in, which can be an included one. For "b.bmp"
      // named in "res/a.rc" the first candidate is "res/b.bmp"; the include directories follow in
      // their given order.
      size_t slash = where.file.find_last_of('/');
      candidates.push_back((slash == std::string::npos ? std::string() : where.file.substr(0, slash + 1)) + file);
      for (const std::string& dir : m_options.includeDirs) candidates.push_back(dir + "/" + file);
    }
    std::string content;
    const std::string found = ReadFirstOf(m_reader, candidates, where, &content);
    if (found.empty()) throw CompileError(where, "cannot open file '" + file + "'");
    // Records the path that was opened, not the name as written in the script.
    m_pDependencies->push_back(found);
    return std::vector<uint8_t>(content.begin(), content.end());
  }

  std::vector<uint8_t> ParseRawOrFile() {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    // A BEGIN or "{" announces inline data; anything else is taken as a file name.
    if (!PeekKeyword("BEGIN") && !PeekIs("{")) return ReadNamedFile();
    ExpectBegin();
    BinaryWriter w;
    while (!AcceptEnd()) {
      if (Peek().kind == TokenKind::String) {
        const Token& t = Next();
        // Wide strings go out as UTF-16. In plain ones a code point below 0x100 is one byte and a
        // higher one its UTF-8 bytes: U+00E9 gives E9, U+20AC gives E2 82 AC. Neither form gets a
        // terminator, so a script must write its own.
        if (t.wide) {
          w.Utf16(t.value);
        } else {
          for (char32_t cp : t.value) {
            if (cp < 0x100)
              w.Byte(static_cast<uint8_t>(cp));
            else
              for (char c : ToUtf8(std::u32string(1, cp))) w.Byte(static_cast<uint8_t>(c));
          }
        }
      } else {
        // Read before Value() consumes the token. The first token of the expression alone sets the
        // width: 4 bytes when it is marked long, otherwise 2.
        bool isLong = Peek().isLong;
        uint32_t v = Value();
        if (isLong)
          w.Dword(v);
        else
          w.Word(static_cast<uint16_t>(v));
      }
      // Commas between values are optional.
      Accept(",");
    }
    return w.Take();
  }

  // Entries "key", id [, options]: a string names a character ("^C" is Control+C), a number a
  // character code or, with VIRTKEY, a virtual key. Written as 8-byte entries (flags, key,
  // command, padding), the last one marked with 0x80.
  std::vector<uint8_t> ParseAccelerators() {
    constexpr uint16_t kVirtKey = 0x01, kNoInvert = 0x02, kShift = 0x04, kControl = 0x08, kAlt = 0x10, kLast = 0x80;
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    ExpectBegin();
    struct Entry {
      uint16_t flags, key, cmd;
    };
    std::vector<Entry> entries;
    while (!AcceptEnd()) {
      SourceLocation where = Where();
      Entry e = {0, 0, 0};
      bool fromString = Peek().kind == TokenKind::String;
      bool control = false;
      if (fromString) {
        std::u32string key = String();
        // The caret is a prefix in a string of two characters only, so "^" by itself remains the
        // caret key.
        if (key.size() == 2 && key[0] == U'^') {
          control = true;
          key.erase(0, 1);
        }
        if (key.size() != 1 || key[0] > 0xFFFF) throw CompileError(where, "an accelerator key is one character");
        e.key = static_cast<uint16_t>(key[0]);
      } else {
        // A numeric key is kept as given; the case and control conversions below apply to keys
        // written as strings.
        e.key = Word();
      }
      Expect(",");
      e.cmd = Word();
      bool ascii = false;
      while (Accept(",")) {
        if (AcceptKeyword("VIRTKEY")) e.flags |= kVirtKey;
        else if (AcceptKeyword("ASCII")) ascii = true;
        else if (AcceptKeyword("NOINVERT")) e.flags |= kNoInvert;
        else if (AcceptKeyword("SHIFT")) e.flags |= kShift;
        else if (AcceptKeyword("CONTROL")) e.flags |= kControl;
        else if (AcceptKeyword("ALT")) e.flags |= kAlt;
        else Fail("expected an accelerator option but found " + Describe(Peek()));
      }
      if (ascii && (e.flags & kVirtKey)) throw CompileError(where, "ASCII and VIRTKEY exclude each other");
      // Has to wait for the options, because VIRTKEY changes the meaning of "^C": with it the
      // entry is key 'C' plus the control flag, without it the character 0x43 & 0x1F = 0x03.
      if (control) {
        if (e.flags & kVirtKey) {
          e.flags |= kControl;
          e.key = static_cast<uint16_t>(std::toupper(e.key));
        } else {
          e.key = static_cast<uint16_t>(std::toupper(e.key) & 0x1F);  // the control character
        }
      } else if (fromString && (e.flags & kVirtKey)) {
        e.key = static_cast<uint16_t>(std::toupper(e.key));  // virtual keys of letters are capitals
      }
      // Comes after the caret handling, which sets the control flag only along with VIRTKEY, so a
      // plain "^C" passes.
      if (!(e.flags & kVirtKey) && (e.flags & (kShift | kControl)))
        throw CompileError(where, "SHIFT and CONTROL need VIRTKEY");
      entries.push_back(e);
    }
    // The end mark sits on the last entry, so an empty table could not carry one.
    if (entries.empty()) Fail("an accelerator table needs at least one entry");
    BinaryWriter w;
    for (size_t i = 0; i < entries.size(); ++i) {
      // A last entry with VIRTKEY and CONTROL has flags 0x01 | 0x08 | 0x80 = 0x89.
      w.Word(static_cast<uint16_t>(entries[i].flags | (i + 1 == entries.size() ? kLast : 0)));
      w.Word(entries[i].key);
      w.Word(entries[i].cmd);
      w.Word(0);
    }
    return w.Take();
  }

  std::vector<uint8_t> ParseToolbar() {
    SkipMemoryOptions();
    uint16_t cx = Word();
    Expect(",");
    uint16_t cy = Word();
    while (SkipCommonStatement()) {
    }
    ExpectBegin();
    std::vector<uint16_t> items;
    while (!AcceptEnd()) {
      if (AcceptKeyword("SEPARATOR")) {
        // A separator is stored as command id 0 and counts as an item like a button.
        items.push_back(0);
      } else if (AcceptKeyword("BUTTON")) {
        items.push_back(Word());
      } else {
        Fail("expected BUTTON or SEPARATOR but found " + Describe(Peek()));
      }
      // The item count is written as one 16-bit word below.
      if (items.size() > 0xFFFF) Fail("too many toolbar items");
    }
    BinaryWriter w;
    w.Word(1);  // version
    w.Word(cx);
    w.Word(cy);
    w.Word(static_cast<uint16_t>(items.size()));
    for (uint16_t item : items) w.Word(item);
    return w.Take();
  }

  // One level of a menu: BEGIN, items read by parseItem, END. Pop-ups nest through it.
  std::vector<MenuItem> ParseMenuLevel(MenuItem (ScriptParser::*parseItem)()) {
    // The outermost level raises the count to 1, so 64 nested levels pass and the 65th fails. The
    // limit bounds the recursion through ParsePopupItems.
    if (++m_depth > 64) Fail("menu nested too deeply");
    ExpectBegin();
    std::vector<MenuItem> items;
    while (!AcceptEnd()) items.push_back((this->*parseItem)());
    --m_depth;
    return items;
  }
  // The items of a pop-up, of which there must be at least one.
  std::vector<MenuItem> ParsePopupItems(MenuItem (ScriptParser::*parseItem)()) {
    // Remembers where the level begins, as the cursor is already past its END when emptiness is
    // found out.
    SourceLocation where = Where();
    std::vector<MenuItem> children = ParseMenuLevel(parseItem);
    if (children.empty()) throw CompileError(where, "empty POPUP");
    return children;
  }
  MenuItem ParseMenuItem() {
    MenuItem item;
    if (AcceptKeyword("MENUITEM")) {
      // A separator keeps all fields at their defaults; empty text, id 0 and no flags are what
      // marks one in a MENU template.
      if (!AcceptKeyword("SEPARATOR")) {
        item.text = String();
        Expect(",");
        item.id = Word();
        item.flags = MenuOptions();
      }
    } else if (AcceptKeyword("POPUP")) {
      item.popup = true;
      item.text = String();
      item.flags = MenuOptions();
      // Passes its own parser down, so the children follow the MENU syntax at any depth.
      item.children = ParsePopupItems(&ScriptParser::ParseMenuItem);
    } else {
      Fail("expected MENUITEM or POPUP but found " + Describe(Peek()));
    }
    return item;
  }
  // MENUEX items: MENUITEM "text" [, id [, type [, state]]] and POPUP "text" [, id [, type
  // [, state [, help id]]]], any of them left empty between commas.
  MenuItem ParseMenuExItem() {
    MenuItem item;
    bool popup = false;
    if (AcceptKeyword("MENUITEM")) {
      if (AcceptKeyword("SEPARATOR")) {
        item.type = 0x800;  // MFT_SEPARATOR
        // Returns before the field list, so a separator takes no id, type or state.
        return item;
      }
    } else if (AcceptKeyword("POPUP")) {
      popup = true;
    } else {
      Fail("expected MENUITEM or POPUP but found " + Describe(Peek()));
    }
    item.popup = popup;
    item.text = String();
    // In the order in which the script gives them. A comma moves on to the next field even if no
    // value follows: "Open", , 8 leaves the id at 0 and sets the type to 8. A MENUITEM stops after
    // three, since the help id belongs to pop-ups.
    uint32_t* fields[] = {&item.id, &item.type, &item.state, &item.helpId};
    for (size_t i = 0; i < (popup ? 4u : 3u) && Accept(","); ++i)
      if (StartsExpression()) *fields[i] = Value();
    if (popup) item.children = ParsePopupItems(&ScriptParser::ParseMenuExItem);
    return item;
  }
  uint16_t MenuOptions() {
    static const std::pair<const char*, uint16_t> kOptions[] = {
        {"GRAYED", kMfGrayed},          {"INACTIVE", kMfDisabled}, {"CHECKED", kMfChecked},
        {"MENUBARBREAK", kMfMenuBarBreak}, {"MENUBREAK", kMfMenuBreak}, {"HELP", kMfHelp}};
    uint16_t flags = 0;
    while (true) {
      // The comma before an option is itself optional, but once one is read an option must follow.
      // Without comma or option the cursor stays where it was and the list ends.
      size_t mark = m_pos;
      bool comma = Accept(",");
      bool found = false;
      for (const auto& [keyword, flag] : kOptions) {
        if (AcceptKeyword(keyword)) {
          flags |= flag;
          found = true;
          break;
        }
      }
      if (!found) {
        if (comma) Fail("expected a menu option but found " + Describe(Peek()));
        m_pos = mark;
        return flags;
      }
    }
  }

  // Reads the rectangle, then the header statements in any order up to BEGIN, then the controls,
  // and returns the encoded template. A later STYLE, CAPTION or MENU replaces an earlier one.
  std::vector<uint8_t> ParseDialog(bool extended) {
    DialogTemplate d;
    d.extended = extended;
    SkipMemoryOptions();
    d.x = Coordinate();
    Expect(",");
    d.y = Coordinate();
    Expect(",");
    d.cx = Coordinate();
    Expect(",");
    d.cy = Coordinate();
    if (extended && Accept(",")) d.helpId = Value();
    // CAPTION and FONT can stand before or after STYLE, so the loop just notes what it saw and the
    // style is put together afterwards.
    bool styleGiven = false, hasCaption = false, hasFont = false;
    uint32_t style = 0;
    while (!PeekKeyword("BEGIN") && !PeekIs("{")) {
      if (AcceptKeyword("STYLE")) {
        style = Value();
        styleGiven = true;
      } else if (AcceptKeyword("EXSTYLE")) {
        d.exStyle = Value();
      } else if (AcceptKeyword("CAPTION")) {
        d.caption = String();
        hasCaption = true;
      } else if (AcceptKeyword("FONT")) {
        d.pointSize = Word();
        Expect(",");
        d.typeface = String();
        if (extended && Accept(",")) {
          // These fields belong to DIALOGEX and may be left off from the end; the charset then
          // keeps its default of 1.
          d.weight = Word();
          if (Accept(",")) d.italic = static_cast<uint8_t>(Value() != 0);
          if (Accept(",")) d.charset = static_cast<uint8_t>(Value());
        }
        hasFont = true;
      } else if (AcceptKeyword("MENU")) {
        d.menu = NameOrOrdinal();
      } else if (AcceptKeyword("CLASS")) {
        d.windowClass = NameOrOrdinal();
      } else if (!SkipCommonStatement()) {
        Fail("unknown dialog statement " + Describe(Peek()));
      }
    }
    // Without STYLE the dialog is a bordered pop-up with a system menu. A caption or a font adds
    // its own bit even when the STYLE statement leaves it out.
    d.style = (styleGiven ? style : kWsPopup | kWsBorder | kWsSysMenu) | (hasCaption ? kWsCaption : 0) |
              (hasFont ? kDsSetFont : 0);
    // Applies when STYLE sets the bit but no FONT follows. Encode would write font fields for it,
    // so it is cleared; DS_SHELLFONT, 0x48, shrinks to 0x08.
    if (!hasFont) d.style &= ~kDsSetFont;  // no font fields to read
    ExpectBegin();
    while (!AcceptEnd()) {
      d.controls.push_back(ParseControl(extended));
      // Encode stores the count in 16 bits.
      if (d.controls.size() > 0xFFFF) Fail("too many controls");
    }
    return d.Encode();
  }

  // Unlike NameOrOrdinal this keeps the case, since the text can be a label to show. A number or
  // bare identifier can instead refer to a resource, such as the picture of an ICON statement.
  NameOrId ControlText() {
    if (!AtEnd() && m_tokens[m_pos].kind == TokenKind::String) return NameOrId::Name(String());
    if (StartsExpression()) return NameOrId::Id(Word());
    const Token& t = Next();
    if (t.kind == TokenKind::Identifier) return NameOrId::Name(Widen(t.text));
    --m_pos;
    Fail("expected a text but found " + Describe(t));
  }
  void ControlRect(DialogControl* c, bool sizeOptional) {
    c->x = Coordinate();
    Expect(",");
    c->y = Coordinate();
    // No comma after y means that neither size nor style follows, so width and height stay 0.
    if (sizeOptional && !PeekIs(",")) return;
    if (sizeOptional) {
      size_t mark = m_pos;
      Expect(",");
      if (!StartsExpression()) {
        // What follows the comma cannot be a width. The cursor goes back in front of the comma,
        // because ControlTail expects to read it before the style.
        m_pos = mark;
        return;
      }
      c->cx = Coordinate();
    } else {
      Expect(",");
      c->cx = Coordinate();
    }
    // Once a width is given the height is required, also where the size as a whole is optional.
    Expect(",");
    c->cy = Coordinate();
  }
  // Style, extended style and (DIALOGEX) help id after the rectangle, each optional.
  void ControlTail(DialogControl* c, uint32_t defaultStyle, bool extended, bool styleDone) {
    // styleDone is set for CONTROL, whose style stands before the rectangle and is already stored.
    if (!styleDone) {
      c->style = defaultStyle;
      if (!Accept(",")) return;
      // Starts from the default, so the script adds to it or takes away: NOT WS_VISIBLE on a
      // PUSHBUTTON leaves WS_CHILD and WS_TABSTOP set.
      c->style = static_cast<uint32_t>(Style(defaultStyle));
    }
    // The operands are positional: without a comma here, neither an extended style nor a help id
    // can follow.
    if (!Accept(",")) return;
    c->exStyle = Value();
    if (extended && Accept(",")) c->helpId = Value();
  }

  DialogControl ParseControl(bool extended) {
    DialogControl c;
    const uint32_t base = kWsChild | kWsVisible;
    if (AcceptKeyword("CONTROL")) {
      c.text = ControlText();
      Expect(",");
      c.id = Value();
      Expect(",");
      const Token& cls = Next();
      if (cls.kind == TokenKind::String || cls.kind == TokenKind::Identifier) {
        std::string name = cls.kind == TokenKind::String ? ToUtf8(cls.value) : cls.text;
        std::optional<uint16_t> ordinal = PredefinedClass(name);
        // A predefined class becomes its ordinal whether quoted or not; another name keeps the
        // spelling of the script.
        c.windowClass = ordinal ? NameOrId::Id(*ordinal) : NameOrId::Name(cls.kind == TokenKind::String ? cls.value : Widen(cls.text));
      } else if (cls.kind == TokenKind::Number) {
        c.windowClass = NameOrId::Id(static_cast<uint16_t>(cls.number));
      } else {
        --m_pos;
        Fail("expected a window class but found " + Describe(cls));
      }
      Expect(",");
      // CONTROL always states a style. It is combined with the child and visible bits, which a NOT
      // term can still clear.
      c.style = static_cast<uint32_t>(Style(base));
      Expect(",");
      ControlRect(&c, false);
      ControlTail(&c, 0, extended, true);
      return c;
    }
    if (AcceptKeyword("ICON")) {
      c.windowClass = NameOrId::Id(kClassStatic);
      c.text = ControlText();
      Expect(",");
      c.id = Value();
      Expect(",");
      // ICON may omit its size, unlike the statements in the table.
      ControlRect(&c, true);
      ControlTail(&c, base | 0x0003 /* SS_ICON */, extended, false);
      return c;
    }
    for (const ControlKind& kind : kControlKinds) {
      if (!AcceptKeyword(kind.keyword)) continue;
      c.windowClass = NameOrId::Id(kind.windowClass);
      // Statements without a text, such as EDITTEXT, go straight to the id, so no comma may be
      // expected for them.
      if (kind.hasText) {
        c.text = ControlText();
        Expect(",");
      } else {
        // An empty name encodes as a single zero word, the empty string.
        c.text = NameOrId::Name({});
      }
      c.id = Value();
      Expect(",");
      ControlRect(&c, false);
      ControlTail(&c, base | kind.style, extended, false);
      // The combo box kind (simple, drop-down, drop-down list) is a value, not a flag to add.
      if (kind.windowClass == kClassComboBox && (c.style & 0x0003) == 0) c.style |= 0x0001;
      return c;
    }
    Fail("unknown control statement " + Describe(Peek()));
  }

  // --- String tables: every STRINGTABLE of the script joins one table, stored in blocks. ---
  void ParseStringTable() {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    ExpectBegin();
    while (!AcceptEnd()) {
      SourceLocation where = Where();
      uint16_t id = Word();
      // Id and text may be separated by a comma or by nothing but space.
      Accept(",");
      std::u32string text = String();
      // The table stores each length in 16 bits.
      if (BinaryWriter::Utf16Length(text) > 0xFFFF)
        throw CompileError(where, "string " + std::to_string(id) + " is longer than 65535 UTF-16 units");
      // emplace does not overwrite and reports false for a known id, so a repeated id is an error
      // even across two STRINGTABLEs.
      if (!m_strings.emplace(id, std::move(text)).second)
        throw CompileError(where, "duplicate string id " + std::to_string(id));
    }
  }
  void FlushStringTable() {
    std::map<uint16_t, std::array<const std::u32string*, 16>> blocks;
    for (const auto& [id, text] : m_strings) {
      // Sixteen consecutive ids share a block: id 37 goes to block 2, slot 5, and is written below
      // as resource 3, since block resources are numbered from 1. The pointers stay valid because
      // m_strings no longer changes.
      blocks[static_cast<uint16_t>(id >> 4)][id & 15] = &text;  // new blocks start all null
    }
    for (const auto& [index, block] : blocks) {
      BinaryWriter w;
      for (const std::u32string* text : block) {
        if (text == nullptr) {
          // A missing string still needs its zero length, because a reader reaches a string by
          // stepping over the ones before it in the block.
          w.Word(0);
          continue;
        }
        // The length counts UTF-16 units, so a character above U+FFFF counts as two; no terminator
        // follows the text.
        w.Word(static_cast<uint16_t>(BinaryWriter::Utf16Length(*text)));
        w.Utf16(*text);
      }
      // Goes around Add and its search, as the keys of the map already make the block numbers
      // distinct.
      m_resources.push_back(
          CompiledResource{NameOrId::Id(kRtString), NameOrId::Id(static_cast<uint16_t>(index + 1)), w.Take()});
    }
  }

  std::vector<Token> m_tokens;
  // Index of the next unread token; lookahead and error paths set it back.
  size_t m_pos = 0;
  // Nesting of the menu levels and expression operands now being read, in one shared count.
  int m_depth = 0;
  const CompileOptions& m_options;
  const FileReader& m_reader;
  std::vector<std::string>* m_pDependencies;
  std::vector<CompiledResource> m_resources;
  uint16_t m_nextIconId = 1;  // the number of the next RT_ICON image; 0 once they ran out
  // Entries of all STRINGTABLEs by id, held here until FlushStringTable.
  std::map<uint16_t, std::u32string> m_strings;
};

}  // namespace

// All macros must be defined before Run, which reads the script and yields the finished tokens.
// The parser then works on tokens alone and opens further files only for resources that name one.
CompiledScript CompileScript(const std::string& path, const CompileOptions& options, const FileReader& reader) {
  Preprocessor preprocessor(reader, options.includeDirs);
  for (const auto& [name, value] : options.defines) preprocessor.Define(name, value);
  preprocessor.Define("RC_INVOKED", "1");
  // Window class names that scripts take from the common-control headers.
  static const std::pair<const char*, const char*> kClassNames[] = {
      {"WC_BUTTON", "Button"},
      {"WC_EDIT", "Edit"},
      {"WC_STATIC", "Static"},
      {"WC_LISTBOX", "ListBox"},
      {"WC_COMBOBOX", "ComboBox"},
      {"WC_SCROLLBAR", "ScrollBar"},
      {"WC_LISTVIEW", "SysListView32"},
      {"WC_TREEVIEW", "SysTreeView32"},
      {"WC_TABCONTROL", "SysTabControl32"},
      {"WC_HEADER", "SysHeader32"},
      {"WC_COMBOBOXEX", "ComboBoxEx32"},
      {"TRACKBAR_CLASS", "msctls_trackbar32"},
      {"PROGRESS_CLASS", "msctls_progress32"},
      {"UPDOWN_CLASS", "msctls_updown32"},
      {"HOTKEY_CLASS", "msctls_hotkey32"},
      {"ANIMATE_CLASS", "SysAnimate32"},
      {"STATUSCLASSNAME", "msctls_statusbar32"},
      {"TOOLBARCLASSNAME", "ToolbarWindow32"},
      {"TOOLTIPS_CLASS", "tooltips_class32"},
  };
  // The added quotes make the macro expand to a string token, as a CONTROL statement accepts for
  // its class: WC_EDIT becomes "Edit", which PredefinedClass then maps to an ordinal.
  for (const auto& [name, value] : kClassNames) preprocessor.Define(name, std::string("\"") + value + "\"");
  std::vector<Token> tokens = preprocessor.Run(path);
  CompiledScript script;
  // Filled before the parser is built, because the parser appends the files that resources name to
  // this same list.
  script.dependencies = preprocessor.FilesRead();
  ScriptParser parser(std::move(tokens), options, reader, &script.dependencies);
  script.resources = parser.Parse();
  return script;
}

}  // namespace rc
