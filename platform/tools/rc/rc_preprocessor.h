// The preprocessor of resource scripts: comments, #include, #define (object-like macros),
// #undef, #if/#ifdef/#ifndef/#elif/#else/#endif; produces the script's tokens with macros
// expanded. Included C headers (.h, .c) contribute only their directives.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/tools/rc/rc_lexer.h"

namespace rc {

enum class FileRead {
  Read,      // *pContent holds the whole file
  Missing,   // nothing of that name: the next place is tried
  NotAFile,  // a folder, device or FIFO of that name
  Failed,    // there, but it cannot be read
};

// Reads a whole file.
using FileReader = std::function<FileRead(const std::string& path, std::string* pContent)>;

// Reads the first of the candidates that exists into *pContent and returns its path; empty
// when none exists. One that exists but is no readable file is an error at where.
std::string ReadFirstOf(const FileReader& reader, const std::vector<std::string>& candidates,
                        const SourceLocation& where, std::string* pContent);

class Preprocessor {
 public:
  Preprocessor(FileReader reader, std::vector<std::string> includeDirs);

  void Define(const std::string& name, const std::string& value);
  // Preprocesses the script; throws CompileError.
  std::vector<Token> Run(const std::string& path);
  // Every file read (the script and its includes), for dependency files.
  const std::vector<std::string>& FilesRead() const { return m_filesRead; }

 private:
  struct Macro {
    std::vector<Token> body;
    bool functionLike = false;
  };
  struct Conditional {
    bool active;      // this branch is being compiled
    bool taken;       // some branch of this #if has been taken
    bool parentActive;
    bool sawElse;
  };

  void ProcessFile(const std::string& path, const std::string& content, int depth);
  void Directive(const std::string& line, const SourceLocation& where, const std::string& currentPath, int depth,
                 std::vector<Conditional>* pStack);
  void Include(const std::string& name, bool angled, const SourceLocation& where, const std::string& currentPath,
               int depth);
  void Expand(const Token& token, std::vector<Token>* pOut, std::set<std::string>* pExpanding);
  int64_t EvaluateCondition(std::vector<Token> tokens, const SourceLocation& where);

  FileReader m_reader;
  std::vector<std::string> m_includeDirs;
  std::map<std::string, Macro> m_macros;
  std::vector<Token> m_tokens;
  std::vector<std::string> m_filesRead;
};

}  // namespace rc
