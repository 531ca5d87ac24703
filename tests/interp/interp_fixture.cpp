/*
 * Runs the interpretation in a folder of its own, on the installed settings and tables, and gives
 * the tests helpers for golden files and settings. The constructor fills settings, tables, job and
 * orbs; Analyse then keeps a chart and runs the analysis into the folder, and WorkText builds the
 * work text that Text turns into the reports. Finder reads the kept chart, so Analyse has to come
 * before a WorkText that needs its aspects. Text also takes a work text written by hand, with no
 * chart analysed.
 */
#include "interp_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "aspects.h"
#include "interp_internal.h"
#include "textio.h"

namespace hs::test {

std::string ReadOrEmpty(const std::string& path) {
  const auto content = ReadWholeFile(path);
  return content ? *content : std::string();
}

std::string InstalledFile(const std::string& name) { return ReadOrEmpty(std::string(HS_DATA_DIR) + "/" + name); }

void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(HS_GOLDEN_DIR) + "/" + name;
  // The temporary stream closes at the end of this statement, so the read below sees the whole new
  // file.
  if (std::getenv("HS_REGENERATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << actual;
  const std::string expected = ReadOrEmpty(path);
  ASSERT_FALSE(expected.empty()) << "no golden file " << path;
  const auto a = SplitLines(actual), e = SplitLines(expected);
  for (size_t i = 0; i < std::max(a.size(), e.size()); ++i)
    ASSERT_EQ(i < a.size() ? a[i] : "<none>", i < e.size() ? e[i] : "<none>")
        << name << " line " << i + 1 << " (after a reviewed change of a section text file: "
        << "HS_REGENERATE_GOLDEN=1 test_interp --gtest_filter='*Golden*')";
  // Compares every byte, so a difference that splitting into lines hides, such as another line
  // end, still fails.
  EXPECT_EQ(actual, expected);
}

std::string InstalledSettingsINTP() {
  Settings s;
  ParseSettings(InstalledFile("PREF-CHT.DAT"), "PREF-CHT.DAT", s);
  return s.INTP;
}

std::string Lines(const std::vector<std::string>& lines) {
  LineWriter w;
  for (const auto& l : lines) w.Text(l);
  return w.Content();
}

std::string InterpFolder::AllSectionsINTP() {
  std::string intp = "-";
  // Code 1 gives 'A', code 3 'C' and code 28 a backslash, the character 92.
  for (const interp::Section& s : interp::AllSections()) intp += static_cast<char>(64 + s.code);
  // The unsigned difference allows 29 sections at most, as the leading dash takes one of the 30
  // places.
  return intp + std::string(30 - intp.size(), ' ');
}

InterpFolder::InterpFolder() : dir_("hs_interp") {
  ParseSettings(InstalledFile("PREF-CHT.DAT"), "PREF-CHT.DAT", settings);
  settings.INTP = AllSectionsINTP();
  settings.HTML = 0;
  settings.EXPL = settings.INTRP = settings.KEYW = 1;
  settings.EXPLF = settings.INTRPF = settings.KEYWF = 0;
  settings.DESM = 0;
  LoadAs1(std::string(HS_DATA_DIR) + "/AS1.DAT", tables);
  LoadPatternNames(std::string(HS_DATA_DIR) + "/AS1.DAT", tables);
  job.folder = dir_.Path();
  job.margin = 10;
  // The orbs of the golden analysis chart.
  orbs = {0, 1050, 200, 150, 200, 100, 600, 200, 800, 100, 800, 200, 150, 300, 800};
}

void InterpFolder::Put(const std::string& name, const std::string& content) const {
  std::ofstream(dir_.File(name), std::ios::binary) << content;
}

void InterpFolder::CopyInstalled(const std::string& name) const { Put(name, InstalledFile(name)); }

void InterpFolder::CopyAllSections() const {
  for (const interp::Section& s : interp::AllSections()) CopyInstalled(std::string(s.key) + ".TXT");
}

void InterpFolder::Analyse(const AnalysisInput& chart) {
  chart_ = chart;
  if (chart_.aspects.count == 0) chart_.aspects = Finder()(1);  // the analysis reads the list by orb
  CopyInstalled("XD-DATA.DAT");
  settings.HM = chart.HM;
  // What the chart has: twelve houses (HM 3..11), an Ascendant with any
  // house system.
  job.houses = chart.HM >= 3;
  // Clears the ascendant of an earlier chart, which would otherwise stay when HM is 0.
  job.ascendant.reset();
  if (chart.HM > 0) job.ascendant = chart.computed.cusps[1];
  settings.ASMC = chart.ASMC;
  ASSERT_EQ(RunAnalysis(AnalysisMode::kReport, chart_, AnalysisPathsIn(Dir())), AnalysisStatus::kWritten);
}

AspectFinder InterpFolder::Finder() const {
  // Captures this, so the finder must not outlive the folder, and it reads chart_, orbs and tables
  // at the time of the call.
  return [this](int ORB_SORT) {
    AspectOptions options;
    options.ASMC = chart_.ASMC;
    options.HM = chart_.HM;
    options.ORB_SORT = ORB_SORT;
    AspectList list;
    FindAspects(chart_.computed.pointLongitudes, tables.AspectAngles, orbs, options, list);
    return list;
  };
}

std::string InterpFolder::WorkText() const { return InterpretationWorkText(job, settings, tables, Finder()); }

InterpretationText InterpFolder::Text(std::string_view work) const {
  return BuildInterpretationText(work, job, settings);
}

}  // namespace hs::test
