/*
 * Lets a bar claim a strip of its frame's client area and refreshes its items at idle.
 * OnSizeParent gets the size from CalcFixedLayout, cuts that strip off the rectangle passed in and
 * adds its thickness to the total, so a bar asked later with the same structure gets only what
 * remains.
 */
#include "platform/framework/controls/control_bar.h"

#include <algorithm>

#include "platform/framework/app/win_thread.h"
#include "platform/framework/docview/frame_wnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CFrameWnd* CControlBar::GetDockingFrame() const {
  if (auto* pOwner = dynamic_cast<CFrameWnd*>(GetOwner())) return pOwner;
  return GetParentFrame();
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CRect rcWindow;
  GetWindowRect(&rcWindow);
  // Meant to exceed the real side, so that OnSizeParent clamps it: with 300 x 200 left, a
  // stretched top bar 20 high gets 300 x 20.
  constexpr int kWholeSide = 32767;
  return CSize(bStretch && bHorz ? kWholeSide : rcWindow.Width(), bStretch && !bHorz ? kWholeSide : rcWindow.Height());
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  // A hidden bar (its own WS_VISIBLE: bars made in OnCreate count before the frame shows) or
  // one without a side takes no room.
  const DWORD dwAlign = m_dwStyle & CBRS_ALIGN_ANY;
  if (!pLayout || !(GetStyle() & WS_VISIBLE) || dwAlign == 0) return 0;
  RECT& rc = pLayout->rect;
  const bool bHorz = (dwAlign & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
  const CSize size = CalcFixedLayout(pLayout->bStretch, bHorz ? TRUE : FALSE);
  // Never more than what is left.
  const int cx = std::clamp<int>(size.cx, 0, std::max<int>(rc.right - rc.left, 0));
  // The inner max keeps clamp's upper bound from falling below zero when the rectangle is
  // inverted.
  const int cy = std::clamp<int>(size.cy, 0, std::max<int>(rc.bottom - rc.top, 0));
  CRect rcBar;
  if (dwAlign & CBRS_ALIGN_TOP) {
    rcBar.SetRect(rc.left, rc.top, rc.left + cx, rc.top + cy);
    rc.top += cy;
  } else if (dwAlign & CBRS_ALIGN_BOTTOM) {
    rcBar.SetRect(rc.left, rc.bottom - cy, rc.left + cx, rc.bottom);
    rc.bottom -= cy;
  } else if (dwAlign & CBRS_ALIGN_LEFT) {
    rcBar.SetRect(rc.left, rc.top, rc.left + cx, rc.top + cy);
    rc.left += cx;
  } else {
    rcBar.SetRect(rc.right - cx, rc.top, rc.right, rc.top + cy);
    rc.right -= cx;
  }
  if (bHorz) {
    pLayout->sizeTotal.cy += cy;
  } else {
    pLayout->sizeTotal.cx += cx;
  }
  // Without bMove the pass only measures: rect and sizeTotal change, but the window stays put.
  if (pLayout->bMove) MoveWindow(&rcBar, TRUE);
  return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // Shown bars only: what nobody sees need not be current.
  if (!(GetStyle() & WS_VISIBLE)) return 0;
  if (CFrameWnd* pTarget = GetDockingFrame()) OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
  return 0;
}

void CControlBar::PostNcDestroy() {
  // Requires a bar allocated with new; nothing may touch its members afterwards.
  if (m_bAutoDelete) delete this;
}
