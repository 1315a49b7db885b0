// The lines an edit shows: the text's own lines, or, in a multi-line edit that wraps (no
// ES_AUTOHSCROLL, no horizontal scroll bar), those lines broken at word boundaries to fit a
// width. A change re-wraps only the lines it touched and moves the starts after it.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/controls/edit/edit_text.h"

namespace px::controls {

class EditLayout {
 public:
  using Measure = std::function<int(std::string_view)>;

  // nWrapWidth <= 0: no wrapping.
  void Reset(const EditText& text, int nWrapWidth, const Measure& measure);
  // After text.Replace(from, oldTo, s): newTo = from + s.size().
  void Update(const EditText& text, size_t from, size_t oldTo, size_t newTo, const Measure& measure);

  bool Wraps() const { return m_nWrapWidth > 0; }
  size_t Count(const EditText& text) const { return Wraps() ? m_starts.size() : text.LineCount(); }
  size_t Start(const EditText& text, size_t nLine) const;
  size_t End(const EditText& text, size_t nLine) const;  // before the line break or the soft break
  size_t LineFromPos(const EditText& text, size_t pos) const;
  std::string_view Line(const EditText& text, size_t nLine) const;

 private:
  // Appends the wrapped starts of the text's lines [nFirst, nLast].
  void WrapLines(const EditText& text, size_t nFirst, size_t nLast, const Measure& measure, std::vector<size_t>* pOut) const;

  int m_nWrapWidth = 0;
  std::vector<size_t> m_starts;
};

}  // namespace px::controls
