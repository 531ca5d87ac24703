// A scratch run folder with the installation files, and the two charts
// of the golden reports.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "batch_report.h"
#include "chart_list.h"
#include "report.h"
#include "scratch_folder.h"
#include "textio.h"

namespace hs::test {

namespace fs = std::filesystem;

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A run folder holding a copy of every installation file and of the
// installed pictures that reports name.
class RunFolder : public testing_common::ScratchFolder {
 public:
  explicit RunFolder(const fs::path& parent = {}) : ScratchFolder("hs_report", parent) {
    for (const auto& e : fs::directory_iterator(HS_DATA_DIR))
      if (e.is_regular_file()) fs::copy_file(e.path(), Fs() / e.path().filename());
    for (const auto& e : fs::directory_iterator(HS_GLYPH_DIR))
      if (e.is_regular_file() && e.path().extension() == ".gif")
        fs::copy_file(e.path(), Fs() / e.path().filename(), fs::copy_options::overwrite_existing);
  }
};

// The charts of the golden reports: Einstein (record 1 of N1.TXT) with
// Placidus houses, and Gandhi (record 4) without houses.
struct GoldenCase {
  const char* name;     // golden file stem
  int record;           // of N1.TXT
  int houseSystem;      // HM
  bool html;
};
inline constexpr GoldenCase kGoldenCases[] = {
    {"EINSTEIN-PLACIDUS", 1, 4, false},
    {"EINSTEIN-PLACIDUS", 1, 4, true},
    {"GANDHI-NO-HOUSES", 4, 0, false},
    {"GANDHI-NO-HOUSES", 4, 0, true},
};

inline std::string GoldenFile(const GoldenCase& c) {
  return std::string(HS_GOLDEN_DIR) + "/" + c.name + (c.html ? ".HTM" : ".TXT");
}

inline ChartRecord ListChart(const std::string& dir, int record) {
  return *ChartList(InFolder(dir, "N1.TXT")).ReadChart(record);
}

inline BatchOptions OptionsFor(const std::string& dir, int houseSystem, bool html) {
  BatchOptions o;
  o.dataDir = dir;
  o.outDir = dir + "/out";
  o.houseSystem = houseSystem;
  o.html = html;
  return o;
}

// The report of a chart in a fresh state of the folder.
inline ReportResult ReportOf(const std::string& dir, const ChartRecord& chart, const BatchOptions& o,
                             const std::function<void(RunState&)>& adjust = {}) {
  RunState state = LoadBatchState(o);
  if (adjust) adjust(state);
  return BatchReport(state, o, chart, InFolder(dir, "REPORT.OUT"));
}

}  // namespace hs::test
