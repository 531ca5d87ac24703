// The chart manager's speed, each as a ratio to its aim (counter of_aim:
// below 1 is within it):
//  - an atlas search for a three-letter prefix over all places of the
//    atlas (the matches most populous first, as the form lists them); aim
//    1 ms; with the atlas file's size (atlas_bytes);
//  - `CHARTIN --import` of one chart whose place comes from the atlas, from
//    the start of the process to its end; aim 20 ms; with the program's
//    resident memory at its peak (rss_kb);
//  - the first list page from the manager's start (PNC.DAT, PATH.DAT and
//    the list read, the page drawn) on the in-memory screen; aim 20 ms;
//  - the zone of a birth moment in a zone of the system's time-zone
//    database; aim 20 us.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "atlas.h"
#include "chartin.h"
#include "scratch_folder.h"
#include "textio.h"
#include "typing_screen.h"
#include "zone.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The time per iteration over `aimSeconds`.
benchmark::Counter OfAim(const benchmark::State& state, double aimSeconds) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * aimSeconds,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void AtlasPrefixSearch(benchmark::State& state) {
  const hs::chartin::Atlas* atlas = hs::chartin::Atlas::Installed();
  if (!atlas) {
    state.SkipWithError(hs::chartin::Atlas::AtlasProblem().c_str());
    return;
  }
  const char* prefixes[] = {"new", "san", "lon", "kra", "zur", "bad", "mun", "woo"};
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const auto matches = atlas->Search(prefixes[i++ % std::size(prefixes)], 7);
    found += matches.size();
    benchmark::DoNotOptimize(matches.data());
  }
  state.counters["places"] = static_cast<double>(atlas->Size());
  state.counters["names"] = static_cast<double>(atlas->NameCount());
  state.counters["atlas_bytes"] = static_cast<double>(hs::FileSize(HS_ATLAS_FILE));
  state.counters["of_aim"] = OfAim(state, 1e-3);
  benchmark::DoNotOptimize(found);
}
BENCHMARK(AtlasPrefixSearch)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ImportOneChartColdStart(benchmark::State& state) {
  const hs::testing_common::ScratchFolder folder("hs_bench_chartin_import");
  const std::string csv = folder.File("one.csv");
  hs::WriteRemadeFile(csv, "first_name,last_name,date,time,place,country\r\nAlbert,Ulm,1879-03-14,11:30,Ulm,Germany\r\n");
  long peakKb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(folder.Fs() / "N1.TXT");
    state.ResumeTiming();
    std::string exe = CHARTIN_EXE, import = "--import", list = "N1";
    std::string file = csv;
    char* argv[] = {exe.data(), import.data(), file.data(), list.data(), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.Path().c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int started = posix_spawn(&pid, CHARTIN_EXE, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
      state.SkipWithError("cannot start CHARTIN");
      return;
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    peakKb = std::max(peakKb, usage.ru_maxrss);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("CHARTIN --import did not take the chart");
      return;
    }
  }
  state.counters["rss_kb"] = static_cast<double>(peakKb);
  state.counters["of_aim"] = OfAim(state, 20e-3);
}
BENCHMARK(ImportOneChartColdStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void FirstListPage(benchmark::State& state) {
  const hs::testing_common::ScratchFolder folder("hs_bench_chartin_page");
  for (const char* f : {"N1.TXT", "PATH.DAT", "PATHX.DAT", "PNC.DAT", "PNCX.DAT"})
    fs::copy_file(fs::path(HS_DATA_DIR) / f, folder.Fs() / f, fs::copy_options::overwrite_existing);
  for (auto _ : state) {
    hs::testing::TypingScreen screen;
    screen.Type("\x1b");
    hs::chartin::ChartinState s;
    s.dir = folder.Path();
    benchmark::DoNotOptimize(hs::chartin::RunChartManager(screen, s));
  }
  state.counters["of_aim"] = OfAim(state, 20e-3);
}
BENCHMARK(FirstListPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void ZoneOfAMoment(benchmark::State& state) {
  const char* zones[] = {"America/New_York", "Europe/Berlin", "Asia/Kolkata", "Australia/Sydney"};
  int k = 0;
  for (auto _ : state) {
    const auto z = hs::chartin::ZoneOfMoment(zones[k % 4], 1900 + k % 120, 1 + k % 12, 1 + k % 28, k % 24, k % 60);
    benchmark::DoNotOptimize(z.first.offsetSeconds);
    ++k;
  }
  state.counters["of_aim"] = OfAim(state, 20e-6);
}
BENCHMARK(ZoneOfAMoment)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
