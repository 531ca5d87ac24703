// Idle CPU of the chart program: HSTEL runs in a copy of the installation
// files under SDL's dummy video driver, shows the chart of PNC.DAT and
// waits in its command menu; the benchmark reads the program's CPU time
// over ten seconds of waiting and reports it as a share of one core
// (counter idle_cpu_percent; the aim is below 1). The program is then
// asked to end with SIGTERM. With DISPLAY set the program runs on that
// X display instead (for instance under xvfb-run); HORISTELL_IDLE_PROGRAM
// names another HSTEL to measure (an older build, for a comparison).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "child_process.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using hs::testing_common::ChildProcess;

void BM_ChartScreenIdle(benchmark::State& state) {
  const hs::testing_common::ScratchFolder folder("hs_bench_idle");
  hs::testing_common::CopyFilesInto(folder.Fs(), {HS_DATA_DIR, HS_GLYPH_DIR});
  std::ofstream(folder.File("MISC.DAT"), std::ios::binary) << " 1 \r\n 0 \r\n 0 \r\n 1 \r\n";
  std::vector<std::string> env;
  if (const char* display = std::getenv("DISPLAY"); display && *display) {
    env = {"SDL_VIDEODRIVER=x11", std::string("DISPLAY=") + display};
    if (const char* auth = std::getenv("XAUTHORITY")) env.push_back(std::string("XAUTHORITY=") + auth);
  }
  const char* other = std::getenv("HORISTELL_IDLE_PROGRAM");
  ChildProcess program(other && *other ? other : std::string(HS_BIN_DIR) + "/HSTEL", folder.Fs(), env);
  if (!program.Started()) {
    state.SkipWithError("HSTEL did not start");
    return;
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));  // start-up and the chart
  double percent = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = program.CpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double c1 = program.CpuSeconds();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(wall);
    percent = c0 < 0 || c1 < 0 ? -1 : 100.0 * (c1 - c0) / wall;
  }
  state.counters["idle_cpu_percent"] = percent;
  program.Signal(SIGTERM);
  program.WaitForEnd(5);
}
BENCHMARK(BM_ChartScreenIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
