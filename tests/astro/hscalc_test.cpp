// The hscalc tool, run as a user runs it: charts on standard input, one
// line of results per chart.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <swephexp.h>

#include "astro.h"
#include "tool_run.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

using testing_common::ToolRun;

// Runs hscalc with input on its standard input and collects its output.
ToolRun RunTool(const std::string& input) { return testing_common::RunTool(HSCALC_PATH, input); }

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// --precise: the Precise ephemeris, every longitude and cusp with four
// decimals, agreeing with Swiss Ephemeris called here directly.
TEST(Hscalc, PreciseGivesFourDecimalsOfTheEphemeris) {
  const ToolRun run = testing_common::RunTool(HSCALC_PATH, "7 4 1976 10.30 AM 40.43 73.59 4 4\n", {"--precise"});
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  const std::vector<std::string> w = Words(run.lines[0]);
  ASSERT_GE(w.size(), 24u);  // 11 + 12 numbers, then the quoted flags
  const double jd = swe_julday(1976, 7, 4, 10.5 + 4, SE_GREG_CAL);
  const int bodies[11] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER,
                          SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_MEAN_NODE};
  for (size_t k = 0; k < 11; ++k) {
    ASSERT_EQ(w[k].size() - w[k].find('.'), 5u) << w[k];
    char err[AS_MAXCH];
    double x[6];
    swe_calc_ut(jd, bodies[k], SEFLG_MOSEPH, x, err);
    EXPECT_NEAR(std::stod(w[k]), x[0], 0.00005 + 1e-9) << k + 1;
  }
  double cusps[13], ascmc[10];
  swe_houses_ex(jd, 0, 40 + 43.0 / 60, -(73 + 59.0 / 60), 'P', cusps, ascmc);
  for (size_t k = 1; k <= 12; ++k) EXPECT_NEAR(std::stod(w[10 + k]), cusps[k], 0.001) << "cusp " << k;
}

TEST(Hscalc, AnUnknownOptionIsRefused) {
  const ToolRun run = testing_common::RunTool(HSCALC_PATH, "", {"--fast"});
  EXPECT_EQ(run.exitCode, 2);
}

TEST(Hscalc, PrintsPointsCuspsAndRetroFlags) {
  const ToolRun run = RunTool("7 4 1976 10.30 AM 40.43 73.59 4 4\n");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  const std::string& line = run.lines[0];

  ChartMoment m;
  m.month = 7, m.day = 4, m.year = 1976, m.clockTime = 10.30f, m.amPm = "AM";
  m.latitude = 40.43f, m.longitude = 73.59f, m.zone = 4, m.houseSystem = 4;
  ComputedChart c;
  ComputeChart(m, c);
  std::string expected;
  char buf[32];
  for (size_t k = 1; k <= 11; ++k) {
    std::snprintf(buf, sizeof buf, "%.2f ", static_cast<double>(c.pointLongitudes[k]));
    expected += buf;
  }
  for (size_t k = 1; k <= 12; ++k) {
    std::snprintf(buf, sizeof buf, "%.4f ", static_cast<double>(c.cusps[k]));
    expected += buf;
  }
  expected += "\"" + c.retroFlags + "\"";
  EXPECT_EQ(line, expected);
  // 11 + 12 numbers, then the quoted 10-character flags.
  const auto quote = line.find('"');
  ASSERT_NE(quote, std::string::npos);
  EXPECT_EQ(Words(line.substr(0, quote)).size(), 23u);
  EXPECT_EQ(line.size() - quote, 12u);
}

TEST(Hscalc, MissingCuspsAndUncastHouses) {
  const ToolRun run = RunTool(
      "1 1 2000 12.00 AM 45.00 0 0 1\n"    // "4 Angles": eight cusps the system lacks
      "1 1 2000 12.00 AM 90.00 0 0 4\n"    // the pole: no houses
      "1 1 2000 12.00 AM 45.00 0 0 0\n");  // no house system
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 3u);
  const std::vector<std::string> angles = Words(run.lines[0]);
  ASSERT_GE(angles.size(), 23u);
  int zeros = 0;
  for (size_t i = 11; i < 23; ++i) zeros += angles[i] == "0.0000";
  EXPECT_EQ(zeros, 8);
  const std::vector<std::string> pole = Words(run.lines[1]);
  ASSERT_GE(pole.size(), 23u);
  for (size_t i = 11; i < 23; ++i) EXPECT_EQ(pole[i], "-");
  EXPECT_EQ(pole[0], angles[0]);  // the Sun does not care about the place
  const std::vector<std::string> none = Words(run.lines[2]);
  ASSERT_GE(none.size(), 23u);
  for (size_t i = 11; i < 23; ++i) EXPECT_EQ(none[i], "0.0000");
}

TEST(Hscalc, MalformedLinesAreReportedAndSkipped) {
  struct Case {
    const char* line;
    const char* why;  // part of the message
  };
  const Case cases[] = {
      {"7 4 1976 10.30 AM 40.43 73.59 4", "expected 9 fields"},
      {"7 4 1976 10.30 AM 40.43 73.59 4 4 9", "expected 9 fields"},
      {"13 4 1976 10.30 AM 40.43 73.59 4 4", "month"},
      {"x 4 1976 10.30 AM 40.43 73.59 4 4", "month"},
      {"2 30 1976 10.30 AM 40.43 73.59 4 4", "day"},
      {"2 29 1900 10.30 AM 40.43 73.59 4 4", "day"},
      {"7 4 1600 10.30 AM 40.43 73.59 4 4", "year"},
      {"7 4 1976 10.75 AM 40.43 73.59 4 4", "clock time"},
      {"7 4 1976 10h30 AM 40.43 73.59 4 4", "clock time"},
      {"7 4 1976 10.30 XM 40.43 73.59 4 4", "AM or PM"},
      {"7 4 1976 10.30 AM 91.00 73.59 4 4", "latitude"},
      {"7 4 1976 10.30 AM 40.70 73.59 4 4", "latitude"},
      {"7 4 1976 10.30 AM 40.43 181 4 4", "longitude"},
      {"7 4 1976 10.30 AM 40.43 73.59 four 4", "zone"},
      {"7 4 1976 10.30 AM 40.43 73.59 4 12", "house system"},
      {"7 4 1976 10.30 AM 40.43 73.59 4 4.5", "house system"},
      {"7 4 1976 10.30 AM 40.43 73.59 4 -1", "house system"},
      {"7 4 2201 10.30 AM 40.43 73.59 4 4", "year"},
      {"7 4 1976.0 10.30 AM 40.43 73.59 4 4", "year"},
      {"7 4 1976 nan AM 40.43 73.59 4 4", "clock time"},
      {"7 4 1976 12.60 PM 40.43 73.59 4 4", "clock time"},
      {"7 4 1976 -1.00 PM 40.43 73.59 4 4", "clock time"},
      {"7 4 1976 10.30 AM, 40.43 73.59 4 4", "AM or PM"},
      {"7 4 1976 10.30 AM inf 73.59 4 4", "latitude"},
      {"7 4 1976 10.30 AM 40.43 180.01 4 4", "longitude"},
      {"7 4 1976 10.30 AM 40.43 73.60 4 4", "longitude"},
      {"7 4 1976 10.30 AM 40.43 73.59 1e400 4", "zone"},
      {"7 4 1976 10.30 AM 40.43 73.59 24.5 4", "zone"},
  };
  const std::string good = "7 4 1976 10.30 AM 40.43 73.59 4 4";
  for (const Case& c : cases) {
    const ToolRun run = RunTool(std::string(c.line) + "\n" + good + "\n");
    EXPECT_EQ(run.exitCode, 1) << c.line;
    ASSERT_EQ(run.lines.size(), 2u) << c.line;
    EXPECT_EQ(run.lines[0].rfind("error: ", 0), 0u) << c.line << " -> " << run.lines[0];
    EXPECT_NE(run.lines[0].find(c.why), std::string::npos) << c.line << " -> " << run.lines[0];
    EXPECT_EQ(run.lines[1].rfind("error", 0), std::string::npos) << c.line;
    EXPECT_EQ(Words(run.lines[1].substr(0, run.lines[1].find('"'))).size(), 23u) << c.line;
  }
}

// 12.xx on the 12-hour clock: AM just after midnight, PM just after noon,
// the same moments as 0.xx with the same AM or PM.
TEST(Hscalc, TwelveOClockIsMidnightOrNoon) {
  const ToolRun run = RunTool(
      "3 14 1879 12.30 AM 48.24 -10.00 -.667 4\n"
      "3 14 1879 0.30 AM 48.24 -10.00 -.667 4\n"
      "3 14 1879 12.30 PM 48.24 -10.00 -.667 4\n"
      "3 14 1879 0.30 PM 48.24 -10.00 -.667 4\n");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[0], run.lines[1]);
  EXPECT_EQ(run.lines[2], run.lines[3]);
  EXPECT_NE(run.lines[0], run.lines[2]);
  EXPECT_FLOAT_EQ(FromTwelveHourClock(12.59f), 0.59f);
  EXPECT_FLOAT_EQ(FromTwelveHourClock(11.59f), 11.59f);
}

TEST(Hscalc, BlankLinesAndLineEnds) {
  const ToolRun run = RunTool("\n1 1 2000 12.00 PM 0 0 0 9\r\n   \n1 1 2000 12.00 pm 0 0 0 9");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0], run.lines[1]);
}

// A CSV file in the chart manager's exchange form (here on standard input,
// "-"): each chart line gets the results line the one-line form gives for
// the same moment, under --houses (Placidus by default); a line the chart
// manager would not take gets "error: line N: not taken: ..." and exit 1;
// a file without a header row is refused whole. Lines may end in CR LF, LF
// or CR.
TEST(Hscalc, CsvFilesInTheExchangeForm) {
  const std::string header =
      "first_name,last_name,year,month,day,time,am_pm,place,region,country,latitude,longitude,zone";
  const std::string einstein = "ALBERT,EINSTEIN,1879,03,14,11:30,AM,ULM,WUE,GERMANY,48N24,10E00,-0.667";
  const std::string other = "ANN,LEE,1976,07,04,10:30,PM,NEW YORK,NY,USA,40N43,73W59,4";
  const std::string e = RunTool("3 14 1879 11.30 AM 48.24 -10.00 -0.667 4\n").lines.at(0);
  const std::string o = RunTool("7 4 1976 10.30 PM 40.43 73.59 4 4\n").lines.at(0);
  const std::string o0 = RunTool("7 4 1976 10.30 PM 40.43 73.59 4 0\n").lines.at(0);
  for (const char* end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(testing::Message() << "line end " << (end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR"));
    const std::string csv = header + end + einstein + end + other + end;
    ToolRun run = testing_common::RunTool(HSCALC_PATH, csv, {"-"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{e, o}));
    run = testing_common::RunTool(HSCALC_PATH, csv, {"--houses", "0", "-"});
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[1], o0);
  }
  ToolRun run = testing_common::RunTool(
      HSCALC_PATH, header + "\r\nX,Y,1500,1,1,1:00,AM,A,B,C,1N00,1E00,0\r\n" + other + "\r\n", {"-"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"error: line 2: not taken: the year is \"1500\": a year from 1700 to 2200", o}));
  run = testing_common::RunTool(HSCALC_PATH, einstein + "\r\n", {"-"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.lines.empty());
}

}  // namespace
}  // namespace hs
