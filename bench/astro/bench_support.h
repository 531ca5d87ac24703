// What the calculation's benchmarks share: the moments they cycle through
// and the reporter that keeps each run's mean time for the ratios printed
// at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "astro.h"

namespace hs::bench {

// Moments spread over 1900..2050 and latitudes up to 60 degrees, Placidus
// houses; cycling through them keeps either side from reusing the previous
// call's work.
inline std::vector<ChartMoment> Moments() {
  std::vector<ChartMoment> out;
  for (int i = 0; i < 64; ++i) {
    ChartMoment m;
    m.year = 1900 + (i * 151) / 64;
    m.month = 1 + (i * 5) % 12;
    m.day = 1 + (i * 11) % 28;
    m.clockTime = static_cast<float>(i % 12) + 0.25f;
    m.amPm = i % 2 ? "PM" : "AM";
    m.latitude = static_cast<float>((i * 17) % 121 - 60);
    m.longitude = static_cast<float>((i * 43) % 361 - 180);
    m.zone = 0;
    m.houseSystem = 4;
    out.push_back(m);
  }
  return out;
}

// Console output as usual, and the mean time per iteration of each run kept
// for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
        seconds_[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    return it == seconds_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace hs::bench
