#include "anim/sprite.h"

#include <vector>

#include "platform/framework/dc.h"
#include "platform/framework/palette.h"
#include "platform/framework/window/window_dc.h"
#include "platform/windows/clock.h"

CSprite::CSprite() : m_pFrame(nullptr), m_pPalette(nullptr), m_nWidth(0), m_nHeight(0), m_ptPos(0, 0), m_bDragging(0) {}

CSprite::CSprite(CSprite& other) : CSprite() { *this = other; }

CSprite& CSprite::operator=(CSprite& other) {
  if (&other == this) return *this;
  m_pFrame = other.m_pFrame;
  m_pPalette = other.m_pPalette;
  // An empty source background leaves the copy empty too, not with its old pixels.
  m_dibBackground.DeleteObject();
  m_dibBackground = other.m_dibBackground;
  m_nWidth = other.m_nWidth;
  m_nHeight = other.m_nHeight;
  m_ptPos = other.m_ptPos;
  m_bDragging = other.m_bDragging;
  return *this;
}

CSprite::~CSprite() { m_dibBackground.DeleteObject(); }

void CSprite::Init(CFrame* pFrame, CPalette* pPalette) {
  m_dibBackground.DeleteObject();
  m_pFrame = pFrame;
  m_pPalette = pPalette;
  m_nWidth = pFrame ? pFrame->Width() : 0;
  m_nHeight = pFrame ? pFrame->Height() : 0;
}

bool CSprite::CanDraw() const {
  return m_pFrame && m_pFrame->GetBits() && m_pPalette && m_pPalette->GetSafeHandle();
}

void CSprite::SaveBackground(CDC* pDC) {
  if (!CanDraw()) return;
  CDib::SaveBackground(pDC, &m_dibBackground, m_pPalette, m_ptPos.x, m_ptPos.y, m_nWidth, m_nHeight);
}

void CSprite::RestoreBackground(CDC* pDC) {
  if (!CanDraw()) return;
  m_dibBackground.Draw(pDC, m_ptPos);
}

void CSprite::Hide(CDC* pDC) { RestoreBackground(pDC); }

void CSprite::Show(CDC* pDC, CPoint pt) {
  if (!CanDraw()) return;
  m_ptPos = pt;
  SaveBackground(pDC);
  CDib picture(m_dibBackground);
  if (!picture.GetBits()) return;
  m_pFrame->Draw(&picture, CPoint(0, 0), 0, nullptr);
  picture.Draw(pDC, m_ptPos);
}

void CSprite::Move(CDC* pDC, CPoint pt) {
  if (!CanDraw() || !pDC) return;
  const CRect rcOld = RectAt(m_ptPos);
  const CRect rcNew = RectAt(pt);
  CRect rcOverlap;
  if (!rcOverlap.IntersectRect(&rcOld, &rcNew)) {
    RestoreBackground(pDC);
    Show(pDC, pt);
    return;
  }
  CRect rcUnion;
  rcUnion.UnionRect(&rcOld, &rcNew);
  // The union as it is under the sprite: the saved background at the old place, and the
  // device's pixels, captured into the sprite's palette, for the rest of the union (an L of
  // at most two bands). The device under the old place only shows the sprite, so it is read
  // only while there is no saved background of the sprite's size to cover it.
  CDib work;
  if (!work.Create(m_pPalette, rcUnion.Width(), rcUnion.Height())) return;
  const bool bSaved = m_dibBackground.GetBits() && m_dibBackground.Width() == m_nWidth &&
                      m_dibBackground.Height() == m_nHeight;
  std::vector<CRect> bands;
  if (bSaved) {
    bands = {CRect(rcUnion.left, rcUnion.top, rcUnion.right, rcOld.top),
             CRect(rcUnion.left, rcOld.bottom, rcUnion.right, rcUnion.bottom),
             CRect(rcUnion.left, rcOld.top, rcOld.left, rcOld.bottom),
             CRect(rcOld.right, rcOld.top, rcUnion.right, rcOld.bottom)};
  } else {
    bands = {rcUnion};
  }
  for (CRect& rcBand : bands) {
    if (rcBand.IsRectEmpty()) continue;
    CDib band;
    if (!CDib::SaveBackground(pDC, &band, m_pPalette, &rcBand)) return;
    band.CopyBits(&work, 0, 0, 0, 0, rcBand.left - rcUnion.left, rcBand.top - rcUnion.top, 0);
  }
  // The work bitmap and the background share the sprite's palette, so pixels move as indices.
  m_dibBackground.CopyBits(&work, 0, 0, 0, 0, rcOld.left - rcUnion.left, rcOld.top - rcUnion.top, 0);
  m_ptPos = pt;
  const CPoint ptNewInWork(rcNew.left - rcUnion.left, rcNew.top - rcUnion.top);
  if (m_dibBackground.Width() != m_nWidth || m_dibBackground.Height() != m_nHeight) {
    m_dibBackground.DeleteObject();
    m_dibBackground.Create(m_pPalette, m_nWidth, m_nHeight);
  }
  work.CopyBits(&m_dibBackground, ptNewInWork.x, ptNewInWork.y, m_nWidth, m_nHeight, 0, 0, 0);
  m_pFrame->Draw(&work, ptNewInWork, 0, nullptr);
  // The finished picture of the whole union goes to the device in one blit, through the
  // sprite's palette.
  work.Draw(pDC, rcUnion.TopLeft());
}

void CSprite::ClientToScreen(CWnd* pWnd, CPoint& pt) {
  if (pWnd) pWnd->ClientToScreen(&pt);
  pt = CenteredAt(pt);
}

void CSprite::BeginDragLocal(CWnd* pWnd, CPoint pt) {
  if (!pWnd) return;
  {
    CClientDC dc(pWnd);
    Show(&dc, CenteredAt(pt));
  }
  pWnd->SetCapture();
  m_bDragging = 1;
}

void CSprite::BeginDrag(CWnd* pWnd, CPoint pt) {
  if (!pWnd) return;
  {
    CWindowDC dc(nullptr);
    ClientToScreen(pWnd, pt);
    Show(&dc, pt);
  }
  pWnd->SetCapture();
  m_bDragging = 1;
}

void CSprite::DragMoveLocal(CWnd* pWnd, CPoint pt) {
  if (!pWnd) return;
  CClientDC dc(pWnd);
  Move(&dc, CenteredAt(pt));
}

void CSprite::DragMove(CWnd* pWnd, CPoint pt) {
  if (!pWnd) return;
  CWindowDC dc(nullptr);
  ClientToScreen(pWnd, pt);
  Move(&dc, pt);
}

void CSprite::EndDragLocal(CWnd* pWnd, CPoint pt) {
  if (!pWnd) return;
  {
    CClientDC dc(pWnd);
    RestoreBackground(&dc);
  }
  ::ReleaseCapture();
  m_bDragging = 0;
  AnimateMoveLocal(pWnd, pt);
}

void CSprite::EndDrag(CWnd* pWnd, CPoint pt) {
  if (!pWnd) return;
  {
    CWindowDC dc(nullptr);
    RestoreBackground(&dc);
  }
  ::ReleaseCapture();
  m_bDragging = 0;
  AnimateMove(pWnd, pt);
}

void CSprite::AnimateMoveLocal(CWnd* pWnd, CPoint pt) {
  if (!pWnd) return;
  CClientDC dc(pWnd);
  AnimateMove(&dc, pt);
}

void CSprite::AnimateMove(CWnd* pWnd, CPoint pt) {
  if (!pWnd) return;
  pWnd->ClientToScreen(&pt);
  CWindowDC dc(nullptr);
  AnimateMove(&dc, pt);
}

namespace {

// One pixel at a time towards the target, at most nSteps of them, never past it.
int StepTowards(int from, int to, int nSteps) {
  if (from < to) return from + nSteps < to ? from + nSteps : to;
  return from - nSteps > to ? from - nSteps : to;
}

}  // namespace

void CSprite::AnimateMove(CDC* pDC, CPoint pt) {
  if (!CanDraw() || !pDC) return;
  // Each step is smaller than the sprite, so consecutive rectangles overlap and every Move
  // takes the single-write path.
  const int nStepX = m_nWidth - 1 > 1 ? m_nWidth - 1 : 1;
  const int nStepY = m_nHeight - 1 > 1 ? m_nHeight - 1 : 1;
  while (m_ptPos != pt) {
    const CPoint ptFrom = m_ptPos;
    Move(pDC, CPoint(StepTowards(m_ptPos.x, pt.x, nStepX), StepTowards(m_ptPos.y, pt.y, nStepY)));
    if (m_ptPos == ptFrom) return;  // the device could not be captured: no way forward
    Sleep(30);
  }
}
