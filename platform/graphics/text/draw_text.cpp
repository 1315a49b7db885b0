// DrawText: formatted text in a rectangle: lines and word wrapping, alignment, mnemonic
// prefixes, ellipses, measuring (DT_CALCRECT) and clipping.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/coord_limits.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/text/font_object.h"
#include "platform/graphics/text/text_painter.h"
#include "platform/graphics/text/text_run.h"

namespace {

constexpr const char* kEllipsis = "...";

// A line to draw: its text and the bytes whose characters carry a prefix underline.
struct TextLine {
  std::string text;
  // Byte offsets into text as it stands after the prefixes are removed, in ascending order.
  // Whoever cuts text or inserts in front of it must shift them too.
  std::vector<int> prefixBytes;
};

// Removes mnemonic prefixes: "&x" underlines x, "&&" is one '&', a final '&' is dropped.
TextLine StripPrefixes(const char* text, int n, bool bNoPrefix) {
  TextLine out;
  if (bNoPrefix) {
    out.text.assign(text, static_cast<size_t>(n));
    return out;
  }
  out.text.reserve(static_cast<size_t>(n));
  // "a&&b&c&" becomes "a&bc" with offset 3 recorded for the c: the double '&' leaves one without
  // an underline, and the last has nothing to mark.
  for (int i = 0; i < n; ++i) {
    if (text[i] != '&') {
      out.text += text[i];
      continue;
    }
    if (i + 1 >= n) break;
    ++i;
    if (text[i] != '&') out.prefixBytes.push_back(static_cast<int>(out.text.size()));
    out.text += text[i];
  }
  return out;
}

// Cuts the bytes [start, end) and rebases the underlines: with start 4, offset 6 becomes 2.
// Offsets outside the cut are dropped.
TextLine SubLine(const TextLine& whole, size_t start, size_t end) {
  TextLine line;
  line.text = whole.text.substr(start, end - start);
  for (int b : whole.prefixBytes) {
    if (b >= static_cast<int>(start) && b < static_cast<int>(end)) line.prefixBytes.push_back(b - static_cast<int>(start));
  }
  return line;
}

// Breaks one paragraph (no line breaks inside) at spaces so that lines fit maxWidth; a word
// wider than maxWidth stays whole on its own line.
void WrapParagraph(px::FontObject* font, const TextLine& para, int maxWidth, int nTabWidth,
                   std::vector<TextLine>* lines) {
  px::TextRun run(font, para.text.data(), static_cast<int>(para.text.size()), nullptr, nTabWidth);
  const auto& chars = run.Chars();
  const size_t n = chars.size();
  const size_t npos = static_cast<size_t>(-1);
  size_t lineStart = 0;
  while (lineStart < n) {
    // Positions count from the start of the paragraph, so the line's own start is subtracted
    // before comparing with maxWidth.
    int64_t startX = chars[lineStart].x;
    size_t spaceStart = npos, breakEnd = npos, nextStart = npos;
    size_t j = lineStart;
    for (; j < n; ++j) {
      if (chars[j].codepoint == ' ') {
        if (j > lineStart && chars[j - 1].codepoint != ' ') spaceStart = j;
        continue;  // trailing spaces never push a line over
      }
      // A new word starts here, so the line may end before the spaces in front of it. This is
      // noted before the width test so that a word that overflows moves down itself. With 10-pixel
      // characters and maxWidth 50, "aa bb cc" overflows at the first c and gives "aa bb" and
      // "cc". While no such place is known, an overlong first word runs on.
      if (j > lineStart && chars[j - 1].codepoint == ' ' && spaceStart != npos) {
        breakEnd = spaceStart;
        nextStart = j;
      }
      if (chars[j].x + chars[j].advance - startX > maxWidth && nextStart != npos) break;
    }
    size_t lineEnd = j;
    // Stopping early requires a known nextStart, which lies beyond lineStart, so each pass of the
    // outer loop moves forward.
    if (j < n) {
      lineEnd = breakEnd;
    } else {
      while (lineEnd > lineStart && chars[lineEnd - 1].codepoint == ' ') --lineEnd;
      nextStart = n;
    }
    size_t startByte = static_cast<size_t>(chars[lineStart].offset);
    size_t endByte = lineEnd < n ? static_cast<size_t>(chars[lineEnd].offset) : para.text.size();
    lines->push_back(SubLine(para, startByte, std::max(startByte, endByte)));
    lineStart = nextStart;
  }
  // An empty paragraph still yields one empty line, so blank lines keep their height.
  if (n == 0) lines->push_back(TextLine{});
}

// The longest prefix of line (whole characters) that fits maxWidth with suffix appended.
TextLine FitWithSuffix(px::FontObject* font, const TextLine& line, const std::string& suffix, int maxWidth,
                       int nTabWidth) {
  px::TextRun run(font, line.text.data(), static_cast<int>(line.text.size()), nullptr, nTabWidth);
  px::TextRun suffixRun(font, suffix.data(), static_cast<int>(suffix.size()));
  const auto& chars = run.Chars();
  // Drops characters from the end until the rest and the suffix fit: with 10-pixel characters, a
  // 30-pixel suffix and maxWidth 75, four stay (70). If none fits, the suffix is returned alone,
  // even when it is wider than maxWidth.
  size_t k = chars.size();
  while (k > 0 && chars[k - 1].x + chars[k - 1].advance + suffixRun.Width() > maxWidth) --k;
  size_t cut = k < chars.size() ? static_cast<size_t>(chars[k].offset) : line.text.size();
  TextLine out = SubLine(line, 0, cut);
  out.text += suffix;
  return out;
}

// Shortens a line that is wider than maxWidth with an ellipsis at the end, or, for paths,
// in the middle, keeping the part after the last separator.
TextLine Ellipsize(px::FontObject* font, const TextLine& line, UINT format, int maxWidth, int nTabWidth) {
  px::TextRun run(font, line.text.data(), static_cast<int>(line.text.size()), nullptr, nTabWidth);
  if (run.Width() <= maxWidth) return line;
  if (format & DT_PATH_ELLIPSIS) {
    size_t separator = line.text.find_last_of("\\/");
    // A separator at position 0 has nothing before it to shorten, so such a line is cut at its end
    // instead.
    if (separator != std::string::npos && separator > 0) {
      TextLine head = SubLine(line, 0, separator);
      // "C:\dir\file.txt" splits into the head "C:\dir" and the tail "...\file.txt"; only the head
      // then loses characters, giving for example "C:\...\file.txt".
      std::string tail = kEllipsis + line.text.substr(separator);
      px::TextRun tailRun(font, tail.data(), static_cast<int>(tail.size()));
      if (tailRun.Width() <= maxWidth) return FitWithSuffix(font, head, tail, maxWidth, nTabWidth);
      // Even the tail is too wide, so the head is given up and the tail is cut at its end as well,
      // as in "...\fil...". The underlines move by the length of the dots put in front.
      TextLine tailLine = SubLine(line, separator, line.text.size());
      tailLine.text.insert(0, kEllipsis);
      for (int& b : tailLine.prefixBytes) b += static_cast<int>(std::strlen(kEllipsis));
      return FitWithSuffix(font, tailLine, kEllipsis, maxWidth, nTabWidth);
    }
  }
  return FitWithSuffix(font, line, kEllipsis, maxWidth, nTabWidth);
}

std::vector<TextLine> BreakLines(px::FontObject* font, const TextLine& text, UINT format, int maxWidth,
                                 int nTabWidth) {
  std::vector<TextLine> lines;
  // Empty text gives no line at all, so DrawText measures its height as 0.
  if (text.text.empty()) return lines;
  if (format & DT_SINGLELINE) {
    lines.push_back(text);
    return lines;
  }
  size_t start = 0;
  const size_t n = text.text.size();
  // "a\r\n\r\nb" gives "a", an empty line and "b". A break at the very end adds no line, because
  // start has then reached n.
  while (start < n) {
    size_t end = text.text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = n;
    TextLine para = SubLine(text, start, end);
    if (format & DT_WORDBREAK) {
      WrapParagraph(font, para, maxWidth, nTabWidth, &lines);
    } else {
      lines.push_back(std::move(para));
    }
    if (end < n && text.text[end] == '\r' && end + 1 < n && text.text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

}  // namespace

int DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  px::FontObject* font = px::FontOfDC(hdc);
  // A count of -1 means zero-terminated text, so a null pointer is accepted only with a count of
  // 0.
  if (font == nullptr || lprc == nullptr || (lpchText == nullptr && cchText != 0) || cchText < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!font->IsUsable()) return 0;
  int n = cchText == -1 ? static_cast<int>(std::strlen(lpchText)) : cchText;
  const TEXTMETRIC& tm = font->Metrics();
  // Within the coordinate range, widths, centres and sums of line heights cannot overflow.
  const RECT rc{PxClampCoord(lprc->left), PxClampCoord(lprc->top), PxClampCoord(lprc->right),
                PxClampCoord(lprc->bottom)};
  const int rcWidth = rc.right - rc.left;
  // Tab stops are eight average characters apart. The minimum of 1 keeps the width from becoming
  // 0, the value that stands for no tab expansion.
  const int nTabWidth = (format & DT_EXPANDTABS) ? 8 * std::max<int>(1, tm.tmAveCharWidth) : 0;

  // Prefixes go first so that a removed '&' takes up no width when lines are broken and measured.
  TextLine text = StripPrefixes(lpchText, n, (format & DT_NOPREFIX) != 0);
  std::vector<TextLine> lines = BreakLines(font, text, format, rcWidth, nTabWidth);
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    for (TextLine& line : lines) line = Ellipsize(font, line, format, rcWidth, nTabWidth);
  }

  const int lineHeight = tm.tmHeight;
  const int totalHeight = PxClampCoord(static_cast<int64_t>(lines.size()) * lineHeight);
  int top = rc.top;
  bool bPlacedVertically = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
  if (bPlacedVertically) {
    // DT_BOTTOM wins when both flags are set. A 16-pixel line centred in a height of 40 starts 12
    // below the top; a line taller than the rectangle starts above it.
    top = (format & DT_BOTTOM) ? rc.bottom - lineHeight : rc.top + (rc.bottom - rc.top - lineHeight) / 2;
  }

  // Measuring draws nothing and changes only right and bottom, so the width becomes that of the
  // widest line, whether narrower or wider than the one passed in.
  if (format & DT_CALCRECT) {
    int64_t maxWidth = 0;
    for (const TextLine& line : lines) {
      px::TextRun run(font, line.text.data(), static_cast<int>(line.text.size()), nullptr, nTabWidth);
      maxWidth = std::max(maxWidth, run.Width());
    }
    lprc->right = PxClampCoord(rc.left + maxWidth);
    lprc->bottom = rc.top + totalHeight;
    return totalHeight;
  }

  const bool bClip = (format & DT_NOCLIP) == 0;
  const bool bOpaque = GetBkMode(hdc) == OPAQUE;
  int y = top;
  for (const TextLine& line : lines) {
    px::TextRun run(font, line.text.data(), static_cast<int>(line.text.size()), nullptr, nTabWidth);
    int64_t left = rc.left;
    if (format & DT_CENTER) {
      // A run of 40 in a width of 100 starts 30 in; one of 120 starts at -10 and sticks out
      // equally on both sides.
      left = rc.left + (rcWidth - run.Width()) / 2;
    } else if (format & DT_RIGHT) {
      left = rc.right - run.Width();
    }
    // Only the cell behind the line's own text is filled, not the full width of the rectangle.
    // With clipping on, a cell wholly outside the rectangle is skipped.
    if (bOpaque) {
      RECT cell = px::ClampedRect(left, y, left + run.Width(), y + lineHeight);
      if (!bClip || IntersectRect(&cell, &cell, &rc)) px::FillSolidRect(hdc, cell, GetBkColor(hdc));
    }
    std::vector<size_t> underlined;
    // The painter takes character indexes, so each byte offset is matched to the character that
    // starts there.
    for (int b : line.prefixBytes) {
      for (size_t i = 0; i < run.Chars().size(); ++i) {
        if (run.Chars()[i].offset == b) underlined.push_back(i);
      }
    }
    px::PaintTextRun(hdc, run, left, y, bClip ? &rc : nullptr, underlined);
    y = PxClampCoord(int64_t(y) + lineHeight);
  }
  // For a placed line the result runs from the top of the rectangle to the bottom of the text: 12
  // + 16 = 28 in the centred case above.
  return bPlacedVertically ? (top - rc.top) + totalHeight : totalHeight;
}
