// Test fixture for the common controls: the standard-control fixture's parent window, which
// here also records every WM_NOTIFY (copied while the structure is alive), answers chosen
// notification codes, answers display-info requests and records WM_DRAWITEM.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "../controls/control_test_support.h"
#include "platform/controls/common_controls.h"

struct NotifyRecord {
  int code;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  LPARAM lParam;
  UINT action = 0;  // tree notifications: the action and both items
  HTREEITEM hOld = nullptr;
  HTREEITEM hNew = nullptr;
  std::string text = "";  // label edits' end: the new text, "<null>" for a cancelled edit
};

struct DrawRecord {
  UINT itemID;
  UINT itemState;
  RECT rcItem;
  ULONG_PTR itemData;
};

class CommonControlTest : public ControlTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A report list view of cx by cy at (x, y) with the given columns (title, width).
  HWND MakeReportList(DWORD dwStyle, int x, int y, int cx, int cy,
                      const std::vector<std::pair<const char*, int>>& columns);
  static int InsertRow(HWND hwndList, int index, const char* pszText, LPARAM lParam);
  std::vector<int> Codes() const;  // notification codes in order, without the paints' NM_CUSTOMDRAW
  std::vector<NotifyRecord> NotifiesOf(int code) const;
  void ClearRecords();

  std::vector<NotifyRecord> m_notifies;
  std::vector<DrawRecord> m_draws;
  std::map<int, LRESULT> m_answers;       // answer for a notification code
  std::vector<int> m_dispInfoRequests;    // item data of each LVN_GETDISPINFO
  bool m_redirectDispText = false;        // answer by pointing pszText at our own string
  std::string m_dispText = "Row";
  std::string m_ownedText;
};
