// Frame sequences as people write them: on the command line ("TYPE:DIR:F,F,F[:flip]") or in
// a manifest file of lines
//   sequence TYPE DIR [flip]
//   FRAME [VALUE1 VALUE2 VALUE3]
// with '#' starting a comment.
#pragma once

#include <string>
#include <vector>

namespace flmtool {

struct EntryDescription {
  int nFrame = 0;
  int nValue1 = 0;
  int nValue2 = 0;
  int nValue3 = -1;
};

struct SequenceDescription {
  int nType = 0;
  int nDirection = 0;
  bool bFlipped = false;
  std::vector<EntryDescription> entries;
};

// Both return false and set strError ("line 3: ...") on bad input.
bool ParseSequenceArgument(const std::string& text, SequenceDescription* pSeq, std::string* pError);
bool ParseManifest(const std::string& text, std::vector<SequenceDescription>* pSequences, std::string* pError);

}  // namespace flmtool
