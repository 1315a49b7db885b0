/*
 * Records what the common controls tell their parent window, so that a test can check it
 * afterwards. SetUp installs one handler, which copies the parent's WM_DRAWITEM and WM_NOTIFY data
 * into the fixture's vectors while the message is still being handled, fills in display-info
 * requests, and takes its reply to a notification from m_answers. Codes and NotifiesOf read those
 * vectors back, and ClearRecords empties them between the steps of a test.
 */
#include "common_control_test_support.h"

#include <cstring>

namespace {

// The notifications that carry an NMLISTVIEW (the clicks only from a list view).
bool CarriesListView(const NMHDR* pnm) {
  // NMHDR declares code as unsigned while these constants are negative numbers, hence the cast.
  switch (static_cast<int>(pnm->code)) {
    case LVN_ITEMCHANGING: case LVN_ITEMCHANGED: case LVN_INSERTITEM: case LVN_DELETEITEM:
    case LVN_DELETEALLITEMS: case LVN_COLUMNCLICK: case LVN_BEGINDRAG: case LVN_BEGINRDRAG:
      return true;
    // Many control classes send these codes, so the sender's class decides. Reading an NMLISTVIEW
    // where only an NMHDR was sent would run past the end of the structure.
    case NM_CLICK: case NM_DBLCLK: case NM_RCLICK: {
      char name[32] = {};
      GetClassName(pnm->hwndFrom, name, sizeof name);
      return std::strcmp(name, WC_LISTVIEW) == 0;
    }
    default:
      return false;
  }
}

}  // namespace

void CommonControlTest::SetUp() {
  ControlTest::SetUp();
  InitCommonControls();
  SetHandler([this](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (hwnd != m_hwndParent) return std::nullopt;
    if (message == WM_DRAWITEM) {
      const DRAWITEMSTRUCT* pdis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Nothing is painted; TRUE just tells the control that its item has been dealt with.
      m_draws.push_back({pdis->itemID, pdis->itemState, pdis->rcItem, pdis->itemData});
      return TRUE;
    }
    if (message != WM_NOTIFY) return std::nullopt;
    const NMHDR* pnm = reinterpret_cast<const NMHDR*>(lParam);
    int code = static_cast<int>(pnm->code);
    // An item of -1 marks a notification that names none; codes without a branch below keep these
    // values.
    NotifyRecord record = {code, -1, -1, 0, 0, 0};
    if (CarriesListView(pnm)) {
      const NMLISTVIEW* pnmlv = reinterpret_cast<const NMLISTVIEW*>(pnm);
      record = {code, pnmlv->iItem, pnmlv->iSubItem, pnmlv->uNewState, pnmlv->uOldState, pnmlv->lParam};
    } else if (code == TVN_SELCHANGING || code == TVN_SELCHANGED || code == TVN_ITEMEXPANDING ||
               code == TVN_ITEMEXPANDED || code == TVN_DELETEITEM || code == TVN_BEGINDRAG) {
      const NMTREEVIEW* pnmtv = reinterpret_cast<const NMTREEVIEW*>(pnm);
      record.action = pnmtv->action;
      record.hOld = pnmtv->itemOld.hItem;
      record.hNew = pnmtv->itemNew.hItem;
      // A notification without a new item, such as a deletion, describes its item in itemOld, so
      // the item data comes from there.
      record.lParam = pnmtv->itemNew.hItem ? pnmtv->itemNew.lParam : pnmtv->itemOld.lParam;
    } else if (code == HDN_ITEMCHANGED || code == HDN_TRACK || code == HDN_BEGINTRACK || code == HDN_ENDTRACK) {
      record.iItem = reinterpret_cast<const NMHEADER*>(pnm)->iItem;
    } else if (code == LVN_ENDLABELEDIT || code == LVN_BEGINLABELEDIT) {
      const NMLVDISPINFO* pInfo = reinterpret_cast<const NMLVDISPINFO*>(lParam);
      record.iItem = pInfo->item.iItem;
      record.text = pInfo->item.pszText ? pInfo->item.pszText : "<null>";
    } else if (code == TVN_ENDLABELEDIT || code == TVN_BEGINLABELEDIT) {
      const NMTVDISPINFO* pInfo = reinterpret_cast<const NMTVDISPINFO*>(lParam);
      record.hNew = pInfo->item.hItem;
      record.text = pInfo->item.pszText ? pInfo->item.pszText : "<null>";
    } else if (code == LVN_GETDISPINFO) {
      NMLVDISPINFO* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
      record.iItem = pInfo->item.iItem;
      record.iSubItem = pInfo->item.iSubItem;
      record.lParam = pInfo->item.lParam;
      m_dispInfoRequests.push_back(static_cast<int>(pInfo->item.lParam));
      // The text names the row's data and its column: data 7 in column 1 gives "Row 7.1" with the
      // default m_dispText.
      std::string text = m_dispText + " " + std::to_string(pInfo->item.lParam) + "." + std::to_string(pInfo->item.iSubItem);
      if (pInfo->item.mask & LVIF_TEXT) {
        if (m_redirectDispText) {
          // The control reads pszText after this handler has returned, so the string must be a
          // member; a local would be gone. It lasts until the next redirected request.
          m_ownedText = text;
          pInfo->item.pszText = m_ownedText.data();
        } else if (pInfo->item.pszText && pInfo->item.cchTextMax > 0) {
          std::strncpy(pInfo->item.pszText, text.c_str(), static_cast<size_t>(pInfo->item.cchTextMax));
        }
      }
      // Spreads the rows over images 0 to 2: data 7 gets image 1.
      if (pInfo->item.mask & LVIF_IMAGE) pInfo->item.iImage = static_cast<int>(pInfo->item.lParam % 3);
    }
    m_notifies.push_back(record);
    // Without an entry in m_answers the reply is 0, which lets a control go ahead with a change or
    // a label edit it asks about.
    auto answer = m_answers.find(code);
    return answer == m_answers.end() ? 0 : answer->second;
  });
}

void CommonControlTest::TearDown() {
  // The handler holds a pointer to this fixture, so it goes before the base class takes its own
  // part down.
  SetHandler(nullptr);
  ControlTest::TearDown();
}

HWND CommonControlTest::MakeReportList(DWORD dwStyle, int x, int y, int cx, int cy,
                                       const std::vector<std::pair<const char*, int>>& columns) {
  HWND hwndList = Make(WC_LISTVIEW, "", LVS_REPORT | dwStyle, x, y, cx, cy, 100);
  for (size_t i = 0; i < columns.size(); ++i) {
    LVCOLUMN column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    // LVCOLUMN has no const text pointer, but an insertion only reads the string.
    column.pszText = const_cast<LPSTR>(columns[i].first);
    column.cx = columns[i].second;
    SendMessage(hwndList, LVM_INSERTCOLUMN, i, reinterpret_cast<LPARAM>(&column));
  }
  PxRunUntilIdle();
  return hwndList;
}

// Returns the index the control gave the row, or -1 on failure; in a sorted list it can differ
// from the index asked for. The lParam given here is what display-info requests later record in
// m_dispInfoRequests.
int CommonControlTest::InsertRow(HWND hwndList, int index, const char* pszText, LPARAM lParam) {
  LVITEM item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index;
  item.pszText = const_cast<LPSTR>(pszText);
  item.lParam = lParam;
  return static_cast<int>(SendMessage(hwndList, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

// The custom-draw records stay in m_notifies, so NotifiesOf(NM_CUSTOMDRAW) still finds them.
std::vector<int> CommonControlTest::Codes() const {
  std::vector<int> codes;
  for (const NotifyRecord& record : m_notifies)
    if (record.code != NM_CUSTOMDRAW) codes.push_back(record.code);
  return codes;
}

std::vector<NotifyRecord> CommonControlTest::NotifiesOf(int code) const {
  std::vector<NotifyRecord> out;
  for (const NotifyRecord& record : m_notifies)
    if (record.code == code) out.push_back(record);
  return out;
}

// Leaves m_answers and the display-text settings alone, so replies set up earlier stay in force.
void CommonControlTest::ClearRecords() {
  m_notifies.clear();
  m_draws.clear();
  m_dispInfoRequests.clear();
  ClearLog();
}
