// CShowcaseView: the skinned, shaped main window's view: the column of bitmap buttons that
// open the program's parts, the stage where the film's figure walks its round on a timer, a
// star to drag anywhere on the screen; it makes the frame's status line too.
#pragma once

#include <memory>

#include "anim/sprite.h"
#include "skin/dib_button.h"
#include "skin/dib_view.h"
#include "database_browser.h"
#include "walker_film.h"

class CShowcaseView : public CDibView {
  DECLARE_DYNCREATE(CShowcaseView)

 public:
  // Skin, caption, buttons, status line and sprites; FALSE when an asset is missing, with the
  // reason in *pstrError.
  BOOL Setup(CString* pstrError);
  void SetStatus(const char* pszText);  // through the frame's status bar
  void ApplyLanguage();  // every caption again from the string table
  // Switches to the language block at nOffset (0 or IDS_LANGUAGE_OFFSET) and says so.
  void ChooseLanguage(UINT nOffset);
  // Whether a click on a button sounds.
  BOOL ClickSounds() const { return m_bClickSounds; }
  void SetClickSounds(BOOL bOn) { m_bClickSounds = bOn; }
  static constexpr int kFirstButton = 200;  // IDC_WALK
  static constexpr int kButtonCount = 7;
  static char* String(UINT nID);

  // What the tour looks at.
  CDibButton& Button(int nID) { return m_arrButtons[nID - kFirstButton]; }
  CPoint FigurePos() const { return m_walker.m_ptPos; }  // client coordinates
  CPoint StarPos() const { return m_ptStarClient; }
  CSize FigureSize() const { return CSize(m_walker.m_nWidth, m_walker.m_nHeight); }
  CSize StarSize() const { return CSize(m_star.m_nWidth, m_star.m_nHeight); }
  int FigureDirection() const { return m_nDirection; }
  BOOL IsWalking() const { return m_bWalking; }
  CString StatusText() const;
  CDatabaseBrowser* Browser() {
    return m_pBrowser && ::IsWindow(m_pBrowser->GetSafeHwnd()) ? m_pBrowser.get() : nullptr;
  }

  // The walk's timer period, and the round's corners (the figure's top-left, client coordinates).
  static constexpr UINT kWalkTimerMs = 90;
  static constexpr int kWalkStep = 6;
  static const CRect kRoundClient;
  static const CPoint kStarHomeClient;

  void PreBlt(CDC* pDC, CDib* pDib) override;
  void OnTimer(UINT_PTR nIDEvent);
  void OnLButtonDown(UINT nFlags, CPoint ptClient);
  void OnMouseMove(UINT nFlags, CPoint ptClient);
  void OnLButtonUp(UINT nFlags, CPoint ptClient);
  void OnDestroy();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;  // a click sounds
  void OnRButtonUp(UINT nFlags, CPoint ptClient);         // the stage's pop-up menu
  void OnUpdateWalk(CCmdUI* pCmdUI);
  void OnUpdateButtonCommand(CCmdUI* pCmdUI);
  void OnWalk();
  void OnDatabase();
  void OnCategories();  // the catalog with its category picker dropped
  void OnControls();
  void OnAbout();
  void OnLanguage();
  void OnExit();

 protected:
  CShowcaseView() = default;
  ~CShowcaseView() override = default;

 private:
  void StepFigure();
  void StampSprite(CSprite& sprite, CPoint ptClient, CDib* pDib);

  CWalkerFilm m_film;
  CDibButton m_arrButtons[kButtonCount];
  std::unique_ptr<CDatabaseBrowser> m_pBrowser;
  CDib m_dibSkin;  // the frame's status line is cut from it
  CString m_strTitle;
  CSprite m_walker;  // on the view's client DC
  CSprite m_star;    // on the screen DC while dragged, else stamped into the view's paint
  CPoint m_ptStarClient;
  CPoint m_ptFigureHome;
  BOOL m_bWalking = FALSE;
  BOOL m_bClickSounds = TRUE;
  int m_nDirection = 0;
  int m_nStep = 0;
  enum class Drag { None, Figure, Star } m_drag = Drag::None;

  DECLARE_MESSAGE_MAP()
};
