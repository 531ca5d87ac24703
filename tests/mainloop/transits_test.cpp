// The transit display through the real main loop: both wheels, their
// labels, the transit-to-natal aspects with the transit orb set, the orb
// sets kept across switching, transits for now, and TR kept at start-up.
#include <algorithm>

#include "aspects.h"
#include "astro.h"
#include "chart_cycle.h"
#include "commands.h"
#include "main_loop.h"
#include "menus.h"
#include "run_fixture.h"
#include "settings.h"
#include "transits.h"
#include "wheel.h"

namespace hs::testing {
namespace {

constexpr char kEsc[] = "\x1b";

TEST(WheelLabels, ZoneSignDateAndFields) {
  ChartRecord r;
  r[1] = "ALEXANDRA-MARIA THE";
  r[2] = "EINSTEIN";
  r[3] = "1999";
  r[4] = "01";
  r[5] = "05";
  r[6] = "09.30";
  r[7] = "AM";
  r[11] = "+48.24";
  r[12] = "-10.00";
  r[13] = "5";
  EXPECT_EQ(LabelPlace(r), "48N24, 10E00, +5");
  EXPECT_EQ(LabelDate(r), "Jan. 5, 1999");
  EXPECT_EQ(LabelTime(r), "09:30 AM");
  r[13] = "-1";
  EXPECT_EQ(LabelPlace(r), "48N24, 10E00, -1");
  r[13] = "+0";
  EXPECT_EQ(LabelPlace(r), "48N24, 10E00, +0");
  const std::vector<std::string> inner = InnerWheelLabel(r);
  const std::vector<std::string> expected = {"Inner:", "ALEXANDRA-MARI", "EINSTEIN", "09:30 AM", "Jan. 5, 1999",
                                             "48N24, 10E00, +0"};
  EXPECT_EQ(inner, expected);
  // A zone that does not fit the place line gets a line of its own, whole.
  struct Case {
    const char* latitude;
    const char* longitude;
    const char* zone;
    std::vector<std::string> lines;
  } const cases[] = {
      {"+48.24", "-10.00", "-.667", {"48N24, 10E00", "Zone -.667"}},
      {"+40.43", "+73.59", "-10", {"40N43, 73W59, -10"}},  // 17 characters: it fits
      {"-33.52", "-151.13", "-10.5", {"33S52, 151E13", "Zone -10.5"}},
      {"+48.24", "-10.00", "5", {"48N24, 10E00, +5"}},
  };
  for (const Case& c : cases) {
    ChartRecord p = r;
    p[11] = c.latitude;
    p[12] = c.longitude;
    p[13] = c.zone;
    EXPECT_EQ(PlaceLines(p), c.lines) << c.zone;
    const std::vector<std::string> inner = InnerWheelLabel(p);
    EXPECT_EQ(std::vector<std::string>(inner.begin() + 5, inner.end()), c.lines) << c.zone;
  }
  const std::vector<std::string> outer = OuterWheelLabel(r);
  EXPECT_EQ(outer.front(), "Outer Wheel:");
  EXPECT_EQ(outer[1], "Transits");
  for (const std::string& line : outer) EXPECT_LE(line.size(), kWheelLabelWidth) << line;
}

class TransitRun : public ChartRun {
 protected:
  void SetUp() override {
    ChartRun::SetUp();
    state_.clock = [] { return ClockReading{2026, 12, 31, 9, 30, 0}; };
  }
  bool Shows(const std::string& text) const { return screen_.ScreenText().find(text) != std::string::npos; }
  void Enters(int n) {
    for (int i = 0; i < n; ++i) screen_.Type("\r");
  }
  // The aspects of the transit chart to the natal chart as the finder
  // gives them with orb set n.
  AspectList ExpectedAspects(int n) {
    const Settings& s = state_.settings;
    AspectOptions options;
    options.mode = AspectMode::kTransit;
    options.ASMC = s.ASMC;
    options.HM = state_.housesShown ? s.HM : 0;
    options.PLAC = s.PLAC;
    options.ORB_SORT = s.ORB_SORT;
    options.AspectMask = state_.aspectSelection.AspectMask;
    options.pointMask = s.PLC;
    options.pointExclude = s.MEX;
    AspectList list;
    FindAspects(state_.computed[0].pointLongitudes, state_.computed[1].pointLongitudes, state_.tables.AspectAngles,
                LoadOrbSet(File("PS-ORBS.DAT").string(), n).orbs, options, list);
    return list;
  }
};

TEST_F(TransitRun, SwitchingOnShowsBothWheelsAndTheTransitAspects) {
  int torb = 0;
  screen_.Check([&] {
    torb = state_.settings.TORB;
    Settings& s = state_.settings;
    s.TDATE = s.TTIME = s.TAPM = s.TLAT = s.TLONG = s.TTIMZ = "";
  });
  screen_.Type("T");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("TRANSIT DATA"));
    // The first time the fields start from the clock and the natal place:
    // 09:30 UT is 10:10 at the natal zone -.667.
    EXPECT_TRUE(Shows("12-31-2026"));
    EXPECT_TRUE(Shows("10:10 AM"));
    EXPECT_TRUE(Shows("48N24"));
    // The natal wheel is drawn with its label before the panel.
    EXPECT_EQ(state_.settings.TR, 3);
  });
  screen_.TypeKeys("06-21-2000");
  screen_.Type("\r");
  Enters(2);
  screen_.TypeKeys("75W00");
  screen_.Type("\r");
  screen_.TypeKeys("5");
  screen_.Type("\r");
  screen_.Check([&] {
    const Settings& s = state_.settings;
    EXPECT_EQ(s.TR, 3);
    EXPECT_TRUE(state_.transitShown);
    EXPECT_EQ(s.ORBX, torb);
    EXPECT_EQ(s.ORB_SEL, torb);
    // What the panel stored.
    EXPECT_EQ(s.TDATE, "06-21-2000");
    EXPECT_EQ(s.TTIME, "10:10");
    EXPECT_EQ(s.TAPM, "AM");
    EXPECT_EQ(s.TLAT, "48N24");
    EXPECT_EQ(s.TLONG, "75W00");
    EXPECT_EQ(s.TTIMZ, "5");
    // The transit chart in slot 0, computed for its moment.
    const ChartRecord& t = state_.charts[0];
    EXPECT_EQ(t[3], "2000");
    ComputedChart c;
    ComputeChart(MomentOf(t, s.HM), c);
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(state_.computed[0].pointLongitudes[k], c.pointLongitudes[k]) << k;
    // The natal chart stays in slot 1.
    EXPECT_EQ(state_.charts[1][2], "EINSTEIN");
    // Labels: inner at the upper left, outer at the lower left.
    EXPECT_EQ(Trim(screen_.RowText(1, 2, 17)), "Inner:");
    EXPECT_EQ(Trim(screen_.RowText(2, 2, 17)), "ALBERT");
    EXPECT_EQ(Trim(screen_.RowText(3, 2, 17)), "EINSTEIN");
    EXPECT_EQ(Trim(screen_.RowText(24, 2, 17)), "Outer Wheel:");
    EXPECT_EQ(Trim(screen_.RowText(25, 2, 17)), "Transits");
    EXPECT_EQ(Trim(screen_.RowText(26, 2, 17)), "Jun. 21, 2000");
    EXPECT_EQ(Trim(screen_.RowText(27, 2, 17)), "10:10 AM");
    EXPECT_EQ(Trim(screen_.RowText(28, 2, 17)), "48N24, 75W00, +5");
    // The aspects are those of the transit points to the natal points
    // under the transit orb set, and the list shows them.
    // (in the order of the list mode shown, so compared as sets).
    const AspectList expected = ExpectedAspects(torb);
    ASSERT_GT(expected.count, 0);
    ASSERT_EQ(state_.aspects.count, expected.count);
    auto entries = [](const AspectList& l) {
      std::vector<std::array<int, 4>> v;
      for (int j = 1; j <= l.count; ++j) v.push_back({l.entry[j].first, l.entry[j].kind, l.entry[j].second, l.entry[j].orb});
      std::sort(v.begin(), v.end());
      return v;
    };
    EXPECT_EQ(entries(state_.aspects), entries(expected));
    const AspectEntry& e = state_.aspects.entry[1];
    EXPECT_EQ(screen_.RowText(21, 62, 2), state_.tables.PointNames[e.first]);
    EXPECT_EQ(screen_.RowText(21, 65, 3), state_.tables.AspectMenuNames[e.kind]);
    EXPECT_EQ(screen_.RowText(21, 69, 2), state_.tables.PointNames[e.second]);
    // The rings of a transit display are drawn in colour 1.
    const WheelGeometry g = GeometryFor(ChartScreenView(state_));
    EXPECT_EQ(screen_.GetPixel(g.centreX + g.CHWR[1], g.centreY), 1);
    // "Transits" is marked on page 5 of the command menu.
    EXPECT_EQ(CommandPageTexts(state_, 5)[1].substr(0, 10), "Transits \x11");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  // The exit keeps TR at 1: the next start computes both charts again.
  Settings saved;
  ParseSettings(ReadFile(File("PREF-CHT.DAT")), "PREF-CHT.DAT", saved);
  EXPECT_EQ(saved.TR, 1);
  EXPECT_EQ(saved.TDATE, "06-21-2000");
  // PNC.DAT records the natal chart's own aspects, under the natal orb set.
  AspectOptions natal;
  natal.ASMC = state_.settings.ASMC;
  natal.HM = state_.settings.HM;
  natal.AspectMask = state_.aspectSelection.AspectMask;
  AspectList own;
  FindAspects(state_.computed[1].pointLongitudes, state_.tables.AspectAngles,
              LoadOrbSet(File("PS-ORBS.DAT").string(), state_.settings.NORB).orbs, natal, own);
  const auto pnc = FileLinesOf(File("PNC.DAT"));
  const auto header = std::find(pnc.begin(), pnc.end(), "-----ASPECTS NN: ");
  ASSERT_NE(header, pnc.end());
  EXPECT_EQ(ParseLeadingNumber(*(header + 1)), own.count);
}

TEST_F(TransitRun, SwitchingOnAndOffTwiceLeavesTheNatalOrbSet) {
  int norb = 0, torb = 0;
  screen_.Check([&] {
    norb = state_.settings.NORB;
    torb = state_.settings.TORB;
    ASSERT_NE(norb, torb);
  });
  screen_.Type("T");
  screen_.Type(kEsc);  // the panel's fields as they stand
  // The orb set stepped while transits are shown is the transit set.
  screen_.Type("o");
  screen_.Type("o");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.ORBX, torb + 1);
    EXPECT_EQ(state_.settings.TORB, torb + 1);
  });
  screen_.Type("/");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.TR, 0);
    EXPECT_FALSE(state_.transitShown);
    EXPECT_EQ(state_.settings.ORBX, norb);
    EXPECT_EQ(Trim(screen_.RowText(1, 2, 10)), "A.EINSTEIN");
  });
  screen_.Type("T");
  screen_.Type(kEsc);
  screen_.Check([&] { EXPECT_EQ(state_.settings.ORBX, torb + 1); });
  screen_.Type("T");
  screen_.Check([&] {
    const Settings& s = state_.settings;
    EXPECT_EQ(s.TR, 0);
    EXPECT_EQ(s.ORBX, norb);
    EXPECT_EQ(s.ORB_SEL, norb);
    EXPECT_EQ(s.TORB, torb + 1);
    EXPECT_EQ(s.orbs, LoadOrbSet(File("PS-ORBS.DAT").string(), norb).orbs);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(TransitRun, CurrentKeyShowsTheTransitsForNowWithoutThePanel) {
  screen_.Check([&] { state_.settings.TDATE = "01-01-2000"; });
  screen_.Type("T");
  screen_.Check([&] { EXPECT_TRUE(Shows("01-01-2000")); });
  Enters(5);
  screen_.Check([&] { EXPECT_EQ(state_.charts[0][3], "2000"); });
  // n, d, a and r do nothing while transits are shown.
  screen_.TypeKeys("ndar");
  screen_.Type("c");
  screen_.Check([&] {
    EXPECT_FALSE(Shows("TRANSIT DATA"));
    EXPECT_TRUE(state_.transitShown);
    // 09:30 UT at the natal zone -.667, and the line says so.
    EXPECT_EQ(state_.charts[0][2], "DE31-2026 10:10A");
    // The label ends with the zone on a line of its own.
    EXPECT_EQ(Trim(screen_.RowText(25, 2, 17)), "Dec. 31, 2026");
    EXPECT_EQ(Trim(screen_.RowText(28, 2, 17)), "Zone -.667");
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "Transits now: 12-31-2026 10:10 AM, zone -.667 (09:30 UT)");
    EXPECT_EQ(state_.charts[1][2], "EINSTEIN");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// From 13:00 to 21:59 the clock's hour has one digit ("1:05"): the field
// shows 01:05 PM and Enter keeps it.
TEST_F(TransitRun, AnAfternoonClockOpensTheTransitPanelAtItsTime) {
  state_.clock = [] { return ClockReading{2026, 12, 31, 13, 5, 0}; };
  screen_.Check([&] {
    Settings& s = state_.settings;
    s.TDATE = s.TTIME = s.TAPM = s.TLAT = s.TLONG = "";
    s.TTIMZ = "0";
  });
  screen_.Type("T");
  screen_.Check([&] { EXPECT_EQ(screen_.RowText(8, 16, 8), "01:05 PM"); });
  Enters(5);
  screen_.Check([&] {
    const Settings& s = state_.settings;
    EXPECT_EQ(s.TTIME, "01:05");
    EXPECT_EQ(s.TAPM, "PM");
    EXPECT_EQ(state_.charts[0][6], "01.05");
    EXPECT_EQ(state_.charts[0][7], "PM");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(TransitRun, TransitsSavedOnAreShownAgainAtStartUp) {
  Settings s;
  ParseSettings(ReadFile(File("PREF-CHT.DAT")), "PREF-CHT.DAT", s);
  s.TR = 3;  // saved in the middle of the cycle: counts as 1
  s.TDATE = "03-14-1979";
  s.TTIME = "11:30";
  s.TAPM = "AM";
  WriteFile(File("PREF-CHT.DAT"), FormatSettings(s));
  WriteFile(File("PREFCHT2.DAT"), FormatSettings(s));
  screen_.Check([&] {
    EXPECT_TRUE(Shows("TRANSIT DATA"));
    EXPECT_TRUE(Shows("03-14-1979"));
  });
  Enters(5);
  screen_.Check([&] {
    EXPECT_TRUE(state_.transitShown);
    EXPECT_EQ(Trim(screen_.RowText(1, 2, 17)), "Inner:");
    EXPECT_EQ(Trim(screen_.RowText(26, 2, 17)), "Mar. 14, 1979");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing

namespace hs::testing {
namespace {

TEST_F(TransitRun, TransitScreenPictureForTheReadme) {
  screen_.Check([&] {
    Settings& s = state_.settings;
    s.TDATE = "12-31-2026";
    s.TTIME = "09:30";
    s.TAPM = "AM";
    s.TLAT = "48N24";
    s.TLONG = "10E00";
    s.TTIMZ = "-1";
  });
  screen_.Type("T");
  Enters(5);
  screen_.Check([&] { EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/transit-screen.png")); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing
