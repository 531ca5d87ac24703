// Redrawing a full menu on the memory backend: twenty items of 17
// characters, each on a bevelled button, inside a bevelled panel.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "screen_memory.h"

namespace {

// Fills the box, then draws two one-pixel rings inside its edge, light on top and left, dark on
// bottom and right. The fill must come first or it would cover the rings. The dark lines start one
// pixel in, so the top-right and bottom-left corners stay light.
void Bevel(hs::ScreenLayer& s, int x1, int y1, int x2, int y2, int light, int dark, int fill) {
  s.FillBox(x1, y1, x2, y2, fill);
  for (int i = 0; i < 2; ++i) {
    s.DrawLine(x1 + i, y1 + i, x2 - i, y1 + i, light);
    s.DrawLine(x1 + i, y1 + i, x1 + i, y2 - i, light);
    s.DrawLine(x1 + i + 1, y2 - i, x2 - i, y2 - i, dark);
    s.DrawLine(x2 - i, y2 - i, x2 - i, y1 + i + 1, dark);
  }
}

void DrawMenu(hs::ScreenLayer& s, const std::vector<std::string>& items, int highlight) {
  constexpr int x = 440, y = 20, w = 17 * 8 + 24;
  // Each item takes 22 pixels: twenty give 20 + 440 + 12 = 472 as the bottom edge, inside a
  // 480-line screen.
  Bevel(s, x, y, x + w, y + 22 * static_cast<int>(items.size()) + 12, 11, 4, 3);
  for (size_t i = 0; i < items.size(); ++i) {
    const int top = y + 8 + 22 * static_cast<int>(i);
    const bool on = static_cast<int>(i) == highlight;
    // The highlighted button swaps light and dark, so it looks pressed in.
    Bevel(s, x + 6, top, x + w - 6, top + 19, on ? 4 : 11, on ? 11 : 4, on ? 15 : 3);
    // The colour is 256 * background + ink; the background must equal the button's fill, 15 or 3.
    s.DrawTextOnBackground(top + 2, x / 8 + 2, items[i], on ? 256 * 15 + 1 : 256 * 3 + 0);
  }
}

void BM_RedrawMenuOfTwenty(benchmark::State& state) {
  hs::MemoryScreen s;
  std::vector<std::string> items;
  // Counting from 101 keeps three digits, so every item has 10 + 3 + 4 = 17 characters.
  for (int i = 1; i <= 20; ++i) items.push_back("Menu item " + std::to_string(100 + i) + "    ");
  hs::CharacterSet();  // the font is read once, before timing
  int highlight = 0;
  for (auto _ : state) {
    DrawMenu(s, items, highlight);
    highlight = (highlight + 1) % 20;
    benchmark::DoNotOptimize(s.Frame().data());
  }
}
BENCHMARK(BM_RedrawMenuOfTwenty)->Unit(benchmark::kMicrosecond);

void BM_DrawText80(benchmark::State& state) {
  hs::MemoryScreen s;
  // Eighty characters of 8 pixels span the full 640-pixel width.
  const std::string line(80, 'W');
  hs::CharacterSet();
  for (auto _ : state) {
    s.DrawText(100, 1, line, 14);
    benchmark::DoNotOptimize(s.Frame().data());
  }
}
BENCHMARK(BM_DrawText80)->Unit(benchmark::kMicrosecond);

void BM_SaveRestoreGlyphRect(benchmark::State& state) {
  hs::MemoryScreen s;
  for (auto _ : state) {
    auto img = s.SaveRect(100, 100, 131, 131);
    // The target does not overlap the source, so each pass saves the same pixels.
    s.RestoreRect(200, 200, img, hs::PutMode::Xor);
    benchmark::DoNotOptimize(s.Frame().data());
  }
}
BENCHMARK(BM_SaveRestoreGlyphRect)->Unit(benchmark::kMicrosecond);

}  // namespace
