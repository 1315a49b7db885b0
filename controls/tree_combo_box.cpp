/*
 * Keeps the committed choice, m_hSelected, apart from the text on display. SelectItem rewrites
 * only the display, so the tree can call it while the user browses; HideTree in accept mode and
 * OnEditchange change the choice and notify the owner. PreSubclassWindow builds the popup and the
 * tree, OnSelect drops or accepts depending on m_bDropped, and OnDestroy takes both down.
 */
#include "controls/tree_combo_box.h"

#include "controls/cb_tree_ctrl.h"

namespace {

constexpr int kAccept = 1;
constexpr int kCancel = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CTreeComboBox, CComboBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_CONTROL_REFLECT(CBN_EDITCHANGE, &CTreeComboBox::OnEditchange)
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

void CTreeComboBox::PreSubclassWindow() {
  CRect rcTreeScreen;
  GetTreeRect(rcTreeScreen);
  // Hidden between drops; shown where GetTreeRect says when the tree drops.
  m_wndDropDown.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, m_hWnd, nullptr);
  m_pTree = NewTreeCtrl();
  if (m_pTree) {
    m_pTree->Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                    CRect(0, 0, rcTreeScreen.Width(), rcTreeScreen.Height()), &m_wndDropDown, 0);
    // NewTreeCtrl overrides must make a CCBTreeCtrl.
    if (auto* pComboTree = dynamic_cast<CCBTreeCtrl*>(m_pTree)) pComboTree->SetOwner(this);
  }
  // CBS_DROPDOWNLIST is 3 and shares a bit with CBS_DROPDOWN, which is 2, so the full value must
  // be compared; a nonzero test would match editable combos too.
  if ((GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) m_bEditable = 0;
  if (m_bEditable) {
    HWND hWndEdit = ::GetWindow(m_hWnd, GW_CHILD);
    if (hWndEdit) m_editPart.SubclassWindow(hWndEdit);
  }
  CComboBox::PreSubclassWindow();
}

CTreeCtrl* CTreeComboBox::NewTreeCtrl() { return new CCBTreeCtrl; }

void CTreeComboBox::GetTreeRect(CRect& rectScreen) {
  GetDroppedControlRect(&rectScreen);
  CRect rcComboScreen;
  GetWindowRect(&rcComboScreen);
  rectScreen.top = rcComboScreen.bottom;
  CRect rcDesktop;
  ::GetWindowRect(::GetDesktopWindow(), &rcDesktop);
  // With the combo at 900 to 920, a tree bottom at 1120 and a screen bottom at 1080, the height of
  // 200 is kept and the tree goes to 700 to 900.
  if (rectScreen.bottom > rcDesktop.bottom) {
    int cy = rectScreen.Height();
    rectScreen.bottom = rcComboScreen.top;
    rectScreen.top = rcComboScreen.top - cy;
  }
}

void CTreeComboBox::SelectItem(HTREEITEM hItem) {
  CString strText;
  if (hItem && m_pTree) strText = m_pTree->GetItemText(hItem);
  ResetContent();
  AddString(strText);
  SetCurSel(0);
}

HTREEITEM CTreeComboBox::GetSelectedItem() { return m_hSelected; }

CTreeCtrl& CTreeComboBox::GetTreeCtrl() { return *m_pTree; }

int CTreeComboBox::IsEditable() { return m_bEditable; }

void CTreeComboBox::Search() {}

void CTreeComboBox::SearchAgain() {}

void CTreeComboBox::OnSelect() {
  if (!m_pTree) return;
  if (m_bDropped) {
    HideTree(kAccept, m_pTree->GetSelectedItem());
    return;
  }
  m_bDropped = 1;
  CRect rcTreeScreen;
  GetTreeRect(rcTreeScreen);
  m_wndDropDown.SetWindowPos(&CWnd::wndTop, rcTreeScreen.left, rcTreeScreen.top, rcTreeScreen.Width(),
                             rcTreeScreen.Height(), SWP_SHOWWINDOW);
  m_pTree->SetFocus();
  SelectItem(m_pTree->GetSelectedItem());
}

void CTreeComboBox::HideTree(int nMode, HTREEITEM hItem) {
  // Cleared first: the tree loses the focus below, and that loss must not decide again.
  m_bDropped = 0;
  m_wndDropDown.ShowWindow(SW_HIDE);
  SetFocus();
  if (nMode == kCancel) {
    SelectItem(m_hSelected);
    // Without a committed item the text was typed. SelectItem has just blanked it, so it is
    // restored afterwards.
    if (!m_hSelected && m_bEditable) SetWindowText(m_strEditText);
  } else if (nMode == kAccept) {
    // Stored before the notification, which is sent synchronously: the owner may call
    // GetSelectedItem while handling it.
    m_hSelected = hItem;
    SelectItem(hItem);
    NotifySelEndOk();
  }
}

void CTreeComboBox::NotifySelEndOk() {
  CWnd* pParent = GetParentOwner();
  if (!pParent) return;
  UINT nId = static_cast<UINT>(GetDlgCtrlID());
  pParent->SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELENDOK), reinterpret_cast<LPARAM>(m_hWnd));
}

void CTreeComboBox::OnEditchange() {
  GetWindowText(m_strEditText);
  // Typed text belongs to no tree item.
  m_hSelected = nullptr;
  NotifySelEndOk();
}

// The base class is not called, so the combo's own list does not open.
void CTreeComboBox::OnLButtonDown(UINT, CPoint) { OnSelect(); }

void CTreeComboBox::OnLButtonDblClk(UINT, CPoint) { OnSelect(); }

void CTreeComboBox::OnKeyDown(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case VK_F4:
    case VK_DOWN:
      OnSelect();
      break;
    case VK_DELETE:
      // Accepting null clears the choice and notifies the owner. In an editable combo the key
      // belongs to the text.
      if (!m_bEditable) HideTree(kAccept, nullptr);
      break;
    case VK_F3:
      Search();
      break;
    default:
      break;
  }
}

void CTreeComboBox::OnSize(UINT nType, int cx, int cy) {
  CComboBox::OnSize(nType, cx, cy);
  if (m_pTree && ::IsWindow(m_pTree->m_hWnd)) m_pTree->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
}

void CTreeComboBox::OnDestroy() {
  // Destroying the popup also destroys the tree window inside it, so the tree object is deleted
  // only after its window is gone.
  m_wndDropDown.DestroyWindow();
  delete m_pTree;
  m_pTree = nullptr;
  CComboBox::OnDestroy();
}
