// CXTabCtrl: a tab control whose tabs carry a page (a modeless child dialog) and an enabled
// flag. It sizes itself to its largest page, shows the page of the selected tab, refuses a
// click on a disabled tab and draws its tabs itself (disabled ones embossed). The control
// needs TCS_OWNERDRAWFIXED for its drawing; pages belong to the application.
#pragma once

#include "platform/framework/afxwin.h"
#include "platform/framework/collections/byte_array.h"

class CXTabCtrl : public CTabCtrl {
 public:
  CXTabCtrl() = default;

  // Appends a tab. With a page (a CDialog* as a long, 0 for none) the label is the page's
  // caption and the page loses its caption bar; then every page is placed in the display area.
  void AddItem(const char* pszText, int nImage, LONG_PTR lPage);
  void EnableItem(int nItem, int bEnabled);  // out of range: nothing
  int IsEnabled(int nItem);                   // 0 out of range
  CDialog* GetPage(int nItem);                // null out of range or without page
  CString GetItemText(int nItem);             // at most 99 characters; empty out of range

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Turns what is drawn in (0, 0, cx, cy) of pDC into the embossed disabled look.
  void DrawDisabled(CDC* pDC, int cx, int cy);

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnSelchanging(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelchange(NMHDR* pNMHDR, LRESULT* pResult);

  CByteArray m_arrEnabled;  // by tab index: nonzero enabled
  COLORREF m_clrFace = 0;
  COLORREF m_clrHilite = 0;
  COLORREF m_clrShadow = 0;

 private:
  bool IsTab(int nItem) const { return nItem >= 0 && nItem < GetItemCount(); }
  void LayOutPages();

  DECLARE_MESSAGE_MAP()
};
