/*
 * Matches text against a Jet pattern in a single loop without recursion. JetLikeMatch walks both
 * strings, asks MatchElement about one pattern element at a time, and on a mismatch goes back to
 * the latest * only. DecodeAt supplies characters for both sides, so case folding and UTF-8
 * handling are the same for each.
 */
#include "platform/dao/jet_like.h"

#include <cstdint>

namespace pxdao {

namespace {

// The code point at text[pos] and its byte length; a stray byte counts as itself.
uint32_t DecodeAt(std::string_view text, size_t pos, size_t& length) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  // The lead byte's high bits give the length; a sequence cut off by the end of the text falls
  // back to one byte. For C3 A9, n is 2 and the result is (3 << 6) | 0x29 = 0xE9.
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (pos + n > text.size()) n = 1;
  uint32_t cp = n == 1 ? lead : lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  length = n;
  if (cp >= 'A' && cp <= 'Z') cp += 'a' - 'A';
  return cp;
}

// Matches the one-character pattern element at pattern[pos] (not '*') against cp; sets
// elementLength. False when the element is a malformed set.
bool MatchElement(std::string_view pattern, size_t pos, uint32_t cp, size_t& elementLength, bool& matched) {
  size_t n;
  const char ch = pattern[pos];
  if (ch == '?') {
    elementLength = 1;
    matched = true;
    return true;
  }
  if (ch == '#') {
    elementLength = 1;
    matched = cp >= '0' && cp <= '9';
    return true;
  }
  if (ch != '[') {
    const uint32_t literal = DecodeAt(pattern, pos, n);
    elementLength = n;
    matched = literal == cp;
    return true;
  }
  size_t i = pos + 1;
  // "[!]" is a set holding '!' itself, as there is nothing to negate.
  const bool negate = i < pattern.size() && pattern[i] == '!' && i + 1 < pattern.size() && pattern[i + 1] != ']';
  if (negate) ++i;
  bool inSet = false;
  bool first = true;
  // A ']' right after the opening, or after '!', is a member: "[]a]" matches ']' or 'a'.
  while (i < pattern.size() && (pattern[i] != ']' || first)) {
    first = false;
    const uint32_t low = DecodeAt(pattern, i, n);
    i += n;
    uint32_t high = low;
    // A '-' just before the closing bracket is a plain character, so "[a-]" matches 'a' or '-'.
    if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
      high = DecodeAt(pattern, i + 1, n);
      i += 1 + n;
    }
    if (cp >= low && cp <= high) inSet = true;
  }
  if (i >= pattern.size()) return false;
  elementLength = i + 1 - pos;
  matched = inSet != negate;
  return true;
}

}  // namespace

// For "*ab" on "aab", the first try matches 'a' and fails on the second 'a'; the * then takes one
// character and "ab" matches from offset 1. A malformed set fails the whole match at once when it
// is reached.
bool JetLikeMatch(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0;
  size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starT = t;
      continue;
    }
    size_t textLength = 1, elementLength = 1;
    bool matched = false;
    const uint32_t cp = DecodeAt(text, t, textLength);
    if (p < pattern.size()) {
      if (!MatchElement(pattern, p, cp, elementLength, matched)) return false;
    }
    if (matched) {
      p += elementLength;
      t += textLength;
    } else if (starP != std::string_view::npos) {
      // Let the last * take one more character and try again from there.
      DecodeAt(text, starT, textLength);
      starT += textLength;
      t = starT;
      p = starP;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace pxdao
