// The compute part of the compute-and-show cycle: the record turned into
// the calculation's numbers, the houses for a new chart, the noon chart,
// the southern-hemisphere mode.
#include "astro.h"
#include "chart_cycle.h"
#include "run_fixture.h"

#include <set>
#include <string_view>

namespace hs::testing {
namespace {

// Each argument goes to a fixed index of the record: 3 to 5 the date, 6 and 7 the clock time with
// its AM or PM, 11 to 13 latitude, longitude and zone. All are texts, so a test can pass blanks,
// signs or empty fields just as a file might hold them.
ChartRecord Record(std::string year, std::string month, std::string day, std::string time, std::string amPm,
                   std::string latitude = "+51.30", std::string longitude = "+0.07", std::string zone = "0") {
  ChartRecord r;
  r[1] = "TEST";
  r[2] = "CHART";
  r[3] = std::move(year);
  r[4] = std::move(month);
  r[5] = std::move(day);
  r[6] = std::move(time);
  r[7] = std::move(amPm);
  r[11] = std::move(latitude);
  r[12] = std::move(longitude);
  r[13] = std::move(zone);
  return r;
}

TEST(ChartCycle, DateTextFromTheTemplate) {
  struct Case {
    const char *year, *month, *day, *text;
  };
  // Month and day come out with two digits and the month first. The last row has a leading blank
  // and a ready zero: " 7" becomes 07, and "07" is not padded again.
  const Case cases[] = {{"1999", "12", "31", "12-31-1999"}, {"1879", "3", "14", "03-14-1879"},
                        {"2000", "1", "5", "01-05-2000"},   {"2024", "11", "9", "11-09-2024"},
                        {"1926", " 7", "07", "07-07-1926"}};
  for (const Case& c : cases)
    EXPECT_EQ(DateText(Record(c.year, c.month, c.day, "09.30", "AM")), c.text) << c.year << c.month << c.day;
}

TEST(ChartCycle, NoonHandlingOfTheClockTime) {
  struct Case {
    const char* time;
    const char* amPm;
    float clockTime;
    const char* passedAmPm;
  };
  // Clock times are hours and minutes written as a decimal, so 12.30 PM gives 0.30 and not 0.5.
  // Hour 12 becomes hour 0 in both halves of the day, and a lower-case "pm" is passed on in
  // capitals.
  const Case cases[] = {
      {"12.30", "PM", 0.30f, "PM"},  // the calculation adds 12 for PM
      {"12.00", "PM", 0.0f, "PM"},   {"11.59", "AM", 11.59f, "AM"}, {"01.05", "PM", 1.05f, "PM"},
      {"09.45", "pm", 9.45f, "PM"},  {"12.10", "AM", 0.10f, "AM"},  // the hour after midnight
      {"00.10", "AM", 0.10f, "AM"},
  };
  for (const Case& c : cases) {
    const ChartMoment m = MomentOf(Record("1990", "6", "21", c.time, c.amPm), 4);
    EXPECT_NEAR(m.clockTime, c.clockTime, 1e-5) << c.time << " " << c.amPm;
    EXPECT_EQ(m.amPm, c.passedAmPm) << c.time << " " << c.amPm;
    EXPECT_EQ(m.houseSystem, 4);
  }
  // South latitude is negative, and so is east longitude: this is Sydney, whose zone ten hours
  // ahead of Greenwich is written -10. The signs must reach the calculation unchanged.
  const ChartMoment m = MomentOf(Record("1926", "11", "7", "9.30", "AM", "-33.52", "-151.13", "-10"), 0);
  EXPECT_EQ(m.year, 1926);
  EXPECT_EQ(m.month, 11);
  EXPECT_EQ(m.day, 7);
  EXPECT_FLOAT_EQ(m.latitude, -33.52f);
  EXPECT_FLOAT_EQ(m.longitude, -151.13f);
  EXPECT_FLOAT_EQ(m.zone, -10.0f);
  EXPECT_FLOAT_EQ(MomentOf(Record("1990", "1", "1", "1.00", "AM", "+45.00", "+77.00", "+5"), 0).zone, 5.0f);
}

TEST(ChartCycle, RedrawCodesKeepTheHousesAsSwitched) {
  for (const char* code : {"HO", "HMN", "HMR", "HMA", "HMD", "HMP", "HMPP", "HMAP", "DG", "ZS", "CIR"})
    EXPECT_TRUE(RedrawMode(code)) << code;
  // The whole code has to match: "HM" is refused although several redraw codes begin with it. The
  // empty code and "MH" are refused too, which is why a chart computed under them gets its houses
  // back.
  for (const char* code : {"", "MH", "MHC", "MM", "CP", "RF", "DN", "EX", "HM"}) EXPECT_FALSE(RedrawMode(code)) << code;
}

// Every chart mode code of the files has one mode, and back; an unknown
// code is the main menu's.
TEST(ChartModes, EveryStoredCodeHasOneMode) {
  std::set<std::string_view> texts;
  for (const ChartModeCode& c : kChartModeCodes) {
    // The second part of insert's result is false for a text already in the set, so a code listed
    // twice fails here.
    EXPECT_TRUE(texts.insert(c.text).second) << c.text;
    EXPECT_EQ(ModeOf(c.text), c.mode) << c.text;
    // The way back also fails if two codes share a mode, because ModeText can return only one of
    // their texts.
    EXPECT_EQ(ModeText(c.mode), c.text);
  }
  EXPECT_EQ(ModeOf("XY"), ChartMode::kMainMenu);
  std::string QX;
  SetMode(QX, ChartMode::kHouseMenuAgain);
  EXPECT_EQ(QX, "MHC");
  EXPECT_TRUE(IsMode(QX, ChartMode::kHouseMenuAgain));
}

// The cycle on the installed files (tables, settings, orb set), without
// the screen.
class ChartCycleRun : public ChartRun {
 protected:
  // Puts the record in slot 1 and computes it under the given mode code. The other settings carry
  // over from one call to the next, so the order of calls within a test matters.
  ComputeResult Compute(const ChartRecord& record, const std::string& QX = "") {
    state_.charts[1] = record;
    state_.chartSlot = 1;
    state_.settings.QX = QX;
    return ComputeChartOfSlot(state_);
  }
};

TEST_F(ChartCycleRun, NoonChartWithTmm1KeepsTheSystemForTheNextChart) {
  Prepare();
  Settings& s = state_.settings;
  // The values expected below follow from these two installed settings, so the test stops here if
  // they differ.
  ASSERT_EQ(s.TMM, 1);
  ASSERT_EQ(s.HM, 4);
  const ChartRecord noon = Record("1990", "6", "21", "12.00", "PM");
  ASSERT_EQ(Compute(noon), ComputeResult::kComputed);
  // The house system moves from HM to HOX, and HM becomes 0 for a chart without houses.
  EXPECT_EQ(s.HM, 0);
  EXPECT_EQ(s.HOX, 4);
  EXPECT_EQ(s.HS, 0);
  EXPECT_EQ(s.RISE, 0);
  EXPECT_EQ(s.ASCR, 0);
  EXPECT_FALSE(state_.housesShown);
  EXPECT_EQ(state_.wheelAngle, 0.0f);
  // A second noon chart in a row keeps the system to restore.
  ASSERT_EQ(Compute(noon), ComputeResult::kComputed);
  // HM is already 0 when this second run starts; saving it again without a check would replace the
  // 4 in HOX with 0.
  EXPECT_EQ(s.HOX, 4);
  // Half past noon is not a noon chart: the houses come back.
  ASSERT_EQ(Compute(Record("1990", "6", "21", "12.30", "PM")), ComputeResult::kComputed);
  EXPECT_EQ(s.HM, 4);
  EXPECT_EQ(s.HS, 1);
  EXPECT_EQ(s.ASCR, 1);
  EXPECT_TRUE(state_.housesShown);
  // With houses shown the wheel is turned to the first cusp; without them the angle was 0.
  EXPECT_FLOAT_EQ(state_.wheelAngle, state_.computed[1].cusps[1]);
}

TEST_F(ChartCycleRun, HousesSwitchedOffLastUntilAnotherChart) {
  Prepare();
  Settings& s = state_.settings;
  const ChartRecord chart = Record("1990", "6", "21", "09.00", "AM");
  ASSERT_EQ(Compute(chart), ComputeResult::kComputed);
  // Does by hand what the houses key does to these two settings: the system is kept in HOX and HM
  // is cleared.
  s.HOX = s.HM;
  s.HM = 0;
  // The houses key, then the wheel-setting and southern-mode keys: still
  // without houses.
  for (const char* code : {"HO", "HMD", "HMR", "DG", "ZS"}) {
    ASSERT_EQ(Compute(chart, code), ComputeResult::kComputed) << code;
    EXPECT_EQ(s.HM, 0) << code;
    EXPECT_FALSE(state_.housesShown) << code;
  }
  // A chart computed afresh (View All, the house-system menu) restores them.
  for (const char* code : {"", "MH"}) {
    // Cleared again on each pass, because the pass before has restored it. HOX still holds the 4.
    s.HM = 0;
    ASSERT_EQ(Compute(chart, code), ComputeResult::kComputed) << code;
    EXPECT_EQ(s.HM, 4) << code;
    EXPECT_TRUE(state_.housesShown) << code;
  }
}

TEST_F(ChartCycleRun, UnusableRecordsAreNotComputed) {
  Prepare();
  for (const char* year : {"", "0"})
    EXPECT_EQ(Compute(Record(year, "6", "21", "09.00", "AM")), ComputeResult::kUnusable) << "'" << year << "'";
  EXPECT_EQ(Compute(Record("1990", "6", "21", "09.00", "")), ComputeResult::kUnusable);
  // "pm" in a PNC.DAT of another program counts as PM.
  ASSERT_EQ(Compute(Record("1990", "6", "21", "09.00", " pm")), ComputeResult::kComputed);
  // The Moon moves some six degrees in twelve hours, so its longitude tells an AM reading of the
  // record from a PM one. Equal input must give exactly equal output, hence no tolerance.
  const float moonPm = state_.computed[1].pointLongitudes[2];
  ASSERT_EQ(Compute(Record("1990", "6", "21", "09.00", "PM")), ComputeResult::kComputed);
  EXPECT_EQ(state_.computed[1].pointLongitudes[2], moonPm);
  ASSERT_EQ(Compute(Record("1990", "6", "21", "09.00", "AM")), ComputeResult::kComputed);
  EXPECT_NE(state_.computed[1].pointLongitudes[2], moonPm);
}

TEST_F(ChartCycleRun, SouthernModeTurnsOnlySouthernCharts) {
  Prepare();
  Settings& s = state_.settings;
  // The same chart with only the sign of the latitude changed, so that any difference in turning
  // comes from the hemisphere.
  for (const char* latitude : {"-33.52", "+33.52"}) {
    SCOPED_TRACE(latitude);
    const ChartRecord chart = Record("1926", "11", "7", "9.30", "AM", latitude, "-151.13", "-10");
    s.SZOD = 0;
    ASSERT_EQ(Compute(chart), ComputeResult::kComputed);
    // This has to be a copy: the next Compute writes to the same slot.
    const ComputedChart plain = state_.computed[1];
    s.SZOD = 1;
    ASSERT_EQ(Compute(chart, "ZS"), ComputeResult::kComputed);
    const ComputedChart& turned = state_.computed[1];
    const bool south = latitude[0] == '-';
    for (int k = 1; k <= 11; ++k) {
      float expected = plain.pointLongitudes[k];
      // Half a turn, kept from 0 up to 360: 200 becomes 20, while 100 would give -80 and so
      // becomes 280.
      if (south) expected = expected - 180.0f < 0.0f ? expected + 180.0f : expected - 180.0f;
      EXPECT_NEAR(turned.pointLongitudes[k], expected, 1e-3) << "point " << k;
    }
    // Cusps trade places with their opposites, 1 with 7 and 6 with 12. They are moved and not
    // recalculated, so they must match exactly.
    for (int k = 1; k <= 12; ++k)
      EXPECT_EQ(turned.cusps[k], plain.cusps[south ? (k <= 6 ? k + 6 : k - 6) : k]) << "cusp " << k;
    // Points 12 and 13 repeat cusps 1 and 10, and have to follow them after the turn in either
    // hemisphere.
    EXPECT_EQ(turned.pointLongitudes[12], turned.cusps[1]);
    EXPECT_EQ(turned.pointLongitudes[13], turned.cusps[10]);
  }
}

TEST_F(ChartCycleRun, PlaceTextsForChartEntryLoseTheirPlus) {
  Prepare();
  ASSERT_EQ(Compute(Record("1990", "6", "21", "09.00", "AM", "+51.30", "+0.07", "+0")), ComputeResult::kComputed);
  // Latitude and longitude drop the plus sign, but the zone keeps its own.
  EXPECT_EQ(state_.path.latitude, "51.30");
  EXPECT_EQ(state_.path.longitude, "0.07");
  EXPECT_EQ(state_.path.zone, "+0");
  // The display name is the first letter of field 1, a point, and field 2.
  EXPECT_EQ(state_.displayName, "T.CHART");
  EXPECT_EQ(state_.dateText, "06-21-1990");
}

}  // namespace
}  // namespace hs::testing
