/*
 * Works out where each shown line starts and ends once text is broken to a pixel width. Reset
 * builds the sorted table of starts, Update repairs it after an edit, and the lookups read it by
 * index or binary search. With wrapping off, the table stays empty and EditText answers instead.
 * Starts are byte offsets into the text, so an edit has to be followed by Update before the next
 * lookup.
 */
#include "platform/controls/edit/edit_layout.h"

#include <algorithm>
#include <cstddef>

namespace px::controls {

void EditLayout::Reset(const EditText& text, int nWrapWidth, const Measure& measure) {
  m_nWrapWidth = nWrapWidth;
  m_starts.clear();
  if (Wraps()) WrapLines(text, 0, text.LineCount() - 1, measure, &m_starts);
}

void EditLayout::WrapLines(const EditText& text, size_t nFirst, size_t nLast, const Measure& measure,
                           std::vector<size_t>* pOut) const {
  const std::string& s = text.Text();
  for (size_t nLine = nFirst; nLine <= nLast && nLine < text.LineCount(); ++nLine) {
    size_t start = text.LineStart(nLine), end = text.LineEnd(nLine);
    pOut->push_back(start);
    while (start < end) {
      // No visual line holds more characters than pixels: measure no further than that.
      size_t limit = std::min(end, start + 4 * static_cast<size_t>(m_nWrapWidth) + 4);
      auto fits = [&](size_t to) { return measure(std::string_view(s).substr(start, to - start)) <= m_nWrapWidth; };
      if (limit == end && fits(end)) break;
      // The longest run of characters that fits (at least one), by bisection.
      size_t lo = text.Next(start), hi = limit;
      // lo is an end known to fit, or the forced first character; hi is the largest end still
      // possible. If snapping drops mid back to lo, Next(lo) is tried instead, so the range
      // shrinks on each pass.
      while (lo < hi) {
        size_t mid = text.Snap(lo + (hi - lo + 1) / 2);
        if (mid <= lo) mid = text.Next(lo);
        if (mid > hi) break;
        if (fits(mid)) lo = mid;
        else hi = text.Prev(mid);
      }
      size_t brk = lo;
      // Back to the start of the word it cuts, unless the word fills the whole line; the
      // spaces after a word stay on its line.
      if (brk < end && s[brk] != ' ' && s[brk] != '\t') {
        // In "hello world" with room for 8 characters, brk is 8, inside the second word, and moves
        // back to 6, where that word starts.
        size_t word = brk;
        while (word > start && s[word - 1] != ' ' && s[word - 1] != '\t') word = text.Prev(word);
        if (word > start) brk = word;
      }
      while (brk < end && (s[brk] == ' ' || s[brk] == '\t')) ++brk;
      if (brk >= end) break;
      pOut->push_back(brk);
      start = brk;
    }
  }
}

void EditLayout::Update(const EditText& text, size_t from, size_t oldTo, size_t newTo, const Measure& measure) {
  if (!Wraps()) return;
  std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(newTo) - static_cast<std::ptrdiff_t>(oldTo);
  size_t nFirstText = text.LineFromPos(from), nLastText = text.LineFromPos(newTo);
  size_t firstStart = text.LineStart(nFirstText);
  // Old visual lines from the changed text line's start up to the next text line after oldTo.
  auto itFirst = std::lower_bound(m_starts.begin(), m_starts.end(), firstStart);
  size_t nextStartNew = nLastText + 1 < text.LineCount() ? text.LineStart(nLastText + 1) : text.Size() + 1;
  // The table still holds old offsets, so the search key is moved back by delta. On the last text
  // line, Size() + 1 lies past every start and the whole tail is replaced.
  size_t nextStartOld = static_cast<size_t>(static_cast<std::ptrdiff_t>(nextStartNew) - delta);
  auto itLast = std::lower_bound(itFirst, m_starts.end(), nextStartOld);
  std::vector<size_t> wrapped;
  WrapLines(text, nFirstText, nLastText, measure, &wrapped);
  // Shift before erasing, because erase invalidates itLast.
  for (auto it = itLast; it != m_starts.end(); ++it) *it = static_cast<size_t>(static_cast<std::ptrdiff_t>(*it) + delta);
  itFirst = m_starts.erase(itFirst, itLast);
  m_starts.insert(itFirst, wrapped.begin(), wrapped.end());
}

size_t EditLayout::Start(const EditText& text, size_t nLine) const {
  if (!Wraps()) return text.LineStart(nLine);
  return nLine < m_starts.size() ? m_starts[nLine] : text.Size();
}

size_t EditLayout::End(const EditText& text, size_t nLine) const {
  if (!Wraps()) return text.LineEnd(nLine);
  if (nLine + 1 >= m_starts.size()) return text.Size();
  size_t next = m_starts[nLine + 1];
  size_t nTextLine = text.LineFromPos(Start(text, nLine));
  // If the next start also opens a text line, this is a hard break and LineEnd leaves it out. At a
  // soft break the line runs up to the next start, trailing spaces included.
  if (nTextLine + 1 < text.LineCount() && text.LineStart(nTextLine + 1) == next) return text.LineEnd(nTextLine);
  return next;
}

size_t EditLayout::LineFromPos(const EditText& text, size_t pos) const {
  if (!Wraps()) return text.LineFromPos(pos);
  // A position equal to a start belongs to the line it opens, so a caret at a soft break counts as
  // on the later line.
  auto it = std::upper_bound(m_starts.begin(), m_starts.end(), pos);
  return it == m_starts.begin() ? 0 : static_cast<size_t>(it - m_starts.begin()) - 1;
}

std::string_view EditLayout::Line(const EditText& text, size_t nLine) const {
  size_t start = Start(text, nLine);
  return std::string_view(text.Text()).substr(start, End(text, nLine) - start);
}

}  // namespace px::controls
