/*
 * Stores an entry in six bytes (2 + 1 + 1 + 2), the size CFrameSequence::Read relies on to check
 * its count.
 */
#include "anim/seq_object.h"

#include "support/u_buffer.h"

void CSeqObject::Read(CUBuffer& buffer) {
  char v1 = 0, v2 = 0;
  buffer >> m_nFrame >> v1 >> v2 >> m_nValue3;
  m_nValue1 = static_cast<signed char>(v1);
  m_nValue2 = static_cast<signed char>(v2);
}

void CSeqObject::Write(CUBuffer& buffer) {
  buffer << m_nFrame << static_cast<char>(m_nValue1) << static_cast<char>(m_nValue2) << m_nValue3;
}
