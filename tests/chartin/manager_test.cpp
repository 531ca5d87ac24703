// The chart manager's screens driven with typed keys on the in-memory
// screen: the form with the atlas and the zone of the birth moment, the
// list page's commands, the time steps, and its pictures for the README.
#include <gtest/gtest.h>

#include <filesystem>

#include "atlas.h"
#include "chart_list.h"
#include "chartin.h"
#include "chartin_keys.h"
#include "exchange.h"
#include "path_state.h"
#include "scratch_folder.h"
#include "textio.h"
#include "typing_screen.h"

namespace hs::chartin {
namespace {

namespace fs = std::filesystem;
using testing_common::Keys;

class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"N1.TXT", "N2.TXT", "PATH.DAT", "PATHX.DAT", "PNC.DAT", "PNCX.DAT"})
      fs::copy_file(fs::path(HS_DATA_DIR) / f, folder_.Fs() / f);
  }
  ManagerEnd Manage(const Keys& keys, const std::string& picture = "") {
    hs::testing::TypingScreen screen;
    for (const std::string& k : keys.keys) screen.Type(k);
    if (!picture.empty()) screen.Check([&screen, picture] { WritePng(screen, std::string(HS_PICTURE_DIR) + "/" + picture); });
    ChartinState s;
    s.dir = folder_.Path();
    s.atlas = Atlas::Installed();
    ManagerEnd end = ManagerEnd::kEscaped;
    try {
      end = RunChartManager(screen, s);
    } catch (const InputEnded&) {
      ended_ = true;
    }
    shown_ = screen.ScreenText();
    return end;
  }
  std::string LastRecord(int list = 1) const {
    const ChartList l = ChartList::Numbered(folder_.Path(), list);
    return l.ReadLine(l.Count()).value_or("");
  }
  testing_common::ScratchFolder folder_{"hs_chartin_screens"};
  std::string shown_;
  bool ended_ = false;
};

// A new chart in the form up to the place: typed name, date and time, then
// the town from the atlas (typed "New Y", Down, Enter).
Keys NewYork(const char* month, const char* time, const char* amPm) {
  Keys k;
  k.Text("a").Field("Jane").Field("Doe").Field("1976").Field(month).Field("4").Field(time).Field(amPm);
  return k.Text("New Y").Extended(scan::kDown).Text("\r");
}

TEST_F(Manager, TheAtlasAndTheBirthMomentGiveCoordinatesAndZone) {
  struct Case {
    const char* month;
    const char* time;
    const char* amPm;
    const char* zone;
    const char* line;  // the zone line of the form
  };
  const Case cases[] = {
      {"7", "10:30", "AM", "4", "EDT, 4 hours west (America/New_York)"},
      {"1", "10:30", "AM", "5", "EST, 5 hours west (America/New_York)"},
      {"7", "22:30", "", "4", "EDT, 4 hours west (America/New_York)"},  // a 24-hour time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.month) + " " + c.time);
    Keys k = NewYork(c.month, c.time, c.amPm);
    k.Extended(scan::kF10).Text("\x1b");
    EXPECT_EQ(Manage(NewYork(c.month, c.time, c.amPm)), ManagerEnd::kEscaped);
    EXPECT_NE(shown_.find(c.line), std::string::npos) << shown_;
    EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
    const std::string line = LastRecord();
    EXPECT_EQ(line.substr(0, 30), "Doe            Jane           ");
    EXPECT_EQ(line.substr(50, 30), "NEW YORK CITY  NY             ");
    EXPECT_EQ(line.substr(80, 15), "USA            ");
    EXPECT_EQ(line.substr(95), "40N43   74W00   " + PadRight(c.zone, 7));
  }
  EXPECT_EQ(ChartList::Numbered(folder_.Path(), 1).Count(), 15);
}

// A place of the atlas before standard time: its own mean time where the
// database keeps local mean time, the named mean time of another city where
// it gives one, and F5 switching that to the place's own.
TEST_F(Manager, TheZoneOfABirthBeforeStandardTimeOnTheForm) {
  struct Case {
    const char *year, *month, *day, *time, *amPm, *place;
    bool f5;
    const char* line;  // the zone line of the form
    const char* zone;  // stored
  };
  const Case cases[] = {
      {"1879", "3", "14", "11:30", "AM", "Ulm", false, "LMT of ULM, 0.666 hours east", "-.666"},
      {"1856", "5", "6", "6:30", "PM", "Pribor", false, "PMT, 0.962 hours east (Europe/Prague)   F5: LMT of PRIBOR", "-.962"},
      {"1856", "5", "6", "6:30", "PM", "Pribor", true, "LMT of PRIBOR, 1.21 hours east   F5: PMT, the legal clock", "-1.21"},
      {"1853", "3", "30", "11:00", "AM", "Zundert", false, "AMT, 0.326 hours east (Europe/Amsterdam)   F5: LMT of ZUNDERT", "-.326"},
      {"1853", "3", "30", "11:00", "AM", "Zundert", true, "LMT of ZUNDERT, 0.31 hours east   F5: AMT, the legal clock", "-0.31"},
      {"1900", "6", "1", "12:00", "PM", "Lyon", false, "PMT, 0.156 hours east (Europe/Paris)   F5: LMT of LYON", "-.156"},
      {"1900", "6", "1", "12:00", "PM", "Lyon", true, "LMT of LYON, 0.323 hours east   F5: PMT, the legal clock", "-.323"},
      {"1950", "1", "1", "12:00", "PM", "Munchen", false, "CET, 1 hour east (Europe/Berlin)", "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place) + (c.f5 ? " F5" : ""));
    Keys k;
    k.Text("a").Field("Ann").Field("Lee").Field(c.year).Field(c.month).Field(c.day).Field(c.time).Field(c.amPm);
    k.Text(c.place).Extended(scan::kDown).Text("\r");
    if (c.f5) k.Extended(scan::kF1 + 4);
    Keys stored = k;
    EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
    EXPECT_NE(shown_.find(c.line), std::string::npos) << shown_;
    stored.Extended(scan::kF10).Text("\x1b");
    EXPECT_EQ(Manage(stored), ManagerEnd::kEscaped);
    EXPECT_EQ(Trim(LastRecord().substr(111)), c.zone);
  }
}

// What the user types in a field replaces what the form filled in there.
TEST_F(Manager, ATypedAmPmReplacesTheOneFilledIn) {
  struct Case {
    const char *time, *amPm, *stored;
  };
  const Case cases[] = {
      {"3:00", "PM", "03:00 PM"},  // AM was filled in on leaving the time
      {"3:00", "", "03:00 AM"},
      {"15:00", "", "03:00 PM"},   // a 24-hour time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.time) + " " + c.amPm);
    Keys k = NewYork("7", c.time, c.amPm);
    k.Extended(scan::kF10).Text("\x1b");
    EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
    EXPECT_EQ(LastRecord().substr(41, 8), c.stored);
  }
}

// A stored chart edited: a zone that came from the atlas is found again for
// the new moment and the change is shown; a typed zone is kept and the
// form says so.
TEST_F(Manager, AnEditedChartGetsTheZoneOfItsNewMoment) {
  struct Case {
    const char* typedZone;  // nullptr: the atlas's
    const char* shown;
    const char* stored;
  };
  const Case cases[] = {
      {nullptr, "Zone changed from 4 hours west to 5 hours west for this moment and place.", "5"},
      {"3.5", "Zone as stored: 3.5 hours west, kept (the atlas gives 5 hours west)", "3.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Keys k = NewYork("7", "10:30", "AM");
    if (c.typedZone) k.Text(c.typedZone);
    k.Extended(scan::kF10);
    k.Text("e").Extended(scan::kDown, 3).Text("1\r");  // the month: July -> January
    Keys shown = k;
    EXPECT_EQ(Manage(shown), ManagerEnd::kEscaped);
    EXPECT_NE(shown_.find(c.shown), std::string::npos) << shown_;
    k.Extended(scan::kF10).Text("\x1b");
    EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
    EXPECT_EQ(LastRecord().substr(30, 10), "1976 1  4 ");
    EXPECT_EQ(Trim(LastRecord().substr(111)), c.stored);
  }
}

// A place the atlas does not have is said; typed coordinates are offered
// the zone of the nearest atlas place, which F6 takes.
TEST_F(Manager, APlaceNotInTheAtlasIsSaidAndTheNearestPlaceOffered) {
  Keys k;
  k.Text("a").Field("Ann").Field("Lee").Field("1879").Field("3").Field("14").Field("11:30").Field("AM");
  k.Text("Xyzzyq");
  Keys said = k;
  EXPECT_EQ(Manage(said), ManagerEnd::kEscaped);
  EXPECT_NE(shown_.find("not in the atlas"), std::string::npos) << shown_;
  k.Text("\r").Field("").Field("").Field("48N24").Text("9E59");
  Keys offered = k;
  EXPECT_EQ(Manage(offered), ManagerEnd::kEscaped);
  EXPECT_NE(shown_.find("F6: zone of the nearest atlas place, 1 km: Ulm, Stuttgart's region, Germany"),
            std::string::npos) << shown_;
  k.Extended(scan::kF1 + 5);
  Keys taken = k;
  EXPECT_EQ(Manage(taken), ManagerEnd::kEscaped);
  EXPECT_NE(shown_.find("The zone of the nearest atlas place, ULM (1 km)."), std::string::npos) << shown_;
  k.Extended(scan::kF10).Text("\x1b");
  EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
  EXPECT_EQ(LastRecord().substr(50, 15), "XYZZYQ         ");
  EXPECT_EQ(Trim(LastRecord().substr(111)), "-.666");
}

TEST_F(Manager, ASpringGapTimeIsReportedAndStoredOnlyAfterAChoice) {
  const std::string before = ReadWholeFile(folder_.File("N1.TXT")).value_or("");
  Keys gap;
  gap.Text("a").Field("Ann").Field("Roe").Field("1976").Field("4").Field("25").Field("2:30").Field("AM");
  gap.Text("New Y").Extended(scan::kDown).Text("\r").Extended(scan::kF10);
  Keys gapOnly = gap;
  EXPECT_EQ(Manage(gapOnly), ManagerEnd::kEscaped);
  EXPECT_TRUE(ended_);
  EXPECT_NE(shown_.find("02:30 does not exist that day (the clocks go forward). Choose:"),
            std::string::npos) << shown_;
  EXPECT_NE(shown_.find("F3 EST, 5 hours west   F4 EDT, 4 hours west"), std::string::npos);
  EXPECT_NE(shown_.find("Not stored: the local time is in a clock change"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(folder_.File("N1.TXT")).value_or(""), before);
  gap.Extended(scan::kF1 + 3).Extended(scan::kF10).Text("\x1b");  // F4: EDT
  EXPECT_EQ(Manage(gap), ManagerEnd::kEscaped);
  EXPECT_EQ(LastRecord().substr(95), "40N43   74W00   4      ");
}

// The side of a clock change chosen stays chosen while the user goes on
// through fields that do not move the moment.
TEST_F(Manager, AClockChangeChoiceOutlastsAMoveToAnotherField) {
  Keys k;
  k.Text("a").Field("Ann").Field("Roe").Field("1976").Field("4").Field("25").Field("2:30").Field("AM");
  k.Text("New Y").Extended(scan::kDown).Text("\r").Extended(scan::kF1 + 3);  // F4: EDT
  k.Text("\r").Text("Annie\r").Extended(scan::kF10).Text("\x1b");
  EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
  EXPECT_EQ(LastRecord().substr(0, 30), "Roe            Annie          ");
  EXPECT_EQ(LastRecord().substr(95), "40N43   74W00   4      ");
}

// A year typed over another is said against the zone the chart had, not
// against the local mean time of the year 191 on the way to 1916.
TEST_F(Manager, AZoneChangeIsSaidAgainstTheZoneBeforeTheEdit) {
  Keys k = NewYork("7", "10:30", "AM");
  k.Extended(scan::kF10);
  k.Text("e").Extended(scan::kDown, 2).Text("1916");
  Keys shown = k;
  EXPECT_EQ(Manage(shown), ManagerEnd::kEscaped);
  EXPECT_NE(shown_.find("Zone changed from 4 hours west to 5 hours west for this moment and place."), std::string::npos) << shown_;
  k.Text("\b\b76");  // back to 1976: EDT again, no change to say
  Keys back = k;
  EXPECT_EQ(Manage(back), ManagerEnd::kEscaped);
  EXPECT_EQ(shown_.find("Zone changed"), std::string::npos) << shown_;
}

TEST_F(Manager, ATypedZoneOverridesTheAtlas) {
  Keys k = NewYork("7", "10:30", "AM");
  k.Text("\b\b\b").Text("3.5").Extended(scan::kF10).Text("\x1b");
  EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
  EXPECT_EQ(LastRecord().substr(95), "40N43   74W00   3.5    ");
}

TEST_F(Manager, TheMouseTakesATownAndAField) {
  hs::testing::TypingScreen screen;
  Keys k;
  k.Text("a").Field("Jane").Field("Doe").Field("1976").Field("7").Field("4").Field("10:30").Field("AM").Text("New Y");
  for (const std::string& key : k.keys) screen.Type(key);
  // The first town of the list (row 22), then the first-name field (row 4).
  screen.Check([&screen] { screen.QueueClick(40 * 8, 21 * 16 + 8); });
  screen.Check([&screen] { screen.QueueClick(20 * 8, 3 * 16 + 8); });
  screen.TypeKeys("\b\b\b\bJo");
  screen.TypeExtended(scan::kF10);
  screen.Type("\x1b");
  ChartinState s;
  s.dir = folder_.Path();
  s.atlas = Atlas::Installed();
  EXPECT_EQ(RunChartManager(screen, s), ManagerEnd::kEscaped);
  EXPECT_EQ(LastRecord().substr(0, 30), "Doe            Jo             ");
  EXPECT_EQ(LastRecord().substr(95), "40N43   74W00   4      ");
}

// A list of three charts with its line ends stripped (354 bytes): the form
// adds the fourth and keeps the three.
TEST_F(Manager, AChartAddedToAListWithoutLineEndsKeepsEveryChart) {
  const std::string n1 = ReadWholeFile(std::string(HS_DATA_DIR) + "/N1.TXT").value_or("");
  std::string stripped, whole;
  for (int r = 0; r < 3; ++r) {
    stripped += n1.substr(static_cast<size_t>(r) * 120, 118);
    whole += n1.substr(static_cast<size_t>(r) * 120, 120);
  }
  ASSERT_TRUE(WriteRemadeFile(folder_.File("N1.TXT"), stripped));
  Keys k = NewYork("7", "10:30", "AM");
  k.Extended(scan::kF10).Text("\x1b");
  EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
  const std::string after = ReadWholeFile(folder_.File("N1.TXT")).value_or("");
  EXPECT_EQ(ChartList::Numbered(folder_.Path(), 1).Count(), 4);
  EXPECT_EQ(after.substr(0, whole.size()), whole);
  EXPECT_EQ(LastRecord().substr(0, 30), "Doe            Jane           ");
}

// A damaged list of 130 records: the pages count and reach the 100 a list
// uses, and the line says the rest are not.
TEST_F(Manager, AListOfMoreThanAHundredRecordsPagesToRecord100) {
  const std::string n1 = ReadWholeFile(std::string(HS_DATA_DIR) + "/N1.TXT").value_or("");
  std::string many;
  for (int r = 0; r < 130; ++r) many += n1.substr(0, 120);
  ASSERT_TRUE(WriteRemadeFile(folder_.File("N1.TXT"), many));
  Keys k;
  k.Extended(scan::kPageDown, 7);
  EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
  EXPECT_NE(shown_.find("CHARTS 81-100 OF 100"), std::string::npos) << shown_;
  EXPECT_NE(shown_.find("N1.TXT holds 130 records; only the first 100 are used."), std::string::npos) << shown_;
  EXPECT_EQ(ReadWholeFile(folder_.File("N1.TXT")).value_or(""), many);
}

TEST_F(Manager, AFormThatCannotBeStoredSaysWhy) {
  Keys k;
  k.Text("a").Field("Ann").Field("").Extended(scan::kF10);
  Manage(k);
  EXPECT_NE(shown_.find("Not stored: the last name is \"\": 1 to 15 characters, beginning with a letter."),
            std::string::npos) << shown_;
  EXPECT_EQ(ChartList::Numbered(folder_.Path(), 1).Count(), 12);
}

TEST_F(Manager, DeleteAsksCopyAndMoveGoToAnotherList) {
  const ChartList n1 = ChartList::Numbered(folder_.Path(), 1), n2 = ChartList::Numbered(folder_.Path(), 2);
  const std::string second = *n1.ReadLine(2), third = *n1.ReadLine(3);
  Keys k;
  k.Extended(scan::kDelete).Text("n");                      // not deleted
  k.Extended(scan::kDown).Extended(scan::kDelete).Text("y");  // record 2 deleted
  k.Text("c").Field("2");                                     // record 2 (was 3) copied to N2
  k.Text("m").Field("5");                                     // and moved to N5
  k.Text("\x1b");
  EXPECT_EQ(Manage(k), ManagerEnd::kEscaped) << shown_;
  EXPECT_EQ(n1.Count(), 10);
  EXPECT_EQ(*n1.ReadLine(2), *ChartList::Numbered(std::string(HS_DATA_DIR), 1).ReadLine(4));
  EXPECT_EQ(n2.Count(), 8);
  EXPECT_EQ(*n2.ReadLine(8), third);
  EXPECT_EQ(*ChartList::Numbered(folder_.Path(), 5).ReadLine(1), third);
  EXPECT_NE(*n1.ReadLine(1), second);
}

// On the list page a click selects a chart (for the commands of the
// page), a double click chooses it.
TEST_F(Manager, AClickSelectsAChartAndADoubleClickChoosesIt) {
  const ChartList n1 = ChartList::Numbered(folder_.Path(), 1);
  const std::string second = *n1.ReadLine(2), third = *n1.ReadLine(3);
  hs::testing::TypingScreen screen;
  auto rowOf = [](int record) { return 56 + (record - 1) * 19 + 8; };  // the list's bands
  screen.Check([&] { screen.QueueClick(100, rowOf(2)); });
  screen.TypeExtended(scan::kDelete);
  screen.Type("y");                                                    // chart 2 deleted
  screen.Check([&] { screen.QueueClick(100, rowOf(2)); });             // was chart 3
  screen.Check([&] { screen.QueueClick(100, rowOf(2)); });
  ChartinState s;
  s.dir = folder_.Path();
  s.atlas = Atlas::Installed();
  EXPECT_EQ(RunChartManager(screen, s), ManagerEnd::kHandBack);
  EXPECT_EQ(n1.Count(), 11);
  EXPECT_EQ(*n1.ReadLine(2), third);
  ListPosition pos;
  const PncStartup pnc = ReadPncFile(folder_.File("PNC.DAT"), pos);
  ASSERT_TRUE(pnc.chartValid);
  EXPECT_EQ(pnc.chart[2] + " " + std::to_string(pos.recordNumber), Trim(third.substr(0, 15)) + " 2");
}

// Every line an import does not take is listed on a page that scrolls.
TEST_F(Manager, EveryLineAnImportDoesNotTakeIsListed) {
  std::string csv = std::string(kCsvHeader) + "\r\n";
  for (int k = 1; k <= 30; ++k) csv += "Ann,Lee" + std::to_string(k) + ",1500,9,3,9:45,PM,SYDNEY,,AUSTRALIA,33S52,151E13,-10\r\n";
  csv += "Bo,Good,1962,9,3,9:45,PM,SYDNEY,,AUSTRALIA,33S52,151E13,-10\r\n";
  ASSERT_TRUE(WriteRemadeFile(folder_.File("bad.csv"), csv));
  Keys k;
  k.Text("i").Field("bad.csv");
  Keys first = k;
  EXPECT_EQ(Manage(first), ManagerEnd::kEscaped);
  EXPECT_NE(shown_.find("1 charts added from bad.csv, 30 lines not taken."), std::string::npos) << shown_;
  EXPECT_NE(shown_.find("line 2: not taken: the year is \"1500\""), std::string::npos) << shown_;
  EXPECT_NE(shown_.find("lines 1-22 of 30"), std::string::npos) << shown_;
  EXPECT_EQ(ChartList::Numbered(folder_.Path(), 1).Count(), 13);
  // The same file again: asked; "n" leaves out the chart the list has.
  Keys asked = k;
  EXPECT_EQ(Manage(asked), ManagerEnd::kEscaped);
  EXPECT_NE(shown_.find("1 of these 1 charts are in N1 already. Add them again? (Y/N)"), std::string::npos) << shown_;
  k.Text("n").Extended(scan::kPageDown);
  EXPECT_EQ(Manage(k), ManagerEnd::kEscaped);
  EXPECT_NE(shown_.find("line 32: not taken: N1 has this chart already"), std::string::npos) << shown_;
  EXPECT_NE(shown_.find("lines 10-31 of 31"), std::string::npos) << shown_;
  EXPECT_EQ(ChartList::Numbered(folder_.Path(), 1).Count(), 13);
}

TEST_F(Manager, TimeStepsAreSetAndStepTheCurrentChart) {
  // Record 1 of N1 is current (Einstein, 14 March 1879, 11:30 AM).
  Keys k;
  k.Text("s").Extended(scan::kDown).Text("\b\b3\r").Text("+");    // hours := 3, one step on
  k.Extended(scan::kDown, 3).Text("-").Extended(scan::kF10);       // years: one back
  EXPECT_EQ(Manage(k), ManagerEnd::kHandBack);
  const auto path = SplitLines(ReadWholeFile(folder_.File("PATH.DAT")).value_or(""));
  ASSERT_EQ(path.size(), 24u);
  EXPECT_EQ(path[12], " 15 ");
  EXPECT_EQ(path[13], " 3 ");
  EXPECT_EQ(path[17], "RF");
  ListPosition pos;
  const PncStartup pnc = ReadPncFile(folder_.File("PNC.DAT"), pos);
  ASSERT_TRUE(pnc.chartValid);
  EXPECT_EQ(pnc.chart[3] + "-" + pnc.chart[4] + "-" + pnc.chart[5] + " " + pnc.chart[6] + " " + pnc.chart[7],
            "1878-3-14 02.30 PM");
}

// A step across a clock change gets the zone of its new moment, and the
// step screen shows it.
TEST_F(Manager, AStepAcrossAClockChangeGetsTheZoneOfTheNewMoment) {
  ChartRecord boston;
  const char* items[] = {"", "Ann", "Lee", "1980", "6", "15", "10.00", "AM", "BOSTON", "MA", "USA", "+42.22", "+71.04", "4"};
  for (int i = 1; i <= 13; ++i) boston[i] = items[i];
  ListPosition pos;
  ReadPncFile(folder_.File("PNC.DAT"), pos);
  ASSERT_TRUE(SetPncCurrentChart(folder_.File("PNC.DAT"), boston, pos));
  Keys k;
  k.Text("s").Extended(scan::kDown, 3).Text("\b\b\b6\r").Text("+");  // months := 6, one step on
  Keys shown = k;
  EXPECT_EQ(Manage(shown), ManagerEnd::kEscaped);
  EXPECT_NE(shown_.find("12-15-1980  10:00 AM"), std::string::npos) << shown_;
  EXPECT_NE(shown_.find("5   EST, 5 hours west (America/New_York)"), std::string::npos) << shown_;
  k.Extended(scan::kF10);
  EXPECT_EQ(Manage(k), ManagerEnd::kHandBack);
  const PncStartup pnc = ReadPncFile(folder_.File("PNC.DAT"), pos);
  ASSERT_TRUE(pnc.chartValid);
  EXPECT_EQ(pnc.chart[4] + "-" + pnc.chart[5] + " " + pnc.chart[13], "12-15 5");
}

TEST_F(Manager, PicturesOfTheListPageAndTheFormWithTheAtlas) {
  Keys list;
  Manage(list, "chartin-list.png");
  Keys form;
  form.Text("a").Field("Jane").Field("Doe").Field("1976").Field("7").Field("4").Field("10:30").Field("AM").Text("Lon");
  Manage(form, "chartin-form.png");
  EXPECT_NE(shown_.find("London, ENG, United Kingdom"), std::string::npos) << shown_;
}

}  // namespace
}  // namespace hs::chartin
