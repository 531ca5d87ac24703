// The analysis files: XD-DATA.DAT as the analysis finds it (and writes its
// findings into it in place), XD-LIST.DAT's label groups, and PATTERN.DAT
// as the analysis screen and the interpretation read it back. Built once
// for each file: HS_FUZZ_READER 0, 1, 2.
#include "analysis.h"
#include "chart_fixtures.h"
#include "fuzz_support.h"

namespace {

void DataFile(std::string_view bytes) {
  const hs::AnalysisPaths paths = hs::AnalysisPathsIn(hs::fuzz::Folder());
  hs::fuzz::Put("XD-DATA.DAT", bytes);
  hs::fuzz::Put("XD-LIST.DAT", bytes);
  hs::fuzz::Put("PATTERN.DAT", bytes);
  static const hs::AnalysisInput chart = hs::test::GoldenChart();
  for (hs::AnalysisMode mode : {hs::AnalysisMode::kReport, hs::AnalysisMode::kScreen})
    if (hs::RunAnalysis(mode, chart, paths) != hs::AnalysisStatus::kWritten) __builtin_trap();
  // Never truncated: the findings go in place.
  if (hs::FileSize(paths.dataFile) < static_cast<long long>(bytes.size())) __builtin_trap();
  const hs::AnalysisFile f = hs::AnalysisFile::Open(paths.dataFile);
  (void)f.ReadInt(6061, 3);
}

void LabelFile(std::string_view bytes) {
  for (int n : {1, 5, 9, 0, -1, 1000000}) {
    for (const hs::LabelEntry& e : hs::ReadLabelGroup(bytes, n))
      if (e.text.size() > 12) __builtin_trap();
  }
}

void PatternFile(std::string_view bytes) {
  const auto lines = hs::ParsePatternFile(bytes);
  for (int p = 1; p <= hs::kPatterns; ++p) {
    (void)hs::PatternListed(lines, p);
    for (const hs::PatternOccurrence& o : hs::OccurrencesOfLine(p, lines[static_cast<size_t>(p)])) {
      if (o.size < 1 || o.size > 4) __builtin_trap();
      for (int i = 1; i <= o.size; ++i)
        if (o.point[static_cast<size_t>(i)] < 1 || o.point[static_cast<size_t>(i)] > 10) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string_view bytes = hs::fuzz::Bytes(data, size);
  switch (HS_FUZZ_READER) {
    case 0: DataFile(bytes); break;
    case 1: LabelFile(bytes); break;
    default: PatternFile(bytes); break;
  }
  return 0;
}
