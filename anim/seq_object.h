// CSeqObject: one entry of a frame sequence: a frame number and three values the
// application gives meaning to.
#pragma once

#include "support/u_object.h"

class CUBuffer;

class CSeqObject : public CUObject {
 public:
  CSeqObject() = default;  // frame 0, values 0, 0, -1
  // The frame number's low 16 bits.
  explicit CSeqObject(int nFrame) : m_nFrame(static_cast<unsigned short>(nFrame)) {}

  // Frame number (unsigned short), value 1 and 2 (char), value 3 (short).
  void Read(CUBuffer& buffer) override;
  void Write(CUBuffer& buffer) override;

  unsigned short m_nFrame = 0;  // frame number in the film
  signed char m_nValue1 = 0;    // three values for the application; never read here
  signed char m_nValue2 = 0;
  short m_nValue3 = -1;
};
