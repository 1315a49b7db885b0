/*
 * Turns the written form of frame sequences into SequenceDescription values, from one
 * colon-separated argument or a whole manifest. Both entry points cut their input into words and
 * hand them to the same header and entry parsers, so ranges and the flip word are checked alike.
 * The first bad word ends the parse with a message in pError, to which a manifest adds the line
 * number.
 */
#include "tools/flmtool/sequence_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace flmtool {

namespace {

bool ParseNumber(const std::string& text, long lMin, long lMax, int* pValue) {
  // strtol would stop at once on the terminator of an empty string and yield 0, so "1,,2" would
  // gain a frame 0 without this test.
  if (text.empty()) return false;
  // strtol sets errno on overflow but does not clear it on success, so an older error would
  // otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < lMin || value > lMax) return false;
  *pValue = static_cast<int>(value);
  return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline gives no last empty part after a closing separator: "1,2," would read as two parts.
  // The added third, empty one makes ParseNumber refuse it.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

bool ParseHeader(const std::vector<std::string>& words, SequenceDescription* pSeq, std::string* pError) {
  if (words.size() < 2 || words.size() > 3) {
    *pError = "a sequence needs a type and a direction, and optionally 'flip'";
    return false;
  }
  if (!ParseNumber(words[0], 0, 255, &pSeq->nType)) {
    *pError = "sequence type must be 0 ... 255: '" + words[0] + "'";
    return false;
  }
  if (!ParseNumber(words[1], 0, 255, &pSeq->nDirection)) {
    *pError = "sequence direction must be 0 ... 255: '" + words[1] + "'";
    return false;
  }
  if (words.size() == 3) {
    if (words[2] != "flip") {
      *pError = "expected 'flip', found '" + words[2] + "'";
      return false;
    }
    // Only ever set, not cleared, so callers pass a fresh description.
    pSeq->bFlipped = true;
  }
  return true;
}

bool ParseEntry(const std::vector<std::string>& words, EntryDescription* pEntry, std::string* pError) {
  if (words.empty() || words.size() > 4) {
    *pError = "an entry is FRAME [VALUE1 VALUE2 VALUE3]";
    return false;
  }
  // Row i of limits, fields and names belongs to word i; the size check above keeps i below 4.
  const long limits[4][2] = {{0, 65535}, {-128, 127}, {-128, 127}, {SHRT_MIN, SHRT_MAX}};
  int* fields[4] = {&pEntry->nFrame, &pEntry->nValue1, &pEntry->nValue2, &pEntry->nValue3};
  const char* names[4] = {"frame number", "value 1", "value 2", "value 3"};
  // Words left out keep the defaults of EntryDescription: "7 3" gives frame 7 and values 3, 0, -1.
  for (size_t i = 0; i < words.size(); ++i) {
    if (!ParseNumber(words[i], limits[i][0], limits[i][1], fields[i])) {
      *pError = std::string(names[i]) + " out of range or not a number: '" + words[i] + "'";
      return false;
    }
  }
  return true;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  // Without a '#', find returns npos and substr keeps the whole line.
  std::istringstream in(line.substr(0, line.find('#')));
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

}  // namespace

bool ParseSequenceArgument(const std::string& text, SequenceDescription* pSeq, std::string* pError) {
  std::vector<std::string> parts = Split(text, ':');
  if (parts.size() < 3 || parts.size() > 4) {
    *pError = "a sequence is TYPE:DIR:FRAME,FRAME,...[:flip]: '" + text + "'";
    return false;
  }
  *pSeq = SequenceDescription{};
  // The flip word comes last in the argument but third in a header: "3:1:0,2:flip" gives the
  // header 3, 1, flip and the frames 0 and 2.
  std::vector<std::string> header = {parts[0], parts[1]};
  if (parts.size() == 4) header.push_back(parts[3]);
  if (!ParseHeader(header, pSeq, pError)) return false;
  for (const std::string& frame : Split(parts[2], ',')) {
    EntryDescription entry;
    if (!ParseEntry({frame}, &entry, pError)) return false;
    pSeq->entries.push_back(entry);
  }
  return true;
}

bool ParseManifest(const std::string& text, std::vector<SequenceDescription>* pSequences, std::string* pError) {
  std::istringstream in(text);
  std::string line;
  int nLine = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so messages match the numbering of the
    // file.
    ++nLine;
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    std::string error;
    if (words[0] == "sequence") {
      SequenceDescription seq;
      if (!ParseHeader(std::vector<std::string>(words.begin() + 1, words.end()), &seq, &error)) {
        *pError = "line " + std::to_string(nLine) + ": " + error;
        return false;
      }
      pSequences->push_back(seq);
    } else {
      EntryDescription entry;
      if (pSequences->empty()) error = "an entry before the first 'sequence' line";
      else ParseEntry(words, &entry, &error);
      // The result of ParseEntry is not needed, as each of its failures fills error.
      if (!error.empty()) {
        *pError = "line " + std::to_string(nLine) + ": " + error;
        return false;
      }
      pSequences->back().entries.push_back(entry);
    }
  }
  return true;
}

}  // namespace flmtool
