// The "Edit" class. It never draws outside WM_PAINT: every change invalidates, and WM_PAINT
// (or a DC handed over in wParam) draws the visible lines. Before it scrolls its text for any
// reason it tells the parent with EN_HSCROLL / EN_VSCROLL.
//
// Mouse:
//   press        focus, caret to the point (Shift: selection extended), capture
//   move (held)  selection to the point, scrolling when outside; held outside, a timer goes on
//                scrolling toward the pointer
//   release      capture released, the timer stopped
//   double click the word under the pointer selected
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/controls/edit.h"
#include "platform/controls/edit/edit_clipboard.h"
#include "platform/controls/edit/edit_layout.h"
#include "platform/controls/edit/edit_text.h"
#include "platform/controls/internal/control_support.h"
#include "platform/controls/internal/tab_stops.h"

namespace px::controls {
namespace {

constexpr size_t kDefaultLimit = 0x7FFFFFFE;
constexpr int kDefaultMargin = 1;
constexpr UINT_PTR kDragScrollTimer = 1;
constexpr UINT kDragScrollMs = 100;

// All offsets here (anchor, caret, the undo position) are byte offsets into text. After text
// changes, the layout must be brought up to date before a line function is called, and the
// selection and firstLine must be moved back inside the new text. ReplaceSelection and SetText do
// both.
struct EditState {
  EditText text;
  EditLayout layout;  // the lines shown: the text's own, or wrapped
  size_t anchor = 0;  // the fixed end of the selection
  size_t caret = 0;   // the moving end, where the caret is
  size_t firstLine = 0;
  int xScroll = 0;    // pixels scrolled to the left
  int caretGoalX = -1;  // the x that Up/Down keep to, -1 when not set
  HFONT hFont = nullptr;
  size_t limit = kDefaultLimit;
  bool bModified = false;
  bool bFocus = false;
  bool bMouseSelecting = false;
  bool bSoftBreaks = false;  // EM_FMTLINES: accepted, lines here only break at "\r\n"
  char passwordChar = '*';
  int leftMargin = kDefaultMargin;
  int rightMargin = kDefaultMargin;
  // A single step: each undoable replacement overwrites the one before.
  EditUndo undo;
  HDC hdcMeasure = nullptr;  // a memory DC with the font, for measuring text
  HWND hwndCombo = nullptr;  // set when the edit is the edit part of a combo box
  TabStops tabs;             // EM_SETTABSTOPS
  int cxAverage = 0;         // the font's average character width, 0 until needed
  POINT ptDrag = {};         // where the pointer is while a drag selection is held outside
  bool bDragTimer = false;
};

// --- Geometry --------------------------------------------------------------------------------

bool IsMultiLine(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }

// A multi-line edit that cannot scroll sideways wraps its lines.
bool Wraps(HWND hwnd) { return IsMultiLine(hwnd) && !(StyleOf(hwnd) & (ES_AUTOHSCROLL | WS_HSCROLL)); }

// These five go through the layout, so a line number here means a line as shown: a paragraph
// wrapped in three counts as three lines.
size_t LineCount(const EditState* pState) { return pState->layout.Count(pState->text); }
size_t LineStart(const EditState* pState, size_t nLine) { return pState->layout.Start(pState->text, nLine); }
size_t LineEnd(const EditState* pState, size_t nLine) { return pState->layout.End(pState->text, nLine); }
size_t LineFromPos(const EditState* pState, size_t pos) { return pState->layout.LineFromPos(pState->text, pos); }
std::string_view LineText(const EditState* pState, size_t nLine) { return pState->layout.Line(pState->text, nLine); }

// The DC is made on first use and kept until WM_NCDESTROY. The font is selected on each call, so a
// new hFont counts from the next measurement on.
HDC MeasureDC(EditState* pState) {
  if (!pState->hdcMeasure) pState->hdcMeasure = CreateCompatibleDC(nullptr);
  SelectObject(pState->hdcMeasure, FontOrDefault(pState->hFont));
  return pState->hdcMeasure;
}

int LineHeight(EditState* pState) { return FontLineHeight(MeasureDC(pState)); }

// The rectangle text is laid out in, client coordinates.
RECT FormatRect(HWND hwnd, EditState* pState) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  rc.left += pState->leftMargin;
  rc.right -= pState->rightMargin;
  // A single line gets a rectangle exactly one line high, centred if there is room: in a client
  // area of 20 pixels with a 14-pixel line, top becomes 3 and bottom 17. In a lower area top stays
  // 0 and the rectangle reaches below the window.
  if (!IsMultiLine(hwnd)) {
    int cy = LineHeight(pState);
    int cyClient = rc.bottom - rc.top;
    if (cyClient > cy) rc.top += (cyClient - cy) / 2;
    rc.bottom = rc.top + cy;
  }
  // Margins wider than the window would make the width negative; it becomes zero instead.
  if (rc.right < rc.left) rc.right = rc.left;
  return rc;
}

// Counts whole lines only, but at least 1, so that a page always moves and ScrollCaretIntoView can
// subtract it from a line number.
size_t VisibleLineCount(HWND hwnd, EditState* pState) {
  RECT rc = FormatRect(hwnd, pState);
  int n = (rc.bottom - rc.top) / LineHeight(pState);
  return n > 0 ? static_cast<size_t>(n) : 1;
}

// What a line shows: the password character for each character under ES_PASSWORD.
std::string DisplayOf(HWND hwnd, const EditState& state, std::string_view line) {
  if (!(StyleOf(hwnd) & ES_PASSWORD) || IsMultiLine(hwnd) || !state.passwordChar) return std::string(line);
  size_t nChars = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
  // letter shows one password character, not two.
  for (char c : line) nChars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return std::string(nChars, state.passwordChar);
}

// Byte offset in the line to the matching offset in its display string.
size_t DisplayOffset(HWND hwnd, const EditState& state, std::string_view line, size_t offset) {
  // The condition must stay the same as in DisplayOf, or offsets would not match the string drawn.
  // For a line holding 'a', a two-byte letter and 'b', byte offset 3 becomes display offset 2.
  if (!(StyleOf(hwnd) & ES_PASSWORD) || IsMultiLine(hwnd) || !state.passwordChar) return offset;
  size_t nChars = 0;
  for (size_t i = 0; i < offset && i < line.size(); ++i) nChars += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
  return nChars;
}

int AverageWidth(EditState* pState) {
  // Kept until WM_SETFONT sets it back to 0; changing the font without that would leave the tab
  // stops at the old spacing.
  if (pState->cxAverage <= 0) pState->cxAverage = AverageCharWidth(MeasureDC(pState));
  return pState->cxAverage;
}

bool HasTab(std::string_view s) { return s.find('\t') != std::string_view::npos; }

// Width of the first n bytes of a line (tabs jump to the tab stops).
int TextWidth(EditState* pState, std::string_view s, size_t n) {
  if (n == 0) return 0;
  // Measured from the start of the line rather than from some middle point, because the width of a
  // tab depends on where it begins.
  std::string_view prefix = s.substr(0, std::min(n, s.size()));
  if (HasTab(prefix)) return TabbedTextWidth(MeasureDC(pState), prefix, pState->tabs, AverageWidth(pState));
  SIZE size = {};
  GetTextExtentPoint32(MeasureDC(pState), prefix.data(), static_cast<int>(prefix.size()), &size);
  return size.cx;
}

// The returned function holds a bare pState, so it must not be called once the state is deleted.
EditLayout::Measure MeasureOf(EditState* pState) {
  return [pState](std::string_view s) { return TextWidth(pState, s, s.size()); };
}

// Needed after a change to anything that affects wrapping: size, margins, font, tab stops or
// style. An edit that does not wrap passes width 0, so a wrapping one passes at least 1 however
// narrow it is.
void Relayout(HWND hwnd, EditState* pState) {
  RECT rc = FormatRect(hwnd, pState);
  pState->layout.Reset(pState->text, Wraps(hwnd) ? std::max(1, static_cast<int>(rc.right - rc.left)) : 0, MeasureOf(pState));
}

// Where a line's text starts, before scrolling, for its alignment.
int LineOriginX(HWND hwnd, EditState* pState, const RECT& rcFormat, const std::string& display) {
  DWORD align = StyleOf(hwnd) & (ES_CENTER | ES_RIGHT);
  if (align == ES_LEFT) return rcFormat.left;
  int cx = TextWidth(pState, display, display.size());
  int room = rcFormat.right - rcFormat.left - cx;
  // Text wider than the rectangle starts at its left edge whatever the alignment. With 100 pixels
  // and text of 60 the room is 40: centred text starts at 20, right-aligned text at 40.
  if (room < 0) room = 0;
  return rcFormat.left + (align == ES_CENTER ? room / 2 : room);
}

// The way from a text offset to the screen: line, display string, display offset, then pixels. The
// result may lie outside the client area, which ScrollCaretIntoView relies on to find out how far
// to scroll.
POINT PosToClient(HWND hwnd, EditState* pState, size_t pos) {
  RECT rc = FormatRect(hwnd, pState);
  size_t nLine = LineFromPos(pState, pos);
  std::string_view line = LineText(pState, nLine);
  std::string display = DisplayOf(hwnd, *pState, line);
  size_t offset = DisplayOffset(hwnd, *pState, line, pos - LineStart(pState, nLine));
  int x = LineOriginX(hwnd, pState, rc, display) + TextWidth(pState, display, offset) - pState->xScroll;
  // Both numbers become int before the subtraction: a line above firstLine must give a negative y,
  // where size_t would wrap round.
  int y = rc.top + (static_cast<int>(nLine) - static_cast<int>(pState->firstLine)) * LineHeight(pState);
  return POINT{x, y};
}

// The boundary nearest to x on a line (x in client coordinates).
size_t PosOnLineAtX(HWND hwnd, EditState* pState, size_t nLine, int x) {
  RECT rc = FormatRect(hwnd, pState);
  size_t start = LineStart(pState, nLine), end = LineEnd(pState, nLine);
  std::string_view line = LineText(pState, nLine);
  std::string display = DisplayOf(hwnd, *pState, line);
  int xOrigin = LineOriginX(hwnd, pState, rc, display) - pState->xScroll;
  size_t best = start;
  int bestDistance = std::abs(x - xOrigin);
  // Walks the character boundaries to the right and keeps the nearest, the left one on a tie. With
  // boundaries at 0, 8 and 16 and x at 11, the distances are 11, 3 and 5, so the one at 8 wins,
  // and the walk stops at 16 because it is past x. The test pos > start ends the loop when Next
  // cannot advance.
  for (size_t pos = pState->text.Next(start); pos <= end && pos > start; pos = pState->text.Next(pos)) {
    int xPos = xOrigin + TextWidth(pState, display, DisplayOffset(hwnd, *pState, line, pos - start));
    int distance = std::abs(x - xPos);
    if (distance < bestDistance) {
      best = pos;
      bestDistance = distance;
    }
    if (xPos > x || pos == end) break;
  }
  return best;
}

size_t PosAtClient(HWND hwnd, EditState* pState, POINT pt) {
  RECT rc = FormatRect(hwnd, pState);
  int dy = pt.y - rc.top;
  // Division rounds toward zero, so a point 3 pixels above the rectangle would still count as the
  // first visible line. The explicit -1 picks the line above it, which is what lets a drag above
  // the text scroll up one line at a time.
  long nLine = static_cast<long>(pState->firstLine) + (dy < 0 ? -1 : dy / LineHeight(pState));
  // The clamp needs a line count of at least 1, for an empty text too.
  nLine = std::clamp(nLine, 0L, static_cast<long>(LineCount(pState)) - 1);
  return PosOnLineAtX(hwnd, pState, static_cast<size_t>(nLine), pt.x);
}

// --- Scroll bars and scrolling ---------------------------------------------------------------

void UpdateScrollBars(HWND hwnd, EditState* pState) {
  DWORD dwStyle = StyleOf(hwnd);
  if (dwStyle & WS_VSCROLL) {
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                     static_cast<int>(LineCount(pState)) - 1, static_cast<UINT>(VisibleLineCount(hwnd, pState)),
                     static_cast<int>(pState->firstLine), 0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  }
  // The state is fetched again in case the edit went away during SetScrollInfo; a null result
  // skips the horizontal bar.
  if ((dwStyle & WS_HSCROLL) && (pState = StateOf<EditState>(hwnd))) {
    RECT rc = FormatRect(hwnd, pState);
    int cxWidest = rc.right - rc.left;
    size_t nLast = std::min(LineCount(pState), pState->firstLine + VisibleLineCount(hwnd, pState));
    // Only the visible lines are measured, so the horizontal range can change as the text scrolls
    // vertically. It is never narrower than the format rectangle.
    for (size_t i = pState->firstLine; i < nLast; ++i) {
      std::string line(LineText(pState, i));
      cxWidest = std::max(cxWidest, TextWidth(pState, line, line.size()) + 1);
    }
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, cxWidest - 1,
                     static_cast<UINT>(rc.right - rc.left), pState->xScroll, 0};
    SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
  }
}

// Scrolls to (firstLine, xScroll), telling the parent first. False when the edit went away.
bool ScrollTo(HWND hwnd, EditState* pState, size_t firstLine, int xScroll) {
  // For each direction that changes, the parent is told while the old position is still in place,
  // and the new one is stored only if the edit survived. The values are stored as given, so
  // callers must bring them into range first.
  if (firstLine != pState->firstLine) {
    if (!SendCommand(hwnd, NotifyTarget(hwnd), EN_VSCROLL) || !StillAlive(hwnd, pState)) return false;
    pState->firstLine = firstLine;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  if (xScroll != pState->xScroll) {
    if (!SendCommand(hwnd, NotifyTarget(hwnd), EN_HSCROLL) || !StillAlive(hwnd, pState)) return false;
    pState->xScroll = xScroll;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  // Runs even when nothing moved, since an edit of the text may have changed the number or width
  // of the lines.
  UpdateScrollBars(hwnd, pState);
  return StillAlive(hwnd, pState);
}

bool ScrollCaretIntoView(HWND hwnd, EditState* pState) {
  size_t nLine = LineFromPos(pState, pState->caret);
  size_t nVisible = VisibleLineCount(hwnd, pState);
  size_t firstLine = pState->firstLine;
  if (nLine < firstLine) firstLine = nLine;
  if (nLine >= firstLine + nVisible) firstLine = nLine - nVisible + 1;
  RECT rc = FormatRect(hwnd, pState);
  int xScroll = pState->xScroll;
  POINT pt = PosToClient(hwnd, pState, pState->caret);
  int x = pt.x + pState->xScroll;  // unscrolled
  int cxFormat = rc.right - rc.left;
  // Scrolling goes a quarter of the width further than needed, so that typing at the edge does not
  // scroll at each character. With a rectangle from 0 to 100 and the caret at 120, xScroll becomes
  // 45 and the caret shows at 75.
  int step = std::max(cxFormat / 4, 1);
  if (x - xScroll < rc.left) xScroll = std::max(0, x - rc.left - step);
  if (x - xScroll >= rc.right) xScroll = x - rc.right + step;
  // Such an edit stays unscrolled; FitsWithoutScrolling refuses the input that would need more
  // room.
  if (!IsMultiLine(hwnd) && !(StyleOf(hwnd) & ES_AUTOHSCROLL)) xScroll = 0;
  return ScrollTo(hwnd, pState, firstLine, xScroll);
}

void PlaceCaret(HWND hwnd, EditState* pState) {
  // The system caret belongs to the focused window, so an edit without focus leaves it alone.
  // SetFocusState places it when focus arrives.
  if (!pState->bFocus) return;
  POINT pt = PosToClient(hwnd, pState, pState->caret);
  SetCaretPos(pt.x, pt.y);
}

// --- Editing ---------------------------------------------------------------------------------

size_t SelStart(const EditState& state) { return std::min(state.anchor, state.caret); }
size_t SelEnd(const EditState& state) { return std::max(state.anchor, state.caret); }

// Sets both ends after passing them through Snap, and repaints only if one really changed. With
// bScroll the parent may be notified and may destroy the edit, so a caller that goes on must fetch
// the state again, as WM_LBUTTONDOWN does.
void SetSelection(HWND hwnd, EditState* pState, size_t anchor, size_t caret, bool bScroll) {
  anchor = pState->text.Snap(anchor);
  caret = pState->text.Snap(caret);
  if (anchor != pState->anchor || caret != pState->caret) InvalidateRect(hwnd, nullptr, FALSE);
  pState->anchor = anchor;
  pState->caret = caret;
  if (bScroll && !ScrollCaretIntoView(hwnd, pState)) return;
  if (StillAlive(hwnd, pState)) PlaceCaret(hwnd, pState);
}

// Characters the styles let in: line breaks only in multi-line edits, case changed with
// ES_UPPERCASE / ES_LOWERCASE. ES_NUMBER filters typed characters only (see OnChar): text the
// program sets or the user pastes goes in as it is.
std::string Filter(HWND hwnd, std::string_view s) {
  DWORD dwStyle = StyleOf(hwnd);
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (!(dwStyle & ES_MULTILINE)) {
      if (c == '\r' || c == '\n') break;  // a single-line edit keeps the first line
    } else if (c == '\n' && (out.empty() || out.back() != '\r')) {
      // Lines break only at "\r\n", so other forms are turned into it: "a\nb" and "a\rb" both
      // become "a\r\nb". A "\r\n" already there passes unchanged, because out ends in '\r' by the
      // time its '\n' is looked at.
      out += '\r';
    } else if (c == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n')) {
      out += "\r\n";
      continue;
    }
    // Case is changed byte by byte. The cast matters because toupper and tolower are undefined for
    // negative values, which bytes from 0x80 up can be in a plain char.
    if (dwStyle & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (dwStyle & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out += c;
  }
  return out;
}

// Cuts s to fit the limit without splitting a character.
std::string FitToLimit(const EditState& state, std::string s, size_t removed, bool* pTruncated) {
  // The replaced bytes make room for new ones: with a limit of 10, a size of 9 and 3 bytes
  // selected, 4 bytes fit. Comparing first keeps the unsigned subtraction from wrapping when the
  // text is already over the limit.
  size_t room = state.limit > state.text.Size() - removed ? state.limit - (state.text.Size() - removed) : 0;
  *pTruncated = s.size() > room;
  if (!*pTruncated) return s;
  // The cut moves back to the start of a character: for 'a' followed by a two-byte letter and room
  // for 2 bytes, only 'a' stays.
  size_t n = room;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  // A '\r' at the cut has lost its '\n' and would be half a line break, so it goes too.
  if (n > 0 && s[n - 1] == '\r') --n;
  s.resize(n);
  return s;
}

// A single-line edit without ES_AUTOHSCROLL takes no more than it can show.
bool FitsWithoutScrolling(HWND hwnd, EditState* pState, size_t from, size_t to, const std::string& s) {
  if (IsMultiLine(hwnd) || (StyleOf(hwnd) & ES_AUTOHSCROLL)) return true;
  const std::string& text = pState->text.Text();
  // The text is tried as it would be after the replacement and measured as shown, so a password
  // field is judged by its password characters.
  std::string candidate = text.substr(0, from) + s + text.substr(to);
  RECT rc = FormatRect(hwnd, pState);
  std::string display = DisplayOf(hwnd, *pState, candidate);
  return TextWidth(pState, display, display.size()) <= rc.right - rc.left;
}

// Replaces the selection with s; notifies (EN_UPDATE, EN_CHANGE) when bNotify. Returns
// false when the edit went away.
bool ReplaceSelection(HWND hwnd, EditState* pState, std::string_view sIn, bool bCanUndo, bool bNotify) {
  // Every change by typing, pasting, deleting or undoing comes through here. Text, layout,
  // selection and firstLine are all updated before the first notification, so a parent that
  // queries the edit in its handler gets matching answers. Each notification may destroy the edit,
  // hence the checks after it.
  size_t from = SelStart(*pState), to = SelEnd(*pState);
  bool bTruncated = false;
  std::string s = FitToLimit(*pState, Filter(hwnd, sIn), to - from, &bTruncated);
  // Text that does not fit is refused as a whole, not shortened; a selection is still removed.
  if (!FitsWithoutScrolling(hwnd, pState, from, to, s)) {
    s.clear();
    bTruncated = true;
  }
  // Nothing goes in and nothing comes out, so there is no undo step, no modified flag and no
  // EN_CHANGE, only EN_MAXTEXT if input was turned away.
  if (s.empty() && from == to) {
    if (bTruncated && bNotify) return SendCommand(hwnd, NotifyTarget(hwnd), EN_MAXTEXT);
    return true;
  }
  // Must come before Replace, which takes away the text being recorded. Replacing "cat" at 4 with
  // "horse" records position 4, "cat" and length 5.
  if (bCanUndo) pState->undo = EditUndo{true, from, pState->text.Text().substr(from, to - from), s.size()};
  pState->text.Replace(from, to, s);
  // The layout is told the changed range with its old end and its new end: 4, 7 and 9 for "cat"
  // replaced by "horse" at 4.
  pState->layout.Update(pState->text, from, to, from + s.size(), MeasureOf(pState));
  pState->anchor = pState->caret = from + s.size();
  pState->caretGoalX = -1;
  pState->bModified = true;
  InvalidateRect(hwnd, nullptr, TRUE);
  // Deleting lines can leave firstLine past the last one, which the scrolling and painting below
  // could not use.
  if (pState->firstLine >= LineCount(pState)) pState->firstLine = LineCount(pState) - 1;
  if (bNotify) {
    // EN_UPDATE goes out before the edit scrolls, EN_CHANGE after the caret is in its new place.
    if (!SendCommand(hwnd, NotifyTarget(hwnd), EN_UPDATE) || !StillAlive(hwnd, pState)) return false;
  }
  if (!ScrollCaretIntoView(hwnd, pState)) return false;
  PlaceCaret(hwnd, pState);
  if (bNotify) {
    if (!SendCommand(hwnd, NotifyTarget(hwnd), EN_CHANGE) || !StillAlive(hwnd, pState)) return false;
    if (bTruncated && !SendCommand(hwnd, NotifyTarget(hwnd), EN_MAXTEXT)) return false;
  }
  return StillAlive(hwnd, pState);
}

bool CanEdit(HWND hwnd) { return !(StyleOf(hwnd) & ES_READONLY); }

void Undo(HWND hwnd, EditState* pState) {
  if (!pState->undo.bValid) return;
  // Works on a copy, since the record is overwritten before the replacement is made. After "cat"
  // at 4 became "horse", this selects 4 to 9, puts "cat" back, and leaves a record of "horse" with
  // length 3, so a second undo brings "horse" back.
  EditUndo undo = pState->undo;
  pState->anchor = undo.pos;
  pState->caret = undo.pos + undo.insertedLength;
  std::string removed = undo.removed;
  // The undo itself can be undone: the text it takes out becomes the next undo's.
  pState->undo = EditUndo{true, undo.pos, pState->text.Text().substr(undo.pos, undo.insertedLength), removed.size()};
  size_t savedLimit = pState->limit;
  // The limit is lifted for the replacement so that text which was there before is not cut short;
  // the old one returns only if the state still exists.
  pState->limit = kDefaultLimit;
  ReplaceSelection(hwnd, pState, removed, false, true);
  if (StillAlive(hwnd, pState)) pState->limit = savedLimit;
}

void SetText(HWND hwnd, EditState* pState, const char* psz) {
  pState->anchor = 0;
  pState->caret = pState->text.Size();
  // The old record holds offsets into text that is about to disappear, so it cannot be kept.
  pState->undo = {};
  size_t savedLimit = pState->limit;
  std::string s = psz ? psz : "";
  std::string filtered = Filter(hwnd, s);
  pState->text.Replace(0, pState->text.Size(), filtered.substr(0, std::min(filtered.size(), savedLimit)));
  // The whole text is new, so the layout is built from scratch instead of being updated over a
  // range.
  Relayout(hwnd, pState);
  pState->anchor = pState->caret = 0;
  pState->firstLine = 0;
  pState->xScroll = 0;
  pState->bModified = false;
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateScrollBars(hwnd, pState);
  if (!(pState = StateOf<EditState>(hwnd))) return;
  PlaceCaret(hwnd, pState);
  // WM_SETTEXT tells the parent too (a combo box knows its own changes from the user's), except
  // in a multi-line edit, which is documented not to.
  if (IsMultiLine(hwnd)) return;
  // EN_CHANGE follows only if the edit is still there after EN_UPDATE. Nothing touches the state
  // after these sends.
  if (SendCommand(hwnd, NotifyTarget(hwnd), EN_UPDATE)) SendCommand(hwnd, NotifyTarget(hwnd), EN_CHANGE);
}

// --- Keyboard --------------------------------------------------------------------------------

// Keys a combo box acts on reach its window procedure, not the edit's.
bool IsComboKey(const EditState& state, WPARAM vk) {
  if (!state.hwndCombo) return false;
  return vk == VK_F4 || vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_ESCAPE ||
         vk == VK_RETURN;
}

size_t VerticalMove(HWND hwnd, EditState* pState, long nLines) {
  size_t nLine = LineFromPos(pState, pState->caret);
  // The goal is remembered on the first vertical move and kept for those that follow: from x 80,
  // Down through a line ending at 30 lands near 80 again on a longer one. It is stored without
  // scrolling, so a horizontal scroll in between does not shift it.
  if (pState->caretGoalX < 0) pState->caretGoalX = PosToClient(hwnd, pState, pState->caret).x + pState->xScroll;
  long target = std::clamp(static_cast<long>(nLine) + nLines, 0L, static_cast<long>(LineCount(pState)) - 1);
  return PosOnLineAtX(hwnd, pState, static_cast<size_t>(target), pState->caretGoalX - pState->xScroll);
}

void OnKeyDown(HWND hwnd, EditState* pState, WPARAM vk) {
  bool bShift = KeyDown(VK_SHIFT), bCtrl = KeyDown(VK_CONTROL);
  const EditText& text = pState->text;
  size_t caret = pState->caret;
  size_t target = caret;
  bool bKeepGoal = false;
  // A plain arrow key with a selection goes to the selection's edge instead of moving by a
  // character: with 2 to 5 selected, Left goes to 2 and Right to 5. With Ctrl the word move starts
  // from the caret all the same.
  bool bCollapse = !bShift && pState->anchor != pState->caret;
  switch (vk) {
    case VK_LEFT:
      target = bCtrl ? text.PrevWord(caret) : (bCollapse ? SelStart(*pState) : text.Prev(caret));
      break;
    case VK_RIGHT:
      target = bCtrl ? text.NextWord(caret) : (bCollapse ? SelEnd(*pState) : text.Next(caret));
      break;
    case VK_UP:
    case VK_DOWN:
      // With a single line there is nowhere to go up or down, so these keys step one character
      // back or forward.
      if (!IsMultiLine(hwnd)) {
        target = vk == VK_UP ? text.Prev(caret) : text.Next(caret);
        break;
      }
      target = VerticalMove(hwnd, pState, vk == VK_UP ? -1 : 1);
      bKeepGoal = true;
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      if (!IsMultiLine(hwnd)) return;
      long nPage = static_cast<long>(VisibleLineCount(hwnd, pState));
      target = VerticalMove(hwnd, pState, vk == VK_PRIOR ? -nPage : nPage);
      bKeepGoal = true;
      break;
    }
    case VK_HOME: target = bCtrl ? 0 : LineStart(pState, LineFromPos(pState, caret)); break;
    case VK_END: target = bCtrl ? text.Size() : LineEnd(pState, LineFromPos(pState, caret)); break;
    case VK_DELETE:
      if (!CanEdit(hwnd)) return;
      // With nothing selected, the caret is moved over the next character to make a selection of
      // it, so one call deletes in both cases.
      if (pState->anchor == pState->caret) {
        if (caret >= text.Size()) return;
        pState->caret = text.Next(caret);
      }
      ReplaceSelection(hwnd, pState, "", true, true);
      return;
    default: return;
  }
  // Any move but a vertical one drops the goal, so the next Up or Down starts from where the caret
  // then is.
  if (!bKeepGoal) pState->caretGoalX = -1;
  // With Shift the anchor stays and only the caret moves; without it both go to the target and the
  // selection is empty.
  SetSelection(hwnd, pState, bShift ? pState->anchor : target, target, true);
}

// Appends the code point as one to four bytes of UTF-8: 0x20AC becomes E2 82 AC. Surrogates and
// values above 0x10FFFF append nothing.
void AppendUtf8(std::string& s, unsigned cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    if (cp >= 0xD800 && cp <= 0xDFFF) return;
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void OnChar(HWND hwnd, EditState* pState, WPARAM ch) {
  switch (ch) {
    case 1: SetSelection(hwnd, pState, 0, pState->text.Size(), true); return;  // Ctrl+A
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive as these control characters. They are sent on as
    // messages, so a subclassed window procedure sees them too, and they come before the CanEdit
    // test so that copying works in a read-only edit.
    case 3: SendMessage(hwnd, WM_COPY, 0, 0); return;
    case 22: SendMessage(hwnd, WM_PASTE, 0, 0); return;
    case 24: SendMessage(hwnd, WM_CUT, 0, 0); return;
    case 26: SendMessage(hwnd, WM_UNDO, 0, 0); return;
    default: break;
  }
  if (!CanEdit(hwnd)) return;
  if (ch == '\b') {
    // As with Delete, an empty selection is first stretched, here back over the previous
    // character; at the start of the text there is nothing to delete.
    if (pState->anchor == pState->caret) {
      if (pState->caret == 0) return;
      pState->caret = pState->text.Prev(pState->caret);
    }
    ReplaceSelection(hwnd, pState, "", true, true);
    return;
  }
  std::string s;
  if (ch == '\r' || ch == '\n') {
    if (!IsMultiLine(hwnd)) return;
    // Enter is stored as the full pair, the only line break the layout knows.
    s = "\r\n";
  } else if (ch == '\t') {
    if (!IsMultiLine(hwnd)) return;
    s = "\t";
  } else if (ch < 0x20 || ch == 0x7F) {
    return;
  } else {
    AppendUtf8(s, static_cast<unsigned>(ch));
  }
  // The size test also turns away characters of several bytes and, in a multi-line edit, the line
  // break and the tab is caught by the digit test.
  if ((StyleOf(hwnd) & ES_NUMBER) && !(s.size() == 1 && s[0] >= '0' && s[0] <= '9')) return;
  ReplaceSelection(hwnd, pState, s, true, true);
}

// --- Painting --------------------------------------------------------------------------------

void Paint(HWND hwnd, EditState* pState, HDC hdc) {
  RECT rcClient;
  GetClientRect(hwnd, &rcClient);
  // The font and colours set on this DC need no undoing here: the PaintDC in the window procedure
  // saved its state and restores it.
  SelectObject(hdc, FontOrDefault(pState->hFont));
  bool bEnabled = IsWindowEnabled(hwnd) != FALSE;
  // A disabled or read-only edit asks for its colours as a static control does, so the parent can
  // tell it from one that takes input.
  UINT msg = (bEnabled && CanEdit(hwnd)) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  HWND hwndTarget = NotifyTarget(hwnd);
  HBRUSH hbr = AskCtlColor(hwnd, hwndTarget, msg, hdc);
  // The parent's colour handler has just run and may have destroyed the edit.
  if (!StillAlive(hwnd, pState)) return;
  FillWithBrush(hdc, rcClient, hbr);
  // Set after the parent was asked, so that grey wins over any text colour the parent chose.
  if (!bEnabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  RECT rcFormat = FormatRect(hwnd, pState);
  int nSaved = SaveDC(hdc);
  // Sideways the clip follows the margins, but it takes the full client height, so that a line
  // partly visible at the bottom is drawn.
  IntersectClipRect(hdc, rcFormat.left, rcClient.top, rcFormat.right, rcClient.bottom);
  int cyLine = LineHeight(pState);
  // One line more than VisibleLineCount, which leaves out the partly visible last one.
  size_t nLast = std::min(LineCount(pState), pState->firstLine + VisibleLineCount(hwnd, pState) + 1);
  bool bShowSel = pState->bFocus || (StyleOf(hwnd) & ES_NOHIDESEL);
  size_t selStart = SelStart(*pState), selEnd = SelEnd(*pState);
  for (size_t nLine = pState->firstLine; nLine < nLast; ++nLine) {
    std::string_view line = LineText(pState, nLine);
    std::string display = DisplayOf(hwnd, *pState, line);
    int x = LineOriginX(hwnd, pState, rcFormat, display) - pState->xScroll;
    int y = rcFormat.top + static_cast<int>(nLine - pState->firstLine) * cyLine;
    // The average width matters only for tabs, so a line without them passes 1 and spares the
    // measurement.
    DrawTabbedText(hdc, x, y, display, pState->tabs, HasTab(display) ? AverageWidth(pState) : 1);
    size_t lineStart = LineStart(pState, nLine), lineEnd = LineEnd(pState, nLine);
    // The selection is cut to this line: 5 to 20 on a line from 10 to 15 gives the whole line,
    // while on a line starting at 20 nothing is left and the highlight is skipped.
    size_t from = std::max(selStart, lineStart), to = std::min(selEnd, lineEnd);
    if (!bShowSel || from >= to) continue;
    size_t dFrom = DisplayOffset(hwnd, *pState, line, from - lineStart);
    size_t dTo = DisplayOffset(hwnd, *pState, line, to - lineStart);
    int xFrom = x + TextWidth(pState, display, dFrom);
    int xTo = x + TextWidth(pState, display, dTo);
    RECT rcSel = {xFrom, y, xTo, y + cyLine};
    // The selected part: the line drawn again over the highlight, clipped to it.
    int nSel = SaveDC(hdc);
    FillRect(hdc, &rcSel, GetSysColorBrush(COLOR_HIGHLIGHT));
    IntersectClipRect(hdc, rcSel.left, rcSel.top, rcSel.right, rcSel.bottom);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    DrawTabbedText(hdc, x, y, display, pState->tabs, HasTab(display) ? AverageWidth(pState) : 1);
    RestoreDC(hdc, nSel);
  }
  RestoreDC(hdc, nSaved);
}

// --- Mouse -----------------------------------------------------------------------------------

bool IsInsideFormatRect(HWND hwnd, EditState* pState, POINT ptClient) {
  RECT rc = FormatRect(hwnd, pState);
  bool bInsideX = ptClient.x >= rc.left && ptClient.x < rc.right;
  if (!IsMultiLine(hwnd)) return bInsideX;  // a single line scrolls only sideways
  return bInsideX && ptClient.y >= rc.top && ptClient.y < rc.bottom;
}

void SetDragScrolling(HWND hwnd, EditState* pState, bool bOn) {
  // Mouse moves call this again and again. Without this test each move outside would start the
  // timer afresh and put off its next tick.
  if (bOn == pState->bDragTimer) return;
  pState->bDragTimer = bOn;
  if (bOn) SetTimer(hwnd, kDragScrollTimer, kDragScrollMs, nullptr);
  else KillTimer(hwnd, kDragScrollTimer);
}

// --- Focus -----------------------------------------------------------------------------------

void SetFocusState(HWND hwnd, EditState* pState, bool bFocus) {
  pState->bFocus = bFocus;
  InvalidateRect(hwnd, nullptr, FALSE);
  if (bFocus) {
    // The caret takes its height from the current font, which is why WM_SETFONT comes through here
    // again when the edit has focus.
    CreateCaret(hwnd, nullptr, 1, LineHeight(pState));
    PlaceCaret(hwnd, pState);
    ShowCaret(hwnd);
  } else {
    // Losing focus ends a drag selection, and its timer with it.
    pState->bMouseSelecting = false;
    SetDragScrolling(hwnd, pState, false);
    DestroyCaret();
  }
  // Sent last, because the parent may destroy the edit in its handler; callers that go on must
  // fetch the state again.
  SendCommand(hwnd, NotifyTarget(hwnd), bFocus ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT CopyLine(EditState* pState, WPARAM nLine, LPARAM lParam) {
  // The first WORD of the buffer holds its size in bytes; the line is not terminated.
  char* pBuffer = reinterpret_cast<char*>(lParam);
  if (!pBuffer || nLine >= LineCount(pState)) return 0;
  WORD cchMax = 0;
  // The size has to be read before the line overwrites it. memcpy is used because the buffer need
  // not be aligned for a WORD.
  std::memcpy(&cchMax, pBuffer, sizeof cchMax);
  std::string_view line = LineText(pState, nLine);
  size_t n = std::min<size_t>(line.size(), cchMax);
  while (n > 0 && n < line.size() && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
  std::memcpy(pBuffer, line.data(), n);
  return static_cast<LRESULT>(n);
}

LRESULT GetText(EditState* pState, WPARAM cchMax, LPARAM lParam) {
  char* pszOut = reinterpret_cast<char*>(lParam);
  if (!pszOut || cchMax == 0) return 0;
  const std::string& s = pState->text.Text();
  // One byte is kept for the terminator, and the cut never splits a character. With 'a' and a
  // two-byte letter and cchMax 3, two bytes would fit, but the second is half a letter, so only
  // 'a' is copied and 1 returned.
  size_t n = std::min<size_t>(s.size(), cchMax - 1);
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  std::memcpy(pszOut, s.data(), n);
  pszOut[n] = '\0';
  return static_cast<LRESULT>(n);
}

void SetSelFromMessage(HWND hwnd, EditState* pState, WPARAM wParam, LPARAM lParam) {
  // Going through int turns a -1 that was passed as a 32-bit value into a negative number, even
  // where WPARAM is wider.
  long start = static_cast<long>(static_cast<int>(wParam));
  long end = static_cast<long>(static_cast<int>(lParam));
  size_t size = pState->text.Size();
  if (start < 0) {  // -1 removes the selection, leaving the caret where it is
    SetSelection(hwnd, pState, pState->caret, pState->caret, false);
    return;
  }
  size_t anchor = std::min(static_cast<size_t>(start), size);
  // An end of -1 means the end of the text, so 0 and -1 select everything. A start behind the end
  // is kept in that order, which puts the caret at the left end.
  size_t caret = end < 0 ? size : std::min(static_cast<size_t>(end), size);
  SetSelection(hwnd, pState, anchor, caret, false);
}

LRESULT LineIndex(EditState* pState, WPARAM wParam) {
  long nLine = static_cast<long>(static_cast<int>(wParam));
  // -1 asks for the line the caret is on; a line past the last gives -1, since 0 is a valid
  // offset.
  if (nLine < 0) return static_cast<LRESULT>(LineStart(pState, LineFromPos(pState, pState->caret)));
  if (static_cast<size_t>(nLine) >= LineCount(pState)) return -1;
  return static_cast<LRESULT>(LineStart(pState, static_cast<size_t>(nLine)));
}

LRESULT LineLength(EditState* pState, WPARAM wParam) {
  // A character position, not a line number: the answer is the length of the line holding it.
  long pos = static_cast<long>(static_cast<int>(wParam));
  const EditText& text = pState->text;
  if (pos < 0) {
    // The unselected part of the lines the selection touches.
    size_t first = LineFromPos(pState, SelStart(*pState)), last = LineFromPos(pState, SelEnd(*pState));
    // For "hello" and "world" on two lines with 2 to 9 selected, 2 bytes lie before the selection
    // and 12 - 9 = 3 after it, so the answer is 5. The min keeps the subtraction from wrapping if
    // the selection ends past the line's end.
    return static_cast<LRESULT>((SelStart(*pState) - LineStart(pState, first)) +
                                (LineEnd(pState, last) - std::min(LineEnd(pState, last), SelEnd(*pState))));
  }
  if (static_cast<size_t>(pos) > text.Size()) return 0;
  size_t nLine = LineFromPos(pState, static_cast<size_t>(pos));
  return static_cast<LRESULT>(LineEnd(pState, nLine) - LineStart(pState, nLine));
}

void ScrollMessage(HWND hwnd, EditState* pState, UINT message, WPARAM wParam) {
  bool bVertical = message == WM_VSCROLL;
  long nLines = static_cast<long>(LineCount(pState));
  long nPage = static_cast<long>(VisibleLineCount(hwnd, pState));
  long first = static_cast<long>(pState->firstLine);
  int x = pState->xScroll;
  // At least 1, so that a line step moves even if the font gives no width.
  int cxChar = std::max(TextWidth(pState, "x", 1), 1);
  RECT rc = FormatRect(hwnd, pState);
  switch (LOWORD(wParam)) {
    case SB_LINEUP: bVertical ? --first : x -= cxChar; break;
    case SB_LINEDOWN: bVertical ? ++first : x += cxChar; break;
    case SB_PAGEUP: bVertical ? first -= nPage : x -= rc.right - rc.left; break;
    case SB_PAGEDOWN: bVertical ? first += nPage : x += rc.right - rc.left; break;
    case SB_TOP: bVertical ? first = 0 : x = 0; break;
    case SB_BOTTOM: bVertical ? first = nLines - nPage : x = 0; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: bVertical ? first = static_cast<short>(HIWORD(wParam)) : x = static_cast<short>(HIWORD(wParam)); break;
    default: return;
  }
  // Steps may leave the range: with 5 lines and a page of 10, SB_BOTTOM gives -5, which becomes 0.
  // The upper bound lets the last line be scrolled to the top.
  first = std::clamp(first, 0L, std::max(0L, nLines - 1));
  x = std::max(x, 0);
  if (ScrollTo(hwnd, pState, static_cast<size_t>(first), x)) PlaceCaret(hwnd, pState);
}

bool IsInCombo(HWND hwnd) {
  HWND hwndParent = GetParent(hwnd);
  char szClass[16] = {};
  // Class names are not case-sensitive, hence strcasecmp. A name too long for the buffer is cut to
  // 15 characters, which still cannot equal "ComboBox".
  return hwndParent && (StyleOf(hwnd) & WS_CHILD) && GetClassName(hwndParent, szClass, sizeof szClass) &&
         strcasecmp(szClass, "ComboBox") == 0;
}

}  // namespace
}  // namespace px::controls

using namespace px::controls;

// Finds the edit's state and hands the message to the functions above. Many of them notify the
// parent, which may destroy the edit and its state in its handler. A case that goes on after such
// a call must therefore fetch pState again with StateOf and stop when it is null; the others
// simply return.
LRESULT CALLBACK PxEditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* pState = StateForMessage<EditState>(hwnd, message);
  if (!pState) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: {
      auto* pcs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // The name may be a resource number instead of a pointer, which must not be read as a
      // string.
      if (pcs && pcs->lpszName && !IS_INTRESOURCE(pcs->lpszName)) {
        std::string filtered = Filter(hwnd, pcs->lpszName);
        // The text goes in directly, without notifications; its layout is built at WM_CREATE.
        pState->text.Replace(0, 0, filtered);
      }
      if (IsInCombo(hwnd)) pState->hwndCombo = GetParent(hwnd);
      return TRUE;
    }
    case WM_NCDESTROY:
      // Must come before DeleteState, which takes away the state holding this handle.
      if (pState->hdcMeasure) DeleteDC(pState->hdcMeasure);
      DeleteState<EditState>(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CREATE:
      Relayout(hwnd, pState);
      UpdateScrollBars(hwnd, pState);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // A multi-line edit asks for all keys, so that Tab and Enter reach OnChar instead of moving
      // the focus or pressing a button.
      if (IsMultiLine(hwnd)) code |= DLGC_WANTALLKEYS;
      auto* pMsg = reinterpret_cast<const MSG*>(lParam);
      // Escape always goes to the dialog (IDCANCEL); Enter only without ES_WANTRETURN.
      bool bDialogKey = pMsg && pMsg->message == WM_KEYDOWN &&
                        (pMsg->wParam == VK_ESCAPE || (pMsg->wParam == VK_RETURN && !(StyleOf(hwnd) & ES_WANTRETURN)));
      if (bDialogKey) code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
      return code;
    }
    // Reported as done because Paint fills the whole client area itself; erasing first would only
    // make it flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintDC dc(hwnd, message, wParam);
      if (dc.hdc()) Paint(hwnd, pState, dc.hdc());
      return 0;
    }
    case WM_SETREDRAW: {
      LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_SIZE:
      Relayout(hwnd, pState);
      // A wider window can wrap the text into fewer lines and leave firstLine past the last.
      if (pState->firstLine >= LineCount(pState)) pState->firstLine = LineCount(pState) - 1;
      // Only an edit that is already scrolled is brought back to its caret; one at the top left
      // stays there.
      if ((pState->firstLine > 0 || pState->xScroll > 0) && !ScrollCaretIntoView(hwnd, pState)) return 0;
      UpdateScrollBars(hwnd, pState);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    // ES_AUTOHSCROLL, WS_HSCROLL and ES_MULTILINE decide whether lines wrap, so a new style needs
    // a new layout.
    case WM_STYLECHANGED: Relayout(hwnd, pState); [[fallthrough]];
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFONT:
      pState->hFont = reinterpret_cast<HFONT>(wParam);
      // The width belongs to the old font. It is cleared before Relayout, which may need it to
      // measure tabs.
      pState->cxAverage = 0;
      Relayout(hwnd, pState);
      // The caret still has the old font's line height, so it is created again.
      if (pState->bFocus) SetFocusState(hwnd, pState, true);
      if ((pState = StateOf<EditState>(hwnd)) && LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pState->hFont);
    case WM_SETTEXT: SetText(hwnd, pState, reinterpret_cast<const char*>(lParam)); return TRUE;
    case WM_GETTEXT: return GetText(pState, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(pState->text.Size());
    case WM_SETFOCUS: SetFocusState(hwnd, pState, true); return 0;
    case WM_KILLFOCUS: SetFocusState(hwnd, pState, false); return 0;
    case WM_KEYDOWN:
      if (IsComboKey(*pState, wParam)) {
        SendMessage(pState->hwndCombo, WM_KEYDOWN, wParam, lParam);
        return 0;
      }
      OnKeyDown(hwnd, pState, wParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (pState->hwndCombo && (wParam == VK_UP || wParam == VK_DOWN)) {
        SendMessage(pState->hwndCombo, WM_SYSKEYDOWN, wParam, lParam);
        return 0;
      }
      break;
    case WM_CHAR:
      // The combo box already got these two keys through WM_KEYDOWN; their characters are dropped
      // so that they do nothing twice.
      if (pState->hwndCombo && (wParam == '\r' || wParam == 0x1B)) return 0;
      OnChar(hwnd, pState, wParam);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Taking focus notifies the parent, so the edit may be gone by now.
      if (!(pState = StateOf<EditState>(hwnd))) return 0;
      size_t pos = PosAtClient(hwnd, pState, PointOf(lParam));
      pState->caretGoalX = -1;
      SetSelection(hwnd, pState, (wParam & MK_SHIFT) ? pState->anchor : pos, pos, true);
      if (!(pState = StateOf<EditState>(hwnd))) return 0;
      // Set only once the edit is known to be alive. The capture then keeps moves and the release
      // coming when the pointer leaves the window.
      pState->bMouseSelecting = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      size_t start = 0, end = 0;
      pState->text.WordAt(PosAtClient(hwnd, pState, PointOf(lParam)), &start, &end);
      SetSelection(hwnd, pState, start, end, true);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (pState->bMouseSelecting) {
        // WM_TIMER brings no pointer position, so the last one is kept for its ticks.
        pState->ptDrag = PointOf(lParam);
        SetDragScrolling(hwnd, pState, !IsInsideFormatRect(hwnd, pState, pState->ptDrag));
        size_t pos = PosAtClient(hwnd, pState, pState->ptDrag);
        SetSelection(hwnd, pState, pState->anchor, pos, true);
      }
      return 0;
    case WM_TIMER:
      if (wParam != kDragScrollTimer) break;
      // Held outside: each tick the selection follows the pointer one step further.
      if (pState->bMouseSelecting) SetSelection(hwnd, pState, pState->anchor, PosAtClient(hwnd, pState, pState->ptDrag), true);
      else SetDragScrolling(hwnd, pState, false);
      return 0;
    case WM_LBUTTONUP:
      SetDragScrolling(hwnd, pState, false);
      if (pState->bMouseSelecting) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this procedure.
        pState->bMouseSelecting = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // If another window takes the capture, the button's release will not arrive here, so the
      // drag ends now.
      pState->bMouseSelecting = false;
      SetDragScrolling(hwnd, pState, false);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: ScrollMessage(hwnd, pState, message, wParam); return 0;
    case WM_COPY:
    case WM_CUT: {
      // A password edit never gives its text away.
      if (pState->anchor == pState->caret || (StyleOf(hwnd) & ES_PASSWORD)) return 0;
      size_t from = SelStart(*pState);
      // The text is removed only after it has reached the clipboard, so a failed copy loses
      // nothing. In a read-only edit, cutting only copies.
      if (!CopyTextToClipboard(hwnd, std::string_view(pState->text.Text()).substr(from, SelEnd(*pState) - from))) return 0;
      if (message == WM_CUT && CanEdit(hwnd)) ReplaceSelection(hwnd, pState, "", true, true);
      return 0;
    }
    case WM_PASTE:
      if (!CanEdit(hwnd)) return 0;
      // Pasted text passes through the same filter and limit as typed text, and can be undone.
      if (std::optional<std::string> text = TextFromClipboard(hwnd)) ReplaceSelection(hwnd, pState, *text, true, true);
      return 0;
    case WM_CLEAR:
      if (CanEdit(hwnd) && pState->anchor != pState->caret) ReplaceSelection(hwnd, pState, "", true, true);
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (!pState->undo.bValid || !CanEdit(hwnd)) return FALSE;
      Undo(hwnd, pState);
      return TRUE;
    case EM_CANUNDO: return pState->undo.bValid ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: pState->undo = {}; return 0;
    case EM_GETSEL: {
      DWORD start = static_cast<DWORD>(SelStart(*pState)), end = static_cast<DWORD>(SelEnd(*pState));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      // Positions past 16 bits do not fit the packed answer: -1, the pointers still get them.
      if (start > 0xFFFF || end > 0xFFFF) return -1;
      return MAKELRESULT(start, end);
    }
    case EM_SETSEL: SetSelFromMessage(hwnd, pState, wParam, lParam); return 0;
    case EM_REPLACESEL:
      // A null string counts as empty and deletes the selection. CanEdit is not asked, so the
      // program can change a read-only edit; wParam says whether the change can be undone.
      ReplaceSelection(hwnd, pState, lParam ? reinterpret_cast<const char*>(lParam) : "", wParam != 0, true);
      return 0;
    case EM_LIMITTEXT: {
      long n = static_cast<long>(static_cast<int>(wParam));
      // Zero or less brings back the default limit. Text already longer than a new limit stays;
      // the limit only holds back later input.
      pState->limit = n <= 0 ? kDefaultLimit : static_cast<size_t>(n);
      return 0;
    }
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(pState->limit);
    case EM_SETREADONLY: {
      DWORD dwStyle = StyleOf(hwnd);
      dwStyle = wParam ? (dwStyle | ES_READONLY) : (dwStyle & ~static_cast<DWORD>(ES_READONLY));
      // Read-only is kept in the window style alone, which CanEdit reads each time, so there is no
      // second flag to keep in step.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(dwStyle));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETLINECOUNT: return static_cast<LRESULT>(LineCount(pState));
    case EM_LINEINDEX: return LineIndex(pState, wParam);
    case EM_LINELENGTH: return LineLength(pState, wParam);
    case EM_GETLINE: return CopyLine(pState, wParam, lParam);
    case EM_LINEFROMCHAR: {
      long pos = static_cast<long>(static_cast<int>(wParam));
      // A negative position asks for the line where the selection starts; one past the end counts
      // as the end.
      size_t at = pos < 0 ? SelStart(*pState) : std::min(static_cast<size_t>(pos), pState->text.Size());
      return static_cast<LRESULT>(LineFromPos(pState, at));
    }
    case EM_SCROLLCARET:
      if (ScrollCaretIntoView(hwnd, pState)) PlaceCaret(hwnd, pState);
      return TRUE;
    case EM_GETMODIFY: return pState->bModified ? TRUE : FALSE;
    case EM_SETMODIFY: pState->bModified = wParam != 0; return 0;
    case EM_FMTLINES: pState->bSoftBreaks = wParam != 0; return pState->bSoftBreaks ? TRUE : FALSE;
    case EM_SETMARGINS:
      if (wParam & EC_LEFTMARGIN) pState->leftMargin = LOWORD(lParam) == EC_USEFONTINFO ? kDefaultMargin : LOWORD(lParam);
      if (wParam & EC_RIGHTMARGIN) pState->rightMargin = HIWORD(lParam) == EC_USEFONTINFO ? kDefaultMargin : HIWORD(lParam);
      // The margins narrow the format rectangle and with it the width at which lines wrap.
      Relayout(hwnd, pState);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case EM_GETMARGINS: return MAKELRESULT(pState->leftMargin, pState->rightMargin);
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect(hwnd, pState);
      return 0;
    case EM_POSFROMCHAR: {
      if (wParam > pState->text.Size()) return -1;
      POINT pt = PosToClient(hwnd, pState, pState->text.Snap(wParam));
      // Each coordinate is packed into 16 bits. A position scrolled out of view can be negative,
      // so the receiver must read both halves as signed.
      return MAKELRESULT(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    }
    case EM_CHARFROMPOS: {
      size_t pos = PosAtClient(hwnd, pState, PointOf(lParam));
      size_t nLine = LineFromPos(pState, pos);
      // Values too big for 16 bits are held at 0xFFFF instead of wrapping: 70000 gives 65535, not
      // 4464.
      return MAKELRESULT(static_cast<WORD>(std::min<size_t>(pos, 0xFFFF)), static_cast<WORD>(std::min<size_t>(nLine, 0xFFFF)));
    }
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(IsMultiLine(hwnd) ? pState->firstLine : 0);
    case EM_LINESCROLL: {
      if (!IsMultiLine(hwnd)) return FALSE;
      long first = static_cast<long>(pState->firstLine) + static_cast<long>(static_cast<int>(lParam));
      first = std::clamp(first, 0L, std::max(0L, static_cast<long>(LineCount(pState)) - 1));
      int cxChar = std::max(TextWidth(pState, "x", 1), 1);
      // wParam counts characters relative to the current position, each as wide as an "x": 3 at 7
      // pixels scrolls 21 to the right, and a negative count stops at 0.
      int x = std::max(0, pState->xScroll + static_cast<int>(wParam) * cxChar);
      if (ScrollTo(hwnd, pState, static_cast<size_t>(first), x)) PlaceCaret(hwnd, pState);
      return TRUE;
    }
    case EM_SETTABSTOPS:
      if (!IsMultiLine(hwnd) || !pState->tabs.Set(static_cast<int>(wParam), reinterpret_cast<const int*>(lParam)))
        return FALSE;
      // New stops change the width of each line holding a tab, so wrapping has to be worked out
      // again.
      Relayout(hwnd, pState);
      UpdateScrollBars(hwnd, pState);
      if ((pState = StateOf<EditState>(hwnd))) PlaceCaret(hwnd, pState);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_SETPASSWORDCHAR: {
      // A character makes the edit a password field; 0 shows the text again.
      pState->passwordChar = static_cast<char>(wParam);
      // DisplayOf hides the text only if both the style and the character are set, so the two
      // change together.
      const LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
      SetWindowLongPtr(hwnd, GWL_STYLE, wParam ? (style | ES_PASSWORD) : (style & ~static_cast<LONG_PTR>(ES_PASSWORD)));
      if (!(pState = StateOf<EditState>(hwnd))) return 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    // The cast keeps a character from 0x80 up from being returned as a negative number.
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(pState->passwordChar);
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
