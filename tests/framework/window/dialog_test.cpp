// Framework dialogs: modal dialogs from templates (also an extension module's), data exchange
// in both directions with validation and its message boxes, and how a dialog ends.
#include <string>

#include "../extension/extension_ids.h"
#include "idle_script.h"
#include "platform/dialogs/message_box.h"
#include "program_ids.h"
#include "window_fixture.h"

namespace {

using fwtest::ClickWindow;
using fwtest::IdleScript;
using fwtest::PressKey;
using fwtest::WindowTest;

// Runs modal dialogs from the inside: a test lists steps in an IdleScript, DoModal blocks while
// those steps read and work the real controls, and the checks after it look at what ended up in
// the dialog's members. COrderDlg supplies fields of several types, and its single DoDataExchange
// both loads the controls at start and saves them on OK. The fixture adds an owner window and an
// empty message box record. A script or a message box answer has to be in place before the call
// that would wait for it.
class COrderDlg : public CDialog {
 public:
  explicit COrderDlg(CWnd* pParent) : CDialog(IDD_ORDER, pParent) {}

  CString m_strName = "Ann";
  int m_nCount = 3;
  double m_dPrice = 2.5;
  UINT m_nUnits = 7;
  long m_lCode = -12;
  int m_bExpress = BST_CHECKED;
  int m_nSize = 1;
  int m_nColor = 1;
  CString m_strShop = "North";
  CListBox m_listColor;
  int m_nNameChanges = 0;
  int m_nEndInInit = 0;  // nonzero: OnInitDialog ends the dialog with it

  BOOL OnInitDialog() override {
    // The list and the combo box must be filled before CDialog::OnInitDialog, because the exchange
    // it runs selects among these entries: m_nColor 1 picks "green" and m_strShop picks "North".
    // Raw messages are used since m_listColor has no window until that exchange attaches it.
    for (LPCTSTR psz : {"red", "green", "blue"}) ::SendDlgItemMessage(m_hWnd, IDC_COLOR, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    for (LPCTSTR psz : {"East", "North", "West"}) ::SendDlgItemMessage(m_hWnd, IDC_SHOP, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    BOOL bResult = CDialog::OnInitDialog();
    // Comes after the base call, so the controls are already loaded; DoModal then returns this
    // value.
    if (m_nEndInInit) EndDialog(m_nEndInInit);
    return bResult;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_COLOR, m_listColor);
    DDX_Text(pDX, IDC_NAME, m_strName);
    // A DDV call must directly follow the DDX call of its field: on failure the focus goes to the
    // control exchanged last. While loading, this one also sets the edit control's limit to 10.
    DDV_MaxChars(pDX, m_strName, 10);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 1, 99);
    DDX_Text(pDX, IDC_PRICE, m_dPrice);
    DDV_MinMaxDouble(pDX, m_dPrice, 0.0, 1000.0);
    DDX_Text(pDX, IDC_UNITS, m_nUnits);
    DDX_Text(pDX, IDC_CODE, m_lCode);
    DDX_Check(pDX, IDC_EXPRESS, m_bExpress);
    // The value is a position in the radio group that starts at IDC_SMALL: 1 is IDC_MEDIUM, 2 is
    // IDC_LARGE.
    DDX_Radio(pDX, IDC_SMALL, m_nSize);
    DDX_LBIndex(pDX, IDC_COLOR, m_nColor);
    DDX_CBString(pDX, IDC_SHOP, m_strShop);
  }
  void OnNameChange() { ++m_nNameChanges; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COrderDlg, CDialog)
  ON_EN_CHANGE(IDC_NAME, &COrderDlg::OnNameChange)
END_MESSAGE_MAP()

class DialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr));
    PxTestClearMessageBoxes();
  }
  void TearDown() override {
    m_owner.DestroyWindow();
    PxTestClearMessageBoxes();
    WindowTest::TearDown();
  }
  // Cuts the text at 63 characters; an item without text gives an empty string.
  static std::string ItemText(const CWnd& dlg, int nID) {
    char szText[64] = "";
    ::GetDlgItemText(dlg.m_hWnd, nID, szText, sizeof szText);
    return szText;
  }
  CWnd m_owner;
};

TEST_F(DialogTest, DataRoundTripsThroughTheControls) {
  COrderDlg dlg(&m_owner);
  // The steps capture by reference and run inside DoModal, so the dialog has to be declared before
  // the script.
  IdleScript script({
      [&] {
        // Shown once idle, over a disabled owner, with every member in its control.
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_FALSE(m_owner.IsWindowEnabled());
        EXPECT_EQ(ItemText(dlg, IDC_NAME), "Ann");
        EXPECT_EQ(ItemText(dlg, IDC_COUNT), "3");
        EXPECT_EQ(ItemText(dlg, IDC_PRICE), "2.5");
        EXPECT_EQ(ItemText(dlg, IDC_UNITS), "7");
        EXPECT_EQ(ItemText(dlg, IDC_CODE), "-12");
        EXPECT_EQ(ItemText(dlg, IDC_SHOP), "North");
        EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_EXPRESS), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_MEDIUM), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(dlg.m_listColor.GetCurSel(), 1);  // subclassed by DDX_Control
        EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, IDC_COLOR)), &dlg.m_listColor);
        EXPECT_EQ(::SendDlgItemMessage(dlg.m_hWnd, IDC_NAME, EM_GETLIMITTEXT, 0, 0), 10);
        EXPECT_EQ(dlg.m_nNameChanges, 0);  // the exchange's own changes are not notified

        ::SetDlgItemText(dlg.m_hWnd, IDC_NAME, "Bob");
        ::SetDlgItemText(dlg.m_hWnd, IDC_COUNT, " 42 ");
        ::SetDlgItemText(dlg.m_hWnd, IDC_PRICE, "1e2");
        ::SetDlgItemText(dlg.m_hWnd, IDC_UNITS, "4000000000");
        ::SetDlgItemText(dlg.m_hWnd, IDC_CODE, "+5");
        // The box starts checked from m_bExpress, so one click clears it.
        ClickWindow(::GetDlgItem(dlg.m_hWnd, IDC_EXPRESS));
        ClickWindow(::GetDlgItem(dlg.m_hWnd, IDC_LARGE));
        dlg.m_listColor.SetCurSel(2);
        ::SendDlgItemMessage(dlg.m_hWnd, IDC_SHOP, CB_SETCURSEL, 2, 0);
      },
      [&] { ClickWindow(::GetDlgItem(dlg.m_hWnd, IDOK)); },
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(script.StepsRun(), 2u);
  // One SetDlgItemText on the name makes one EN_CHANGE; loading added none.
  EXPECT_EQ(dlg.m_nNameChanges, 1);
  EXPECT_EQ(dlg.m_strName, "Bob");
  // The blanks around " 42 " are accepted, unlike the inner blank of "7 7" in the validation
  // cases.
  EXPECT_EQ(dlg.m_nCount, 42);
  EXPECT_DOUBLE_EQ(dlg.m_dPrice, 100.0);
  // Above the largest int, 2147483647, but within 32 unsigned bits, so the text must not pass
  // through a signed conversion.
  EXPECT_EQ(dlg.m_nUnits, 4000000000u);
  EXPECT_EQ(dlg.m_lCode, 5);
  EXPECT_EQ(dlg.m_bExpress, BST_UNCHECKED);
  EXPECT_EQ(dlg.m_nSize, 2);
  EXPECT_EQ(dlg.m_nColor, 2);
  EXPECT_EQ(dlg.m_strShop, "West");
  // The dialog is gone, its objects detached, the owner back.
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_listColor.m_hWnd, nullptr);
  EXPECT_TRUE(m_owner.IsWindowEnabled());
}

TEST_F(DialogTest, AFieldThatFailsValidationKeepsTheDialogOpen) {
  // One bad text for one field and the prompt it must raise. Text that does not parse gets the
  // general prompt, while a parsed value out of range gets the one naming the limits: "12x" is no
  // integer, "0" is one but lies below 1. "1e400" counts as unparsable because it exceeds the
  // range of a double, and the name has 11 characters against a limit of 10.
  struct Case {
    int nID;
    const char* pszText;
    const char* pszPrompt;
  } cases[] = {
      {IDC_COUNT, "12x", "Please enter an integer."},
      {IDC_COUNT, "", "Please enter an integer."},
      {IDC_COUNT, "99999999999", "Please enter an integer."},  // does not fit an int
      {IDC_COUNT, "0", "Please enter an integer between 1 and 99."},
      {IDC_UNITS, "-1", "Please enter a positive integer."},
      {IDC_CODE, "7 7", "Please enter an integer."},
      {IDC_PRICE, "abc", "Please enter a number."},
      {IDC_PRICE, "1e400", "Please enter a number."},
      {IDC_PRICE, "1500", "Please enter a number between 0 and 1000."},
      {IDC_NAME, "abcdefghijk", "Please enter no more than 10 characters."},
  };
  for (const Case& c : cases) {
    PxTestClearMessageBoxes();
    // A fresh dialog for each case starts from valid defaults, so the field under test is the one
    // that can fail.
    COrderDlg dlg(&m_owner);
    IdleScript script({
        [&] {
          // Past the limit DDV_MaxChars gave the name at load (as a program may set it).
          ::SendDlgItemMessage(dlg.m_hWnd, c.nID, EM_LIMITTEXT, 0, 0);
          ::SetDlgItemText(dlg.m_hWnd, c.nID, c.pszText);
          // Queued before the key press, because the box opens while OK is being processed and
          // needs its answer then.
          PxTestAnswerNextMessageBox(IDOK);
          PressKey(VK_RETURN);  // the default button
        },
        [&] {
          ASSERT_EQ(PxTestMessageBoxCount(), 1) << c.pszText;
          PxMessageBoxRecord box;
          ASSERT_TRUE(PxTestGetMessageBox(0, &box));
          EXPECT_STREQ(box.pszText, c.pszPrompt);
          EXPECT_EQ(box.uType & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
          EXPECT_TRUE(dlg.IsWindowVisible());
          // The user lands back in the field to correct.
          EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, c.nID)) << c.pszText;
          PressKey(VK_ESCAPE);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.pszText;
    EXPECT_EQ(script.StepsRun(), 2u);
    EXPECT_EQ(dlg.m_bExpress, BST_CHECKED);  // the exchange stopped at the field
  }
}

TEST_F(DialogTest, HowAModalDialogEnds) {
  // EndDialog in OnInitDialog: any value, and no loop at all.
  COrderDlg early(&m_owner);
  early.m_nEndInInit = 1234;
  // No steps: if DoModal did enter a loop here, nothing in the script would end the dialog with
  // 1234.
  IdleScript none({});
  EXPECT_EQ(early.DoModal(), 1234);
  EXPECT_EQ(early.m_hWnd, nullptr);

  // A template nobody has: -1, and the owner is enabled again.
  CDialog missing(9999, &m_owner);
  // No window is ever made, so the result has to come from the failed template lookup.
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_TRUE(m_owner.IsWindowEnabled());

  // Nothing can answer the dialog any more: it ends as cancelled instead of hanging.
  COrderDlg forgotten(&m_owner);
  EXPECT_EQ(forgotten.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, TemplateOnlyAnExtensionModuleCarries) {
  // A plain CDialog is enough: the template is looked up through the module chain, and Return
  // presses its default button, which gives IDOK.
  CDialog dlg(IDD_EXT_ASK, &m_owner);
  IdleScript script({[&] {
    char szCaption[32] = "";
    dlg.GetWindowText(szCaption, sizeof szCaption);
    EXPECT_STREQ(szCaption, "Extension");
    PressKey(VK_RETURN);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(script.StepsRun(), 1u);
}

TEST_F(DialogTest, AfxMessageBoxSpeaksForTheApplication) {
  CWinApp app("Order Desk");
  app.m_pMainWnd = &m_owner;
  // AfxMessageBox picks an icon when the caller names none: an exclamation mark for OK and
  // OK/Cancel, a question mark for the two Yes/No types, nothing for Retry/Cancel. An icon given
  // by the caller, as in the last case, is kept.
  struct Case {
    UINT nType;
    UINT nIconShown;
    int nAnswer;
  } cases[] = {
      {MB_OK, MB_ICONEXCLAMATION, IDOK},        {MB_OKCANCEL, MB_ICONEXCLAMATION, IDCANCEL},
      {MB_YESNO, MB_ICONQUESTION, IDNO},        {MB_YESNOCANCEL, MB_ICONQUESTION, IDYES},
      {MB_RETRYCANCEL, 0, IDRETRY},             {MB_OK | MB_ICONSTOP, MB_ICONSTOP, IDOK},
  };
  for (const Case& c : cases) {
    PxTestClearMessageBoxes();
    PxTestAnswerNextMessageBox(c.nAnswer);
    EXPECT_EQ(AfxMessageBox("Saved.", c.nType), c.nAnswer);
    PxMessageBoxRecord box;
    ASSERT_TRUE(PxTestGetMessageBox(0, &box));
    EXPECT_STREQ(box.pszCaption, "Order Desk");
    EXPECT_EQ(box.uType & MB_ICONMASK, c.nIconShown) << c.nType;
  }
  // A string that is not there shows nothing.
  EXPECT_EQ(AfxMessageBox(4242u), 0);
  EXPECT_TRUE(m_owner.IsWindowEnabled());
  // The window belongs to the fixture, which destroys it in TearDown after this local application
  // is gone, so the two are separated first.
  app.m_pMainWnd = nullptr;
}

}  // namespace
