// A parent window for the list and tree tests: it answers display-info requests from the
// bound objects, records every other notification and answers chosen codes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../common/session_fixture.h"
#include "listtree/dib_tree_ctrl.h"

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// An application object: one text per column, and an image index.
class Named : public CUObject {
 public:
  explicit Named(std::vector<std::string> cells, int nImage = -1) : m_cells(std::move(cells)), m_nImage(nImage) {}
  std::vector<std::string> m_cells;
  int m_nImage;
};

struct Notice {
  int code;
  int iItem;
  int iSubItem;
  int nExtra;  // the image field: GetCode
  CUObject* pObject;
  std::string text;  // "<null>" for no text
};

class TestParent : public CWnd {
 public:
  std::vector<Notice> m_notices;
  std::map<int, LRESULT> m_answers;
  // Answers LVN_ITEMCHANGING from CanSelect: nonzero refuses the row.
  std::function<LRESULT(int nRow)> m_refuse;
  // Answers LVN_BEGINLABELEDIT: may change the column.
  std::function<LRESULT(LV_DISPINFO*)> m_beginEdit;

  std::vector<Notice> Of(int code) const;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class ListTreeTest : public test_support::SessionTest {
 protected:
  ListTreeTest() : SessionTest(320, 240) {}
  void SetUp() override;
  void TearDown() override;

  // The control's client rectangle in screen coordinates starts at this point.
  CPoint ScreenOf(CWnd& wnd, CPoint ptClient);
  CRect RowRect(CListCtrl& list, int nRow, UINT nCode = LVIR_BOUNDS);
  void ClickClient(CWnd& wnd, CPoint ptClient);
  Named* Object(const std::string& text, const std::string& col1 = "", const std::string& col2 = "");

  TestParent m_parent;
  std::vector<std::unique_ptr<Named>> m_objects;
};
