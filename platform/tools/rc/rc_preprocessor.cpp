/*
 * Turns a script and the files it includes into one flat token list. Run reads the file and passes
 * it to ProcessFile, which strips comments, sends '#' lines to Directive and puts active text
 * lines through Tokenize and Expand into m_tokens. Directive gets back to ProcessFile through
 * Include, so nested files append to the same list and share one macro table, while each file has
 * its own stack of conditionals. Macros act in reading order, so Define must be called before Run.
 * Errors leave as CompileError exceptions.
 */
#include "platform/tools/rc/rc_preprocessor.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace rc {
namespace {

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }


// The script itself is depth 0, so 32 nested levels pass and the 33rd is an error. This is what
// ends a file that includes itself without a guard.
constexpr int kMaxIncludeDepth = 32;
// Bounds macros that multiply: in a chain where each names the previous one twice, 20 doublings of
// one token just fit and a 21st fails.
constexpr size_t kMaxTokens = size_t{1} << 20;
// Expand recurses once per nested macro, so this bounds its use of the stack.
constexpr size_t kMaxExpansionDepth = 1000;

// Keeps the trailing slash so that a file name can be appended directly: "res/app.rc" gives
// "res/", and "app.rc" gives an empty string.
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool EndsWithHeaderExtension(const std::string& path) {
  std::string lower = path;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* ext : {".h", ".hpp", ".hh", ".c"}) {
    size_t n = std::strlen(ext);
    // The size test comes first because the subtraction would wrap around for a name shorter than
    // the extension.
    if (lower.size() >= n && lower.compare(lower.size() - n, n, ext) == 0) return true;
  }
  return false;
}

// The platform headers scripts traditionally include; their constants are built in.
bool IsSystemHeader(const std::string& name) {
  // Entries must be lower case, since only the name being looked up is lowered before the
  // comparison.
  static const char* const kNames[] = {"windows.h", "winres.h",   "afxres.h", "winresrc.h", "commctrl.h",
                                       "winuser.h", "richedit.h", "dlgs.h",   "winnt.h",    "afxres.rc"};
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return lower == n; });
}

// Replaces comments by spaces, keeping newlines and string literals intact. A block comment
// without its end is an error, not a silent end of the file.
std::string StripComments(const std::string& in, const std::string& path) {
  // The number of newlines must not change, because ProcessFile counts them to give tokens and
  // errors their line.
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    char c = in[i];
    if (c == '"') {
      out.push_back(c);
      ++i;
      // A string ends at the newline at the latest, so a missing quote cannot hide comments on
      // later lines.
      while (i < in.size() && in[i] != '\n') {
        // An escape is copied as a pair, so the quote in \" does not end the string.
        if (in[i] == '\\' && i + 1 < in.size() && in[i + 1] != '\n') {
          out.append(in, i, 2);
          i += 2;
          continue;
        }
        out.push_back(in[i]);
        if (in[i++] == '"') {
          if (i < in.size() && in[i] == '"') {  // "" inside a string
            out.push_back(in[i++]);
            continue;
          }
          break;
        }
      }
    } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
      while (i < in.size() && in[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
      const size_t end = in.find("*/", i + 2);
      if (end == std::string::npos) {
        // Counts the newlines before the opening, so the error names the line where the comment
        // starts, not the end of the file.
        const int line = 1 + static_cast<int>(std::count(in.begin(), in.begin() + static_cast<ptrdiff_t>(i), '\n'));
        throw CompileError(SourceLocation{path, line}, "unterminated comment");
      }
      out.append("  ");
      for (i += 2; i < end; ++i) out.push_back(in[i] == '\n' ? '\n' : ' ');
      i = end + 2;
      out.push_back(' ');
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string ReadFirstOf(const FileReader& reader, const std::vector<std::string>& candidates,
                        const SourceLocation& where, std::string* pContent) {
  for (const std::string& candidate : candidates) {
    switch (reader(candidate, pContent)) {
      case FileRead::Read: return candidate;
      // Leaves only the switch; the loop goes on to the next candidate. The error cases below stop
      // the search instead of falling through to a later folder.
      case FileRead::Missing: break;
      case FileRead::NotAFile: throw CompileError(where, "'" + candidate + "' is a folder or device, not a file");
      case FileRead::Failed: throw CompileError(where, "cannot read file '" + candidate + "'");
    }
  }
  return std::string();
}

Preprocessor::Preprocessor(FileReader reader, std::vector<std::string> includeDirs)
    : m_reader(std::move(reader)), m_includeDirs(std::move(includeDirs)) {}

void Preprocessor::Define(const std::string& name, const std::string& value) {
  Macro macro;
  macro.body = Tokenize(value, SourceLocation{"<command line>", 0});
  m_macros[name] = std::move(macro);
}

std::vector<Token> Preprocessor::Run(const std::string& path) {
  std::string content;
  if (ReadFirstOf(m_reader, {path}, SourceLocation{path, 0}, &content).empty())
    throw CompileError(SourceLocation{path, 0}, "cannot open file");
  m_filesRead.push_back(path);
  ProcessFile(path, content, 0);
  // Hands the list over instead of copying it; m_filesRead stays behind for FilesRead.
  return std::move(m_tokens);
}

void Preprocessor::ProcessFile(const std::string& path, const std::string& content, int depth) {
  // The depth test lets the main script yield tokens even when its own name ends in a header
  // extension.
  const bool directivesOnly = depth > 0 && EndsWithHeaderExtension(path);
  std::string text = StripComments(content, path);
  // Local to this call, so an #if must be closed in the file that opened it.
  std::vector<Conditional> stack;
  size_t pos = 0;
  int lineNumber = 0;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    std::string line = text.substr(pos, eol - pos);
    pos = eol + 1;
    // Taken before continuation lines are joined, so a directive spread over several lines is
    // reported at its first.
    SourceLocation where{path, ++lineNumber};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    bool active = stack.empty() || stack.back().active;
    // Directives are passed on even in a skipped branch, because Directive must see nested #if and
    // #endif to keep the stack balanced.
    if (first != std::string::npos && line[first] == '#') {
      // Continuation lines belong to the directive.
      while (!line.empty() && line.back() == '\\' && pos < text.size()) {
        // The backslash is dropped and nothing put in its place: "1\" followed by "2" reads as 12.
        // Text lines outside directives are not joined.
        line.pop_back();
        size_t next = text.find('\n', pos);
        if (next == std::string::npos) next = text.size();
        line += text.substr(pos, next - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos = next + 1;
        // Joined lines still count, or the locations after them would be too low.
        ++lineNumber;
      }
      Directive(line.substr(first + 1), where, path, depth, &stack);
      continue;
    }
    if (!active || directivesOnly || first == std::string::npos) continue;
    std::set<std::string> expanding;
    for (const Token& token : Tokenize(line, where)) Expand(token, &m_tokens, &expanding);
  }
  if (!stack.empty()) throw CompileError(SourceLocation{path, lineNumber}, "#if without #endif");
}

// Appends the token, or the full expansion of the macro it names, to *pOut. pExpanding holds the
// macros open on the current path; a name found there is emitted as it stands, which ends cycles.
// With A defined as B and B as A, the text A gives the single token A.
void Preprocessor::Expand(const Token& token, std::vector<Token>* pOut, std::set<std::string>* pExpanding) {
  if (token.kind == TokenKind::Identifier) {
    auto it = m_macros.find(token.text);
    if (it != m_macros.end() && pExpanding->count(token.text) == 0) {
      if (pExpanding->size() >= kMaxExpansionDepth) throw CompileError(token.where, "macros nested too deeply");
      if (it->second.functionLike)
        throw CompileError(token.where, "function-like macro '" + token.text + "' cannot be used here");
      pExpanding->insert(token.text);
      for (Token body : it->second.body) {
        // Expanded tokens take the place of use, so a later error points at the script line and
        // not at the macro's definition.
        body.where = token.where;
        Expand(body, pOut, pExpanding);
      }
      // Closes the macro again; without this the second A in "A A" would stay unexpanded.
      pExpanding->erase(token.text);
      return;
    }
  }
  // Checked for whichever list is being filled, so it also bounds the expansion of an #if
  // expression.
  if (pOut->size() >= kMaxTokens) throw CompileError(token.where, "script too large");
  pOut->push_back(token);
}

// Handles the conditionals first, in active and skipped text alike, and the other directives only
// in active text. line starts just after the '#'.
void Preprocessor::Directive(const std::string& line, const SourceLocation& where, const std::string& currentPath,
                             int depth, std::vector<Conditional>* pStack) {
  size_t nameStart = line.find_first_not_of(" \t");
  if (nameStart == std::string::npos) return;  // a lone '#'
  size_t nameEnd = nameStart;
  while (nameEnd < line.size() && std::isalpha(static_cast<unsigned char>(line[nameEnd]))) ++nameEnd;
  std::string name = line.substr(nameStart, nameEnd - nameStart);
  std::string rest = line.substr(nameEnd);
  bool active = pStack->empty() || pStack->back().active;

  if (name == "if" || name == "ifdef" || name == "ifndef") {
    bool value = false;
    // In skipped text the condition is not even tokenized, so a malformed one there is no error.
    // The entry is still pushed, for its #endif to pop.
    if (active) {
      std::vector<Token> tokens = Tokenize(rest, where);
      if (name == "if") {
        value = EvaluateCondition(std::move(tokens), where) != 0;
      } else {
        if (tokens.size() != 1 || tokens[0].kind != TokenKind::Identifier)
          throw CompileError(where, "#" + name + " needs one macro name");
        // The comparison flips the result for #ifndef: for a defined name it is true == true with
        // #ifdef, but true == false with #ifndef.
        value = (m_macros.count(tokens[0].text) != 0) == (name == "ifdef");
      }
    }
    if (pStack->size() >= 256) throw CompileError(where, "conditionals nested too deeply");
    pStack->push_back(Conditional{active && value, value, active, false});
    return;
  }
  if (name == "elif" || name == "else") {
    if (pStack->empty()) throw CompileError(where, "#" + name + " without #if");
    Conditional& c = pStack->back();
    if (c.sawElse) throw CompileError(where, "#" + name + " after #else");
    bool value = false;
    // A condition is evaluated only while no earlier branch was taken: after "#if 1", an #elif
    // dividing by zero goes unnoticed. parentActive keeps all branches off inside a skipped block.
    if (c.parentActive && !c.taken) value = name == "else" || EvaluateCondition(Tokenize(rest, where), where) != 0;
    c.sawElse = name == "else";
    c.active = c.parentActive && value;
    c.taken = c.taken || value;
    return;
  }
  if (name == "endif") {
    if (pStack->empty()) throw CompileError(where, "#endif without #if");
    pStack->pop_back();
    return;
  }
  // Everything below has an effect or can fail, so skipped text stops here; even an unknown
  // directive passes there.
  if (!active) return;

  if (name == "define") {
    size_t p = rest.find_first_not_of(" \t");
    if (p == std::string::npos || !IdentStart(rest[p])) throw CompileError(where, "#define needs a macro name");
    size_t e = p;
    while (e < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[e])) || rest[e] == '_')) ++e;
    Macro macro;
    std::string macroName = rest.substr(p, e - p);
    // Only a parenthesis touching the name makes the macro function-like: "#define A(x)" does,
    // while "#define A (1)" has the body "(1)".
    if (e < rest.size() && rest[e] == '(') {
      macro.functionLike = true;  // recorded for #ifdef; not expandable in scripts
    } else {
      macro.body = Tokenize(rest.substr(e), where);
    }
    // A second #define of the same name silently replaces the first.
    m_macros[macroName] = std::move(macro);
  } else if (name == "undef") {
    std::vector<Token> tokens = Tokenize(rest, where);
    if (tokens.size() != 1 || tokens[0].kind != TokenKind::Identifier)
      throw CompileError(where, "#undef needs one macro name");
    // Removing a name that is not defined does nothing.
    m_macros.erase(tokens[0].text);
  } else if (name == "include") {
    size_t p = rest.find_first_not_of(" \t");
    // The operand must be written out; macros are not expanded here. Text after the closing mark
    // is ignored.
    if (p != std::string::npos && (rest[p] == '"' || rest[p] == '<')) {
      char close = rest[p] == '"' ? '"' : '>';
      size_t e = rest.find(close, p + 1);
      if (e == std::string::npos) throw CompileError(where, "malformed #include");
      std::string file = rest.substr(p + 1, e - p - 1);
      // Backslashes become slashes first, then runs of slashes shrink to one, so both ways of
      // writing a Windows path end as "a/b.h".
      std::replace(file.begin(), file.end(), '\\', '/');
      // "a\\b.h" written with doubled backslashes
      std::string collapsed;
      for (char ch : file)
        if (!(ch == '/' && !collapsed.empty() && collapsed.back() == '/')) collapsed.push_back(ch);
      Include(collapsed, close == '>', where, currentPath, depth);
    } else {
      throw CompileError(where, "malformed #include");
    }
  } else if (name == "error") {
    throw CompileError(where, "#error" + rest);
  } else if (name == "pragma" || name == "line") {
    // code pages and line markers: nothing to do
  } else {
    throw CompileError(where, "unknown directive #" + name);
  }
}

// An absolute name is tried as it is. A quoted one is tried beside the including file first, then
// in the include folders in their order; an angled one only in those folders. Nothing remembers
// earlier includes, so a file included twice is processed twice unless its own #ifndef guard stops
// it.
void Preprocessor::Include(const std::string& name, bool angled, const SourceLocation& where,
                           const std::string& currentPath, int depth) {
  if (depth + 1 > kMaxIncludeDepth) throw CompileError(where, "#include nested too deeply");
  std::vector<std::string> candidates;
  if (!name.empty() && name[0] == '/') {
    candidates.push_back(name);
  } else {
    if (!angled) candidates.push_back(DirectoryOf(currentPath) + name);
    for (const std::string& dir : m_includeDirs)
      candidates.push_back(dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name);
  }
  std::string content;
  const std::string found = ReadFirstOf(m_reader, candidates, where, &content);
  // A file found on disk wins over the built-in headers, so a project's own copy of "windows.h" is
  // read.
  if (!found.empty()) {
    m_filesRead.push_back(found);
    ProcessFile(found, content, depth + 1);
    return;
  }
  // An angled header that is not found is skipped whatever its name; a quoted one only if it is in
  // the list of system headers.
  if (angled || IsSystemHeader(name)) return;  // the platform's own headers: built in
  throw CompileError(where, "cannot open include file '" + name + "'");
}

int64_t Preprocessor::EvaluateCondition(std::vector<Token> tokens, const SourceLocation& where) {
  // Resolve defined(X) first, then expand macros; other identifiers are 0.
  std::vector<Token> resolved;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // Must come before expansion, which would replace the operand by its body: with "#define A 0",
    // defined(A) has to give 1.
    if (tokens[i].kind == TokenKind::Identifier && tokens[i].text == "defined") {
      size_t j = i + 1;
      bool paren = j < tokens.size() && tokens[j].Is("(");
      if (paren) ++j;
      if (j >= tokens.size() || tokens[j].kind != TokenKind::Identifier)
        throw CompileError(where, "defined needs a macro name");
      Token n;
      n.kind = TokenKind::Number;
      n.number = m_macros.count(tokens[j].text) != 0;
      n.where = where;
      if (paren && (j + 1 >= tokens.size() || !tokens[j + 1].Is(")"))) throw CompileError(where, "missing ')'");
      // Rests on the last token used; the loop's own increment then steps past it.
      i = paren ? j + 1 : j;
      resolved.push_back(n);
      continue;
    }
    std::set<std::string> expanding;
    Expand(tokens[i], &resolved, &expanding);
  }

  size_t pos = 0;
  auto peek = [&](const char* p) { return pos < resolved.size() && resolved[pos].Is(p); };
  auto fail = [&]() -> CompileError { return CompileError(where, "malformed #if expression"); };
  // Declared ahead of unary because the two call each other: unary for parentheses, binary for its
  // operands.
  std::function<int64_t(int)> binary;
  // Prefix operators are gathered in a loop, not by recursion, so that a long chain of them
  // cannot exhaust the stack; they apply innermost first. Arithmetic wraps around.
  std::function<int64_t()> unary = [&]() -> int64_t {
    std::string prefixes;
    while (peek("!") || peek("~") || peek("-") || peek("+")) prefixes += resolved[pos++].text[0];
    if (pos >= resolved.size()) throw fail();
    const Token& t = resolved[pos++];
    int64_t v = 0;  // an unknown name counts as 0
    if (t.kind == TokenKind::Number) {
      v = t.number;
    } else if (t.Is("(")) {
      v = binary(0);
      if (!peek(")")) throw fail();
      ++pos;
    } else if (t.kind != TokenKind::Identifier) {
      throw fail();
    }
    // Runs from the last prefix to the first: "-!0" applies '!' to get 1, then '-' to get -1. A
    // '+' changes nothing.
    for (auto op = prefixes.rbegin(); op != prefixes.rend(); ++op) {
      if (*op == '!') v = !v;
      else if (*op == '~') v = ~v;
      else if (*op == '-') v = static_cast<int64_t>(uint64_t{0} - static_cast<uint64_t>(v));
    }
    return v;
  };
  struct Op {
    const char* text;
    int precedence;
  };
  // A higher number binds tighter.
  static const Op kOps[] = {{"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4}, {"&", 5}, {"==", 6}, {"!=", 6},
                            {"<", 7},  {">", 7},  {"<=", 7}, {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9},
                            {"-", 9},  {"*", 10}, {"/", 10}, {"%", 10}};
  // Counts the open calls of binary, which nest for each parenthesis and each right operand, so
  // deep nesting fails before the stack runs out.
  int depthGuard = 0;
  binary = [&](int minPrecedence) -> int64_t {
    if (++depthGuard > 200) throw fail();
    int64_t left = unary();
    while (pos < resolved.size()) {
      const Op* op = nullptr;
      for (const Op& candidate : kOps)
        if (resolved[pos].Is(candidate.text)) op = &candidate;
      // Stopping at equal precedence groups to the left: in "10 - 4 - 3" the right side of the
      // first '-' is just 4, giving 6 and then 3. In "1 + 2 * 3" the '*' binds tighter, so the
      // right side is 6.
      if (op == nullptr || op->precedence <= minPrecedence) break;
      ++pos;
      int64_t right = binary(op->precedence);
      std::string o = op->text;
      // Unsigned copies make overflow wrap, where signed overflow would be undefined. Shift counts
      // are cut to 0 to 63 for the same reason, so 1 << 65 gives 2.
      uint64_t ul = static_cast<uint64_t>(left), ur = static_cast<uint64_t>(right);
      if (o == "||") left = left || right;
      else if (o == "&&") left = left && right;
      else if (o == "|") left = left | right;
      else if (o == "^") left = left ^ right;
      else if (o == "&") left = left & right;
      else if (o == "==") left = left == right;
      else if (o == "!=") left = left != right;
      else if (o == "<") left = left < right;
      else if (o == ">") left = left > right;
      else if (o == "<=") left = left <= right;
      else if (o == ">=") left = left >= right;
      else if (o == "<<") left = static_cast<int64_t>(ul << (ur & 63));
      else if (o == ">>") left = static_cast<int64_t>(ul >> (ur & 63));
      else if (o == "+") left = static_cast<int64_t>(ul + ur);
      else if (o == "-") left = static_cast<int64_t>(ul - ur);
      else if (o == "*") left = static_cast<int64_t>(ul * ur);
      else if (right == 0) throw CompileError(where, "division by zero in #if");
      else if (left == INT64_MIN && right == -1) left = o == "/" ? INT64_MIN : 0;  // wraps as the other operators do
      else if (o == "/") left = left / right;
      else left = left % right;
    }
    --depthGuard;
    return left;
  };
  int64_t value = binary(0);
  // Rejects leftovers such as the second number in "1 2". An empty expression has already failed
  // in unary.
  if (pos != resolved.size()) throw fail();
  return value;
}

}  // namespace rc
