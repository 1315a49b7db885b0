// The lexer of resource scripts: one line of text (comments already removed) into tokens,
// and the text encodings scripts use (UTF-8, or Latin-1 where a byte is not UTF-8).
#pragma once

#include <string>
#include <vector>

#include "platform/tools/rc/rc_token.h"

namespace rc {

std::vector<Token> Tokenize(const std::string& line, const SourceLocation& where);
// Decodes script text into code points.
std::u32string DecodeText(const std::string& text);
// UTF-8 form of decoded text.
std::string ToUtf8(const std::u32string& text);

}  // namespace rc
