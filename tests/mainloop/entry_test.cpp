// Charts of a moment: the field checks and the stored record, and Current
// and New Time through the real main loop.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <cstdio>
#include <random>
#include <sstream>

#include "astro.h"
#include "chart_cycle.h"
#include "chart_entry.h"
#include "chart_list.h"
#include "commands.h"
#include "menus.h"
#include "run_fixture.h"
#include "tool_run.h"
#include "wheel.h"

namespace hs::testing {
namespace {

constexpr char kEsc[] = "\x1b";

// ------------------------------------------------------------ the fields

TEST(EntryFields, DateTypedOverItsTemplate) {
  struct Case {
    const char* typed;
    const char* templ;
    const char* accepted;  // "" = rejected
  } const cases[] = {
      {"3", "12-31-1999", ""},            // 32-31-1999
      {"03", "12-31-1999", "03-31-1999"},  // a day past the month's end is taken
      {"", "12-31-1999", "12-31-1999"},    // an empty entry keeps the template
      {"2-29-1900", "12-31-1999", ""},     // "2-29-19009": the year is 1900 only with "02"
      {"02/29/1900", "12-31-1999", "02-29-1900"},  // characters 3 and 6 become "-"
      {"13", "12-31-1999", ""},
      {"00", "12-31-1999", ""},
      {"01-00", "12-31-1999", ""},
      {"01-32", "12-31-1999", ""},
      {"01-01-1699", "12-31-1999", ""},
      {"01-01-2200", "12-31-1999", "01-01-2200"},
      {"01-01-2201", "12-31-1999", ""},
      {"AB-01-2000", "12-31-1999", ""},
      {" 7-04-1976 ", "12-31-1999", ""},   // trimmed first: "7-04-19769"
  };
  for (const Case& c : cases) {
    const auto got = AcceptDate(OverTemplate(c.typed, c.templ));
    EXPECT_EQ(got.value_or(""), c.accepted) << "typed \"" << c.typed << "\"";
  }
}

TEST(EntryFields, TimeWithItsSpecialTimes) {
  struct Case {
    const char* typed;
    const char* time;  // "" = rejected
    const char* amPm;
  } const cases[] = {
      {"12:10 AM", "00:10", "AM"}, {"00:10 PM", "12:10", "PM"}, {"12:59 PM", "12:59", "PM"},
      {"00:00 AM", "00:00", "AM"}, {"10:30 P", "10:30", "PM"},  {"10:30 A", "10:30", "AM"},
      {"10:30", "10:30", "AM"},    {"09.45 PM", "09:45", "PM"}, {"13:00 PM", "", ""},
      {"10:60 AM", "", ""},        {"1O:30 AM", "", ""},        {"10:30 XM", "", ""},
      {"10:3", "", ""},            {"-1:30 AM", "", ""},
  };
  for (const Case& c : cases) {
    const auto got = AcceptTime(OverTemplate(c.typed, "        "));
    EXPECT_EQ(got ? got->time : "", c.time) << c.typed;
    EXPECT_EQ(got ? got->amPm : "", c.amPm) << c.typed;
  }
  // Typed over a template: only the hour, or only the half of the day.
  EXPECT_EQ(AcceptTime(OverTemplate("08", "11:59 AM"))->time, "08:59");
  EXPECT_EQ(AcceptTime(OverTemplate("12:00 A", "12:00 PM"))->time, "00:00");
}

TEST(EntryFields, PlaceAndZone) {
  struct Case {
    std::optional<std::string> (*accept)(std::string_view);
    const char* text;
    bool ok;
  } const cases[] = {
      {AcceptLatitude, "33S52", true},   {AcceptLatitude, "89N59", true},  {AcceptLatitude, "90N00", true},
      {AcceptLatitude, "90N01", false},  {AcceptLatitude, "99N59", false}, {AcceptLatitude, "45N60", false},
      {AcceptLatitude, "45N", false},    {AcceptLatitude, "N45", false},   {AcceptLatitude, "45W00", false},
      {AcceptLatitude, "4X5N0", false},  {AcceptLongitude, "118W15", true}, {AcceptLongitude, "179E59", true},
      {AcceptLongitude, "180W00", false}, {AcceptLongitude, "77W60", false}, {AcceptLongitude, "77N00", false},
      {AcceptLongitude, "2E", false},    {AcceptZone, "-12", true},        {AcceptZone, "12", true},
      {AcceptZone, "13", false},         {AcceptZone, "-12.5", false},     {AcceptZone, "5.5", true},
      {AcceptZone, "-.667", true},       {AcceptZone, "5X", false},        {AcceptZone, "", false},
      {AcceptZone, "+", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.accept(c.text).has_value(), c.ok) << c.text;
}

TEST(EntryFields, StoredRecord) {
  MomentTexts m{"01-05-1999", "09:30", "AM", "33S52", "118W15", "8"};
  ChartRecord r = MomentRecord(m);
  const char* expected[14] = {"",     "",   "JA5-1999 09:30A", "1999",   "01",     "05",     "09.30",
                              "AM",   "",   "",                "",       "-33.52", "+118.15", "8"};
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(r[k], expected[k]) << "item " << k;
  // The leap day of a year that has none, and of one that has.
  m.date = "02-29-1900";
  EXPECT_EQ(MomentRecord(m)[5], "28");
  EXPECT_EQ(MomentRecord(m)[2], "FE28-1900 09:30A");
  m.date = "02-29-2000";
  EXPECT_EQ(MomentRecord(m)[5], "29");
  // 12:10 AM as the panel stores it, an east longitude, and an empty place.
  m = {"12-31-1999", "00:10", "AM", "45N00", "2E20", ""};
  r = MomentRecord(m);
  EXPECT_EQ(r[6], "00.10");
  EXPECT_EQ(r[12], "-2.20");
  EXPECT_EQ(r[13], "+0");
  m = {"12-31-1999", "1:05", "PM", "", "", ""};
  r = MomentRecord(m);
  EXPECT_EQ(r[6], "01.05");
  EXPECT_EQ(r[11], "+45.00");
  EXPECT_EQ(r[12], "+0.00");
  EXPECT_TRUE(ChartRecordUsable(r));
}

TEST(EntryFields, ClockTextsAndIncrements) {
  struct Case {
    int hour, minute;
    const char* time;
    const char* amPm;
  } const cases[] = {{0, 15, "00:15", "AM"}, {11, 59, "11:59", "AM"}, {12, 5, "12:05", "PM"},
                     {13, 5, "1:05", "PM"},  {23, 0, "11:00", "PM"}};
  for (const Case& c : cases) {
    const MomentTexts t = ClockTexts(ClockReading{2026, 3, 7, c.hour, c.minute, 0});
    EXPECT_EQ(t.date, "03-07-2026");
    EXPECT_EQ(t.time, c.time) << c.hour;
    EXPECT_EQ(t.amPm, c.amPm) << c.hour;
  }
  const long increments[] = {15, 0, 1, 0, 0};
  const char* lines[] = {"INCR: 15 MN.", "INCR: 0 HR.", "INCR: 1 DA.", "INCR: 0 MO.", "INCR: 0 YR."};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(IncrementLine(increments[k - 1], k), lines[k - 1]);
}

TEST(EntryFields, PanelPlaceOfTheWorkingTexts) {
  const MomentTexts a = PanelPlace("48.24", "-10.00", "-.667");
  EXPECT_EQ(a.latitude, "48N24");
  EXPECT_EQ(a.longitude, "10E00");
  EXPECT_EQ(a.zone, "-.667");
  const MomentTexts b = PanelPlace("-33.52", "", "");
  EXPECT_EQ(b.latitude, "33S52");
  EXPECT_EQ(b.longitude, "00W00");
  EXPECT_EQ(b.zone, "0");
  EXPECT_EQ(PanelPlace("", "118.15", "8").latitude, "45N00");
}

// A day past the month's end is accepted; the calculation counts it on
// into the next month, so 04-31 is May 1 and 02-30 of a leap year March 1.
TEST(EntryFields, ADayPastTheMonthsEndIsTheNextMonthsDay) {
  auto longitudes = [](const char* date) {
    const ChartRecord r = MomentRecord({date, "10:00", "AM", "40N43", "73W59", "5"});
    ComputedChart c;
    ComputeChart(MomentOf(r, 4), c);
    return c.pointLongitudes;
  };
  EXPECT_EQ(longitudes("04-31-1999"), longitudes("05-01-1999"));
  EXPECT_EQ(longitudes("02-30-2000"), longitudes("03-01-2000"));
}

// The extremes the fields accept give finite positions and cusps.
TEST(EntryFields, ExtremeAcceptedMomentsComputeWithoutNaN) {
  const MomentTexts moments[] = {
      {"12-31-2200", "12:59", "PM", "89N59", "179E59", "-12"},
      {"01-01-1700", "00:00", "AM", "89S59", "179W59", "12"},
      {"02-29-2200", "11:59", "PM", "90N00", "00W00", "0"},
      {"12-31-2200", "11:59", "PM", "00N00", "179E59", "-12"},
  };
  for (const MomentTexts& m : moments) {
    const ChartRecord r = MomentRecord(m);
    EXPECT_TRUE(ChartRecordUsable(r)) << m.date << " " << m.latitude;
    for (int hs = 0; hs <= 11; ++hs) {
      ComputedChart c;
      ComputeChart(MomentOf(r, hs), c);
      for (int k = 1; k <= 11; ++k) EXPECT_TRUE(std::isfinite(c.pointLongitudes[k])) << m.date << " point " << k;
      for (int k = 1; k <= 12; ++k) EXPECT_TRUE(std::isfinite(c.cusps[k])) << m.date << " cusp " << k;
    }
  }
}

// Whatever is typed: the checks never throw, and what they accept makes a
// record the calculation takes without NaN.
TEST(EntryFields, AnythingTypedIsAcceptedOnlyAsAComputableMoment) {
  std::mt19937 rng(20261231);
  const std::string alphabet = "0123456789NSWEAPM:-.+ X/\x01\xFF";
  auto text = [&](size_t max) {
    std::string t;
    const size_t n = rng() % (max + 1);
    for (size_t i = 0; i < n; ++i) t += alphabet[rng() % alphabet.size()];
    return t;
  };
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    MomentTexts m{"12-31-1999", "11:59", "AM", "45N00", "77W00", "5"};
    if (auto d = AcceptDate(OverTemplate(text(10), "12-31-1999"))) m.date = *d;
    if (auto t = AcceptTime(OverTemplate(text(8), "11:59 AM"))) {
      m.time = t->time;
      m.amPm = t->amPm;
    }
    if (auto v = AcceptLatitude(OverTemplate(text(5), "45N00"))) m.latitude = *v;
    if (auto v = AcceptLongitude(OverTemplate(text(6), "77W00"))) m.longitude = *v;
    if (auto v = AcceptZone(text(5))) {
      m.zone = *v;
      ++accepted;
    }
    const ChartRecord r = MomentRecord(m);
    ASSERT_TRUE(ChartRecordUsable(r)) << m.date << " " << m.time << " " << m.latitude << " " << m.longitude << " " << m.zone;
    ComputedChart c;
    ComputeChart(MomentOf(r, 4), c);
    for (int k = 1; k <= 11; ++k) ASSERT_TRUE(std::isfinite(c.pointLongitudes[k])) << m.date;
  }
  EXPECT_GT(accepted, 0);
}

// The UT clock expressed in a zone (hours, positive west).
TEST(EntryFields, ClockInAZone) {
  struct Case {
    ClockReading ut;
    double zone;
    ClockReading local;
  } const cases[] = {
      {{2026, 12, 31, 21, 45, 10}, -0.667, {2026, 12, 31, 22, 25, 11}},
      {{2026, 12, 31, 23, 45, 0}, -0.667, {2027, 1, 1, 0, 25, 1}},   // over midnight and the year
      {{2026, 3, 1, 5, 0, 0}, 10, {2026, 2, 28, 19, 0, 0}},          // back over a month's end
      {{2028, 3, 1, 5, 0, 0}, 10, {2028, 2, 29, 19, 0, 0}},          // into a leap day
      {{2026, 12, 31, 12, 10, 0}, -1.21, {2026, 12, 31, 13, 22, 36}},
      {{2026, 6, 15, 12, 0, 0}, 0, {2026, 6, 15, 12, 0, 0}},
      {{2026, 6, 15, 12, 0, 0}, -12, {2026, 6, 16, 0, 0, 0}},
      {{2026, 6, 15, 12, 0, 0}, 12, {2026, 6, 15, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ClockReading got = AtZone(c.ut, c.zone);
    const auto fields = [](const ClockReading& r) {
      return std::array<int, 6>{r.year, r.month, r.day, r.hour, r.minute, r.second};
    };
    EXPECT_EQ(fields(got), fields(c.local)) << "zone " << c.zone << " at " << c.ut.hour << ":" << c.ut.minute;
  }
}

// ------------------------------------------------------- the main loop

// Runs hscalc with one chart line and gives its eleven longitudes.
std::vector<std::string> HscalcLongitudes(const std::string& line) {
  const testing_common::ToolRun run = testing_common::RunTool(HSCALC_PATH, line + "\n");
  std::istringstream words(run.lines.empty() ? "" : run.lines[0]);
  std::vector<std::string> v;
  for (std::string w; v.size() < 11 && words >> w;) v.push_back(w);
  return v;
}

std::string TwoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

class EntryRun : public ChartRun {
 protected:
  void SetUp() override {
    ChartRun::SetUp();
    state_.clock = [] { return ClockReading{2026, 12, 31, 21, 45, 10}; };
  }
  // The five fields typed, each ended by Enter ("" keeps the field).
  void TypeFields(const std::vector<std::string>& fields) {
    for (const std::string& f : fields) {
      screen_.TypeKeys(f);
      screen_.Type("\r");
    }
  }
  bool Shows(const std::string& text) const { return screen_.ScreenText().find(text) != std::string::npos; }
  // The field being edited shows its cursor at column 16.
  bool Editing(int row) const { return screen_.Cell(row, 16).ch == '_'; }
};

TEST_F(EntryRun, NewTimeGivesTheChartHscalcGives) {
  screen_.Type("n");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("NEW TIME"));
    // The fields show the chart's moment and place.
    EXPECT_TRUE(Shows("03-14-1879"));
    EXPECT_TRUE(Shows("11:30 AM"));
    EXPECT_TRUE(Shows("48N24"));
    EXPECT_TRUE(Shows("10E00"));
    EXPECT_TRUE(Editing(5));
    // The panel's own tone of attribute 4 while it is shown.
    EXPECT_EQ(screen_.PaletteEntry(4), (std::array<uint8_t, 3>{20, 15, 26}));
    // The title stands inside the panel, clear of its border: the rows of
    // its text and the label row below are panel, left of the title too.
    EXPECT_EQ(Trim(screen_.RowText(3, 2, 46)), "NEW TIME");
    for (int y = 16 * 2 + 2; y < 16 * 4; ++y) EXPECT_EQ(screen_.GetPixel(8 * 2 + 4, y), 4) << "y " << y;
    // The chart's first two title lines stay whole above the panel.
    EXPECT_EQ(screen_.RowText(2, 2, 13), "Mar. 14, 1879");
    for (int x = 8; x < 8 * 15; ++x) EXPECT_NE(screen_.GetPixel(x, 16 * 2 - 1), 11) << "x " << x;
  });
  TypeFields({"07-04-1976", "10:30 am", "40N43", "73W59", "4"});
  screen_.Check([&] {
    const ChartRecord& r = state_.charts[1];
    EXPECT_EQ(r[2], "JL4-1976 10:30A");
    EXPECT_EQ(screen_.RowText(1, 2, 15), "JL4-1976 10:30A");
    EXPECT_EQ(r[11], "+40.43");
    EXPECT_EQ(r[12], "+73.59");
    EXPECT_EQ(r[13], "4");
    const std::vector<std::string> expected = HscalcLongitudes("7 4 1976 10.30 AM 40.43 73.59 4 4");
    ASSERT_EQ(expected.size(), 11u);
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(TwoDecimals(state_.computed[1].pointLongitudes[k]), expected[k - 1]) << k;
    EXPECT_EQ(state_.settings.CPM[2], 1);
    EXPECT_EQ(state_.settings.CPM[1], 0);
    EXPECT_EQ(state_.settings.QX, "");
    EXPECT_EQ(screen_.PaletteEntry(4), (std::array<uint8_t, 3>{22, 33, 33}));
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  // The new moment is the current chart of the next run.
  EXPECT_EQ(FileLinesOf(File("PNC.DAT"))[1], "JL4-1976 10:30A");
}

TEST_F(EntryRun, AnInvalidFieldIsAskedAgainFromItsTemplate) {
  screen_.Type("n");
  TypeFields({"3"});  // 33-14-1879
  screen_.Check([&] {
    EXPECT_TRUE(Editing(5));
    EXPECT_EQ(screen_.RowText(4, 16, 10), "03-14-1879");
  });
  TypeFields({"04-31-1999"});  // accepted as it stands
  screen_.Check([&] {
    EXPECT_TRUE(Editing(9));
    EXPECT_EQ(screen_.RowText(4, 16, 10), "04-31-1999");
  });
  TypeFields({"12:10 AM", "99N00"});
  screen_.Check([&] { EXPECT_TRUE(Editing(13)); });
  // Up steps back to the time field, which shows 12:10 AM as 00:10 AM.
  screen_.TypeExtended(scan::kUp);
  screen_.Check([&] {
    EXPECT_TRUE(Editing(9));
    EXPECT_EQ(screen_.RowText(8, 16, 8), "00:10 AM");
  });
  TypeFields({"", "33S52", "", "13"});
  screen_.Check([&] { EXPECT_TRUE(Editing(21)); });
  TypeFields({"-12"});
  screen_.Check([&] {
    const ChartRecord& r = state_.charts[1];
    EXPECT_EQ(r[3], "1999");
    EXPECT_EQ(r[4], "04");
    EXPECT_EQ(r[5], "31");
    EXPECT_EQ(r[6], "00.10");
    EXPECT_EQ(r[7], "AM");
    EXPECT_EQ(r[11], "-33.52");
    EXPECT_EQ(r[12], "-10.00");
    EXPECT_EQ(r[13], "-12");
    EXPECT_TRUE(state_.chartShown);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(EntryRun, EscapeLeavesTheChartAndTheTimeStepsAreShown) {
  screen_.Check([&] {
    state_.settings.CPM[2] = 0;
    state_.settings.CPM[3] = 1;
    state_.path.increments = {0, 15, 0, 1, 0, 0};
  });
  screen_.Type("n");
  screen_.Check([&] {
    const char* lines[] = {"DATE: 03-14-1879", "TIME: 11:30 AM", "INCR: 15 MN.", "INCR: 0 HR.",
                           "INCR: 1 DA.",      "INCR: 0 MO.",    "INCR: 0 YR."};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Trim(screen_.RowText(15 + 2 * i, 32, 16)), lines[i]) << i;
  });
  TypeFields({"01-01-2000"});
  screen_.Type(kEsc);
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    EXPECT_EQ(state_.charts[1][3], "1879");
    EXPECT_FALSE(Shows("NEW TIME"));
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// The clock reads 21:45:10 UT; the chart shown is at zone -.667 (40
// minutes east of Greenwich), so the chart for now is at 22:25 there.
TEST_F(EntryRun, CurrentCastsTheChartOfTheClockWithTheCurrentTimeOrbs) {
  screen_.Type("c");
  screen_.Check([&] {
    const ChartRecord& r = state_.charts[1];
    EXPECT_EQ(r[2], "DE31-2026 10:25P");
    EXPECT_EQ(r[6], "10.25");
    EXPECT_EQ(r[7], "PM");
    // The message line names the zone the clock was read in.
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "Now: 12-31-2026 10:25 PM, zone -.667 (21:45 UT)");
    // At the place of the chart shown before.
    EXPECT_EQ(r[11], "+48.24");
    EXPECT_EQ(r[12], "-10.00");
    EXPECT_EQ(r[13], "-.667");
    EXPECT_EQ(state_.settings.ORBX, state_.settings.CORB);
    EXPECT_EQ(state_.settings.CPM[1], 1);
    EXPECT_EQ(state_.settings.CPMX, 1);
    EXPECT_EQ(state_.path.currentChartFlag, 1);
    // "Current" is marked on page 3 of the command menu.
    EXPECT_EQ(CommandPageTexts(state_, 3)[5].substr(0, 9), "Current \x11");
    ComputedChart c;
    ComputeChart(MomentOf(r, state_.settings.HM), c);
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(state_.computed[1].pointLongitudes[k], c.pointLongitudes[k]) << k;
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// The computer's own clock runs 14 hours east of Greenwich; the chart
// shown is at zone -.667. The chart for now is the present moment there:
// its time less the zone is the UT of the computer's clock.
class MachineZoneRun : public ChartRun {
 protected:
  void SetUp() override {
    ChartRun::SetUp();
    if (const char* tz = std::getenv("TZ")) savedZone_ = tz;
    setenv("TZ", "XYZ-14", 1);
    tzset();
  }
  void TearDown() override {
    if (savedZone_) setenv("TZ", savedZone_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    ChartRun::TearDown();
  }
  std::optional<std::string> savedZone_;
};

// Seconds since 1970 of a reading taken as UT.
long long UtSeconds(const ClockReading& r) {
  using namespace std::chrono;
  const sys_days d = year_month_day{year{r.year}, month{static_cast<unsigned>(r.month)}, day{static_cast<unsigned>(r.day)}};
  return (sys_seconds{d} + hours{r.hour} + minutes{r.minute} + seconds{r.second}).time_since_epoch().count();
}

TEST_F(MachineZoneRun, CurrentIsThePresentMomentAtTheChartsPlace) {
  long long before = 0, after = 0;
  screen_.Check([&] { before = static_cast<long long>(std::time(nullptr)); });
  screen_.Type("c");
  screen_.Check([&] {
    after = static_cast<long long>(std::time(nullptr));
    const ChartRecord& r = state_.charts[1];
    ASSERT_EQ(r[13], "-.667");
    const ChartMoment m = MomentOf(r, 0);
    float hours = std::floor(m.clockTime);
    const int minute = static_cast<int>(std::lround((m.clockTime - hours) * 100.0f));
    if (m.amPm == "PM") hours += 12.0f;
    const ClockReading local{m.year, m.month, m.day, static_cast<int>(hours), minute, 0};
    // Back to UT: the local time plus the zone.
    const long long ut = UtSeconds(AtZone(local, 0.667));
    // The chart keeps whole minutes (and the zone's 1.2 seconds).
    EXPECT_LE(ut, after) << r[2];
    EXPECT_GT(ut, before - 62) << r[2];
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing

namespace hs::testing {
namespace {

TEST_F(EntryRun, NewTimePanelPictureForTheReadme) {
  screen_.Type("n");
  screen_.TypeKeys("07-04-1976");
  screen_.Type("\r");
  screen_.Check([&] { EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/new-time.png")); });
  screen_.Type("\x1b");
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing
