// The chart manager CHARTIN and the chart program together: New Chart
// hands over, CHARTIN's screens (driven with typed keys) enter or choose a
// chart and write the state files, and the next start of the chart program
// shows that chart and then the options, as after the suite's own
// chart-entry program. Also CHARTIN on damaged or missing state files.
#include "atlas.h"
#include "chart_list.h"
#include "chartin.h"
#include "chartin_keys.h"
#include "path_state.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

using chartin::ManagerEnd;
using testing_common::Keys;

// The Sydney chart typed into the form, then stored (F10).
Keys& SydneyForm(Keys& k) {
  k.Field("Ann").Field("Lee").Field("1962").Field("9").Field("3").Field("9:45").Field("PM");
  k.Field("SYDNEY").Field("NSW").Field("AUSTRALIA").Field("33S52").Field("151E13").Text("-10");
  return k.Extended(scan::kF10);
}

class HandBack : public ChartRun {
 protected:
  // Runs the chart manager in the run folder with the keys; the screen
  // text at the end goes to `shown`.
  ManagerEnd Manage(const Keys& keys, std::string* shown = nullptr) {
    TypingScreen screen;
    for (const std::string& k : keys.keys) screen.Type(k);
    chartin::ChartinState s;
    s.dir = dir_.string();
    s.atlas = chartin::Atlas::Installed();
    ManagerEnd end = ManagerEnd::kEscaped;
    try {
      end = chartin::RunChartManager(screen, s);
    } catch (const InputEnded&) {
      ADD_FAILURE() << "the keys ran out:\n" << screen.ScreenText();
    }
    if (shown) *shown = screen.ScreenText();
    EXPECT_TRUE(screen.ScriptDone());
    return end;
  }
  // A fresh start of the chart program shows `title`, opens the options
  // menu (then `more` runs), and quits from the chart screen.
  void StartsOnThenQuits(const std::string& title, std::function<void()> more = {}) {
    Restart();
    TypingScreen screen;
    screen.Check([&screen, this, title] {
      EXPECT_TRUE(state_.chartShown);
      EXPECT_EQ(screen.RowText(1, 2, static_cast<int>(title.size())), title);
      EXPECT_NE(screen.ScreenText().find("OPTIONS"), std::string::npos);
      EXPECT_EQ(state_.settings.QX, "");
    });
    if (more) screen.Check(more);
    screen.Type("\x1b");  // leave the options for the chart screen
    screen.Type("q");
    EXPECT_EQ(RunChartProgramLoop(screen, state_), 0);
    EXPECT_TRUE(screen.ScriptDone());
  }
};

// On the list page: list 2 opened, a chart added there and chosen.
Keys SydneyInList2() {
  Keys k;
  k.Text("o").Field("2").Text("a");
  SydneyForm(k);
  return k.Text("\r");
}

TEST_F(HandBack, NewChartEnteredIsShownAtTheNextStart) {
  screen_.Type("d");
  Run();
  ASSERT_EQ(handedOverTo_, "CHARTIN");
  // "DN": the manager opens on the form; the chart stored is chosen.
  Keys k;
  ASSERT_EQ(Manage(SydneyForm(k)), ManagerEnd::kHandBack);
  EXPECT_EQ(ChartList::Numbered(dir_.string(), 1).Count(), 13);
  StartsOnThenQuits("A.Lee", [&] {
    EXPECT_EQ(state_.charts[1][11], "-33.52");
    EXPECT_EQ(state_.listPosition.listName, "N1");
    EXPECT_EQ(state_.listPosition.recordNumber, 13);
  });
  // Quit wrote the new chart and its place back.
  EXPECT_EQ(FileLinesOf(File("PNC.DAT"))[1], "Lee");
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[9], "-33.52");
}

TEST_F(HandBack, EveryWayIntoNewChartOpensTheForm) {
  // The key d, the sequence m d, and the main menu's "New Chart" (Escape
  // from the chart screen, then item 4) all leave "DN" for the manager,
  // which opens on the form.
  struct Way {
    const char* name;
    std::function<void(TypingScreen&)> keys;
  };
  const Way ways[] = {
      {"d", [](TypingScreen& s) { s.Type("d"); }},
      {"m d", [](TypingScreen& s) { s.TypeKeys("md"); }},
      {"main menu", [](TypingScreen& s) {
         s.Type("\x1b");
         s.TypeExtended(scan::kHome);
         for (int i = 1; i < 4; ++i) s.TypeExtended(scan::kDown);
         s.Type("\r");
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(RewritePathLine(File("PATH.DAT").string(), 18, ""));  // not the "RF" start
    Restart();
    handedOverTo_.clear();
    TypingScreen screen;
    way.keys(screen);
    EXPECT_EQ(RunChartProgramLoop(screen, state_), 0);
    EXPECT_TRUE(screen.ScriptDone());
    ASSERT_EQ(handedOverTo_, "CHARTIN");
    EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[17], "DN");
    const long before = ChartList::Numbered(dir_.string(), 1).Count();
    Keys k;
    ASSERT_EQ(Manage(SydneyForm(k)), ManagerEnd::kHandBack);
    EXPECT_EQ(ChartList::Numbered(dir_.string(), 1).Count(), before + 1);
    EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[17], "RF");
  }
}

TEST_F(HandBack, CancelledEntryClearsTheNewChartCode) {
  ASSERT_TRUE(RewritePathLine(File("PATH.DAT").string(), 18, "DN"));
  auto before = FileLinesOf(File("PATH.DAT"));
  const std::string n1 = ReadFile(File("N1.TXT")), pnc = ReadFile(File("PNC.DAT"));
  Keys k;
  EXPECT_EQ(Manage(k.Text("Ann\x1b\x1b")), ManagerEnd::kEscaped);  // the form, then the list page
  auto after = FileLinesOf(File("PATH.DAT"));
  EXPECT_EQ(after.at(17), "");
  before[17] = "";
  EXPECT_EQ(after, before);
  EXPECT_EQ(ReadFile(File("N1.TXT")), n1);
  EXPECT_EQ(ReadFile(File("PNC.DAT")), pnc);
}

TEST_F(HandBack, ChartChosenFromAListIsShownAtTheNextStart) {
  // PNC.DAT's record is the first of N1: three down is record 4.
  Keys k;
  std::string shown;
  ASSERT_EQ(Manage(k.Extended(scan::kDown, 3).Text("\r"), &shown), ManagerEnd::kHandBack);
  EXPECT_NE(shown.find("  4 GANDHI, MOHANDAS      1869-10-02 07:12 AM PORBANDAR"), std::string::npos) << shown;
  EXPECT_EQ(ChartList::Numbered(dir_.string(), 1).Count(), 12);  // nothing appended
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[17], "RF");
  StartsOnThenQuits("M.GANDHI");
}

TEST_F(HandBack, ChoiceMustNameAChartTheProgramCanShow) {
  // Record 3 of N2 loses its year; it cannot be the current chart.
  std::string n2 = ReadFile(File("N2.TXT"));
  n2.replace(2 * 120 + 30, 4, "    ");
  WriteFile(File("N2.TXT"), n2);
  Keys k;
  k.Text("o").Field("2").Extended(scan::kDown, 2).Text("\r");  // record 3: refused
  k.Extended(scan::kDown, 5).Text("\r");                        // past the end: nothing
  k.Extended(scan::kUp, 6).Text("\r");                          // record 2
  ASSERT_EQ(Manage(k), ManagerEnd::kHandBack);
  ListPosition pos;
  const PncStartup pnc = ReadPncFile(File("PNC.DAT").string(), pos);
  ASSERT_TRUE(pnc.chartValid);
  EXPECT_EQ(pnc.chart[2], "SPENCER");
  EXPECT_EQ(pos.listName, "N2");
  EXPECT_EQ(pos.recordNumber, 2);
}

TEST_F(HandBack, FullListCanOnlyBeChosenFrom) {
  const std::string line = *ChartList::Numbered(dir_.string(), 1).ReadLine(1);
  std::string full;
  for (int r = 0; r < 100; ++r) full += line + "\r\n";
  WriteFile(File("N3.TXT"), full);
  Keys k;
  std::string shown;
  k.Text("o").Field("3").Text("a").Extended(scan::kPageDown, 4).Extended(scan::kDown, 19).Text("\r");
  ASSERT_EQ(Manage(k, &shown), ManagerEnd::kHandBack);
  ListPosition pos;
  ReadPncFile(File("PNC.DAT").string(), pos);
  EXPECT_EQ(pos.listName, "N3");
  EXPECT_EQ(pos.recordNumber, 100);
  EXPECT_EQ(ReadFile(File("N3.TXT")), full);
}

// CHARTIN on state files that are damaged or gone: it still stores the
// chart and leaves files the chart program starts from.
TEST_F(HandBack, DamagedOrMissingStateFiles) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& dir);
  };
  const Case cases[] = {
      {"PNC.DAT and its copy missing",
       [](const fs::path& d) {
         fs::remove(d / "PNC.DAT");
         fs::remove(d / "PNCX.DAT");
       }},
      {"PNC.DAT empty", [](const fs::path& d) { WriteFile(d / "PNC.DAT", ""); }},
      {"PNC.DAT binary junk", [](const fs::path& d) { WriteFile(d / "PNC.DAT", std::string("\0\x01\xff,\"\r\n\x1a", 8)); }},
      {"PNC.DAT short", [](const fs::path& d) { WriteFile(d / "PNC.DAT", "ANN\r\nLEE\r\n"); }},
      {"PATH.DAT and its copy missing",
       [](const fs::path& d) {
         fs::remove(d / "PATH.DAT");
         fs::remove(d / "PATHX.DAT");
       }},
      {"PATH.DAT empty", [](const fs::path& d) { WriteFile(d / "PATH.DAT", ""); }},
      {"PATH.DAT short", [](const fs::path& d) { WriteFile(d / "PATH.DAT", "N1\r\nHORISTELL\r\n"); }},
      {"list file with a torn last record",
       [](const fs::path& d) {
         const std::string n2 = ReadFile(d / "N2.TXT");
         WriteFile(d / "N2.TXT", n2.substr(0, n2.size() - 50));
       }},
      {"list file missing", [](const fs::path& d) { fs::remove(d / "N2.TXT"); }},
  };
  const std::string pristine = dir_.string() + "-pristine";
  fs::copy(dir_, pristine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::copy(pristine, dir_);
    c.damage(dir_);
    std::string shown;
    ASSERT_EQ(Manage(SydneyInList2(), &shown), ManagerEnd::kHandBack) << shown;
    const int record = ChartList::Numbered(dir_.string(), 2).Count();
    EXPECT_EQ(ChartList::Numbered(dir_.string(), 2).ReadChart(record).value_or(ChartRecord{})[2], "Lee");
    ListPosition pos;
    const PncStartup pnc = ReadPncFile(File("PNC.DAT").string(), pos);
    EXPECT_TRUE(pnc.chartValid);
    EXPECT_EQ(pnc.chart[2], "Lee");
    const auto path = FileLinesOf(File("PATH.DAT"));
    ASSERT_EQ(path.size(), 24u);
    EXPECT_EQ(path[17], "RF");
    StartsOnThenQuits("A.Lee");
  }
  std::error_code ec;
  fs::remove_all(pristine, ec);
}

}  // namespace
}  // namespace hs::testing
