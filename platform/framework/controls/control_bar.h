// CControlBar: the base of the bars a frame lays out along its edges (the status bar). A bar
// takes its side of the frame's client area when the frame's RecalcLayout asks
// (WM_SIZEPARENT), and updates its items through command UI when the thread is idle.
#pragma once

#include "platform/framework/window/reposition_bars.h"
#include "platform/framework/window/wnd.h"

// Where the bar sits (the low word of a bar's style, not window styles) and the edge it draws.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_NOALIGN 0x00000000L

class CFrameWnd;

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  CControlBar() = default;

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle & 0xFFFF; }
  // The frame whose layout the bar takes part in: its owner when that is a frame, else its
  // parent frame.
  CFrameWnd* GetDockingFrame() const;

  // The bar's size: its own window's size, across the whole side with bStretch.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  // Updates the bar's items through pTarget's command routing (ON_UPDATE_COMMAND_UI).
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

  BOOL m_bAutoDelete = FALSE;  // deleted with its window

 protected:
  void PostNcDestroy() override;

  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

  DWORD m_dwStyle = 0;  // CBRS_ styles

  DECLARE_MESSAGE_MAP()
};
