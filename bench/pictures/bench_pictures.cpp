// A full-screen picture written as a PCX file and read back onto the
// screen, the files included (aim: under 5 ms together); the steps apart;
// the PNG copies of a saved picture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "picture.h"
#include "screen_memory.h"
#include "textio.h"

namespace {

// A chart-like screen: large areas of one colour, lines and some noise.
void Fill(hs::MemoryScreen& s) {
  std::mt19937 rng(5);
  s.FillBox(0, 0, 639, 479, 6);
  for (int r = 30; r < 240; r += 30) s.DrawCircle(240, 240, r, 5);
  for (int i = 0; i < 60; ++i)
    s.DrawLine(static_cast<int>(rng() % 480), static_cast<int>(rng() % 480), static_cast<int>(rng() % 480),
               static_cast<int>(rng() % 480), static_cast<int>(rng() % 16));
  for (int row = 1; row <= 30; ++row) s.DrawText(16 * (row - 1), 62, "15AR23 Saturn  R", 14);
}

void BM_WritePcxAndReadItBack(benchmark::State& state) {
  hs::MemoryScreen screen, shown;
  Fill(screen);
  const std::string file =
      (std::filesystem::temp_directory_path() / ("hs_bench_" + std::to_string(::getpid()) + ".PCX")).string();
  for (auto _ : state) {
    const bool written = static_cast<bool>(
        hs::WriteDurableFile(file, hs::EncodePcx(hs::CaptureScreenArea(screen, {0, 0, 640, 480}))));
    const std::string problem = hs::DrawPcxFile(shown, file, "SCRN.PCX");
    benchmark::DoNotOptimize(written);
    benchmark::DoNotOptimize(problem);
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_WritePcxAndReadItBack)->Unit(benchmark::kMillisecond);

void BM_EncodeAndDecodeOnly(benchmark::State& state) {
  hs::MemoryScreen screen;
  Fill(screen);
  for (auto _ : state) {
    const std::string pcx = hs::EncodePcx(hs::CaptureScreenArea(screen, {0, 0, 640, 480}));
    auto back = hs::DecodePcx(pcx);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_EncodeAndDecodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void BM_Capture(benchmark::State& state) {
  hs::MemoryScreen screen;
  Fill(screen);
  for (auto _ : state) benchmark::DoNotOptimize(hs::CaptureScreenArea(screen, {0, 0, 640, 480}));
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);
void BM_Encode(benchmark::State& state) {
  hs::MemoryScreen screen;
  Fill(screen);
  const auto p = hs::CaptureScreenArea(screen, {0, 0, 640, 480});
  for (auto _ : state) benchmark::DoNotOptimize(hs::EncodePcx(p));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
void BM_Decode(benchmark::State& state) {
  hs::MemoryScreen screen;
  Fill(screen);
  const auto pcx = hs::EncodePcx(hs::CaptureScreenArea(screen, {0, 0, 640, 480}));
  for (auto _ : state) benchmark::DoNotOptimize(hs::DecodePcx(pcx));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
void BM_Draw(benchmark::State& state) {
  hs::MemoryScreen screen, shown;
  Fill(screen);
  const auto d = hs::DecodePcx(hs::EncodePcx(hs::CaptureScreenArea(screen, {0, 0, 640, 480})));
  for (auto _ : state) hs::DrawPicture(shown, *d);
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMillisecond);
// The PNG copies of a saved picture (the wheel area of W(1) .8, 440 x 440)
// at scale 1 and 2, encoded without the file; the counter is its size.
void BM_EncodePng(benchmark::State& state) {
  hs::MemoryScreen screen;
  Fill(screen);
  const auto p = hs::CaptureScreenArea(screen, {100, 20, 540, 460});
  size_t bytes = 0;
  for (auto _ : state) {
    const auto png = hs::EncodePng(p, static_cast<int>(state.range(0)), true);
    bytes = png ? png->size() : 0;
    benchmark::DoNotOptimize(png);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}  // namespace
