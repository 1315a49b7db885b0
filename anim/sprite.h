// CSprite: one run-length frame shown on a device context (a window's client area or the
// whole screen) over a saved copy of the background it covers, so that it can be hidden,
// moved, dragged and glided without repainting what lies underneath and without flicker.
#pragma once

#include "anim/frame.h"
#include "bitmap/dib.h"

class CDC;
class CPalette;
class CWnd;

// Points given to the Begin/DragMove operations are where the sprite's center goes; points
// given to EndDrag and AnimateMove are where its top-left corner ends up. The ...Local pairs
// draw on the window's client DC in client coordinates, the others on the screen DC.
// A sprite without a frame or a palette draws nothing and leaves the device alone.
class CSprite {
 public:
  CSprite();
  CSprite(CSprite& other);
  CSprite& operator=(CSprite& other);
  ~CSprite();

  // Drops the background and takes the frame (unmapped code, not owned) and the palette of
  // every off-screen bitmap (not owned). Does not draw.
  void Init(CFrame* pFrame, CPalette* pPalette);

  void SaveBackground(CDC* pDC);     // captures the device under the current rectangle
  void RestoreBackground(CDC* pDC);  // puts the saved pixels back: the sprite disappears
  void Hide(CDC* pDC);
  void Show(CDC* pDC, CPoint pt);
  // One device write when the old and new rectangles overlap; otherwise hide, then show.
  void Move(CDC* pDC, CPoint pt);

  // pt from pWnd's client coordinates to the screen, less half the sprite's size.
  void ClientToScreen(CWnd* pWnd, CPoint& pt);
  void BeginDragLocal(CWnd* pWnd, CPoint pt);
  void BeginDrag(CWnd* pWnd, CPoint pt);
  void DragMoveLocal(CWnd* pWnd, CPoint pt);
  void DragMove(CWnd* pWnd, CPoint pt);
  void EndDragLocal(CWnd* pWnd, CPoint pt);
  void EndDrag(CWnd* pWnd, CPoint pt);
  void AnimateMoveLocal(CWnd* pWnd, CPoint pt);
  void AnimateMove(CWnd* pWnd, CPoint pt);
  // Glides to pt in steps smaller than the sprite, waiting 30 ms after each; blocks until
  // it arrives and pumps no messages.
  void AnimateMove(CDC* pDC, CPoint pt);
  int IsDragging() const { return m_bDragging; }

  CFrame* m_pFrame;       // not owned
  CPalette* m_pPalette;   // not owned
  CDib m_dibBackground;   // the device pixels under the current rectangle
  int m_nWidth;
  int m_nHeight;
  CPoint m_ptPos;         // top-left corner in the device's coordinates
  int m_bDragging;

 private:
  bool CanDraw() const;
  CRect RectAt(CPoint pt) const { return CRect(pt.x, pt.y, pt.x + m_nWidth, pt.y + m_nHeight); }
  CPoint CenteredAt(CPoint pt) const { return CPoint(pt.x - m_nWidth / 2, pt.y - m_nHeight / 2); }
};
