// CStatusBarCtrl: the status bar control ("msctls_statusbar32"): parts of text across the
// bottom of its parent, or one simple part.
#pragma once

#include "platform/controls/common_controls.h"
#include "platform/framework/window/wnd.h"

class CStatusBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CStatusBarCtrl)
 public:
  CStatusBarCtrl() = default;

  // Adds WS_CHILD.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // nPane: the part (SB_SIMPLEID 255 for the simple part); nType: 0, SBT_NOBORDERS, SBT_POPOUT
  // or SBT_OWNERDRAW.
  BOOL SetText(LPCTSTR lpszText, int nPane, int nType);
  // The part's text (empty for a part that does not exist); its type in *pType.
  CString GetText(int nPane, int* pType = nullptr) const;
  int GetTextLength(int nPane, int* pType = nullptr) const;

  // pWidths: the right edge of each part in client coordinates, -1 for up to the bar's end.
  BOOL SetParts(int nParts, int* pWidths) {
    return static_cast<BOOL>(SendMessage(SB_SETPARTS, static_cast<WPARAM>(nParts), reinterpret_cast<LPARAM>(pWidths)));
  }
  // The number of parts; the first nParts right edges into pParts (may be null).
  int GetParts(int nParts, int* pParts) const {
    return static_cast<int>(SendMessage(SB_GETPARTS, static_cast<WPARAM>(nParts), reinterpret_cast<LPARAM>(pParts)));
  }
  BOOL GetBorders(int* pBorders) const { return static_cast<BOOL>(SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(pBorders))); }
  BOOL GetBorders(int& nHorz, int& nVert, int& nSpacing) const;
  void SetMinHeight(int nMin) { SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(nMin)); }
  BOOL SetSimple(BOOL bSimple = TRUE) { return static_cast<BOOL>(SendMessage(SB_SIMPLE, static_cast<WPARAM>(bSimple))); }
  BOOL IsSimple() const { return static_cast<BOOL>(SendMessage(SB_ISSIMPLE)); }
  // The part's rectangle in the bar's client coordinates.
  BOOL GetRect(int nPane, LPRECT lprcClient) const {
    return static_cast<BOOL>(SendMessage(SB_GETRECT, static_cast<WPARAM>(nPane), reinterpret_cast<LPARAM>(lprcClient)));
  }
};
