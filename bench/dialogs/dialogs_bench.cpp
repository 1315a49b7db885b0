// Opening and closing a dialog of 30 controls from its template (parsing, font, base units,
// controls, WM_INITDIALOG, first paint), beside making the same 30 windows directly with
// CreateWindowEx in a plain parent, the part no dialog manager can avoid. Prints the time
// against a 16 ms frame and the ratio to the peer as goal rows.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/goal_table.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/graphics/gdi.h"
#include "platform/resources/resources.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"

namespace {

constexpr int kDialogId = 100;

struct Session {
  Session() {
    PxTestBeginSession(640, 480, 32);
    PxRegisterStandardControls();
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_3DFACE + 1));
    wc.lpszClassName = "BenchPlainParent";
    RegisterClass(&wc);
  }
  ~Session() {
    PxTestEndSession();
    UnregisterClass("BenchPlainParent", nullptr);
  }
};

INT_PTR CALLBACK BenchDlgProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

void BM_DialogFromTemplate(benchmark::State& state) {
  Session session;
  for (auto _ : state) {
    HWND hDlg = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kDialogId), nullptr, BenchDlgProc, 0);
    PxRunUntilIdle();  // painted once
    DestroyWindow(hDlg);
    PxRunUntilIdle();
  }
}

// The peer: the same classes, styles and rectangles, made directly.
void BM_SameWindowsDirectly(benchmark::State& state) {
  Session session;
  struct Item {
    const char* cls;
    DWORD style;
  };
  const Item kinds[] = {{"Static", WS_GROUP}, {"Edit", ES_AUTOHSCROLL | WS_TABSTOP}, {"Button", BS_AUTOCHECKBOX | WS_TABSTOP},
                        {"Button", BS_PUSHBUTTON | WS_TABSTOP}, {"Button", BS_AUTORADIOBUTTON | WS_TABSTOP},
                        {"ListBox", LBS_NOTIFY | WS_VSCROLL}, {"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP}};
  HFONT hFont = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  for (auto _ : state) {
    HWND hwnd = CreateWindowEx(WS_EX_DLGMODALFRAME, "BenchPlainParent", "Thirty controls",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 486, 348, nullptr, nullptr, nullptr, nullptr);
    for (int n = 0; n < 30; ++n) {
      const Item& k = kinds[n % 7];
      HWND hwndItem = CreateWindowEx(0, k.cls, "Item", WS_CHILD | WS_VISIBLE | k.style, 9 + (n % 5) * 93, 9 + (n / 5) * 52,
                                     90, 20, hwnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(1000 + n)), nullptr, nullptr);
      SendMessage(hwndItem, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    PxRunUntilIdle();
    DestroyWindow(hwnd);
    PxRunUntilIdle();
  }
  DeleteObject(hFont);
}

PELLIX_BENCHMARK(BM_DialogFromTemplate)->Unit(benchmark::kMillisecond);
PELLIX_BENCHMARK(BM_SameWindowsDirectly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  const std::vector<Goal> goals = {
      {"open and close a 30-control dialog from its template (a 16 ms frame)", Goal::kWithin, 0.016,
       "BM_DialogFromTemplate", {}},
      {"dialog from its template vs the same windows made directly", Goal::kReport, 0, "BM_DialogFromTemplate",
       {"BM_SameWindowsDirectly"}},
  };
  bench::GoalReporter reporter;
  return bench::RunWithGoals(argc, argv, goals, reporter);
}
