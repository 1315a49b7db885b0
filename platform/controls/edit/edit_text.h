// The text of an edit control: UTF-8 bytes with a table of line starts kept up to date by
// each replacement (a change moves the starts after it instead of rescanning the text), the
// character and word boundaries the caret may stop at, and one level of undo.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace px::controls {

class EditText {
 public:
  EditText() : m_lineStarts{0} {}

  const std::string& Text() const { return m_text; }
  size_t Size() const { return m_text.size(); }

  // Lines end at "\r\n" (or a lone "\n"); the break is not part of the line.
  size_t LineCount() const { return m_lineStarts.size(); }
  size_t LineStart(size_t nLine) const;
  size_t LineEnd(size_t nLine) const;
  size_t LineFromPos(size_t pos) const;
  std::string_view Line(size_t nLine) const;

  // Replaces [from, to) (clamped, snapped to character boundaries) by s.
  void Replace(size_t from, size_t to, std::string_view s);

  // Boundaries: a position is never inside a UTF-8 sequence nor between '\r' and '\n'.
  size_t Snap(size_t pos) const;
  size_t Next(size_t pos) const;
  size_t Prev(size_t pos) const;
  size_t NextWord(size_t pos) const;
  size_t PrevWord(size_t pos) const;
  // The word (or the run of spaces) around pos, for a double click.
  void WordAt(size_t pos, size_t* pStart, size_t* pEnd) const;

 private:
  bool IsBoundary(size_t pos) const;

  std::string m_text;
  std::vector<size_t> m_lineStarts;
};

// The last change, so that it can be taken back (and the undo itself taken back again).
struct EditUndo {
  bool bValid = false;
  size_t pos = 0;
  std::string removed;
  size_t insertedLength = 0;
};

}  // namespace px::controls
