// CComboBox: an edit or face with a list that drops down ("ComboBox"). An owner-drawn combo's
// WM_DRAWITEM and WM_MEASUREITEM, which its parent reflects, arrive at the virtual DrawItem
// and MeasureItem.
#pragma once

#include "platform/controls/combo_box.h"
#include "platform/framework/window/wnd.h"

// Holds no item or selection state of its own: the calls below become messages to the control's
// window, so that window must exist first. Where a method returns an index or a count, -1 (CB_ERR)
// means failure.
class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  CComboBox() = default;

  // Adds WS_CHILD.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // --- Items --------------------------------------------------------------------------------
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  // With CBS_SORT the string goes to its sorted place, so use the returned index rather than
  // assuming the last one.
  int AddString(LPCTSTR lpszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
  }
  // Index -1 appends. Unlike AddString, this does not sort, even with CBS_SORT.
  int InsertString(int nIndex, LPCTSTR lpszString) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
  }
  // Returns how many items remain. Later items move down by one: after deleting item 1, the old
  // item 2 is item 1, so delete several items from the highest index down.
  int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  // lpszText must hold GetLBTextLen(nIndex) + 1 bytes.
  int GetLBText(int nIndex, LPTSTR lpszText) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
  }
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex))); }
  // A failure returns CB_ERR, which looks the same as a stored value of -1.
  DWORD_PTR GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
  }
  // A bad index gives the pointer value -1, not null, so a null test alone does not catch it.
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
  // Matches the beginning of an item, ignoring case. The search starts after nStartAfter and wraps
  // around to the top; -1 searches from the first item.
  int FindString(int nStartAfter, LPCTSTR lpszString) const {
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
  }
  // Here the whole item must match, still ignoring case: "Red" finds "red" but not "Red wine".
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
  }
  // Searches by prefix as FindString does and selects the item found; without a match the
  // selection stays as it was.
  int SelectString(int nStartAfter, LPCTSTR lpszString) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
  }
  int Dir(UINT attr, LPCTSTR lpszWildCard) {
    return static_cast<int>(SendMessage(CB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)));
  }

  // --- Selection and the edit part ----------------------------------------------------------
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  // Passing -1 clears the selection, and the result is then CB_ERR although nothing failed. The
  // parent gets no CBN_SELCHANGE for a change made this way.
  int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
  // The start is in the low word and the end in the high word: a selection from 2 to 5 returns
  // 0x00050002.
  DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
  BOOL SetEditSel(int nStartChar, int nEndChar) {
    // Each position is cut to 16 bits. An end of -1 becomes 0xFFFF, which means the end of the
    // text, so (0, -1) selects everything.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)));
  }
  BOOL LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
  // Deletes the selected text in the edit part, not the items; ResetContent removes those.
  void Clear() { SendMessage(WM_CLEAR); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }

  // --- The drop-down list -------------------------------------------------------------------
  void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
  // The list's rectangle in screen coordinates.
  void GetDroppedControlRect(LPRECT lprectScreen) const {
    SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprectScreen));
  }
  int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
  // Sets a minimum width in pixels; the list is never narrower than the combo box itself.
  int SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
  // Success is CB_OKAY, which is 0, so do not test the result as a BOOL.
  int SetExtendedUI(BOOL bExtended = TRUE) { return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended))); }
  BOOL GetExtendedUI() const { return static_cast<BOOL>(SendMessage(CB_GETEXTENDEDUI)); }
  int GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
  int SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
  // nIndex -1: the face (or edit part).
  int GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
  // Index -1 sets the height of the face. Items differ in height only with CBS_OWNERDRAWVARIABLE;
  // otherwise pass 0 to set them all.
  int SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight)));
  }

  // --- Owner-drawn items (these draw nothing and keep the measured size) --------------------
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // An override reports its size by writing itemHeight into the structure, which carries it back
  // to the control.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
