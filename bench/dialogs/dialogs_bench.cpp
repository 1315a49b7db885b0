// Opening and closing a dialog of 30 controls from its template (parsing, font, base units,
// controls, WM_INITDIALOG, first paint), beside making the same 30 windows directly with
// CreateWindowEx in a plain parent, the part no dialog manager can avoid. Prints the time
// against a 16 ms frame and the ratio to the peer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/graphics/gdi.h"
#include "platform/resources/resources.h"
#include "platform/windows/test_api.h"
#include "platform/windows/user.h"

namespace {

constexpr int kDialogId = 100;

std::map<std::string, double>& Results() {
  static std::map<std::string, double> results;
  return results;
}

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

BENCHMARK(BM_DialogFromTemplate)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_SameWindowsDirectly)->Unit(benchmark::kMillisecond)->MinTime(0.5);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) Results()[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double dialog = Results()["BM_DialogFromTemplate"];
  double direct = Results()["BM_SameWindowsDirectly"];
  if (dialog > 0 && direct > 0) {
    std::printf("\nOpen and close a 30-control dialog from its template: %.2f ms (%s a 16 ms frame)\n", dialog,
                dialog < 16.0 ? "under" : "OVER");
    std::printf("Against the same windows made directly: %.2fx\n", dialog / direct);
  }
  benchmark::Shutdown();
  return 0;
}
