/*
 * Keeps the status bar's panes in m_panes and rebuilds the control's parts and texts from them.
 * SetIndicators, SetPaneInfo and SetPaneStyle change the panes, UpdateParts turns their widths
 * into right edges, and ShowPaneText sends one pane's text and type. Idle updates go through
 * CStatusCmdUI, which changes a pane by its index, and a WM_SETTEXT goes to the first separator
 * pane. The window has to exist before SetIndicators, since text widths are measured with its
 * font.
 */
#include "platform/framework/controls/status_bar.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/window/cmd_ui.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_WM_SIZE()
  ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
END_MESSAGE_MAP()

namespace {

constexpr int kPaneMargin = 8;  // the text's inset on both sides and the pane's sunken edge
constexpr int kGripWidth = 13;  // the size grip's corner, kept free of panes
// The style bits the control takes as a part's type. SBPS_DISABLED and SBPS_STRETCH matter to this
// class alone and are masked off before a text is sent.
constexpr UINT kPaneTypeMask = SBPS_NOBORDERS | SBPS_POPOUT | SBPS_OWNERDRAW;

// A pane of the bar while its indicator's ON_UPDATE_COMMAND_UI handler runs.
class CStatusCmdUI : public CCmdUI {
 public:
  explicit CStatusCmdUI(CStatusBar* pBar) : m_pBar(pBar) {}

  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    // The style holds "disabled", so the bit is the inverse of bOn.
    SetStyleBit(SBPS_DISABLED, !bOn);
  }
  // Any nonzero check state, the indeterminate one included, pops the pane out.
  void SetCheck(int nCheck) override { SetStyleBit(SBPS_POPOUT, nCheck != 0); }
  void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
  void SetText(LPCTSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }

 private:
  // Only a change restyles the pane, so that idle updates do not repaint it each time.
  void SetStyleBit(UINT nBit, bool bSet) {
    const int nIndex = static_cast<int>(m_nIndex);
    UINT nStyle = m_pBar->GetPaneStyle(nIndex);
    UINT nNew = bSet ? (nStyle | nBit) : (nStyle & ~nBit);
    // SetPaneStyle lays out all parts again and resends the text, which is the work the comparison
    // saves.
    if (nNew != nStyle) m_pBar->SetPaneStyle(nIndex, nNew);
  }

  CStatusBar* m_pBar;
};

}  // namespace

// m_ctrl only borrows the bar's handle. Clearing it before the member is destroyed leaves that
// second object with no window to act on.
CStatusBar::~CStatusBar() { m_ctrl.m_hWnd = nullptr; }

// The handle is copied on each call, so the wrapper follows the bar's window through creation and
// destruction. Callers should not keep the reference for use after the window has changed.
CStatusBarCtrl& CStatusBar::GetStatusBarCtrl() const {
  m_ctrl.m_hWnd = m_hWnd;
  return m_ctrl;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The low word holds the bar's placement, not window styles; the control keeps its own
  // height.
  SetBarStyle((dwStyle & CBRS_ALIGN_ANY) ? dwStyle : (dwStyle & 0xFFFF) | CBRS_BOTTOM);
  DWORD dwWindowStyle = (dwStyle & 0xFFFF0000) | WS_CHILD;
  if (!CWnd::Create(STATUSCLASSNAME, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  UpdateParts();
  // The bar was created with an empty rectangle; a parent frame gives it its place here.
  if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd)) pFrame->RecalcLayout();
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // A count of 0 is valid even with a null array and removes all panes from m_panes.
  if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
  BOOL bAllFound = TRUE;
  // Starts from fresh panes, so styles, widths and texts set earlier are lost.
  m_panes.assign(static_cast<size_t>(nIDCount), Pane{});
  for (int i = 0; i < nIDCount; ++i) {
    Pane& pane = m_panes[static_cast<size_t>(i)];
    pane.nID = lpIDArray[i];
    if (pane.nID == ID_SEPARATOR) {
      // A pane reached by index only; the first one is the message pane.
      if (i == 0) pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
      continue;
    }
    if (!pane.strText.LoadString(pane.nID)) bAllFound = FALSE;
    pane.cxText = TextWidth(pane.strText);
  }
  UpdateParts();
  // The texts follow UpdateParts because the control must have a part before it can take that
  // part's text.
  for (int i = 0; i < nIDCount; ++i) ShowPaneText(i);
  return bAllFound;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  auto it = std::find_if(m_panes.begin(), m_panes.end(), [nIDFind](const Pane& pane) { return pane.nID == nIDFind; });
  return it == m_panes.end() ? -1 : static_cast<int>(it - m_panes.begin());
}

// Null for an index out of range. The pointer leads into m_panes and does not outlive the next
// SetIndicators.
const CStatusBar::Pane* CStatusBar::PaneAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? &m_panes[static_cast<size_t>(nIndex)] : nullptr;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  const Pane* pPane = PaneAt(nIndex);
  // A bad index gives the same answer as a real separator pane; callers who must tell them apart
  // compare with GetCount first.
  return pPane ? pPane->nID : ID_SEPARATOR;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lprcClient) const {
  if (!lprcClient) return;
  // On failure the caller gets an empty rectangle instead of whatever it held before.
  if (!PaneAt(nIndex) || !GetStatusBarCtrl().GetRect(nIndex, lprcClient)) ::SetRectEmpty(lprcClient);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  // Panes are never disabled for want of a handler: only a handler changes them.
  CStatusCmdUI state(this);
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(GetCount());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
    // Separators share the id 0 and have no command, so no handler is asked about them.
    if (state.m_nID != ID_SEPARATOR) state.DoUpdate(pTarget, FALSE);
  }
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  Pane& pane = m_panes[static_cast<size_t>(nIndex)];
  CString strNew = lpszNewText ? lpszNewText : "";
  // An unchanged text counts as success and sends nothing to the control, which keeps repeated
  // idle updates from repainting the pane.
  if (pane.strText == strNew) return TRUE;
  pane.strText = strNew;
  if (bUpdate) ShowPaneText(nIndex);
  return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
  const Pane* pPane = PaneAt(nIndex);
  return pPane ? pPane->strText : CString();
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Pane& pane = m_panes[static_cast<size_t>(nIndex)];
  pane.nID = nID;
  pane.nStyle = nStyle;
  // A negative width counts as 0, so a pane is never narrower than its margin.
  pane.cxText = std::max(cxWidth, 0);
  UpdateParts();
  ShowPaneText(nIndex);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  const Pane* pPane = PaneAt(nIndex);
  // A bad index reports a default pane: ID_SEPARATOR, SBPS_NORMAL and width 0.
  Pane none;
  const Pane& pane = pPane ? *pPane : none;
  nID = pane.nID;
  nStyle = pane.nStyle;
  cxWidth = pane.cxText;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
  const Pane* pPane = PaneAt(nIndex);
  return pPane ? pPane->nStyle : SBPS_NORMAL;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  m_panes[static_cast<size_t>(nIndex)].nStyle = nStyle;
  UpdateParts();
  ShowPaneText(nIndex);
}

// Measures in the control's own font. The width is 0 without a window or for a null or empty text.
int CStatusBar::TextWidth(LPCTSTR lpszText) const {
  if (!m_hWnd || !lpszText || !*lpszText) return 0;
  HDC hdc = ::GetDC(m_hWnd);
  if (!hdc) return 0;
  HGDIOBJ hOldFont = nullptr;
  // When the control reports no font, the DC's default one is measured and there is nothing to
  // restore.
  if (auto hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))) hOldFont = ::SelectObject(hdc, hFont);
  SIZE size = {};
  ::GetTextExtentPoint32(hdc, lpszText, static_cast<int>(std::strlen(lpszText)), &size);
  // The old font goes back in before the DC is released, so that the control's font is not left
  // selected in it.
  if (hOldFont) ::SelectObject(hdc, hOldFont);
  ::ReleaseDC(m_hWnd, hdc);
  return size.cx;
}

// Example: 400 pixels without a grip, spacing 2, a stretching pane with no text and two panes of
// text width 30. The fixed width is 8 + 38 + 38 + 2 * 2 = 88, so 312 are left over. The first pane
// becomes 320 wide and the right edges are 320, 360 and 400.
void CStatusBar::UpdateParts() {
  if (!m_hWnd || m_panes.empty()) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  CStatusBarCtrl& ctrl = GetStatusBarCtrl();
  int borders[3] = {};
  ctrl.GetBorders(borders);
  // The third border value is the gap the control leaves between parts.
  const int cxSpacing = borders[2];
  int cxAvailable = rcClient.Width() - ((GetStyle() & SBARS_SIZEGRIP) ? kGripWidth : 0);
  int cxFixed = 0;
  for (const Pane& pane : m_panes) cxFixed += pane.cxText + kPaneMargin;
  cxFixed += cxSpacing * (GetCount() - 1);
  // When the panes need more than there is, nothing is shared out and they keep their fixed widths
  // past the right end.
  int cxExtra = std::max(cxAvailable - cxFixed, 0);
  std::vector<int> rights;
  rights.reserve(m_panes.size());
  int x = 0;
  bool bStretched = false;
  for (const Pane& pane : m_panes) {
    int cx = pane.cxText + kPaneMargin;
    // The first stretching pane takes all the spare width; a later one is laid out like a fixed
    // pane.
    if ((pane.nStyle & SBPS_STRETCH) && !bStretched) {
      cx += cxExtra;
      bStretched = true;
    }
    x += cx;
    rights.push_back(x);
    // The gap is added after the edge is stored, so it lies between parts and not inside one.
    x += cxSpacing;
  }
  ctrl.SetParts(static_cast<int>(rights.size()), rights.data());
}

void CStatusBar::ShowPaneText(int nIndex) {
  const Pane* pPane = PaneAt(nIndex);
  if (!m_hWnd || !pPane) return;
  // A disabled pane keeps its text but shows none.
  LPCTSTR lpszShown = (pPane->nStyle & SBPS_DISABLED) ? "" : static_cast<LPCTSTR>(pPane->strText);
  GetStatusBarCtrl().SetText(lpszShown, nIndex, static_cast<int>(pPane->nStyle & kPaneTypeMask));
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  // Right edges are stored as absolute positions, so a new bar width means computing them again.
  UpdateParts();
}

// The first separator pane is the target, wherever it stands. A null text empties it, as
// SetPaneText does.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  // The window text is the message pane's; a bar without one shows it in its first part.
  int nIndex = CommandToIndex(ID_SEPARATOR);
  if (nIndex < 0) return Default();
  return SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam)) ? TRUE : FALSE;
}
