// The second charts besides transits through the real main loop: a second
// person's chart from the chart browser (synastry), the progressed chart of
// a date and the solar return of a year, each round the natal chart with
// the aspects between the two; kept for the next start; bad input said in
// one line with the natal chart left as it was.
#include <swephexp.h>

#include <cmath>
#include <sstream>

#include "astro.h"
#include "chart_cycle.h"
#include "run_fixture.h"
#include "second_chart.h"
#include "settings.h"
#include "tool_run.h"
#include "transits.h"

namespace hs::testing {
namespace {

constexpr char kBackspace[] = "\b";

double Arc(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

class SecondRun : public ChartRun {
 protected:
  void SetUp() override {
    ChartRun::SetUp();
    state_.clock = [] { return ClockReading{2026, 12, 31, 9, 30, 0}; };
  }
  bool Shows(const std::string& text) const { return screen_.ScreenText().find(text) != std::string::npos; }
  void Precise() { WriteFile(File("HSEXTRA.DAT"), "EPHEMERIS Precise\r\n"); }
  // Replaces the prompt's proposed text with `text` and Enter.
  void Answer(const std::string& text, int erase) {
    for (int i = 0; i < erase; ++i) screen_.Type(kBackspace);
    screen_.TypeKeys(text);
    screen_.Type("\r");
  }
};

TEST_F(SecondRun, SolarReturnSunIsTheNatalSunAndHscalcConfirmsTheMoment) {
  Precise();
  screen_.Type("i");
  Answer("2027", 4);
  screen_.Type("\r");  // at the birthplace
  // First as a chart of its own: its date and time, its own aspects.
  screen_.Check([&] {
    EXPECT_TRUE(state_.secondAlone);
    EXPECT_FALSE(state_.transitShown);
    EXPECT_EQ(state_.settings.W2, kSolarReturnAlone);
    EXPECT_EQ(screen_.RowText(1, 2, 17), "Solar Return 2027");
    EXPECT_TRUE(Shows("Mar. 14, 2027"));
    const PreciseChart natal = ComputePrecise(MomentOf(state_.charts[1], 0));
    EXPECT_LE(Arc(state_.computed[0].pointLongitudes[1], natal.longitudes[1]), 1.0 / 3600);
    // The point list is the return's: its Moon is not the natal Moon.
    EXPECT_NE(state_.computed[0].pointLongitudes[2], state_.computed[1].pointLongitudes[2]);
    EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/solar-return-alone.png"));
  });
  screen_.Type("i");  // then round the natal chart
  double returnDay = 0;
  screen_.Check([&] {
    ASSERT_TRUE(state_.transitShown) << screen_.ScreenText();
    EXPECT_EQ(state_.settings.W2, kSolarReturn);
    EXPECT_TRUE(Shows("Solar Return 2027"));
    const PreciseChart natal = ComputePrecise(MomentOf(state_.charts[1], 0));
    EXPECT_LE(Arc(state_.computed[0].pointLongitudes[1], natal.longitudes[1]), 1.0 / 3600);
    EXPECT_EQ(state_.charts[0][3], "2027");
    returnDay = state_.returnDay;
    // The label gives the local time to the second.
    const std::string time = LabelTime(state_.charts[0]);
    char seconds[4];
    std::snprintf(seconds, sizeof seconds, "%02d", state_.returnSeconds);
    EXPECT_TRUE(Shows(time.substr(0, 5) + ":" + seconds)) << time;
    EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/solar-return.png"));
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  // hscalc, given the moment (UT, the minutes with their decimals), finds
  // the Sun where the natal chart has it.
  int y, mo, d;
  double hours;
  swe_revjul(returnDay, SE_GREG_CAL, &y, &mo, &d, &hours);
  const int h = static_cast<int>(hours);
  const double minutes = (hours - h) * 60;
  char line[96];
  std::snprintf(line, sizeof line, "%d %d %d %.4f %s 48.24 -10.00 0 0\n", mo, d, y,
                (h % 12 == 0 ? 12 : h % 12) + minutes / 100, h >= 12 ? "PM" : "AM");
  const auto run = testing_common::RunTool(HSCALC_PATH, line, {"--precise"});
  ASSERT_EQ(run.exitCode, 0) << line;
  ASSERT_EQ(run.lines.size(), 1u);
  const double sun = std::stod(run.lines[0].substr(0, run.lines[0].find(' ')));
  ChartRecord natal;
  Restart();
  Prepare();
  EXPECT_EQ(state_.settings.W2, kSolarReturn);  // kept for the next start
  EXPECT_EQ(state_.settings.RETYEAR, 2027);
  const PreciseChart birth = ComputePrecise(MomentOf(state_.charts[1], 0));
  EXPECT_LE(Arc(sun, birth.longitudes[1]), 1.0 / 3600 + 0.00005) << run.lines[0];
}

TEST_F(SecondRun, AReturnAtATypedPlaceHasItsCoordinatesAndTheZoneOfItsMoment) {
  screen_.Type("i");
  Answer("2027", 4);
  Answer("Sydney", 0);  // born in Ulm; in March Sydney keeps daylight time, 11 hours east
  screen_.Check([&] {
    ASSERT_EQ(state_.settings.W2, kSolarReturnAlone) << screen_.RowText(29, 1, 80);
    const ChartRecord& r = state_.charts[0];
    EXPECT_EQ(r[8], "SYDNEY");
    EXPECT_EQ(r[11].substr(0, 4), "33S5") << r[11];
    EXPECT_EQ(r[12].substr(0, 4), "151E") << r[12];
    EXPECT_EQ(r[13], "-11");
    const CivilMoment local = CivilOf(state_.returnDay + 11.0 / 24);
    EXPECT_EQ(std::stoi(r[5]), local.day);
    EXPECT_EQ(std::stoi(r[6]) % 12 + (r[7] == "PM" ? 12 : 0), static_cast<int>(local.hours));
    EXPECT_EQ(screen_.RowText(6, 2, 6), "SYDNEY");
  });
  screen_.Type("i");  // round the natal chart, the place in the outer wheel's label
  screen_.Check([&] { EXPECT_TRUE(Shows("SYDNEY")) << screen_.ScreenText(); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  Restart();
  Prepare();
  EXPECT_EQ(state_.settings.RETPLACE, "Sydney");  // kept for the next start
}

TEST_F(SecondRun, AReturnPlaceNotInTheAtlasIsOneLineAndTheNatalChartStays) {
  screen_.Type("i");
  Answer("2027", 4);
  Answer("Qqzzxville", 0);
  screen_.Check([&] {
    EXPECT_TRUE(Shows("Solar return: \"Qqzzxville\" is not in the atlas")) << screen_.RowText(29, 1, 80);
    EXPECT_EQ(state_.settings.W2, kNoSecond);
    EXPECT_EQ(state_.settings.RETYEAR, 0);
    EXPECT_FALSE(state_.transitShown);
    EXPECT_EQ(state_.charts[1][2], "EINSTEIN");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(SecondRun, TheNextStartShowsTheReturnAgainAndTheKeySwitchesItOff) {
  WriteFile(File("HSEXTRA.DAT"), "EPHEMERIS Classic\r\nSECOND Return\r\nRETURN.YEAR 1900\r\n");
  screen_.Check([&] {
    EXPECT_TRUE(state_.transitShown);
    EXPECT_TRUE(Shows("Solar Return 1900"));
  });
  screen_.Type("i");
  screen_.Check([&] {
    EXPECT_FALSE(state_.transitShown);
    EXPECT_EQ(state_.settings.W2, kNoSecond);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(SecondRun, ProgressionsADayForAYearWithTheAnglesBySolarArc) {
  screen_.Type("e");
  Answer("03-14-1909", 10);  // 30 years: the 30th day after birth
  screen_.Check([&] {
    ASSERT_TRUE(state_.transitShown);
    EXPECT_EQ(state_.settings.W2, kProgressed);
    EXPECT_TRUE(Shows("Progressed"));
    EXPECT_EQ(state_.charts[0][4], "04");  // 13 April 1879
    EXPECT_EQ(state_.charts[0][5], "13");
    const ComputedChart& p = state_.computed[0];
    const ComputedChart& n = state_.computed[1];
    const float arc = Mod360(p.pointLongitudes[1] - n.pointLongitudes[1]);
    EXPECT_NEAR(arc, 29.5, 1.0);  // about a degree a year
    EXPECT_NEAR(Arc(p.pointLongitudes[12], n.pointLongitudes[12] + arc), 0, 1e-3);
    EXPECT_NEAR(Arc(p.pointLongitudes[13], n.pointLongitudes[13] + arc), 0, 1e-3);
    EXPECT_GT(state_.aspects.count, 0);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(SecondRun, BadInputIsOneLineAndTheNatalChartStays) {
  struct Case {
    const char* key;
    const char* answer;
    int erase;
    const char* line;
  };
  const Case cases[] = {
      {"e", "01-01-1870", 10, "Progressions: 01-01-1870 is before the birth date"},
      {"e", "01-01-2201", 10, "Progressions: 01-01-2201 is after 2200"},
      {"e", "13-01-1950", 10, "is not a date MM-DD-YYYY"},
      {"i", "1800", 4, "Solar return: 1800 is before the birth year"},
      {"i", "2300", 4, "Solar return: 2300 is after 2200"},
  };
  for (const Case& c : cases) {
    screen_.Type(c.key);
    Answer(c.answer, c.erase);
    screen_.Check([&] {
      EXPECT_TRUE(Shows(c.line)) << c.line;
      EXPECT_FALSE(state_.transitShown) << c.line;
      EXPECT_EQ(state_.settings.W2, kNoSecond) << c.line;
      EXPECT_EQ(state_.charts[1][2], "EINSTEIN");
    });
  }
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(SecondRun, ASecondChartThatCannotBeComputedIsSaidAndTheNatalChartStays) {
  // A partner record whose year is 0 (kept from an edited file).
  ChartRecord partner;
  for (int k = 1; k <= 13; ++k) partner[k] = "";
  WriteFile(File("HSEXTRA.DAT"), "SECOND Synastry\r\nPARTNER SMITH          JOHN           0    1  1  12:00 PM\r\n");
  screen_.Check([&] {
    EXPECT_FALSE(state_.transitShown);
    EXPECT_EQ(state_.settings.W2, kNoSecond);
    EXPECT_TRUE(Shows("Synastry: J.SMITH")) << screen_.RowText(29, 1, 80);
    EXPECT_EQ(state_.charts[1][2], "EINSTEIN");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(SecondRun, SynastryTakesTheSecondPersonFromTheBrowserAndKeepsTheNatalChart) {
  screen_.Type("y");
  screen_.TypeExtended(scan::kHome);
  for (int i = 0; i < 2; ++i) screen_.TypeExtended(scan::kDown);  // N1
  screen_.Type("\r");
  screen_.TypeExtended(scan::kHome);
  screen_.TypeExtended(scan::kDown);  // its second record: JUNG
  screen_.Type("\r");
  screen_.Type("\r");
  screen_.Check([&] {
    ASSERT_TRUE(state_.transitShown);
    EXPECT_EQ(state_.settings.W2, kSynastry);
    EXPECT_EQ(state_.charts[1][2], "EINSTEIN");
    EXPECT_EQ(state_.charts[0][2], "JUNG");
    EXPECT_TRUE(Shows("Outer Wheel:"));
    EXPECT_TRUE(Shows("JUNG"));
    EXPECT_GT(state_.aspects.count, 0);
    EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/synastry.png"));
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  Restart();
  Prepare();
  EXPECT_EQ(state_.settings.W2, kSynastry);
  EXPECT_EQ(state_.charts[1][2], "EINSTEIN");
}

// The reports of a chart shown with a second chart round it: the section of
// the aspects between the two, in the text report and in the HTML page.
TEST_F(SecondRun, ReportsHoldTheAspectsBetweenTheTwoCharts) {
  for (const bool html : {false, true}) {
    SetMiscLine(4, " 1 ");  // the suite is active again after the Quit of the run before
    Settings s;
    ParseSettings(ReadFile(File("PREF-CHT.DAT")), "PREF-CHT.DAT", s);
    s.REPC = 0;
    s.HTML = html ? 1 : 0;
    s.WBM = 1;
    s.REP = html ? "REPORT.HTM" : "REPORT.TXT";
    s.REPP = dir_.string();
    s.WBPATH = "/bin/true";
    WriteFile(File("PREF-CHT.DAT"), FormatSettings(s));
    WriteFile(File("PREFCHT2.DAT"), FormatSettings(s));
    SetLine("PATH.DAT", 21, html ? "01101111110" : "10101111110");
    SetLine("CURPATH.DAT", 2, dir_.string());
    WriteFile(File("HSEXTRA.DAT"), "SECOND Return\r\nRETURN.YEAR 1900\r\n");
    screen_.Check([] {});
    screen_.Type("r");
    screen_.Check([] {});
    screen_.TypeExtended(scan::kHome);
    for (int i = 1; i < 15; ++i) {
      screen_.Check([] {});
      screen_.TypeExtended(scan::kDown);
    }
    screen_.Check([] {});
    screen_.Type("\r");
    if (!html) {
      screen_.Check([] {});
      screen_.Type("q");  // the lister
    }
    screen_.Check([&] { EXPECT_TRUE(state_.transitShown); });
    screen_.Type("q");
    EXPECT_EQ(Run(), 0);
    const std::string report = ReadFile(File(html ? "REPORT.HTM" : "REPORT.TXT"));
    EXPECT_NE(report.find("SOLAR RETURN 1900: ASPECTS TO THE NATAL CHART"), std::string::npos) << html;
    Restart();
  }
}

// PNC.DAT keeps the natal chart and its own aspects whatever is shown:
// the same file after a run with the solar return shown alone as after one
// with the natal chart alone.
TEST_F(SecondRun, PncKeepsTheNatalChartAndItsAspectsWhileAReturnIsShown) {
  std::string natalOnly;
  for (const bool alone : {false, true}) {
    SetMiscLine(4, " 1 ");
    WriteFile(File("HSEXTRA.DAT"), alone ? "SECOND ReturnAlone\r\nRETURN.YEAR 1950\r\n" : "");
    screen_.Check([&] {
      EXPECT_EQ(state_.secondAlone, alone);
      if (alone) {
        EXPECT_EQ(screen_.RowText(1, 2, 17), "Solar Return 1950");
      }
    });
    screen_.Type("a");  // the analysis is the natal chart's: not over a return
    screen_.Check([&] { EXPECT_EQ(alone, screen_.RowText(1, 2, 17) == "Solar Return 1950"); });
    if (!alone) screen_.Type("\x1b");
    screen_.Type("q");
    Run();
    const std::string pnc = ReadFile(File("PNC.DAT"));
    if (!alone) natalOnly = pnc;
    else EXPECT_EQ(pnc, natalOnly);
    Restart();
  }
}

}  // namespace
}  // namespace hs::testing
