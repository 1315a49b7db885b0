// CStatusBar: the frame's status bar, a control bar over a status bar control with id
// AFX_IDW_STATUS_BAR whose panes are given by command ids (SetIndicators). An indicator's text
// is the string resource of its id and fixes the pane's width; the ID_SEPARATOR pane at index
// 0 stretches over the rest and shows the window text (SetWindowText, the frame's messages and
// prompts). At idle each indicator's ON_UPDATE_COMMAND_UI handler (the frame's for the key
// indicators) enables the pane (shows its text), checks it (pops it out) or sets its text.
#pragma once

#include <vector>

#include "platform/framework/controls/control_bar.h"
#include "platform/framework/controls/status_bar_ctrl.h"
#include "platform/framework/docview/frame_wnd.h"

#define ID_SEPARATOR 0

// Pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar() = default;
  ~CStatusBar() override;

  // A visible child of pParentWnd along its bottom (the low word: CBRS_ placement, the bottom
  // when it names none); a frame lays itself out around it.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);

  // One pane per id. FALSE when some id has no string (that pane stays empty).
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  // The index of the pane with that id, -1 when there is none.
  int CommandToIndex(UINT nIDFind) const;
  UINT GetItemID(int nIndex) const;
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  void GetItemRect(int nIndex, LPRECT lprcClient) const;

  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
  void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
  // cxWidth: the width of the pane's text (a stretching pane gets at least that much).
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);

  // The bar's window as its status bar control (parts, texts as shown).
  CStatusBarCtrl& GetStatusBarCtrl() const;

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

 private:
  struct Pane {
    UINT nID = ID_SEPARATOR;
    UINT nStyle = SBPS_NORMAL;
    int cxText = 0;
    CString strText;
  };

  const Pane* PaneAt(int nIndex) const;
  int TextWidth(LPCTSTR lpszText) const;
  // Gives the control one part per pane, the stretching pane taking what the others leave.
  void UpdateParts();
  void ShowPaneText(int nIndex);

  std::vector<Pane> m_panes;
  // A second, unmapped object on the same window: the control's wrapper members.
  mutable CStatusBarCtrl m_ctrl;

  DECLARE_MESSAGE_MAP()
};
