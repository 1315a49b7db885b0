/*
 * Sets up a skinned view and then runs it from window messages. Setup loads the images and the
 * film, makes the buttons and status line, and ends by starting the walk, so it has to succeed
 * before the other handlers have anything to work on. The figure and the star reach the screen in
 * two ways: PreBlt stamps them into a paint, while timer steps and drags draw them straight on a
 * device context. Both ways share the sprites' positions and saved backgrounds, and m_drag decides
 * which one is in charge. Commands toggle the walk, open the dialogs and the catalog, or switch
 * the language, after which ApplyLanguage fetches the captions again.
 */
#include "showcase_view.h"

#include <cstring>

#include "about_dialog.h"
#include "controls_dialog.h"
#include "app/desktop_helpers.h"
#include "app/language_strings.h"
#include "app/menu_commands.h"
#include "app/message_helpers.h"
#include "password_dialog.h"
#include "platform/services/sound.h"
#include "sample_database.h"
#include "showcase_app.h"
#include "showcase_frame.h"
#include "showcase_ids.h"

// BN_CLICKED is 0, the same code that a menu choice carries, so one ON_BN_CLICKED entry serves
// both a button and a menu item with its id.
IMPLEMENT_DYNCREATE(CShowcaseView, CDibView)

BEGIN_MESSAGE_MAP(CShowcaseView, CDibView)
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_DESTROY()
  ON_BN_CLICKED(IDC_WALK, &CShowcaseView::OnWalk)
  ON_WM_RBUTTONUP()
  ON_BN_CLICKED(IDC_DATABASE, &CShowcaseView::OnDatabase)
  ON_BN_CLICKED(IDC_ABOUT, &CShowcaseView::OnAbout)
  ON_UPDATE_COMMAND_UI(IDC_WALK, &CShowcaseView::OnUpdateWalk)
  ON_UPDATE_COMMAND_UI_RANGE(IDC_DATABASE, IDC_ABOUT, &CShowcaseView::OnUpdateButtonCommand)
  ON_BN_CLICKED(IDC_TREE, &CShowcaseView::OnCategories)
  ON_BN_CLICKED(IDC_CONTROLS, &CShowcaseView::OnControls)
  ON_BN_CLICKED(IDC_LANGUAGE, &CShowcaseView::OnLanguage)
  ON_BN_CLICKED(IDC_EXIT, &CShowcaseView::OnExit)
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kWalkTimer = 1;
constexpr COLORREF kTransparentColor = RGB(255, 0, 255);
// Top-left of the first button; with the pitch of 40 the seven buttons start at y = 62, 102 and so
// on down to 302.
const CPoint kButtonColumn(24, 62);
constexpr int kButtonPitch = 40;
const CPoint kCaptionClient(180, 12);
const CSize kCaptionSize(240, 26);  // the gold bar of res/caption.bmp
constexpr int kCaptionIconInset = 8;  // the small icon's left edge inside the bar's round end

// The point where text of the window's font sits centered in a cx x cy box.
CPoint Centered(CWnd* pWnd, const char* pszText, int cx, int cy) {
  CClientDC dc(pWnd);
  CFont* pOldFont = dc.SelectObject(CDibWnd::GetGlobalFont());
  CSize sizeText(0, 0);
  ::GetTextExtentPointA(dc.GetSafeHdc(), pszText, static_cast<int>(std::strlen(pszText)), &sizeText);
  // The shared font must be out of the device context before the context is released.
  dc.SelectObject(pOldFont);
  // A text of 100 x 16 in the 240 x 26 caption gives (70, 5). A text larger than the box gives a
  // negative offset, so it overhangs both sides equally.
  return CPoint((cx - sizeText.cx) / 2, (cy - sizeText.cy) / 2);
}

}  // namespace

// The sides are 278 and 160 long. At 6 pixels a step that is 47 and 27 steps, the last of each
// side shortened to 2 and 4 pixels, so a round takes 148 ticks, about 13 seconds.
const CRect CShowcaseView::kRoundClient(222, 86, 500, 246);
const CPoint CShowcaseView::kStarHomeClient(516, 268);

// A string that cannot be loaded comes back as an empty one, never null, so callers pass the
// result on untested. It may be a literal, so nobody may write to it.
char* CShowcaseView::String(UINT nID) {
  char* pszText = ::LoadStringA(::GetModuleHandleA(nullptr), nID);
  return pszText ? pszText : const_cast<char*>("");
}

// Stops at the first failure and leaves what was made so far in place. pstrError is written only
// on failure and must not be null.
BOOL CShowcaseView::Setup(CString* pstrError) {
  if (!Init(nullptr, IDB_MAIN_SKIN, 1, 0) || !SetCaption(kCaptionClient, nullptr, IDB_CAPTION)) {
    *pstrError = "the main window's skin is missing";
    return FALSE;
  }
  SetTextColor(RGB(60, 30, 0));
  SetEtchedColor(RGB(255, 240, 190));
  for (int i = 0; i < kButtonCount; ++i) {
    CDibButton& button = m_arrButtons[i];
    const CPoint ptParent(kButtonColumn.x, kButtonColumn.y + i * kButtonPitch);
    // The ids run from 200 to 206 in array order; Button() relies on this when it turns an id into
    // an index.
    if (!button.CreateButton(ptParent, this, kFirstButton + i, nullptr, IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED,
                             IDB_BUTTON_HOVER, IDB_BUTTON_DISABLED)) {
      *pstrError = "a button's images are missing";
      return FALSE;
    }
    button.SetTextColor(RGB(255, 255, 255));
    button.SetEtchedColor(RGB(0, 0, 0));
  }
  if (!m_dibSkin.Load(nullptr, IDB_MAIN_SKIN)) {
    *pstrError = "the main window's skin is missing";
    return FALSE;
  }
  m_dibSkin.SetPalette(GetPalette());
  // The status bar lies over the view, which keeps off it.
  auto* pFrame = dynamic_cast<CShowcaseFrame*>(GetParentFrame());
  if (!pFrame || !pFrame->CreateStatusLine(m_dibSkin)) {
    *pstrError = "cannot make the status line";
    return FALSE;
  }
  ModifyStyle(0, WS_CLIPSIBLINGS);

  // The film has to be loaded before the sprites take their first frames from it.
  if (!m_film.Load(GetPalette())) {
    *pstrError = "the film \"walker.flm\" is missing or damaged";
    return FALSE;
  }
  m_walker.Init(m_film.WalkFrame(0, 0), GetPalette());
  // Starting on the top-left corner makes the first tick take the leg to the right.
  m_walker.m_ptPos = kRoundClient.TopLeft();
  m_star.Init(m_film.StarFrame(), GetPalette());
  m_ptStarClient = kStarHomeClient;
  ApplyLanguage();
  // OnWalk is a toggle and m_bWalking starts FALSE, so this call starts the walk. It also writes
  // to the status line, which therefore has to exist by now.
  OnWalk();
  return TRUE;
}

// The text goes in as an argument, so a percent sign in it is not read as a format.
void CShowcaseView::SetStatus(const char* pszText) { StatusMessage("%s", pszText); }

CString CShowcaseView::StatusText() const {
  auto* pFrame = dynamic_cast<CShowcaseFrame*>(GetParentFrame());
  return pFrame ? pFrame->StatusText() : CString();
}

void CShowcaseView::ApplyLanguage() {
  // The order must follow the button ids, since the index picks both the button and its text.
  static const UINT kButtonTexts[kButtonCount] = {IDS_WALK,     IDS_DATABASE, IDS_TREE, IDS_CONTROLS,
                                                  IDS_LANGUAGE, IDS_ABOUT,    IDS_EXIT};
  for (int i = 0; i < kButtonCount; ++i) {
    // The first button names what a click will do, so its text depends on the walk as well as on
    // the language; OnWalk calls this method for that reason.
    UINT nText = (i == 0 && m_bWalking) ? IDS_STOP : kButtonTexts[i];
    CString strText = String(nText);
    CRect rcButton;
    m_arrButtons[i].GetClientRect(&rcButton);
    m_arrButtons[i].SetText(strText.GetBuffer(), Centered(this, strText, rcButton.Width(), rcButton.Height()));
  }
  m_strTitle = String(IDS_TITLE);
  if (CWnd* pFrame = GetParentFrame()) pFrame->SetWindowText(m_strTitle);
  // The title is painted by PreBlt, so it changes only with a repaint.
  Invalidate(FALSE);
}

void CShowcaseView::PreBlt(CDC* pDC, CDib* pDib) {
  CDibView::PreBlt(pDC, pDib);
  // The frame's small icon and the title on the caption image, then the sprites that rest on
  // the view.
  CWnd* pFrame = GetParentFrame();
  if (HICON hIcon = pFrame ? pFrame->GetIcon(FALSE) : nullptr) {
    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON), cyIcon = ::GetSystemMetrics(SM_CYSMICON);
    ::DrawIconEx(pDC->GetSafeHdc(), kCaptionClient.x + kCaptionIconInset, kCaptionClient.y + (kCaptionSize.cy - cyIcon) / 2,
                 hIcon, cxIcon, cyIcon, 0, nullptr, DI_NORMAL);
  }
  const CPoint ptTitle = Centered(this, m_strTitle, kCaptionSize.cx, kCaptionSize.cy);
  TextOut(pDC, kCaptionClient.x + ptTitle.x, kCaptionClient.y + ptTitle.y, m_strTitle.GetBuffer());
  // A dragged star is drawn on the screen and must not show in the view as well. The figure is
  // stamped last and so lies over the star where they meet.
  if (m_drag != Drag::Star) StampSprite(m_star, m_ptStarClient, pDib);
  StampSprite(m_walker, m_walker.m_ptPos, pDib);
}

// Draws the sprite into the paint's composition at ptClient, keeping what it covers as the
// sprite's background, so that the next move on the screen restores the fresh picture.
void CShowcaseView::StampSprite(CSprite& sprite, CPoint ptClient, CDib* pDib) {
  if (!sprite.m_pFrame || !sprite.m_pFrame->GetBits()) return;
  CDib& background = sprite.m_dibBackground;
  if (background.Width() != sprite.m_nWidth || background.Height() != sprite.m_nHeight) {
    background.DeleteObject();
    if (!background.Create(GetPalette(), sprite.m_nWidth, sprite.m_nHeight)) return;
  }
  // Save first, draw second: otherwise the background would hold the sprite itself, and the next
  // move would leave a copy behind.
  pDib->CopyBits(&background, ptClient.x, ptClient.y, sprite.m_nWidth, sprite.m_nHeight, 0, 0, 0);
  sprite.m_ptPos = ptClient;
  sprite.m_pFrame->Draw(pDib, ptClient, 0, nullptr);
}

void CShowcaseView::OnTimer(UINT_PTR nIDEvent) {
  // The timer keeps running during a drag, but its ticks are dropped so that the walk and the drag
  // do not both move the figure.
  if (nIDEvent == kWalkTimer && m_drag == Drag::None) StepFigure();
}

// One step along the round (right, down, left, up), turning at its corners; the next frame
// of the direction's sequence replaces the last in one move.
void CShowcaseView::StepFigure() {
  // Indexed by leg, giving the film's direction number: there 2 is up and 3 is left, so the last
  // two are swapped.
  static constexpr int kRoundDirections[4] = {0, 1, 3, 2};  // right, down, left, up
  CPoint pt = m_walker.m_ptPos;
  const CRect& rc = kRoundClient;
  int nLeg = 0;
  // Each leg excludes its own end corner, so the next leg takes over there without a lost tick.
  // From (498, 86) the step to 504 is cut to 500, and the following tick goes down to (500, 92).
  if (pt.y <= rc.top && pt.x < rc.right) {
    nLeg = 0;
    pt.x = std::min<int>(pt.x + kWalkStep, rc.right);
    pt.y = rc.top;
  } else if (pt.x >= rc.right && pt.y < rc.bottom) {
    nLeg = 1;
    pt.y = std::min<int>(pt.y + kWalkStep, rc.bottom);
    pt.x = rc.right;
  } else if (pt.y >= rc.bottom && pt.x > rc.left) {
    nLeg = 2;
    pt.x = std::max<int>(pt.x - kWalkStep, rc.left);
    pt.y = rc.bottom;
  } else {
    nLeg = 3;
    pt.y = std::max<int>(pt.y - kWalkStep, rc.top);
    pt.x = rc.left;
  }
  m_nDirection = kRoundDirections[nLeg];
  m_walker.m_pFrame = m_film.WalkFrame(m_nDirection, ++m_nStep);
  CClientDC dc(this);
  m_walker.Move(&dc, pt);
}

// Mouse on the stage:
//   state        press                       move               release
//   None         on the figure: Figure       -                  -
//                on the star: Star
//   Figure       -                           figure follows     glides back to where it was taken
//   Star         -                           star follows over  flies home over the screen,
//                                            every window       then rests in the view again
void CShowcaseView::OnLButtonDown(UINT nFlags, CPoint ptClient) {
  const CRect rcFigure(m_walker.m_ptPos, FigureSize());
  const CRect rcStar(m_ptStarClient, StarSize());
  // The whole rectangle counts as a hit, see-through parts included. The figure is tested first,
  // in keeping with its place on top.
  if (rcFigure.PtInRect(ptClient)) {
    m_drag = Drag::Figure;
    m_ptFigureHome = m_walker.m_ptPos;
    {
      CClientDC dc(this);
      m_walker.Hide(&dc);
    }
    m_walker.BeginDragLocal(this, ptClient);
    SetStatus(String(IDS_DRAG_FIGURE));
  } else if (rcStar.PtInRect(ptClient)) {
    m_drag = Drag::Star;
    // m_drag is already Star, so this immediate paint leaves the star out before BeginDrag takes
    // it over; otherwise a second star would stay at rest in the view.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // lifts it off the view
    m_star.BeginDrag(this, ptClient);
    SetStatus(String(IDS_DRAG_STAR));
  } else {
    CDibView::OnLButtonDown(nFlags, ptClient);
  }
}

void CShowcaseView::OnMouseMove(UINT nFlags, CPoint ptClient) {
  if (m_drag == Drag::Figure) {
    m_walker.DragMoveLocal(this, ptClient);
  } else if (m_drag == Drag::Star) {
    m_star.DragMove(this, ptClient);
  } else {
    CDibView::OnMouseMove(nFlags, ptClient);
  }
}

void CShowcaseView::OnLButtonUp(UINT nFlags, CPoint ptClient) {
  if (m_drag == Drag::Figure) {
    m_walker.EndDragLocal(this, m_ptFigureHome);
    // Cleared only after the glide, so that no tick can step the figure while it is on its way.
    m_drag = Drag::None;
    SetStatus(String(m_bWalking ? IDS_WALKING : IDS_STOPPED));
  } else if (m_drag == Drag::Star) {
    m_star.EndDrag(this, kStarHomeClient);
    {
      // A null window gives the device context of the whole screen, where the dragged star was
      // drawn.
      CWindowDC screen(nullptr);
      m_star.Hide(&screen);
    }
    // State and position must be set before the redraw, because PreBlt reads both to stamp the
    // star at home again.
    m_drag = Drag::None;
    m_ptStarClient = kStarHomeClient;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SetStatus(String(IDS_READY));
  } else {
    CDibView::OnLButtonUp(nFlags, ptClient);
  }
}

void CShowcaseView::OnDestroy() {
  KillTimer(kWalkTimer);
  // Browser() is null when the window is already gone, though the object may remain; the reset
  // below frees it in either case.
  if (CDatabaseBrowser* pBrowser = Browser()) pBrowser->DestroyWindow();
  m_pBrowser.reset();
  CDibView::OnDestroy();
}

BOOL CShowcaseView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // lParam is zero for a menu choice, so only real buttons click. SND_ASYNC lets the command go on
  // while the sound plays.
  if (m_bClickSounds && lParam && HIWORD(wParam) == BN_CLICKED) PlayWave(nullptr, "CLICK", SND_ASYNC);
  return CDibView::OnCommand(wParam, lParam);
}

void CShowcaseView::OnRButtonUp(UINT, CPoint) { TrackMenu(this, IDR_STAGE_MENU); }

void CShowcaseView::OnUpdateWalk(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_bWalking);
  // Button() does not check its range, so this handler may only be mapped to ids 200 to 206.
  OnUpdateButtonCommand(pCmdUI);
}

// A menu item is enabled as the button of the same command is.
void CShowcaseView::OnUpdateButtonCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(Button(pCmdUI->m_nID).IsWindowEnabled()); }

void CShowcaseView::OnAbout() {
  CAboutDialog dialog(this);
  dialog.DoModal();
}

void CShowcaseView::OnWalk() {
  m_bWalking = !m_bWalking;
  if (m_bWalking)
    SetTimer(kWalkTimer, kWalkTimerMs, nullptr);
  else
    KillTimer(kWalkTimer);
  ApplyLanguage();
  SetStatus(String(m_bWalking ? IDS_WALKING : IDS_STOPPED));
}

// The catalog: made at first start with the password chosen now, else opened with the one
// typed; a wrong one is told by the database layer's message box.
void CShowcaseView::OnDatabase() {
  if (CDatabaseBrowser* pBrowser = Browser()) {
    pBrowser->SetActiveWindow();
    return;
  }
  const std::string strPath = SampleDatabasePath(theApp.DataFolder());
  if (strPath.empty()) {
    Error("There is no folder for the catalog (neither XDG_DATA_HOME nor HOME is set).");
    return;
  }
  // Decided once, before the dialog, so that the prompt and the later choice between making and
  // opening agree.
  const bool bNew = !SampleDatabaseExists(strPath);
  const CString strPrompt = String(bNew ? IDS_PASSWORD_NEW : IDS_PASSWORD_ASK);
  const CString strTitle = String(IDS_PASSWORD_TITLE);
  CUString strPassword;
  CPasswordDialog dialog(strPassword, strPrompt, strTitle);
  if (dialog.DoModal() != IDOK) return;
  std::string strError;
  if (bNew && !CreateSampleDatabase(strPath, strPassword, &strError)) {
    Error("Cannot make the catalog: %s", strError.c_str());
    return;
  }
  // This also replaces the object left from a browser whose window was closed earlier.
  m_pBrowser = std::make_unique<CDatabaseBrowser>(strPath, CString(static_cast<const char*>(strPassword)), this);
  // After a failed opening the pointer is empty again, so the next click asks for the password
  // anew.
  if (!m_pBrowser->OpenBrowser()) m_pBrowser.reset();
}

void CShowcaseView::OnCategories() {
  OnDatabase();
  CDatabaseBrowser* pBrowser = Browser();
  // Still null when the password was cancelled or the catalog did not open.
  if (!pBrowser) return;
  CTreeComboBox& picker = pBrowser->CategoryPicker();
  // A tree that is already dropped is left as it is.
  if (!::IsWindowVisible(::GetParent(picker.GetTreeCtrl().GetSafeHwnd()))) {
    picker.SetFocus();
    picker.OnSelect();  // drops the tree
  }
}

void CShowcaseView::OnControls() {
  CControlsDialog dialog(this);
  dialog.DoModal();
}

void CShowcaseView::OnLanguage() { ChooseLanguage(GetLanguage() ? 0 : IDS_LANGUAGE_OFFSET); }

void CShowcaseView::ChooseLanguage(UINT nOffset) {
  // The language has to change first, since the calls below fetch their texts anew.
  SetLanguage(nOffset);
  ApplyLanguage();
  SetStatus(String(IDS_LANGUAGE_CHANGED));
}

void CShowcaseView::OnExit() {
  // Posted, not sent, so that the click's handler returns before the frame begins to close.
  if (CWnd* pFrame = GetParentFrame()) pFrame->PostMessage(WM_CLOSE);
}
