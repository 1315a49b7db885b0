// CDibListCtrl: an owner-drawn report list over a skinned background. Every row is bound to
// one application object; the parent supplies the texts and images on demand. Colors and
// fonts come from style records for the control, a column, a row or one cell.
#pragma once

#include "listtree/label_edit.h"
#include "listtree/list_item.h"
#include "platform/framework/afxwin.h"
#include "skin/dib_wnd.h"
#include "support/u_ob_array.h"

class CDibListCtrl : public CListCtrl, public CDibWnd {
 public:
  // Bits of m_state.
  enum { kPaintSkin = 0, kUpdatesLocked = 1, kSortEnabled = 2, kLockHeld = 3 };
  // Special steps of SelectValidItem.
  static constexpr int kStepToFirst = static_cast<int>(0xFFFF0001);
  static constexpr int kStepToLast = static_cast<int>(0xFFFF0002);

  CDibListCtrl();
  ~CDibListCtrl() override;

  // --- Creation ---------------------------------------------------------------------------
  // Pass LVS_REPORT | LVS_OWNERDRAWFIXED; WS_VISIBLE is added.
  BOOL Create(DWORD dwStyle, CRect& rect, CWnd* pParentWnd, UINT nID);
  // Subclasses the dialog's control nID, then Init(0).
  BOOL Attach(UINT nID, CWnd* pParent);
  // The row highlight ends at nWidth, or at the client width for 0.
  virtual void Init(int nWidth);
  CWnd* GetWnd() override { return this; }

  // --- Rows and objects -------------------------------------------------------------------
  int AddItem(CUObject* pObj);
  int InsertItem(int nIndex, CUObject* pObj);
  void DeleteItem(int nItem);
  void DeleteItem(CUObject* pObj);
  void ResetList(CUObArray& arr);
  void ResetList(CUObList& list);
  CUObject* GetObject(int nItem);
  static CUObject* GetObject(NMLISTVIEW* pNM);
  static CUObject* GetObject(LV_DISPINFO* pInfo);
  virtual int GetItemByObject(CUObject* pObj);
  virtual BOOL GetItemRect(int nItem, CRect& rect, UINT nCode);

  // --- Protocol with the parent -----------------------------------------------------------
  static void SetDisplayText(LV_DISPINFO* pInfo, LPCSTR lpszText);
  int Notify(LV_DISPINFO& info, UINT nCode, int nItem, int nSubItem, LPSTR lpszText, int nExtra);
  static int GetCode(LV_DISPINFO* pInfo) { return pInfo ? pInfo->item.iImage : 0; }
  int NotifyState(UINT nCode, int nItem, UINT uOldState, UINT uNewState);

  // --- Sorting, updates, redrawing --------------------------------------------------------
  virtual void Sort();
  virtual DWORD_PTR GetSortParam() { return 0; }
  virtual PFNLVCOMPARE GetSortFunction() { return nullptr; }
  BOOL LockUpdate(BOOL bLock);
  void RedrawItem(int nItem);
  void RedrawItems(int nFirst, int nLast);
  void RedrawItems();
  CEdit* GetEditControl();

  // --- Columns ----------------------------------------------------------------------------
  void AddColumn(LPCSTR lpszHeading, int nFormat, int nWidth);
  int GetColumnCount() const { return m_columns.GetSize(); }
  BOOL SetColumnText(int nCol, LPSTR lpszText);
  BOOL SetColumnWidth(int nCol, int cx);
  void StretchColumn(int nCol);
  void GetColumnRect(int nItem, int nCol, CRect& rect);

  // --- Styles -----------------------------------------------------------------------------
  CListItemInfo* GetInfo(int nItem, int nCol);
  void SetInfo(int nItem, CListItemInfo& info);
  void SetTextColor(int nItem, int nCol, COLORREF clr);
  void SetBkgrndColor(int nItem, int nCol, COLORREF clr);
  void SetFont(int nItem, int nCol, CFont* pFont);
  COLORREF GetTextColor(int nItem, int nCol);
  COLORREF GetBkgrndColor(int nItem, int nCol);
  CFont* GetFont(int nItem, int nCol);
  // The platform list's own text color too (none for the transparent color).
  void SetTextColor(unsigned long clr) override;
  using CDibWnd::Init;
  using CWnd::SetFont;

  // --- Image lists ------------------------------------------------------------------------
  BOOL CreateImageList(int cx, int cy);
  BOOL CreateSmallImageList(int cx, int cy);
  BOOL CreateImageList(UINT nBitmapID, int cx, COLORREF crMask);
  BOOL CreateSmallImageList(UINT nBitmapID, int cx, COLORREF crMask);
  BOOL AddImage(int nID, COLORREF crMask, BOOL bSmall);
  BOOL AddDibImage(HINSTANCE hInst, int nID, BOOL bSmall);

  // --- Selection --------------------------------------------------------------------------
  void SelectItem(int nItem, BOOL bSelect);
  void SelectItem(CUObject* pObj, BOOL bSelect);
  void SelectItems(CUObList& list, BOOL bSelect);
  void SelectAllItems(BOOL bSelect);
  BOOL SetFocusItem(int nItem);
  void DropHiliteItem(int nItem, BOOL bHilite);
  int GetSelectedItem();
  void GetSelectedItems(CUObList& list);
  BOOL ItemIsSelected(int nItem);
  static BOOL IsSelected(NMLISTVIEW* pNM);
  static BOOL IsDeselected(NMLISTVIEW* pNM);
  int ItemAtCursor();
  BOOL CanSelect(int nItem);
  void SelectValidItem(int nStart, int nStep);
  CEdit* EditLabel(int nItem, int nCol);

  // --- Painting ---------------------------------------------------------------------------
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void PreBlt(CDC* pDC, CDib* pDib) override;
  void ExcludeClipRect(CDC* pDC) override;
  void SetCellInfo(CDC* pDC, CRect& rect, COLORREF clrText, COLORREF clrBkgrnd, CFont* pFont);
  void DrawColumnCell(CDC* pDC, LPCSTR lpszText, CRect& rect, LVCOLUMN* pColumn, BOOL bAbbreviate);
  // Shortens lpszText to nWidth with a trailing "..."; the result lives in one buffer shared
  // by the process until the next call.
  static LPCSTR AbbreviateString(CDC* pDC, LPCSTR lpszText, int nWidth);
  virtual void DrawLines(CDC* pDC, int nItem) {}

  CUObArray m_columns{TRUE};  // of CListItemInfo, one per column; owned
  CImageList m_smallImageList;
  CImageList m_imageList;
  int m_nRowWidth = 0;        // client x where the row highlight ends
  int m_nStretchColumn = -1;  // the column that takes the width left free; -1 none
  CUFlag m_state{4};
  int m_nEditItem = -1;  // row of the pending or open label edit; -1 none
  int m_nEditColumn = -1;
  CLabelEdit m_edit;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

  // Inserts a row for pRecord at nIndex whose text and image are asked from the parent.
  int InsertCallbackRow(int nIndex, CListItem* pRecord);
  // As InsertCallbackRow; deletes the record when the platform refuses.
  int InsertRecord(int nIndex, CListItem* pRecord);
  CListItem* GetRecord(int nItem);
  // The record that governs a cell of a row record (null: the row has none for it).
  CListItemInfo* GetRowInfo(CListItem* pRecord, int nCol);
  // As GetRowInfo, falling back to the column record.
  CListItemInfo* GetRecordInfo(CListItem* pRecord, int nCol);
  void SetRecordInfo(CListItem* pRecord, CListItemInfo& info);
  // A record's field, or the control default when it leaves it unset.
  COLORREF TextColorOf(CListItemInfo* pInfo);
  COLORREF BkgrndColorOf(CListItemInfo* pInfo);
  CFont* FontOf(CListItemInfo* pInfo);
  CListItemInfo* GetColumnInfo(int nCol);
  // The control-level default behind a style field.
  void SetDefaultInfo(CListItemInfo& info);
  // Opens the edit control over the cell; FALSE when any step fails.
  BOOL OpenEdit(int nItem, int nCol);

 private:
  // A style setter: the row's record for nCol, the control default, or the column record.
  template <class TValue, class TDefault>
  void SetStyleField(int nItem, int nCol, void (CListItemInfo::*pfnSet)(TValue), TValue value, TDefault& rDefault);
  template <class TContainer>
  void Refill(TContainer& objects);
  void ScrollLocked(UINT nSBCode);
};
