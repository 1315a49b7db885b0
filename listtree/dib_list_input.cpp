// The list's input: keyboard moves over rows the parent lets select, selection by row and by
// object, and the slow-click label edit.
#include <algorithm>
#include <cstring>

#include "app/key_helpers.h"
#include "listtree/dib_list_ctrl.h"

namespace {

constexpr UINT kRedrawSwitch = 0x402;  // command: WM_SETREDRAW with lParam as the flag
constexpr UINT kEditDelay = 400;       // milliseconds before a slow second click edits
constexpr UINT kEditControlId = 100;
constexpr int kTextBufferSize = 260;

bool IsNavigationKey(UINT nChar) { return nChar >= VK_PRIOR && nChar <= VK_DOWN; }

}  // namespace

// --- Selection -------------------------------------------------------------------------------------

void CDibListCtrl::SelectItem(int nItem, BOOL bSelect) {
  const UINT nMask = LVIS_SELECTED | LVIS_FOCUSED;
  SetItemState(nItem, bSelect ? nMask : 0, nMask);
}

void CDibListCtrl::SelectItem(CUObject* pObj, BOOL bSelect) {
  int nRow = GetItemByObject(pObj);
  if (nRow >= 0) SelectItem(nRow, bSelect);
}

void CDibListCtrl::SelectItems(CUObList& list, BOOL bSelect) {
  for (CUNode* pNode = list.GetHeadNode(); pNode; pNode = pNode->GetNext()) SelectItem(pNode->GetData(), bSelect);
}

void CDibListCtrl::SelectAllItems(BOOL bSelect) {
  const int nCount = GetItemCount();
  for (int i = 0; i < nCount; ++i) SelectItem(i, bSelect);
}

BOOL CDibListCtrl::SetFocusItem(int nItem) {
  if (nItem < 0) return 0;
  SetItemState(nItem, LVIS_FOCUSED, LVIS_FOCUSED);
  return 1;
}

void CDibListCtrl::DropHiliteItem(int nItem, BOOL bHilite) {
  SetItemState(nItem, bHilite ? LVIS_DROPHILITED : 0, LVIS_DROPHILITED);
}

int CDibListCtrl::GetSelectedItem() {
  int nRow = GetNextItem(-1, LVNI_FOCUSED);
  return nRow >= 0 ? nRow : GetNextItem(-1, LVNI_SELECTED);
}

void CDibListCtrl::GetSelectedItems(CUObList& list) {
  for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) list.AddTail(GetObject(i));
}

BOOL CDibListCtrl::ItemIsSelected(int nItem) { return nItem >= 0 && (GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED); }

BOOL CDibListCtrl::IsSelected(NMLISTVIEW* pNM) {
  return pNM && (pNM->uChanged & LVIF_STATE) && !(pNM->uOldState & LVIS_SELECTED) && (pNM->uNewState & LVIS_SELECTED);
}

BOOL CDibListCtrl::IsDeselected(NMLISTVIEW* pNM) {
  return pNM && (pNM->uChanged & LVIF_STATE) && (pNM->uOldState & LVIS_SELECTED) && !(pNM->uNewState & LVIS_SELECTED);
}

int CDibListCtrl::ItemAtCursor() {
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  ScreenToClient(&ptCursor);
  return HitTest(ptCursor);
}

BOOL CDibListCtrl::CanSelect(int nItem) { return NotifyState(LVN_ITEMCHANGING, nItem, 0, LVIS_SELECTED) == 0; }

void CDibListCtrl::SelectValidItem(int nStart, int nStep) {
  const int nCount = GetItemCount();
  if (nCount <= 0) return;
  const int nLast = nCount - 1;
  const int nFrom = nStart == -1 ? 0 : std::clamp(nStart, 0, nLast);
  int nTarget;
  int nPass;  // the direction in which a refused target moves back toward nFrom
  if (nStep == kStepToFirst) {
    nTarget = 0;
    nPass = 1;
  } else if (nStep == kStepToLast) {
    nTarget = nLast;
    nPass = -1;
  } else {
    nTarget = static_cast<int>(std::clamp(static_cast<long long>(nFrom) + nStep, 0LL, static_cast<long long>(nLast)));
    nPass = nStep > 0 ? -1 : 1;
  }
  const BOOL bControl = IsPressed(VK_CONTROL);
  while (nTarget != nFrom && !bControl && !CanSelect(nTarget)) nTarget += nPass;
  EnsureVisible(nTarget, FALSE);

  if (bControl) {
    SetFocusItem(nTarget);
  } else if (IsPressed(VK_SHIFT)) {
    const int nToward = nTarget > nFrom ? 1 : -1;
    for (int i = nFrom; i != nTarget; i += nToward) SelectItem(i, TRUE);
    SelectItem(nTarget, TRUE);
  } else {
    SelectAllItems(FALSE);
    SelectItem(nTarget, TRUE);
  }
}

// --- Keyboard --------------------------------------------------------------------------------------

void CDibListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  int nStep = 0;
  switch (nChar) {
    case VK_PRIOR: nStep = -GetCountPerPage(); break;
    case VK_NEXT: nStep = GetCountPerPage(); break;
    case VK_END: nStep = kStepToLast; break;
    case VK_HOME: nStep = kStepToFirst; break;
    case VK_LEFT:
    case VK_UP: nStep = -1; break;
    case VK_RIGHT:
    case VK_DOWN: nStep = 1; break;
    default: break;
  }
  if (nStep != 0) {
    SelectValidItem(GetSelectedItem(), nStep);
    NMLVKEYDOWN nm;
    std::memset(&nm, 0, sizeof nm);
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = static_cast<UINT>(LVN_KEYDOWN);
    nm.wVKey = static_cast<WORD>(nChar);
    nm.flags = nFlags;
    ::SendMessage(::GetParent(m_hWnd), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    return;
  }
  if (!IsNavigationKey(nChar)) {
    Default();
    return;
  }
  // A page key with no full row on the page: the platform scrolls, repainted once.
  if (m_dib.GetSafeHandle() && (GetStyle() & LVS_TYPEMASK) == LVS_REPORT) {
    m_state.ClearFlag(kPaintSkin);
    LockWindowUpdate();
  } else {
    LockUpdate(TRUE);
  }
  Default();
  LockUpdate(FALSE);
}

// --- Label editing ---------------------------------------------------------------------------------
//
// The label edit, by state and input:
//
//   state    | input                                   | result
//   ---------+-----------------------------------------+--------------------------------------------
//   idle     | click on the one selected row, focused, | pending: m_nEditItem/m_nEditColumn set,
//            |   list allows editing, no Ctrl/Shift     |   timer 1025 (400 ms); the click is eaten
//   idle     | any other click                         | idle; the platform handles it
//   pending  | double click                            | idle (m_nEditItem -1); the timer finds nothing
//   pending  | timer 1025                              | EditLabel: open, or idle-ish on refusal
//   any      | EditLabel, parent agrees                | open: edit over the cell, hook installed
//   open     | Enter (hook)                            | ended: text posted with command 1025
//   open     | Escape (hook), focus lost               | ended: 0 posted with command 1025
//   ended    | command 1025                            | LVN_ENDLABELEDIT once; idle, row redrawn
//
// Destroying the edit after Enter takes its focus and posts a second, cancelling 1025; it
// arrives when m_nEditItem is already -1 and is ignored.

void CDibListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  const bool bArmable = !(nFlags & (MK_CONTROL | MK_SHIFT)) && (GetStyle() & LVS_EDITLABELS) && ::GetFocus() == m_hWnd;
  if (!bArmable || GetSelectedCount() != 1) {
    Default();
    return;
  }
  const int nRow = ItemAtCursor();
  if (nRow < 0 || nRow != GetNextItem(-1, LVNI_SELECTED)) {
    Default();
    return;
  }
  CRect rcCell;
  GetItemRect(nRow, rcCell, LVIR_LABEL);
  int nHitColumn = rcCell.PtInRect(point) ? 0 : -1;
  LVCOLUMN column = {};
  column.mask = LVCF_WIDTH;
  for (int c = 1; nHitColumn < 0 && GetColumn(c, &column); ++c) {
    rcCell.left = rcCell.right;
    rcCell.right = rcCell.left + column.cx;
    if (rcCell.PtInRect(point)) nHitColumn = c;
  }
  m_nEditColumn = nHitColumn;
  if (nHitColumn >= 0) {
    m_nEditItem = nRow;
    SetTimer(LABELEDIT_ENDED, kEditDelay);
  }
}

void CDibListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  m_nEditItem = -1;
  Default();
}

void CDibListCtrl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == LABELEDIT_ENDED) {
    KillTimer(LABELEDIT_ENDED);
    if (m_nEditItem >= 0) EditLabel(m_nEditItem, m_nEditColumn);
    return;
  }
  BOOL bLocked = LockUpdate(TRUE);
  Default();
  if (bLocked) LockUpdate(FALSE);
}

BOOL CDibListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (nID == LABELEDIT_ENDED) {
    if (m_nEditItem >= 0) {
      LV_DISPINFO info;
      Notify(info, LVN_ENDLABELEDIT, m_nEditItem, m_nEditColumn, reinterpret_cast<LPSTR>(lParam), 0);
      if (!GetEditControl()) {
        RedrawItem(m_nEditItem);
        m_nEditItem = -1;
      }
    }
    return TRUE;
  }
  if (nID == kRedrawSwitch) {
    SendMessage(WM_SETREDRAW, static_cast<WPARAM>(lParam));
    return TRUE;
  }
  return CListCtrl::OnCommand(wParam, lParam);
}

CEdit* CDibListCtrl::EditLabel(int nItem, int nCol) {
  LV_DISPINFO info;
  if (Notify(info, LVN_BEGINLABELEDIT, nItem, nCol, nullptr, 0)) return nullptr;
  m_nEditItem = nItem;
  m_nEditColumn = info.item.iSubItem;
  return OpenEdit(nItem, m_nEditColumn) ? &m_edit : nullptr;
}

BOOL CDibListCtrl::OpenEdit(int nItem, int nCol) {
  if (m_edit.m_hWnd) m_edit.DestroyWindow();
  LVCOLUMN column = {};
  column.mask = LVCF_FMT;
  if (!GetColumn(nCol, &column)) return FALSE;
  DWORD dwAlign = ES_LEFT;
  if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) dwAlign = ES_RIGHT;
  else if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) dwAlign = ES_CENTER;
  CRect rcCell;
  GetColumnRect(nItem, nCol, rcCell);
  if (!m_edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | dwAlign, rcCell, this, kEditControlId)) return FALSE;
  if (!m_edit.BeginEdit()) {
    m_edit.DestroyWindow();
    return FALSE;
  }
  char szText[kTextBufferSize];
  GetItemText(nItem, nCol, szText, kTextBufferSize);
  m_edit.SetWindowText(szText);
  m_edit.SetSel(0, -1);
  if (CFont* pFont = GetTextFont()) m_edit.SetFont(pFont);
  m_edit.SetFocus();
  return TRUE;
}
