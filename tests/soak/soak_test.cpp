// Soak and load: many windows, controls, messages, dialogs and list rows, with every answer
// checked along the way. After each run the live heap (as the allocator reports it) and the
// handle table's counts are back where they started; LeakSanitizer checks the rest at exit.
// Not part of the default run (label "soak", scripts/soak.sh).
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/controls/controls.h"
#include "platform/dao/afxdao.h"
#include "platform/dialogs/dialog.h"
#include "platform/framework/afxwin.h"
#include "platform/windows/test_api.h"
#include "tests/handles/handles_resources.h"

namespace {

constexpr const char* kPlainClass = "SoakPlain";
// Growth of the live heap over a whole run that still counts as flat: caches sized once
// (the handle table's slots, queues' capacity) but far less than a leak per round would add.
constexpr size_t kHeapSlackBytes = 64 * 1024;

// Bytes in use: in the heap's chunks and in blocks of their own (large allocations).
size_t LiveHeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PxTestBeginSession(640, 480, 32));
    WNDCLASS wc = {};
    wc.lpfnWndProc = &::DefWindowProc;
    wc.lpszClassName = kPlainClass;
    if (!::GetClassInfo(nullptr, kPlainClass, &wc)) {
      ASSERT_NE(::RegisterClass(&wc), 0);
    }
  }
  void TearDown() override {
    AfxDeleteTempObjects();
    PxTestEndSession();
  }

  // Runs a few rounds first (what is made once and kept), then nRounds: the heap and every
  // handle count must end where they were after the first few.
  static void ExpectFlat(int nRounds, const std::function<void(int)>& round) {
    constexpr int kWarmUpRounds = 50;
    for (int i = 0; i < kWarmUpRounds; ++i) round(i);
    AfxDeleteTempObjects();
    const px::HandleCounts handlesBefore = PxTestLiveHandles();
    const size_t heapBefore = LiveHeapBytes();
    for (int i = 0; i < nRounds; ++i) {
      round(i);
      if (::testing::Test::HasFatalFailure()) return;
    }
    PxRunUntilIdle();
    AfxDeleteTempObjects();
    EXPECT_EQ(px::DescribeHandleChanges(handlesBefore, PxTestLiveHandles()), "");
    const size_t heapAfter = LiveHeapBytes();
    EXPECT_LE(heapAfter, heapBefore + kHeapSlackBytes) << "live heap grew from " << heapBefore << " to " << heapAfter;
  }
};

TEST_F(SoakTest, TenThousandWindowsAndControlsComeAndGo) {
  static const char* const kControls[] = {"Button", "Edit", "ListBox", "ComboBox", "Static", "ScrollBar"};
  ExpectFlat(10000, [](int i) {
    const std::string caption = "window " + std::to_string(i);
    HWND hParent = ::CreateWindowEx(0, kPlainClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, i % 200,
                                    i % 150, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hParent, nullptr);
    const char* pszClass = kControls[i % 6];
    HWND hCtl = ::CreateWindowEx(0, pszClass, "control", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 120, 60, hParent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(i % 1000 + 1)), nullptr, nullptr);
    ASSERT_NE(hCtl, nullptr) << pszClass;
    // A framework window beside them, attached to its object.
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "object", WS_CHILD | WS_VISIBLE, 0, 70, 50, 30, hParent,
                             nullptr));
    if (i % 10 == 0) PxRunUntilIdle();  // paints them now and then
    char szText[32] = {};
    ::GetWindowText(hParent, szText, sizeof szText);
    ASSERT_EQ(caption, szText);
    ASSERT_EQ(::GetParent(hCtl), hParent);
    ASSERT_EQ(::GetDlgCtrlID(hCtl), i % 1000 + 1);
    ASSERT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    ::DestroyWindow(hParent);  // takes the children along
    ASSERT_FALSE(::IsWindow(hCtl));
    ASSERT_EQ(wnd.m_hWnd, nullptr);
  });
}

// The window procedure of the message test: answers wParam ^ lParam and checks that posted
// messages arrive once each, in the order they were posted.
constexpr UINT kSoakMessage = WM_USER + 7;
long long g_nextPosted = 0;
long long g_nAnswered = 0;

LRESULT CALLBACK CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kSoakMessage) return ::DefWindowProc(hWnd, message, wParam, lParam);
  ++g_nAnswered;
  if (static_cast<long long>(wParam) == -1) {  // a posted one: lParam is its sequence number
    if (lParam != g_nextPosted) return -2;
    ++g_nextPosted;
  }
  return static_cast<LRESULT>(wParam ^ static_cast<WPARAM>(lParam));
}

// The same answer through a framework message map.
class CCountingWnd : public CWnd {
 public:
  LRESULT OnSoak(WPARAM wParam, LPARAM lParam) { return CountingProc(m_hWnd, kSoakMessage, wParam, lParam); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
  ON_MESSAGE(kSoakMessage, &CCountingWnd::OnSoak)
END_MESSAGE_MAP()

TEST_F(SoakTest, AMillionMessagesSentAndPosted) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = &CountingProc;
  wc.lpszClassName = "SoakCounting";
  ASSERT_NE(::RegisterClass(&wc), 0);
  HWND hPlain = ::CreateWindowEx(0, "SoakCounting", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CCountingWnd framework;
  ASSERT_TRUE(framework.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  g_nextPosted = 0;
  g_nAnswered = 0;
  // Each round: 500 messages sent and 500 posted, half to each window.
  constexpr int kRounds = 1000;
  constexpr int kPerRound = 500;
  long long nPosted = 0;
  ExpectFlat(kRounds - 50, [&](int round) {
    for (int i = 0; i < kPerRound; ++i) {
      HWND hWnd = (i & 1) ? hPlain : framework.m_hWnd;
      const WPARAM wParam = static_cast<WPARAM>(round) * 1000 + static_cast<WPARAM>(i);
      const LPARAM lParam = static_cast<LPARAM>(i) * 7919;
      ASSERT_EQ(::SendMessage(hWnd, kSoakMessage, wParam, lParam), static_cast<LRESULT>(wParam ^ lParam));
      ASSERT_TRUE(::PostMessage(hWnd, kSoakMessage, static_cast<WPARAM>(-1), static_cast<LPARAM>(nPosted++)));
    }
    PxRunUntilIdle();
    ASSERT_EQ(g_nextPosted, nPosted);  // every posted message arrived once, in order
  });
  EXPECT_EQ(g_nAnswered, 1000000);
  framework.DestroyWindow();
  ::DestroyWindow(hPlain);
}

INT_PTR CALLBACK ClosingDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ::SetDlgItemText(hDlg, IDC_NAME, reinterpret_cast<const char*>(lParam));
      ::SendDlgItemMessage(hDlg, IDC_LIST, LB_ADDSTRING, 0, lParam);
      ::SendDlgItemMessage(hDlg, IDC_KIND, CB_ADDSTRING, 0, lParam);
      ::PostMessage(hDlg, WM_COMMAND, IDOK, 0);  // the modal loop closes it
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char szName[32] = {};
        ::GetDlgItemText(hDlg, IDC_NAME, szName, sizeof szName);
        ::EndDialog(hDlg, static_cast<INT_PTR>(std::string(szName).size()));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

TEST_F(SoakTest, TenThousandDialogsOpenAndClose) {
  HWND hOwner = ::CreateWindowEx(0, kPlainClass, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
  ExpectFlat(10000, [&](int i) {
    const std::string name = "name " + std::to_string(i);
    const LPARAM lParam = reinterpret_cast<LPARAM>(name.c_str());
    if (i % 2 == 0) {
      // Modal: the dialog closes itself with the length of the name it was given.
      ASSERT_EQ(::DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_ORDER), hOwner, ClosingDialogProc, lParam),
                static_cast<INT_PTR>(name.size()));
      ASSERT_TRUE(::IsWindowEnabled(hOwner));
    } else {
      HWND hDlg = ::CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_ORDER), hOwner, ClosingDialogProc, lParam);
      ASSERT_NE(hDlg, nullptr);
      char szName[32] = {};
      ::GetDlgItemText(hDlg, IDC_NAME, szName, sizeof szName);
      ASSERT_EQ(name, szName);
      ::DestroyWindow(hDlg);
      PxRunUntilIdle();  // the posted IDOK finds no dialog
    }
  });
  ::DestroyWindow(hOwner);
}

TEST_F(SoakTest, HundredThousandRowListScrolledEndToEnd) {
  HWND hParent = ::CreateWindowEx(0, kPlainClass, "list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 400, nullptr,
                                  nullptr, nullptr, nullptr);
  HWND hList = ::CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER, 0, 0, 280, 360,
                                hParent, nullptr, nullptr, nullptr);
  ASSERT_NE(hList, nullptr);
  constexpr int kRows = 100000;
  char szRow[32];
  for (int i = 0; i < kRows; ++i) {
    std::snprintf(szRow, sizeof szRow, "row %06d", i);
    ASSERT_EQ(::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szRow)), i);
  }
  ASSERT_EQ(::SendMessage(hList, LB_GETCOUNT, 0, 0), kRows);
  // One page down and back first: what painting makes once and keeps (brushes of the system
  // colors) exists before the counts are taken.
  PxRunUntilIdle();
  ::SendMessage(hList, WM_VSCROLL, SB_PAGEDOWN, 0);
  PxRunUntilIdle();
  ::SendMessage(hList, WM_VSCROLL, SB_TOP, 0);
  PxRunUntilIdle();
  ASSERT_EQ(::SendMessage(hList, LB_GETTOPINDEX, 0, 0), 0);
  // Down a page at a time to the end, painting each page, then back up line by line for a bit.
  const px::HandleCounts handlesBefore = PxTestLiveHandles();
  const size_t heapBefore = LiveHeapBytes();
  int nTop = 0;
  int nPages = 0;
  for (;;) {
    ::SendMessage(hList, WM_VSCROLL, SB_PAGEDOWN, 0);
    PxRunUntilIdle();
    const int nNewTop = static_cast<int>(::SendMessage(hList, LB_GETTOPINDEX, 0, 0));
    if (nNewTop == nTop) break;
    ASSERT_GT(nNewTop, nTop);
    nTop = nNewTop;
    ++nPages;
  }
  RECT rcClient;
  ::GetClientRect(hList, &rcClient);
  const int nVisible = rcClient.bottom / static_cast<int>(::SendMessage(hList, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(nTop, kRows - nVisible);
  EXPECT_GT(nPages, kRows / (nVisible + 1));
  char szExpected[32];
  std::snprintf(szExpected, sizeof szExpected, "row %06d", nTop);
  ::SendMessage(hList, LB_GETTEXT, nTop, reinterpret_cast<LPARAM>(szRow));
  EXPECT_STREQ(szRow, szExpected);
  for (int i = 0; i < 1000; ++i) ::SendMessage(hList, WM_VSCROLL, SB_LINEUP, 0);
  PxRunUntilIdle();
  EXPECT_EQ(::SendMessage(hList, LB_GETTOPINDEX, 0, 0), nTop - 1000);
  EXPECT_EQ(px::DescribeHandleChanges(handlesBefore, PxTestLiveHandles()), "");
  EXPECT_LE(LiveHeapBytes(), heapBefore + kHeapSlackBytes);
  ::DestroyWindow(hParent);
}

// A million rows added, walked and updated in transactions of 10,000; the second walk sees
// every update and nothing else.
TEST_F(SoakTest, MillionRowDatabaseWalkedAndUpdatedInTransactions) {
  constexpr long kRows = 1000000;
  constexpr long kPerTransaction = 10000;
  char szDir[] = "/tmp/pellix-soak-XXXXXX";
  ASSERT_NE(::mkdtemp(szDir), nullptr);
  const std::string path = std::string(szDir) + "/rows.db";
  const px::HandleCounts handlesBefore = PxTestLiveHandles();
  const size_t heapBefore = LiveHeapBytes();
  {
    CDaoDatabase db;
    db.Create(path.c_str());
    CDaoTableDef table(&db);
    table.Create("Rows");
    table.CreateField("ID", dbLong, 4, 0);
    table.CreateField("Value", dbLong, 4, 0);
    table.Append();
    CDaoRecordset rs(&db);
    rs.Open(&table);
    for (long i = 0; i < kRows; ++i) {
      if (i % kPerTransaction == 0) db.m_pWorkspace->BeginTrans();
      rs.AddNew();
      rs.SetFieldValue("ID", COleVariant(static_cast<LONG>(i)));
      rs.SetFieldValue("Value", COleVariant(static_cast<LONG>(i * 3)));
      rs.Update();
      if (i % kPerTransaction == kPerTransaction - 1) db.m_pWorkspace->CommitTrans();
    }
    ASSERT_EQ(rs.GetRecordCount(), kRows);

    long nSeen = 0;
    rs.MoveFirst();
    for (; !rs.IsEOF(); rs.MoveNext(), ++nSeen) {
      if (nSeen % kPerTransaction == 0) db.m_pWorkspace->BeginTrans();
      const LONG nId = rs.GetFieldValue("ID").lVal;
      ASSERT_EQ(rs.GetFieldValue("Value").lVal, nId * 3);
      rs.Edit();
      rs.SetFieldValue("Value", COleVariant(static_cast<LONG>(nId * 3 + 1)));
      rs.Update();
      if (nSeen % kPerTransaction == kPerTransaction - 1) db.m_pWorkspace->CommitTrans();
    }
    ASSERT_EQ(nSeen, kRows);

    long long sum = 0;
    nSeen = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext(), ++nSeen) {
      const COleVariant value = rs.GetFieldValue("Value");
      ASSERT_EQ(value.lVal % 3, 1);
      sum += value.lVal;
    }
    EXPECT_EQ(nSeen, kRows);
    EXPECT_EQ(sum, 3LL * kRows * (kRows - 1) / 2 + kRows);
    rs.Close();
    db.Close();
  }
  EXPECT_EQ(px::DescribeHandleChanges(handlesBefore, PxTestLiveHandles()), "");
  EXPECT_LE(LiveHeapBytes(), heapBefore + kHeapSlackBytes);
  std::filesystem::remove_all(szDir);
}

}  // namespace
