/*
 * Turns the frames of a loaded film into separate unmapped bitmaps once, so that later lookups
 * only index arrays. Load must succeed before the frames are used: it fills one list per direction
 * and then the star, and gives up at the first frame it cannot make.
 */
#include "walker_film.h"

#include "anim/frame_sequence.h"
#include "bitmap/dib.h"

namespace {
constexpr unsigned char kTransparentIndex = 254;
}

BOOL CWalkerFilm::Load(CPalette* pPalette) {
  m_pPalette = pPalette;
  if (!m_film.Load("walker")) return FALSE;
  for (int nDirection = 0; nDirection < kDirections; ++nDirection) {
    CFrameSequence* pSequence = m_film.GetSequence(kSeqWalk, nDirection);
    if (!pSequence || pSequence->GetSize() == 0) return FALSE;
    // The mirroring is asked for per direction and drawn into the pixels, so users of WalkFrame
    // need not know about it.
    const int bFlip = pSequence->IsFlipped(nDirection);
    m_arrWalk[nDirection].clear();
    for (int i = 0; i < pSequence->GetSize(); ++i) {
      auto pFrame = MakeUnmapped(pSequence->GetSeqObject(i)->m_nFrame, bFlip);
      if (!pFrame) return FALSE;
      m_arrWalk[nDirection].push_back(std::move(pFrame));
    }
  }
  CFrameSequence* pStar = m_film.GetSequence(kSeqStar, 0);
  if (!pStar || pStar->GetSize() == 0) return FALSE;
  m_pStar = MakeUnmapped(pStar->GetSeqObject(0)->m_nFrame, 0);
  return m_pStar != nullptr;
}

CFrame* CWalkerFilm::WalkFrame(int nDirection, int nStep) {
  // The second modulo brings negative directions into range: -1 % 4 is -1, plus 4 is 3, and 3 % 4
  // stays 3.
  auto& arrFrames = m_arrWalk[((nDirection % kDirections) + kDirections) % kDirections];
  if (arrFrames.empty()) return nullptr;
  return arrFrames[static_cast<size_t>(nStep) % arrFrames.size()].get();
}

// The film's frame drawn (mirrored when bFlip) onto a transparent bitmap, coded again
// unmapped: sprites draw that code without a color map.
std::unique_ptr<CFrame> CWalkerFilm::MakeUnmapped(int nFrame, int bFlip) {
  CFrame* pSource = m_film.GetFrame(nFrame);
  if (!pSource || pSource->Width() <= 0 || pSource->Height() <= 0) return nullptr;
  CDib dib;
  if (!dib.Create(m_pPalette, pSource->Width(), pSource->Height())) return nullptr;
  // The whole bitmap gets the transparent index first, so pixels the film leaves undrawn stay
  // transparent.
  dib.DrawRect(0, 0, pSource->Width(), pSource->Height(), kTransparentIndex);
  m_film.DrawFrame(nFrame, &dib, CPoint(0, 0), bFlip);
  auto pFrame = std::make_unique<CFrame>();
  pFrame->CreateUnmapped(&dib);
  if (!pFrame->GetBits()) return nullptr;
  return pFrame;
}
