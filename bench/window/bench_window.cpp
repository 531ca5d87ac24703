// The window backend on a real X display: HSTEL and CHARTIN run in copies
// of the installation files and are driven with real key presses
// (xdotool, a test tool: apt-get install xdotool). Run it on a display
// without graphics hardware, e.g.
//   xvfb-run -s "-screen 0 2800x2100x24" build/bin/bench_window
// For the way the window is shown as the program chooses it ("chosen")
// and for SDL's default renderer ("sdl", SDL_RENDER_DRIVER=opengl, which
// SDL takes when nothing is named), at window scales 1, 2 and 4:
//  - key_ms_sN: CPU milliseconds of one Down key in the chart screen's
//    command menu (the highlight moves; 30 keys, 100 ms apart),
//  - cycle_ms: CPU of one chart redraw (key s: the aspects found again and
//    the whole chart screen drawn) at scale 2,
//  - startup_ms: from main to the first chart screen (HORISTELL_TIMING),
//  - rss_mb and dirty_mb: resident and private dirty memory of HSTEL with
//    its chart screen shown, and of CHARTIN with its list shown,
// and the ratios sdl / chosen. Without DISPLAY the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using hs::testing_common::ChildProcess;

std::string Command(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}

// A value in kB of /proc/PID/smaps_rollup, in MB.
double RollupMb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return -1;
}

// CPU seconds of a process so far, to the nanosecond: the time on a CPU
// of all its threads as the scheduler counts it (OpenGL in software
// draws in threads of its own).
double CpuSeconds(pid_t pid) {
  double ns = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double t = 0;
    if (in >> t) ns += t;
  }
  return ns / 1e9;
}

struct Run {
  double keyMs = -1, cycleMs = -1, startupMs = -1, rssMb = -1, dirtyMb = -1;
};

std::vector<std::string> Environment(bool sdlDefault) {
  std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", std::string("DISPLAY=") + std::getenv("DISPLAY"),
                                  "HORISTELL_TIMING=1"};
  if (const char* auth = std::getenv("XAUTHORITY")) env.push_back(std::string("XAUTHORITY=") + auth);
  if (sdlDefault) env.push_back("SDL_RENDER_DRIVER=opengl");
  return env;
}

// CPU milliseconds a key costs: `count` presses 100 ms apart, less what
// the program spends waiting for as long.
double KeyCpuMs(ChildProcess& program, const std::string& window, const std::string& key, int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += " " + key;
  const pid_t pid = program.Pid();
  const double idle0 = CpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::milliseconds(100 * count + 300));
  const double idle = CpuSeconds(pid) - idle0;
  const double c0 = CpuSeconds(pid);
  Command("xdotool key --window " + window + " --delay 100" + keys);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const double used = CpuSeconds(pid) - c0 - idle;
  return 1000.0 * used / count;
}

Run RunHstel(int scale, bool sdlDefault, bool measureKeys) {
  Run r;
  const hs::testing_common::ScratchFolder folder("hs_bench_window");
  hs::testing_common::CopyFilesInto(folder.Fs(), {HS_DATA_DIR, HS_GLYPH_DIR});
  std::ofstream(folder.File("MISC.DAT"), std::ios::binary) << " 1 \r\n 0 \r\n 0 \r\n 1 \r\n";
  std::ofstream(folder.File("HSWINDOW.DAT"), std::ios::binary) << " " << scale << " \r\n 0 \r\n";
  ChildProcess program(std::string(HS_BIN_DIR) + "/HSTEL", folder.Fs(), Environment(sdlDefault));
  if (!program.Started()) return r;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  std::ifstream log(folder.File("child.log"));
  std::string line;
  while (std::getline(log, line))
    if (const size_t at = line.find("first chart screen "); at != std::string::npos)
      r.startupMs = std::stod(line.substr(at + 19));
  r.rssMb = RollupMb(program.Pid(), "Rss");
  r.dirtyMb = RollupMb(program.Pid(), "Private_Dirty");
  if (measureKeys) {
    std::string window = Command("xdotool search --pid " + std::to_string(program.Pid()) + " | head -1");
    while (!window.empty() && (window.back() == '\n' || window.back() == '\r')) window.pop_back();
    if (!window.empty()) {
      r.keyMs = KeyCpuMs(program, window, "Down", 30);
      r.cycleMs = KeyCpuMs(program, window, "s", 10);
    }
  }
  program.Signal(SIGTERM);
  program.WaitForEnd(5);
  return r;
}

Run RunChartin(bool sdlDefault) {
  Run r;
  const hs::testing_common::ScratchFolder folder("hs_bench_window");
  hs::testing_common::CopyFilesInto(folder.Fs(), {HS_DATA_DIR, HS_GLYPH_DIR});
  ChildProcess program(std::string(HS_BIN_DIR) + "/CHARTIN", folder.Fs(), Environment(sdlDefault));
  if (!program.Started()) return r;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  r.rssMb = RollupMb(program.Pid(), "Rss");
  r.dirtyMb = RollupMb(program.Pid(), "Private_Dirty");
  program.Signal(SIGTERM);
  program.WaitForEnd(5);
  return r;
}

void BM_WindowBackend(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no DISPLAY (run under xvfb-run)");
    return;
  }
  if (Command("command -v xdotool").empty()) {
    state.SkipWithError("xdotool is not installed");
    return;
  }
  std::map<std::string, double> c;
  for (auto _ : state) {
    for (const bool sdl : {false, true}) {
      const std::string who = sdl ? "sdl_" : "chosen_";
      for (const int scale : {1, 2, 4}) {
        const Run r = RunHstel(scale, sdl, true);
        c[who + "key_ms_s" + std::to_string(scale)] = r.keyMs;
        if (scale == 2) {
          c[who + "cycle_ms"] = r.cycleMs;
          c[who + "startup_ms"] = r.startupMs;
          c[who + "hstel_rss_mb"] = r.rssMb;
          c[who + "hstel_dirty_mb"] = r.dirtyMb;
        }
      }
      const Run chartin = RunChartin(sdl);
      c[who + "chartin_rss_mb"] = chartin.rssMb;
      c[who + "chartin_dirty_mb"] = chartin.dirtyMb;
    }
  }
  for (const char* name : {"key_ms_s1", "key_ms_s2", "key_ms_s4", "cycle_ms", "startup_ms", "hstel_rss_mb",
                           "hstel_dirty_mb", "chartin_rss_mb", "chartin_dirty_mb"}) {
    const double chosen = c[std::string("chosen_") + name], sdl = c[std::string("sdl_") + name];
    state.counters[std::string("chosen_") + name] = chosen;
    state.counters[std::string("sdl_") + name] = sdl;
    if (chosen > 0) state.counters[std::string("ratio_") + name] = sdl / chosen;
  }
}
BENCHMARK(BM_WindowBackend)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
