// The chart-entry stand-in CHARTIN and the chart program together: New
// Chart hands over, CHARTIN enters or chooses a chart and writes the state
// files, and the next start of the chart program shows that chart and then
// the options, as after the suite's own chart-entry program. Also CHARTIN
// on damaged or missing state files.
#include <sstream>

#include "chart_list.h"
#include "entry.h"
#include "path_state.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

using chartin::EntryResult;
using chartin::RunEntry;

class HandBack : public ChartRun {
 protected:
  EntryResult Enter(const std::string& input, std::string* transcript = nullptr) {
    std::istringstream in(input);
    std::ostringstream out;
    const EntryResult r = RunEntry(dir_.string(), in, out);
    if (transcript) *transcript = out.str();
    return r;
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

constexpr const char* kSydney = "2\nAnn\nLee\n1962\n9\n3\n9:45\npm\nsydney\nnsw\naustralia\n33s52\n151e13\n-10\ny\n";

TEST_F(HandBack, NewChartEnteredIsShownAtTheNextStart) {
  screen_.Type("d");
  Run();
  ASSERT_EQ(handedOverTo_, "CHARTIN");
  const EntryResult r = Enter(kSydney);
  ASSERT_TRUE(r.added);
  StartsOnThenQuits("A.Lee", [&] {
    EXPECT_EQ(state_.charts[1][11], "-33.52");
    EXPECT_EQ(state_.listPosition.listName, "N2");
    EXPECT_EQ(state_.listPosition.recordNumber, r.record);
  });
  // Quit wrote the new chart and its place back.
  EXPECT_EQ(FileLinesOf(File("PNC.DAT"))[1], "Lee");
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[9], "-33.52");
}

TEST_F(HandBack, ChartChosenFromAListIsShownAtTheNextStart) {
  std::string transcript;
  const EntryResult r = Enter("1\n#4\n", &transcript);
  ASSERT_TRUE(r.chosen) << transcript;
  EXPECT_FALSE(r.added);
  EXPECT_EQ(r.record, 4);
  EXPECT_NE(transcript.find("   4  M.GANDHI"), std::string::npos) << transcript;
  EXPECT_EQ(ChartList::Numbered(dir_.string(), 1).Count(), 12);  // nothing appended
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[17], "RF");
  StartsOnThenQuits("M.GANDHI");
}

TEST_F(HandBack, ChoiceMustNameAChartTheProgramCanShow) {
  // Record 3 of N2 loses its year; it cannot be the current chart.
  std::string n2 = ReadFile(File("N2.TXT"));
  n2.replace(2 * 120 + 30, 4, "    ");
  WriteFile(File("N2.TXT"), n2);
  std::string transcript;
  const EntryResult r = Enter("2\n#0\n#8\n#3\n#x\n#2\n", &transcript);
  ASSERT_TRUE(r.chosen) << transcript;
  EXPECT_EQ(r.record, 2);
  size_t asked = 0;
  for (size_t at = transcript.find("a chart number that can be shown"); at != std::string::npos;
       at = transcript.find("a chart number that can be shown", at + 1))
    ++asked;
  EXPECT_EQ(asked, 4u) << transcript;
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
  std::string transcript;
  const EntryResult r = Enter("3\nAnn\n#100\n", &transcript);
  ASSERT_TRUE(r.chosen) << transcript;
  EXPECT_EQ(r.record, 100);
  EXPECT_NE(transcript.find("is full"), std::string::npos);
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
    std::string transcript;
    const EntryResult r = Enter(kSydney, &transcript);
    ASSERT_TRUE(r.added) << transcript;
    EXPECT_EQ(ChartList::Numbered(dir_.string(), 2).ReadChart(r.record).value_or(ChartRecord{})[2], "Lee");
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
