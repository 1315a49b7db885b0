/*
 * Turns bitmap rectangles into run-length code, moves that code through serialization buffers and
 * hands it to the decoder for drawing. Encode and Read both replace whatever the frame held. The
 * code lives either in the frame's own array or in bytes shared with a buffer; m_pSharedCode being
 * set tells ReleaseCode not to delete them.
 */
#include "anim/frame.h"

#include <cstring>

#include "support/u_buffer.h"

CFrame::~CFrame() { ReleaseCode(); }

void CFrame::ReleaseCode() {
  if (!m_pSharedCode) delete[] m_pData;
  m_pSharedCode.reset();
  m_pData = nullptr;
}

void CFrame::Empty() {
  ReleaseCode();
  m_nSize = 0;
  m_nWidth = 0;
  m_nHeight = 0;
  m_nUserData = 0;
}

void CFrame::Create(CDib* pDib) {
  if (!pDib) return Empty();
  CRect rect;
  pDib->GetRect(&rect);
  Create(pDib, rect);
}

void CFrame::Create(CDib* pDib, CRect& rect) { Encode(pDib, rect, anim::FrameCode::Mapped); }

void CFrame::CreateUnmapped(CDib* pDib) {
  if (!pDib) return Empty();
  CRect rect;
  pDib->GetRect(&rect);
  CreateUnmapped(pDib, rect);
}

void CFrame::CreateUnmapped(CDib* pDib, CRect& rect) { Encode(pDib, rect, anim::FrameCode::Unmapped); }

void CFrame::Encode(CDib* pDib, const CRect& rect, anim::FrameCode code) {
  dib::PixelBuffer src = pDib ? pDib->Pixels() : dib::PixelBuffer{};
  // The rectangle is inclusive; it must lie inside the bitmap and fit the 16-bit sizes.
  long long cx = static_cast<long long>(rect.right) - rect.left + 1;
  // With inclusive edges, top 10 and bottom 19 give 10 rows; 64-bit arithmetic keeps extreme edges
  // from overflowing.
  long long cy = static_cast<long long>(rect.bottom) - rect.top + 1;
  if (src.Empty() || cx < 1 || cy < 1 || cx > 65535 || cy > 65535 || !src.Inside(rect.left, rect.top) ||
      !src.Inside(rect.right, rect.bottom)) {
    Empty();
    return;
  }
  std::vector<unsigned char> bytes =
      anim::EncodeFrame(src, rect.left, rect.top, static_cast<int>(cx), static_cast<int>(cy), code);
  unsigned char* data = new unsigned char[bytes.size()];
  std::memcpy(data, bytes.data(), bytes.size());
  // The new array is filled before the old code goes, so an allocation that throws leaves the
  // frame unchanged.
  ReleaseCode();
  m_pData = data;
  m_nSize = static_cast<int>(bytes.size());
  m_nWidth = static_cast<unsigned short>(cx);
  m_nHeight = static_cast<unsigned short>(cy);
}

void CFrame::Read(CUBuffer& buffer) {
  Empty();
  unsigned short nWidth = 0, nHeight = 0;
  int nSize = 0;
  buffer >> nWidth >> nHeight >> nSize;
  if (buffer.IsFailed()) return;
  if (nSize < 0 || nSize > buffer.GetRemaining()) {
    buffer.SetFailed();
    return;
  }
  std::shared_ptr<const unsigned char> pShared = buffer.ReadShared(nSize);
  unsigned char* data = const_cast<unsigned char*>(pShared.get());
  // When the buffer shares nothing, the code is copied into an array the frame will own.
  if (nSize != 0 && !pShared) {
    data = new unsigned char[static_cast<size_t>(nSize)];
    buffer.Read(data, nSize);
  }
  short nUserData = 0;
  buffer >> nUserData;
  // The members are still empty here, so only a private copy needs deleting; shared bytes go with
  // pShared.
  if (buffer.IsFailed()) {
    if (!pShared) delete[] data;
    return;
  }
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nSize = nSize;
  m_pData = data;
  m_pSharedCode = std::move(pShared);
  m_nUserData = nUserData;
}

void CFrame::Write(CUBuffer& buffer) {
  buffer << m_nWidth << m_nHeight << m_nSize;
  if (m_nSize != 0 && m_pData) buffer.Write(m_pData, m_nSize);
  buffer << m_nUserData;
}

void CFrame::Draw(CDib* pDib, CPoint pt, int bFlip, unsigned char* pMap) {
  if (!pDib || !m_pData || m_nSize <= 0) return;
  // The frame does not record which code it holds: pMap alone picks the decoder, so it must match
  // how the frame was encoded.
  anim::DecodeFrame(m_pData, static_cast<size_t>(m_nSize), m_nWidth, m_nHeight, pDib->Pixels(), pt.x, pt.y,
                    bFlip != 0, pMap);
}
