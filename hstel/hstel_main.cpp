// HSTEL, the chart program: a window on the display, data files in the
// current directory, the start-up and then the main loop until the exit
// routine ends the program or hands over to another program of the suite.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "main_loop.h"
#include "run_program.h"
#include "screen_sdl.h"
#include "startup.h"

int main() {
  const auto started = std::chrono::steady_clock::now();
  const double sinceHandOver = hs::MillisecondsSinceHandOver();
  const bool timing = hs::StartupTimingOn();
  auto body = [&](hs::ScreenLayer& screen, hs::RunState& state) {
    if (timing)
      state.chartShownHook = [started, sinceHandOver] {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "HSTEL: first chart screen %.1f ms after main", ms);
        if (sinceHandOver >= 0) std::fprintf(stderr, ", %.1f ms after the hand-over", sinceHandOver + ms);
        std::fprintf(stderr, "\n");
      };
    return hs::RunChartProgramLoop(screen, state);
  };
  return hs::ChartProgramMain(
      [] { return std::make_unique<hs::SdlScreen>("HORISTELL", 0, hs::kWindowStateFile); }, "", std::cerr, body);
}
