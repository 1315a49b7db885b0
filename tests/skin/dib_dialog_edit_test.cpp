// Skinned dialogs and edits: the hollow brush and text color that put static controls on
// the skin, the dialog frame's edges, and the edit control painted over its skin in one
// composed transfer with redraw switched off while it scrolls its own text.
#include "platform/controls/button.h"
#include "skin/dib_dialog.h"
#include "skin/dib_edit.h"
#include "tests/skin/skin_fixture.h"

namespace {

using namespace skin_test;

// A skinned edit that notes each redraw switch it sends itself.
class CLoggingEdit : public CDibEdit {
 public:
  LRESULT OnSetRedraw(WPARAM wParam, LPARAM) {
    m_redraws.push_back(int(wParam));
    return Default();
  }
  std::vector<int> m_redraws;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLoggingEdit, CDibEdit)
  ON_MESSAGE(WM_SETREDRAW, &CLoggingEdit::OnSetRedraw)
END_MESSAGE_MAP()

class DibDialogEditTest : public SkinTest {
 protected:
  // The label's pixels that are neither its text color nor its background color.
  static int CountOther(CWnd& wnd, COLORREF clrText, COLORREF clrBackground) {
    CRect rc;
    wnd.GetClientRect(&rc);
    int n = 0;
    for (int y = 0; y < rc.bottom; ++y)
      for (int x = 0; x < rc.right; ++x) {
        const COLORREF clr = ClientPixel(wnd, x, y);
        n += clr != clrText && clr != clrBackground;
      }
    return n;
  }
  static int Count(CWnd& wnd, COLORREF clr) {
    CRect rc;
    wnd.GetClientRect(&rc);
    int n = 0;
    for (int y = 0; y < rc.bottom; ++y)
      for (int x = 0; x < rc.right; ++x) n += ClientPixel(wnd, x, y) == clr;
    return n;
  }
};

TEST_P(DibDialogEditTest, StaticsOfASkinnedDialogDrawTheirTextOnTheSkin) {
  CDibDialog dialog(IDD_SKINNED, &m_parent);
  EXPECT_EQ(dialog.m_brHollow.GetSafeHandle(), nullptr);
  ASSERT_TRUE(dialog.Create(IDD_SKINNED, &m_parent));
  EXPECT_EQ(dialog.m_brHollow.GetSafeHandle(), ::GetStockObject(NULL_BRUSH));
  const DWORD dwExStyle = dialog.GetExStyle();
  EXPECT_EQ(dwExStyle & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE), DWORD(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
  EXPECT_FALSE(dialog.Init(nullptr, 9999, 0, 1));
  EXPECT_EQ(dialog.GetExStyle(), dwExStyle);
  dialog.ShowWindow(SW_SHOW);
  PxRunUntilIdle();
  CWnd* pLabel = dialog.GetDlgItem(IDC_LABEL);
  CWnd* pPlain = dialog.GetDlgItem(IDC_PLAIN);
  ASSERT_NE(pLabel, nullptr);
  ASSERT_NE(pPlain, nullptr);
  const COLORREF clrFace = ClientPixel(*pLabel, 0, 0);  // the platform's own colors
  EXPECT_EQ(ClientPixel(*pPlain, 3, 3), clrFace);

  ASSERT_TRUE(dialog.Init(nullptr, IDB_TILE, 0, 1));
  EXPECT_EQ(dialog.GetExStyle() & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE), 0u);
  dialog.SetTextColor(Color(kCaption));
  ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The label: the skin and text in the dialog's color, nothing else. The push button keeps
  // its face.
  EXPECT_GT(Count(*pLabel, Color(kCaption)), 0);
  EXPECT_EQ(CountOther(*pLabel, Color(kCaption), Color(kTileLight)) - Count(*pLabel, Color(kTileDark)), 0);
  EXPECT_EQ(ClientPixel(*pPlain, 3, 3), clrFace);
  CWnd* pCheck = dialog.GetDlgItem(IDC_CHECK);
  EXPECT_GT(Count(*pCheck, Color(kCaption)), 0);  // check boxes are statics here
  dialog.DestroyWindow();
}

TEST_P(DibDialogEditTest, ModalSkinnedDialogEndsWithItsButtons) {
  CDibDialog dialog(IDD_SKINNED, &m_parent);
  struct Step {
    CDibDialog* pDialog;
    static BOOL Run(void* pContext) {
      auto* step = static_cast<Step*>(pContext);
      if (!step->pDialog->GetSafeHwnd()) return FALSE;
      step->pDialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    }
  } step{&dialog};
  PxSetIdleHook(&Step::Run, &step);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  PxSetIdleHook(nullptr, nullptr);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_P(DibDialogEditTest, EditIsPaintedOverItsSkinInOneWrite) {
  CLoggingEdit edit;
  CRect rect(10, 10, 130, 30);
  ASSERT_TRUE(edit.Create(ES_AUTOHSCROLL, rect, &m_parent, 300));
  EXPECT_EQ(edit.SendMessage(WM_GETFONT), 0);  // no own, global or reported font: none sent
  ASSERT_TRUE(edit.Init(nullptr, IDB_TILE, 0, 1));
  edit.SetTextColor(Color(kCaption));
  edit.SetWindowText("skin");
  PxRunUntilIdle();
  RepaintCounting(edit);
  int nMax = 0;
  bool bAllWritten = false;
  WriteCounts(edit, nMax, bAllWritten);
  EXPECT_EQ(nMax, 1);
  EXPECT_TRUE(bAllWritten);
  EXPECT_GT(Count(edit, Color(kCaption)), 0);
  EXPECT_EQ(CountOther(edit, Color(kCaption), Color(kTileLight)) - Count(edit, Color(kTileDark)), 0);
  EXPECT_TRUE(edit.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(::GetDC(nullptr))));
}

TEST_P(DibDialogEditTest, EditTakesTheTextFontAndTurnsRedrawOnAfterEveryKey) {
  CDibWnd::SetGlobalFont(100, const_cast<char*>("Arial"), 400, 0, 0);
  CLoggingEdit edit;
  CRect rect(10, 10, 60, 30);
  ASSERT_TRUE(edit.Create(ES_AUTOHSCROLL, rect, &m_parent, 300));
  EXPECT_EQ(reinterpret_cast<HFONT>(edit.SendMessage(WM_GETFONT)), CDibWnd::cm_font.GetSafeHandle());
  ASSERT_TRUE(edit.Init(nullptr, IDB_TILE, 0, 1));
  edit.SetFocus();
  PxRunUntilIdle();
  edit.m_redraws.clear();
  PxTestType("a");
  EXPECT_EQ(edit.m_redraws, std::vector<int>{1});  // on, though nothing turned it off
  edit.m_redraws.clear();
  PxTestType("bcdefghijklmnopqrstuvwxyz");  // past the right edge: the text scrolls
  ASSERT_GE(edit.m_redraws.size(), 2u);
  EXPECT_NE(std::find(edit.m_redraws.begin(), edit.m_redraws.end(), 0), edit.m_redraws.end());
  EXPECT_EQ(edit.m_redraws.back(), 1);
  m_parent.SetFocus();  // the caret goes
  PxRunUntilIdle();
  // What the screen shows is the composed picture: the skin, and the text in black.
  EXPECT_EQ(CountOther(edit, Color(kBlack), Color(kTileLight)) - Count(edit, Color(kTileDark)), 0);
  EXPECT_GT(Count(edit, Color(kBlack)), 0);

  edit.m_redraws.clear();
  edit.SendMessage(WM_HSCROLL, SB_LINELEFT);
  EXPECT_EQ(edit.m_redraws, (std::vector<int>{0, 0, 1}));  // off, the scroll report off again, on
}

INSTANTIATE_TEST_SUITE_P(ScreenModes, DibDialogEditTest, ::testing::Values(32, 8), ModeName);

}  // namespace
