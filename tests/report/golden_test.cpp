// Golden reports of two fixed charts (see golden/README.md), through the
// batch run and through the hsreport program, byte for byte. Set
// HS_REGENERATE_GOLDEN=1 to write them afresh (then review every line).
#include <cstdlib>

#include "report_fixture.h"
#include "report_screen.h"

namespace hs::test {
namespace {

class GoldenReport : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReport, MatchesTheReviewedFile) {
  const GoldenCase& c = GetParam();
  RunFolder dir;
  const ReportResult r = ReportOf(dir.Path(), ListChart(dir.Path(), c.record), OptionsFor(dir.Path(), c.houseSystem, c.html));
  ASSERT_EQ(r.status, ReportStatus::kWritten);
  EXPECT_EQ(Slurp(r.path), r.content);
  if (std::getenv("HS_REGENERATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(WriteRemadeFile(GoldenFile(c), r.content));
  }
  EXPECT_EQ(r.content, Slurp(GoldenFile(c))) << GoldenFile(c);
}

TEST_P(GoldenReport, HsreportWritesTheSameBytes) {
  const GoldenCase& c = GetParam();
  RunFolder dir;
  const ChartRecord list = ToListForm(ListChart(dir.Path(), c.record));
  Command cmd{HSREPORT_PROGRAM,
              {"--data", dir.Path(), "--out", dir.File("out"), "--houses", std::to_string(c.houseSystem),
               c.html ? "--html" : "--text", "--quiet", "--chart"}};
  cmd.args.push_back(list[2]);
  cmd.args.push_back(list[1]);
  for (int k = 3; k <= 13; ++k) cmd.args.push_back(list[k]);
  ASSERT_EQ(RunAndWait(cmd, dir.Path()), 0);
  std::vector<std::string> used;
  const std::string name = BatchFileName(ListChart(dir.Path(), c.record), c.html, used);
  EXPECT_EQ(Slurp(dir.Fs() / "out" / name), Slurp(GoldenFile(c))) << name;
}

INSTANTIATE_TEST_SUITE_P(Charts, GoldenReport, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) {
                           std::string n = std::string(info.param.name) + (info.param.html ? "_HTML" : "_TEXT");
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

// The whole list through hsreport: one file per chart, named from the
// display name, and the analysis files left as the last chart's report
// left them.
TEST(Hsreport, ListFileGivesOneReportPerChartAndLeavesTheLastAnalysis) {
  RunFolder dir;
  Command cmd{HSREPORT_PROGRAM, {"--data", dir.Path(), "--out", dir.File("out"), "--quiet", dir.File("N2.TXT")}};
  ASSERT_EQ(RunAndWait(cmd, dir.Path()), 0);
  const ChartList list(dir.File("N2.TXT"));
  std::vector<std::string> used;
  for (int r = 1; r <= list.Count(); ++r) {
    const std::string name = BatchFileName(*list.ReadChart(r), false, used);
    EXPECT_TRUE(fs::exists(dir.Fs() / "out" / name)) << name;
  }
  // The last chart's analysis is what XD-DATA.DAT holds.
  RunFolder again;
  const ChartRecord last = *ChartList(again.File("N2.TXT")).ReadChart(list.Count());
  BatchOptions o;
  o.dataDir = again.Path();
  ReportOf(again.Path(), last, o);
  EXPECT_EQ(Slurp(dir.Fs() / "XD-DATA.DAT"), Slurp(again.Fs() / "XD-DATA.DAT"));
  EXPECT_EQ(Slurp(dir.Fs() / "PATTERN.DAT"), Slurp(again.Fs() / "PATTERN.DAT"));
}

// --precise: the Precise ephemeris casts the chart and the report names it;
// the positions differ from the golden (Classic) report only where the
// built-in model and the ephemeris disagree, and never in the layout.
TEST(Hsreport, PreciseNamesTheEphemerisInTheBirthData) {
  const GoldenCase& c = kGoldenCases[0];
  RunFolder dir;
  const ChartRecord list = ToListForm(ListChart(dir.Path(), c.record));
  Command cmd{HSREPORT_PROGRAM,
              {"--data", dir.Path(), "--out", dir.File("out"), "--houses", std::to_string(c.houseSystem), "--text",
               "--precise", "--quiet", "--chart"}};
  cmd.args.push_back(list[2]);
  cmd.args.push_back(list[1]);
  for (int k = 3; k <= 13; ++k) cmd.args.push_back(list[k]);
  ASSERT_EQ(RunAndWait(cmd, dir.Path()), 0);
  std::vector<std::string> used;
  const std::string name = BatchFileName(ListChart(dir.Path(), c.record), false, used);
  const std::string report = Slurp(dir.Fs() / "out" / name);
  EXPECT_NE(report.find("Ephemeris:   Precise (Swiss Ephemeris, Moshier)"), std::string::npos);
  EXPECT_EQ(Slurp(GoldenFile(c)).find("Ephemeris:"), std::string::npos);
  EXPECT_NE(report.find("POSITIONS IN TROPICAL ZODIAC"), std::string::npos);
}

TEST(Hsreport, RecordNamesNeverLeaveTheOutputFolder) {
  std::vector<std::string> used;
  ChartRecord c;
  c[1] = "";
  c[2] = "../../etc/passwd";
  EXPECT_EQ(BatchFileName(c, false, used), "etc_passwd.TXT");
  c[2] = "/abs/../x";
  EXPECT_EQ(BatchFileName(c, true, used), "abs_x.HTM");
  c[2] = "...";
  EXPECT_EQ(BatchFileName(c, false, used), "CHART.TXT");
  EXPECT_EQ(BatchFileName(c, false, used), "CHART-2.TXT");
}

TEST(Hsreport, BadArgumentsGiveUsageAndNoReport) {
  RunFolder dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--sections", "12"}, {"--chart", "A"}, {"--houses", "12", "N1.TXT"}, {"MISSING.TXT"},
        {}}) {
    Command cmd{HSREPORT_PROGRAM, args};
    cmd.args.insert(cmd.args.begin(), {"--data", dir.Path(), "--out", dir.File("out")});
    EXPECT_NE(RunAndWait(cmd, dir.Path()), 0) << (args.empty() ? std::string("(none)") : args[0]);
  }
  EXPECT_FALSE(fs::exists(dir.Fs() / "out"));
}

}  // namespace
}  // namespace hs::test
