// CFrameSequence: a typed, directional list of entries naming frames of a film, played in
// order. Directions 0 and 3 share the sequence stored with direction 0, 1 and 2 the one
// stored with 1 (3 and 2 drawn mirrored); types 10 and 11 keep their direction and carry
// their own mirror flag.
#pragma once

#include "anim/seq_object.h"
#include "support/u_ob_array.h"

class CFrameSequence : public CUObject {
 public:
  CFrameSequence() = default;  // type and direction come from Read
  // The low 8 bits of each; no entries, not flipped.
  CFrameSequence(int nType, int nDirection)
      : m_nType(static_cast<unsigned char>(nType)), m_nDirection(static_cast<unsigned char>(nDirection)) {}
  CFrameSequence(const CFrameSequence&) = delete;
  CFrameSequence& operator=(const CFrameSequence&) = delete;
  ~CFrameSequence() override;  // deletes the entries

  CSeqObject* AddSeqObject(int nFrame);        // appends a new entry for the frame and returns it
  CSeqObject* GetSeqObject(int nIndex) const;  // null out of range
  int GetSize() const { return m_arrSeqObjects.GetSize(); }
  // Whether frames are drawn mirrored for that direction: types 10 and 11 the stored flag,
  // others when direction 3 meets stored 0 or direction 2 stored 1.
  BOOL IsFlipped(int nDirection) const;
  void SetFlipped(int bFlipped) { m_bFlipped = bFlipped; }  // the flag of types 10 and 11

  // Type and direction (unsigned char), the entries (count, then each), the flip flag (int).
  // Read replaces the entries; it stops at the first failure of the stream.
  void Read(CUBuffer& buffer) override;
  void Write(CUBuffer& buffer) override;

  // Types whose direction is not folded.
  static bool HasOwnDirections(int nType) { return nType == 10 || nType == 11; }

  unsigned char m_nType = 0;       // the application's code for what the sequence shows
  unsigned char m_nDirection = 0;  // as stored (folded: 0 or 1, except types 10 and 11)
  CUObArray m_arrSeqObjects;       // owned entries
  int m_bFlipped = 0;              // mirror flag of types 10 and 11
};
