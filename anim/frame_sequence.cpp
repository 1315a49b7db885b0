/*
 * Holds the entries of one sequence and moves them to and from a stream. Write hands the whole
 * array to the stream, while Read takes the count and builds each entry itself, so the array's
 * stored form has to stay an int count followed by the entries.
 */
#include "anim/frame_sequence.h"

#include "support/u_buffer.h"

CFrameSequence::~CFrameSequence() { m_arrSeqObjects.DeleteAll(); }

CSeqObject* CFrameSequence::AddSeqObject(int nFrame) {
  CSeqObject* pEntry = new CSeqObject(nFrame);
  m_arrSeqObjects.Add(pEntry);
  return pEntry;
}

CSeqObject* CFrameSequence::GetSeqObject(int nIndex) const {
  return static_cast<CSeqObject*>(m_arrSeqObjects.GetAt(nIndex));
}

BOOL CFrameSequence::IsFlipped(int nDirection) const {
  if (HasOwnDirections(m_nType)) return m_bFlipped;
  return (nDirection == 3 && m_nDirection == 0) || (nDirection == 2 && m_nDirection == 1);
}

void CFrameSequence::Read(CUBuffer& buffer) {
  m_arrSeqObjects.DeleteAll();
  int nCount = 0;
  buffer >> m_nType >> m_nDirection >> nCount;
  // Each entry takes at least 6 bytes: a count the stream cannot hold is damage.
  if (nCount < 0 || nCount > buffer.GetRemaining() / 6) buffer.SetFailed();
  for (int i = 0; i < nCount && !buffer.IsFailed(); ++i) {
    CSeqObject* pEntry = new CSeqObject;
    buffer >> *pEntry;
    // Added even when its read failed, so that the array owns the entry and DeleteAll frees it;
    // the loop test then stops.
    m_arrSeqObjects.Add(pEntry);
  }
  buffer >> m_bFlipped;
}

void CFrameSequence::Write(CUBuffer& buffer) {
  buffer << m_nType << m_nDirection << m_arrSeqObjects << m_bFlipped;
}
