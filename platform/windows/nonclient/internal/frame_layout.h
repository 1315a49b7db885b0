// Where the parts of a window's non-client area lie for its styles: frame, caption with its
// buttons, client edge, scroll bars and the client rectangle. Shared by WM_NCCALCSIZE,
// WM_NCPAINT and WM_NCHITTEST so the three always agree.
#pragma once

#include "platform/base/wintypes.h"

namespace px {

enum class FrameKind { kNone, kBorder, kDialog, kThick };

struct FrameLayout {
  // All rectangles are in the coordinate space of the window rectangle given to
  // ComputeFrameLayout; empty rectangles mean "not there".
  RECT rcWindow = {};
  FrameKind frame = FrameKind::kNone;
  int cxFrame = 0;            // thickness of the outer frame
  int cyFrame = 0;
  RECT rcInsideFrame = {};    // the window minus the outer frame
  bool bCaption = false;
  RECT rcCaption = {};        // the caption bar (title, buttons), without the line below it
  RECT rcCaptionBand = {};    // the caption bar with the line below it
  RECT rcSysMenu = {};        // WS_SYSMENU: the system-menu box at the caption's left
  RECT rcClose = {};          // WS_SYSMENU: the close button at the caption's right
  RECT rcTitle = {};          // where the title text goes
  RECT rcMenuBar = {};        // the menu bar below the caption
  bool bClientEdge = false;   // WS_EX_CLIENTEDGE
  bool bStaticEdge = false;   // WS_EX_STATICEDGE
  int cxEdge = 0;             // thickness of both edges together
  int cyEdge = 0;
  RECT rcInsideEdge = {};     // inside the client edge: scroll bars and the client area
  bool bVScroll = false;
  bool bHScroll = false;
  RECT rcVScroll = {};
  RECT rcHScroll = {};
  RECT rcSizeBox = {};        // the corner between two scroll bars
  RECT rcClient = {};
};

// Lays out a window of these styles over rcWindow, with the menu bar of hMenuBar if any.
FrameLayout ComputeFrameLayout(DWORD dwStyle, DWORD dwExStyle, const RECT& rcWindow, HMENU hMenuBar = nullptr);

}  // namespace px
