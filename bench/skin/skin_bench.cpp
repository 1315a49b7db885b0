// Skinned painting and sprite moves on the 32-bit screen, each beside the blit that is its
// physical peer: the full opaque paint of an 800 x 600 skinned panel (tiled skin, etched
// text, ten etched labels) beside one BitBlt of an 800 x 600 8-bit bitmap to the screen
// (goal 3x); CSprite::Move of a 128 x 128 sprite by 8 pixels beside one 8-bit to 32-bit
// BitBlt of the union rectangle (goal 4x); and the paint of a transparent, shaped window
// reported against the opaque paint of the same window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "anim/sprite.h"
#include "bench/common/goal_table.h"
#include "platform/windows/test_api.h"
#include "skin/dib_static.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kSprite = 128, kStep = 8;

CPalette& Palette() {
  static CPalette palette;
  if (!palette.GetSafeHandle()) {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = 256;
    for (int i = 0; i < 256; ++i) pLog->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(i * 7), BYTE(255 - i), 0};
    palette.CreatePalette(pLog);
  }
  return palette;
}

// A w x h bitmap on the palette with a pattern of indices; outside an ellipse the
// transparent index when bShaped.
void MakePattern(CDib& dib, int w, int h, bool bShaped) {
  dib.Create(&Palette(), w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double ex = (x - w / 2.0) / (w / 2.0), ey = (y - h / 2.0) / (h / 2.0);
      const bool bOutside = bShaped && ex * ex + ey * ey > 1;
      *dib.GetPixelAddress(x, y) = bOutside ? (unsigned char)CDibWnd::GetTransIndex() : (unsigned char)(1 + (x ^ y) % 200);
    }
}

// The panel: one 800 x 600 top-level skinned label over the desktop, and ten labels on it.
struct Panel {
  CDibStatic panel;
  CDibStatic labels[10];
  CDib tile;
  Panel(bool bTransparent, bool bShaped) {
    CRect rect(0, 0, kWidth, kHeight);
    panel.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect, nullptr, 0);
    MakePattern(tile, bShaped ? kWidth : 64, bShaped ? kHeight : 64, bShaped);
    panel.Init(tile, bTransparent, bShaped ? 0 : 1);
    panel.SetEtchedColor(RGB(255, 255, 255));
    panel.SetText(const_cast<char*>("A skinned panel"), CPoint(20, 10));
    for (int i = 0; i < 10; ++i) {
      CRect rcLabel(20 + (i % 2) * 380, 60 + (i / 2) * 100, 20 + (i % 2) * 380 + 300, 60 + (i / 2) * 100 + 24);
      labels[i].Create(0, rcLabel, &panel, 100 + i);
      CRect rcSkin(0, 0, 300, 24);
      labels[i].Init(tile, rcSkin, 0);
      labels[i].SetEtchedColor(RGB(255, 255, 255));
      labels[i].SetText(const_cast<char*>("An etched label"), CPoint(6, 4));
    }
    PxRunUntilIdle();
  }
  void Paint() {
    ::RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
};

void BM_PlainBlit800x600(benchmark::State& state) {
  CDib dib;
  MakePattern(dib, kWidth, kHeight, false);
  CWindowDC screen(nullptr);
  for (auto _ : state) dib.Draw(&screen, CPoint(0, 0));
}

void BM_SkinnedPanelPaint(benchmark::State& state) {
  Panel panel(false, false);
  for (auto _ : state) panel.Paint();
}

void BM_ShapedTransparentPaint(benchmark::State& state) {
  Panel panel(true, true);
  for (auto _ : state) panel.Paint();
}

void BM_ShapedOpaquePaint(benchmark::State& state) {
  Panel panel(false, true);
  for (auto _ : state) panel.Paint();
}

void BM_UnionBlit8To32(benchmark::State& state) {
  CDib dib;
  MakePattern(dib, kSprite + kStep, kSprite, false);
  CWindowDC screen(nullptr);
  for (auto _ : state) dib.Draw(&screen, CPoint(100, 100));
}

void BM_SpriteMove(benchmark::State& state) {
  CDib picture;
  MakePattern(picture, kSprite, kSprite, false);
  CFrame frame;
  frame.CreateUnmapped(&picture);
  CSprite sprite;
  sprite.Init(&frame, &Palette());
  CWindowDC screen(nullptr);
  sprite.Show(&screen, CPoint(100, 100));
  int nDirection = kStep;
  for (auto _ : state) {
    sprite.Move(&screen, CPoint(sprite.m_ptPos.x + nDirection, 100));
    if (sprite.m_ptPos.x >= 600 || sprite.m_ptPos.x <= 100) nDirection = -nDirection;
  }
}

PELLIX_BENCHMARK(BM_PlainBlit800x600);
PELLIX_BENCHMARK(BM_SkinnedPanelPaint);
PELLIX_BENCHMARK(BM_ShapedOpaquePaint);
PELLIX_BENCHMARK(BM_ShapedTransparentPaint);
PELLIX_BENCHMARK(BM_UnionBlit8To32);
PELLIX_BENCHMARK(BM_SpriteMove);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  const std::vector<Goal> goals = {
      {"skinned 800x600 paint vs plain 8-bit blit", Goal::kCheaper, 3.0, "BM_SkinnedPanelPaint", {"BM_PlainBlit800x600"}},
      {"sprite move 128x128 by 8 vs 8->32 blit of the union", Goal::kCheaper, 4.0, "BM_SpriteMove",
       {"BM_UnionBlit8To32"}},
      {"transparent shaped paint vs opaque paint", Goal::kReport, 0, "BM_ShapedTransparentPaint",
       {"BM_ShapedOpaquePaint"}},
  };
  if (!PxTestBeginSession(1024, 768, 32)) return 1;
  bench::GoalReporter reporter;
  const int status = bench::RunWithGoals(argc, argv, goals, reporter);
  PxTestEndSession();
  return status;
}
