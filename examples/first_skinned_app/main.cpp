// A first skinned program: a dialog painted with a tiled bitmap, a list of fruit, and a film
// of two frames made in code, played as a sprite on a timer. With --check it looks at itself
// after a few frames, saves the screen as first_skinned_app.png, prints "ok" and ends.
#include <pellix.h>

#include <cstdio>
#include <cstring>

#include "anim/sprite.h"
#include "app_ids.h"
#include "platform/controls/common_controls.h"
#include "platform/resources/png_writer.h"
#include "skin/dib_dialog.h"

namespace {

constexpr UINT_PTR kFrameTimer = 1;

class CMainDialog : public CDibDialog {
 public:
  CMainDialog() : CDibDialog(IDD_MAIN, nullptr) {}

  BOOL OnInitDialog() override {
    CDibDialog::OnInitDialog();
    FillList();
    MakeFilm();
    m_sprite.Init(m_film.GetFrame(0), CDibWnd::GetPalette());
    SetTimer(kFrameTimer, 200, nullptr);
    return TRUE;
  }

  // Each tick shows the film's next frame at the same place.
  void OnTimer(UINT_PTR) {
    m_sprite.m_pFrame = m_film.GetFrame(++m_nTicks % m_film.CountFrames());
    CClientDC dc(this);
    if (m_nTicks == 1)
      m_sprite.Show(&dc, CPoint(220, 40));
    else
      m_sprite.Move(&dc, CPoint(220, 40));
  }

  void OnCancel() override {
    KillTimer(kFrameTimer);
    DestroyWindow();
  }
  void PostNcDestroy() override { ::PostQuitMessage(0); }

  int m_nTicks = 0;

 private:
  void FillList() {
    CWnd* pList = GetDlgItem(IDC_FRUIT);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 150;
    column.pszText = const_cast<char*>("Fruit");
    pList->SendMessage(LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    const char* names[] = {"Apple", "Cherry", "Plum"};
    for (int i = 0; i < 3; ++i) {
      LVITEMA row{};
      row.mask = LVIF_TEXT;
      row.iItem = i;
      row.pszText = const_cast<char*>(names[i]);
      pList->SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
    }
  }

  // Two 32 x 32 frames: a square and a smaller one inside it; index 254 is transparent.
  void MakeFilm() {
    for (int nFrame = 0; nFrame < 2; ++nFrame) {
      CDib dib;
      dib.Create(CDibWnd::GetPalette(), 32, 32);
      dib.DrawRect(0, 0, 32, 32, 254);
      const int nInset = nFrame == 0 ? 2 : 9;
      dib.DrawRect(nInset, nInset, 32 - 2 * nInset, 32 - 2 * nInset, 50);
      auto* pFrame = new CFrame;  // the film owns its frames
      pFrame->CreateUnmapped(&dib);
      m_film.AddFrame(pFrame);
    }
  }

  CFilm m_film;
  CSprite m_sprite;

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainDialog, CDibDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class CFirstApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    // The shared palette comes from the tile; magenta would be transparent.
    if (!CDibWnd::InitPalette(nullptr, IDB_TILE, RGB(255, 0, 255))) return FALSE;
    m_bCheck = std::strstr(m_lpCmdLine, "--check") != nullptr;
    // Made hidden, skinned with the tile repeated over it, then shown.
    if (!m_dialog.Create(IDD_MAIN, nullptr) || !m_dialog.Init(nullptr, IDB_TILE, 0, 1)) return FALSE;
    m_dialog.CenterWindow();
    m_dialog.ShowWindow(SW_SHOW);
    m_pMainWnd = &m_dialog;
    return TRUE;
  }

  BOOL OnIdle(LONG lCount) override {
    // --check: after a few frames, the list and the sprite are looked at, then it ends.
    if (m_bCheck && m_dialog.m_nTicks >= 3 && ::IsWindow(m_dialog.GetSafeHwnd())) {
      CheckWhatShows();
      m_dialog.OnCancel();
    }
    return CWinApp::OnIdle(lCount);
  }

  int ExitInstance() override {
    CWinApp::ExitInstance();
    if (m_bCheck) std::printf("%s\n", m_bOk ? "ok" : "wrong");
    return m_bCheck && !m_bOk ? 1 : 0;
  }

 private:
  void CheckWhatShows() {
    CWnd* pList = m_dialog.GetDlgItem(IDC_FRUIT);
    m_bOk = pList->SendMessage(LVM_GETITEMCOUNT, 0, 0) == 3 && m_dialog.m_nTicks >= 3 &&
            PxSaveScreenPng(nullptr, "first_skinned_app.png");
  }

  CMainDialog m_dialog;
  bool m_bCheck = false;
  bool m_bOk = false;
};

CFirstApp theApp;

}  // namespace
