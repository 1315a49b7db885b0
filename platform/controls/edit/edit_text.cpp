/*
 * Keeps a byte buffer and a sorted table of line starts in step, so that lines are found by binary
 * search. Replace is the one method that changes either, and it snaps its range first. Caret and
 * word movement go through Snap, Next and Prev, so they stop only at character boundaries, and
 * words are told apart by the kind of the byte found there.
 */
#include "platform/controls/edit/edit_text.h"

#include <algorithm>
#include <cstddef>

namespace px::controls {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits decide.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

enum class CharKind { kSpace, kWord, kPunct, kBreak };

CharKind KindOf(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (c == '\r' || c == '\n') return CharKind::kBreak;
  if (c == ' ' || c == '\t') return CharKind::kSpace;
  // Bytes from 0x80 up count as word characters, so a non-ASCII letter does not split a word.
  if (u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_')
    return CharKind::kWord;
  return CharKind::kPunct;
}

}  // namespace

size_t EditText::LineStart(size_t nLine) const {
  return nLine < m_lineStarts.size() ? m_lineStarts[nLine] : m_text.size();
}

size_t EditText::LineEnd(size_t nLine) const {
  if (nLine + 1 >= m_lineStarts.size()) return m_text.size();
  size_t end = m_lineStarts[nLine + 1] - 1;  // the '\n'
  // In "ab\r\ncd" the starts are 0 and 4: end is first 3, then 2 without the '\r'.
  if (end > m_lineStarts[nLine] && m_text[end - 1] == '\r') --end;
  return end;
}

size_t EditText::LineFromPos(size_t pos) const {
  // The first start is 0 and Replace erases only starts beyond from, so upper_bound never returns
  // begin() and the subtraction cannot wrap.
  auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), pos);
  return static_cast<size_t>(it - m_lineStarts.begin()) - 1;
}

std::string_view EditText::Line(size_t nLine) const {
  size_t start = LineStart(nLine);
  return std::string_view(m_text).substr(start, LineEnd(nLine) - start);
}

void EditText::Replace(size_t from, size_t to, std::string_view s) {
  from = Snap(std::min(from, m_text.size()));
  to = Snap(std::min(std::max(to, from), m_text.size()));
  size_t nFirst = LineFromPos(from);
  // Line starts within (from, to] go; the inserted text brings its own.
  auto itErase = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), from);
  auto itKeep = std::upper_bound(itErase, m_lineStarts.end(), to);
  itErase = m_lineStarts.erase(itErase, itKeep);
  std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(s.size()) - static_cast<std::ptrdiff_t>(to - from);
  // In "ab\ncd\nef" with starts 0, 3 and 6, Replace(1, 4, "x") erases 3; delta is -2, so 6 becomes
  // 4.
  for (auto it = itErase; it != m_lineStarts.end(); ++it) *it = static_cast<size_t>(static_cast<std::ptrdiff_t>(*it) + delta);
  std::vector<size_t> added;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n') added.push_back(from + i + 1);
  }
  // nFirst is still the line holding from, as only later entries were erased; inserting right
  // after it keeps the table sorted.
  m_lineStarts.insert(m_lineStarts.begin() + static_cast<std::ptrdiff_t>(nFirst) + 1, added.begin(), added.end());
  m_text.replace(from, to - from, s);
}

bool EditText::IsBoundary(size_t pos) const {
  if (pos == 0 || pos >= m_text.size()) return true;
  if (IsContinuation(m_text[pos])) return false;
  return !(m_text[pos - 1] == '\r' && m_text[pos] == '\n');
}

size_t EditText::Snap(size_t pos) const {
  pos = std::min(pos, m_text.size());
  while (!IsBoundary(pos)) --pos;
  return pos;
}

size_t EditText::Next(size_t pos) const {
  pos = Snap(pos);
  if (pos >= m_text.size()) return m_text.size();
  ++pos;
  while (!IsBoundary(pos)) ++pos;
  return pos;
}

size_t EditText::Prev(size_t pos) const {
  pos = Snap(pos);
  if (pos == 0) return 0;
  --pos;
  while (!IsBoundary(pos)) --pos;
  return pos;
}

// Ctrl+Right: past the rest of this word and the spaces after it; a line break is a stop.
size_t EditText::NextWord(size_t pos) const {
  pos = Snap(pos);
  size_t n = m_text.size();
  if (pos >= n) return n;
  // Punctuation is a run of its own: in "foo, bar" the stops after 0 are 3, 5 and 8.
  CharKind kind = KindOf(m_text[pos]);
  if (kind == CharKind::kBreak) return Next(pos);
  while (pos < n && KindOf(m_text[pos]) == kind && kind != CharKind::kSpace) pos = Next(pos);
  while (pos < n && KindOf(m_text[pos]) == CharKind::kSpace) pos = Next(pos);
  return pos;
}

// Ctrl+Left: back over spaces, then to the start of the word before them.
size_t EditText::PrevWord(size_t pos) const {
  pos = Snap(pos);
  while (pos > 0 && KindOf(m_text[Prev(pos)]) == CharKind::kSpace) pos = Prev(pos);
  if (pos == 0) return 0;
  CharKind kind = KindOf(m_text[Prev(pos)]);
  if (kind == CharKind::kBreak) return Prev(pos);
  while (pos > 0 && KindOf(m_text[Prev(pos)]) == kind) pos = Prev(pos);
  return pos;
}

void EditText::WordAt(size_t pos, size_t* pStart, size_t* pEnd) const {
  pos = Snap(pos);
  size_t n = m_text.size();
  // At the end of a line or of the text, the character before pos is tried, so a double click just
  // past a word still selects it.
  size_t probe = (pos < n && KindOf(m_text[pos]) != CharKind::kBreak) ? pos : (pos > 0 ? Prev(pos) : pos);
  // Empty text or an empty line has nothing to select and gives an empty range at pos.
  if (probe >= n || KindOf(m_text[probe]) == CharKind::kBreak) {
    *pStart = *pEnd = pos;
    return;
  }
  CharKind kind = KindOf(m_text[probe]);
  size_t start = probe, end = probe;
  while (start > 0 && KindOf(m_text[Prev(start)]) == kind) start = Prev(start);
  while (end < n && KindOf(m_text[end]) == kind) end = Next(end);
  *pStart = start;
  *pEnd = end;
}

}  // namespace px::controls
