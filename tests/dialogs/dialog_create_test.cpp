// Dialogs from templates: creation order, geometry in dialog units, styles, the focus rule.
#include <cstring>

#include "dialog_fixture.h"
#include "platform/resources/resources.h"

namespace {

using CreateTest = DialogTest;

TEST_F(CreateTest, ControlsComeInTemplateOrderBeforeInitDialog) {
  HWND hwndAtInit = nullptr;
  HWND hwndFirstAtInit = nullptr;
  // The handler runs inside MakeForm, while the dialog is still being built, so it records what
  // exists at that moment for the checks that follow.
  SetDialogHandler([&](HWND hDlg, UINT msg, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
    if (msg == WM_INITDIALOG) {
      hwndAtInit = GetDlgItem(hDlg, IDHELP);  // the last control exists already
      // WM_INITDIALOG passes in wParam the control that is to get the default focus.
      hwndFirstAtInit = reinterpret_cast<HWND>(wParam);
      EXPECT_FALSE(IsWindowVisible(hDlg));
    }
    return std::nullopt;
  });
  HWND hDlg = MakeForm();
  ASSERT_NE(hDlg, nullptr);
  EXPECT_NE(hwndAtInit, nullptr);
  EXPECT_EQ(hwndFirstAtInit, GetDlgItem(hDlg, IDC_NAME));  // the first tab stop
  std::vector<UINT> order;
  for (const LoggedMessage& m : DialogMessages())
    if (m.message == WM_SETFONT || m.message == WM_INITDIALOG) order.push_back(m.message);
  // The font has to arrive first, so that it is already set when the init handler runs. Each
  // message must come exactly once.
  EXPECT_EQ(order, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));

  // Children in template order, each with the dialog's font.
  std::vector<int> ids;
  // Walks the children from the top of the z-order down, which matches the template only if each
  // new control is placed below the earlier ones. Tab order follows the same chain.
  for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) ids.push_back(GetDlgCtrlID(h));
  // The -1 entries share one id, so only their place in the list identifies them.
  EXPECT_EQ(ids, (std::vector<int>{IDC_LABEL, IDC_NAME, -1, IDC_AGE, IDC_SIZE_GROUP, IDC_SMALL, IDC_MEDIUM, IDC_LARGE,
                                   IDC_CONFIRM, -1, IDC_NOTES, -1, IDOK, IDCANCEL, IDHELP}));
  HFONT hFont = reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0));
  ASSERT_NE(hFont, nullptr);
  // The same handle is expected, not merely an equal font: the controls share the dialog's font.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageA(hDlg, IDOK, WM_GETFONT, 0, 0)), hFont);
  char caption[16];
  GetWindowText(hDlg, caption, sizeof caption);
  EXPECT_STREQ(caption, "Order");
}

TEST_F(CreateTest, GeometryFollowsTheFontsBaseUnits) {
  HWND hDlg = MakeForm();
  ASSERT_NE(hDlg, nullptr);
  // A dialog unit is a quarter of the base width and an eighth of the base height, so mapping a 4
  // by 8 rectangle yields the base units themselves.
  RECT rcUnits = {0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(hDlg, &rcUnits));
  int baseX = rcUnits.right, baseY = rcUnits.bottom;
  RecordProperty("dialog_base_units", std::to_string(baseX) + " x " + std::to_string(baseY));
  // "MS Sans Serif" 8 point: close to the original 6 x 13.
  EXPECT_GE(baseX, 5);
  EXPECT_LE(baseX, 7);
  EXPECT_GE(baseY, 12);
  EXPECT_LE(baseY, 15);

  RECT rcClient;
  GetClientRect(hDlg, &rcClient);
  // The template's size describes the client area, without frame and caption. With a base width of
  // 6, its 200 units become 200 * 6 / 4 = 300 pixels.
  RECT rcExpected = {0, 0, 200, 150};
  MapDialogRect(hDlg, &rcExpected);
  EXPECT_EQ(rcClient.right, rcExpected.right);
  EXPECT_EQ(rcClient.bottom, rcExpected.bottom);

  RECT rcName;
  GetWindowRect(GetDlgItem(hDlg, IDC_NAME), &rcName);
  // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings it
  // into the dialog's client area, where template positions are measured.
  MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rcName), 2);
  // Right and bottom are edges and not sizes: the edit is 100 by 12 units, placed at 40, 7.
  RECT rcNameUnits = {40, 7, 140, 19};
  MapDialogRect(hDlg, &rcNameUnits);
  EXPECT_EQ(rcName.left, rcNameUnits.left);
  EXPECT_EQ(rcName.top, rcNameUnits.top);
  EXPECT_EQ(rcName.right, rcNameUnits.right);
  EXPECT_EQ(rcName.bottom, rcNameUnits.bottom);
}

TEST_F(CreateTest, StylesOfTheDialogAndItsControls) {
  HWND hDlg = MakeForm();
  ASSERT_NE(hDlg, nullptr);
  char className[32];
  GetClassName(hDlg, className, sizeof className);
  // The system's own window class for dialogs.
  EXPECT_STREQ(className, "#32770");
  // DS_MODALFRAME gives both the modal frame and the window edge.
  EXPECT_EQ(GetWindowLong(hDlg, GWL_EXSTYLE) & 0x101, 0x101);
  HWND hwndName = GetDlgItem(hDlg, IDC_NAME);
  EXPECT_TRUE(GetWindowLong(hwndName, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  // The edit's frame is the sunken client edge from the extended style, so the plain border bit
  // has to be clear or it would get both.
  EXPECT_FALSE(GetWindowLong(hwndName, GWL_STYLE) & WS_BORDER);
  // For an owned popup GetParent returns the owner.
  EXPECT_EQ(GetParent(hDlg), m_hwndOwner);
  // The low word holds the default button's id and the high word the flag saying that there is
  // one.
  EXPECT_EQ(SendMessage(hDlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
}

TEST_F(CreateTest, InitDialogFocusRule) {
  // TRUE: the first tab stop gets the focus, an edit with its text selected.
  SetDialogHandler([](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (msg == WM_INITDIALOG) SetDlgItemTextA(hwnd, IDC_NAME, "Preset");
    // An empty optional leaves the answer to the recording procedure; the focus found below shows
    // that this counts as TRUE here.
    return std::nullopt;
  });
  HWND hDlg = MakeForm();
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_NAME));
  DWORD start = 0, end = 0;
  SendDlgItemMessageA(hDlg, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  // The selection spans all six letters of "Preset", so text set during WM_INITDIALOG is in place
  // before the focus rule selects it.
  EXPECT_EQ(end, 6u);
  DestroyWindow(hDlg);

  // FALSE: the procedure placed the focus itself and it stays there.
  SetDialogHandler([](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (msg != WM_INITDIALOG) return std::nullopt;
    SetFocus(GetDlgItem(hwnd, IDC_AGE));
    // This is an answer holding 0, not an empty optional, and so it does reach the dialog code as
    // FALSE.
    return FALSE;
  });
  hDlg = MakeForm();
  EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_AGE));
}

TEST_F(CreateTest, DamagedTemplatesFail) {
  const BYTE* pData = nullptr;
  DWORD cbData = 0;
  ASSERT_TRUE(PxGetResourceData(nullptr, RT_DIALOG, MAKEINTRESOURCEA(IDD_FORM), &pData, &cbData));
  // Tries each length from 0 up to one byte short; the whole template is left out because it would
  // succeed.
  for (DWORD cut = 0; cut < cbData; ++cut) {
    // A copy of exactly the cut length, so that a read past the end leaves the allocation and a
    // memory checker can see it.
    std::vector<BYTE> truncated(pData, pData + cut);
    HWND hDlg = PxCreateDialogFromTemplate(nullptr, truncated.data(), cut, m_hwndOwner, RecordingDlgProc, 0);
    EXPECT_EQ(hDlg, nullptr) << "cut at " << cut;
    if (hDlg) DestroyWindow(hDlg);
  }
  EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(999), m_hwndOwner, RecordingDlgProc, 0), nullptr);
  // A control whose class does not exist fails the dialog, unless DS_NOFAILCREATE keeps it.
  EXPECT_EQ(MakeForm(MAKEINTRESOURCEA(IDD_MISSING_CLASS)), nullptr);
  HWND hKept = MakeForm(MAKEINTRESOURCEA(IDD_MISSING_CLASS_KEPT));
  ASSERT_NE(hKept, nullptr);
  // Only the control with the unknown class is left out; the others, such as OK, are still made.
  EXPECT_EQ(GetDlgItem(hKept, 5), nullptr);
  EXPECT_NE(GetDlgItem(hKept, IDOK), nullptr);
  EXPECT_EQ(PxCreateDialogFromTemplate(nullptr, nullptr, 100, m_hwndOwner, RecordingDlgProc, 0), nullptr);
}

TEST_F(CreateTest, ItemHelpersAndBadInput) {
  HWND hDlg = MakeForm();
  // The value is 0 whenever the translation fails, so only the translated flag tells a failure
  // from a real zero.
  struct IntCase {
    const char* text;
    BOOL bSigned;
    BOOL translated;
    UINT value;
  };
  // Blanks around the number are accepted, trailing letters are not, and a minus sign needs the
  // signed mode. The long numbers sit on the limits: 4294967295 is the largest unsigned value and
  // one more fails, while signed mode refuses 2147483648 but takes -2147483648, returned as the
  // bits 0x80000000.
  const IntCase cases[] = {
      {"42", FALSE, TRUE, 42},          {" -7 ", TRUE, TRUE, static_cast<UINT>(-7)}, {"-7", FALSE, FALSE, 0},
      {"12a", FALSE, FALSE, 0},         {"", FALSE, FALSE, 0},                       {"4294967295", FALSE, TRUE, 4294967295u},
      {"4294967296", FALSE, FALSE, 0},  {"2147483648", TRUE, FALSE, 0},              {"-2147483648", TRUE, TRUE, 0x80000000u},
  };
  for (const IntCase& c : cases) {
    SetDlgItemTextA(hDlg, IDC_NAME, c.text);
    // Neither TRUE nor FALSE, so a call that forgets to set the flag is noticed.
    BOOL translated = -1;
    EXPECT_EQ(GetDlgItemInt(hDlg, IDC_NAME, &translated, c.bSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  ASSERT_TRUE(SetDlgItemInt(hDlg, IDC_NAME, static_cast<UINT>(-12), TRUE));
  char text[8];
  EXPECT_EQ(GetDlgItemTextA(hDlg, IDC_NAME, text, sizeof text), 3u);
  EXPECT_STREQ(text, "-12");
  // Room for two characters means one plus the terminator, so "-12" is cut to "-" and the count
  // leaves out the terminator.
  EXPECT_EQ(GetDlgItemTextA(hDlg, IDC_NAME, text, 2), 1u);
  EXPECT_STREQ(text, "-");

  // Checks one button and clears the rest of the id range, which has to be given from first to
  // last; the reversed range further down is refused.
  ASSERT_TRUE(CheckRadioButton(hDlg, IDC_SMALL, IDC_LARGE, IDC_MEDIUM));
  EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_MEDIUM), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_SMALL), static_cast<UINT>(BST_UNCHECKED));
  ASSERT_TRUE(CheckDlgButton(hDlg, IDC_CONFIRM, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_CONFIRM), static_cast<UINT>(BST_CHECKED));

  // Unknown ids, null buffers, stale dialogs.
  EXPECT_FALSE(SetDlgItemTextA(hDlg, 4242, "x"));
  EXPECT_EQ(GetDlgItemTextA(hDlg, 4242, text, sizeof text), 0u);
  // The buffer still held "-" from the cut read, so an unknown id must empty it and not just
  // return 0.
  EXPECT_STREQ(text, "");
  EXPECT_EQ(GetDlgItemTextA(hDlg, IDC_AGE, nullptr, 10), 0u);
  EXPECT_EQ(GetDlgItemTextA(hDlg, IDC_AGE, text, -1), 0u);
  EXPECT_FALSE(CheckDlgButton(hDlg, 4242, BST_CHECKED));
  EXPECT_FALSE(CheckRadioButton(hDlg, IDC_LARGE, IDC_SMALL, IDC_MEDIUM));
  // From here on the handle is stale, and each call must report failure through its normal return
  // value.
  DestroyWindow(hDlg);
  RECT rc = {0, 0, 4, 8};
  EXPECT_FALSE(MapDialogRect(hDlg, &rc));
  EXPECT_EQ(SendDlgItemMessageA(hDlg, IDOK, BM_GETCHECK, 0, 0), 0);
  EXPECT_FALSE(EndDialog(hDlg, IDOK));
  EXPECT_EQ(GetNextDlgTabItem(hDlg, nullptr, FALSE), nullptr);
  MSG msg = {hDlg, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  EXPECT_FALSE(IsDialogMessageA(hDlg, &msg));
  EXPECT_FALSE(IsDialogMessageA(hDlg, nullptr));
}

}  // namespace

namespace {

TEST_F(CreateTest, TheFormAsAPersonSeesIt) {
  HWND hDlg = MakeForm();
  ASSERT_NE(hDlg, nullptr);
  SetDlgItemTextA(hDlg, IDC_NAME, "Ada Lovelace");
  SetDlgItemTextA(hDlg, IDC_AGE, "36");
  CheckRadioButton(hDlg, IDC_SMALL, IDC_LARGE, IDC_MEDIUM);
  CheckDlgButton(hDlg, IDC_CONFIRM, BST_CHECKED);
  SetDlgItemTextA(hDlg, IDC_NOTES, "Two lines\r\nof notes");
  // Lets the pending paint messages run; otherwise the pixel and the picture could be taken before
  // the controls are drawn.
  PxRunUntilIdle();
  // The dialog's background is the 3-D face color its WM_CTLCOLORDLG answer gives.
  RECT rcClient;
  GetClientRect(hDlg, &rcClient);
  // Three pixels in from the bottom right corner, a spot expected to show bare background and no
  // control.
  POINT pt = {rcClient.right - 3, rcClient.bottom - 3};
  ClientToScreen(hDlg, &pt);
  EXPECT_EQ(PxTestScreenPixel(pt.x, pt.y), GetSysColor(COLOR_3DFACE));
  // The picture is for a person to look at; the test itself checks only that it could be saved.
  EXPECT_TRUE(PxTestSaveWindowPng(hDlg, (::testing::TempDir() + "dialog_controls.png").c_str()));
}

}  // namespace
