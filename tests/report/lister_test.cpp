// The built-in lister on the in-memory screen: pages, the last-page rule,
// the colours, the "c" rewrite, an empty report.
#include "report_fixture.h"
#include "report_screen.h"
#include "run_fixture.h"

namespace hs::test {
namespace {

using hs::testing::TypingScreen;

// A report file of two skipped lines and n numbered table lines.
std::string NumberedReport(int n) {
  // With n = 30 the file has 32 lines, and the page arithmetic in the tests counts only the 30
  // numbered ones.
  std::string out = "\r\n          TITLE\r\n";
  for (int i = 1; i <= n; ++i) out += "          line " + std::to_string(i) + "\r\n";
  return out;
}

// The lister discards the keys that wait before each page, as the menus
// do: a step between two keys keeps the script's next key from arriving
// early.
void Press(TypingScreen& screen, const std::string& key) {
  screen.Check([] {});
  screen.Type(key);
}
void PressExtended(TypingScreen& screen, int scanCode) {
  screen.Check([] {});
  screen.TypeExtended(scanCode);
}

// One lister session with its own run folder, scripted screen and state. A test queues its keys
// and checks first and calls Run last, because Run plays the queued script and returns when the
// lister ends.
struct ListerRun {
  RunFolder dir;
  TypingScreen screen;
  RunState state;
  int rewrites = 0;
  ListerRun() {
    state.dataDir = dir.Path();
    LoadAs1(dir.File("AS1.DAT"), state.tables);
    state.settings.ASCOLR = "NKMLMIMLMBLMKL";
  }
  void Run(const std::string& content) {
    WriteRemadeFile(dir.File("REPORT.TXT"), content);
    // A lister that wants more input than the script holds ends in ScriptEnded. Catching it here
    // turns a missed end key into an ordinary test failure.
    try {
      // The rewrite callback only counts. The report on disk stays as Run wrote it, so the tests
      // see how often a rewrite was asked for and not its effect.
      RunLister(screen, state, dir.File("REPORT.TXT"), [this] { ++rewrites; });
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the lister was still waiting when the script ended";
    }
  }
  // Only trailing blanks go; the ten leading blanks of a table line stay, so expected texts must
  // include them.
  std::string Row(int r) { return TrimRight(screen.RowText(r)); }
};

TEST(Lister, ThirtyLinesShowOneToTwentyEightThenTheLastPageOnEveryForwardKey) {
  ListerRun L;
  std::vector<std::string> seen;
  // Rows 1 and 28 are the first and last lines of a full page, enough to tell which page is
  // showing.
  const auto look = [&] { seen.push_back(L.Row(1) + "|" + L.Row(28)); };
  L.screen.Check(look);
  PressExtended(L.screen, scan::kPageDown);
  L.screen.Check(look);
  Press(L.screen, "\r");
  L.screen.Check(look);
  PressExtended(L.screen, scan::kPageUp);
  L.screen.Check(look);
  PressExtended(L.screen, scan::kUp);
  L.screen.Check(look);
  Press(L.screen, "q");
  L.Run(NumberedReport(30));
  const std::vector<std::string> want = {
      "          line 1|          line 28", "          line 3|          line 30", "          line 3|          line 30",
      "          line 1|          line 28", "          line 1|          line 28"};
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(L.screen.ScriptDone());
}

TEST(Lister, AReportLongerThanThreeHundredFiftyLinesIsShownWhole) {
  ListerRun L;
  for (int p = 0; p < 14; ++p) Press(L.screen, "\r");
  std::string last;
  L.screen.Check([&] { last = L.Row(28); });
  Press(L.screen, "x");
  L.Run(NumberedReport(400));
  EXPECT_EQ(last, "          line 400");
}

TEST(Lister, EndKeysAndTheRightButtonOnTheFirstPage) {
  // Forty lines need more than one page, so the session ends because of the key and not because
  // the report is used up. A fresh ListerRun is needed for each key, as a script is played once.
  for (const std::string key : {"\x1b", "x", "X", "q", "Q", " "}) {
    ListerRun L;
    Press(L.screen, key);
    L.Run(NumberedReport(40));
    EXPECT_TRUE(L.screen.ScriptDone()) << int(key[0]);
  }
  ListerRun L;
  L.screen.Check([&] { L.screen.QueueMouse(10, 10, 2); });
  L.Run(NumberedReport(40));
  EXPECT_TRUE(L.screen.ScriptDone());
}

TEST(Lister, EmptyReportEndsAtOnce) {
  // No key is queued: if the lister waited at all, Run would record a failure. The second text has
  // the two skipped lines and no table line, and must end the same way.
  ListerRun L;
  L.Run("");
  L.Run("\r\nTITLE\r\n");
  EXPECT_EQ(L.rewrites, 0);
}

TEST(Lister, FiveTimesCReturnsToTheFirstSchemeAndRewritesFiveTimes) {
  ListerRun L;
  // Starting at 2, "c" steps through 3, 4, 0, 1 and back to 2, so there are five schemes, 0 to 4.
  // Capital "C" then steps backwards, from 2 to 1, and asks for a rewrite too, hence six.
  L.state.settings.REPC = 2;
  std::vector<int> schemes;
  for (int i = 0; i < 5; ++i) {
    Press(L.screen, "c");
    L.screen.Check([&] { schemes.push_back(L.state.settings.REPC); });
  }
  Press(L.screen, "C");
  L.screen.Check([&] {
    schemes.push_back(L.state.settings.REPC);
    EXPECT_EQ(L.screen.PaletteEntry(0)[0], 4 * 0 + 0);
  });
  Press(L.screen, "q");
  L.Run(NumberedReport(10));
  EXPECT_EQ(schemes, (std::vector<int>{3, 4, 0, 1, 2, 1}));
  EXPECT_EQ(L.rewrites, 6);
}

TEST(Lister, ColoursOfHeadingsAndAspectLines) {
  RunFolder dir;
  SharedTables t;
  LoadAs1(dir.File("AS1.DAT"), t);
  Settings s;
  s.REPC = 0;
  // A letter stands for its place in the alphabet: N is 14, K is 11, B is 2.
  s.ASCOLR = "NKMLMIMLMBLMKL";  // kinds 1..14: 14 11 13 12 13 9 13 12 13 2 12 13 11 12
  struct Case {
    const char* line;
    bool firstPage;
    int colour;
  };
  // Headings give 14 on either kind of page, but a table line depends on firstPage: the same SUN
  // position gives 1 on the first page and 3 later, and a Trine line gives 1 and 2. Aspect names
  // match in capitals and with a hyphen, and an unknown name falls back to 1.
  const Case cases[] = {
      {"          Name:        ALBERT EINSTEIN", true, 14},
      {"          CHART ANALYSIS ", false, 14},
      {"          PLANETARY ASPECTS - SORTED BY ORB", false, 14},
      {"          POSITIONS IN TROPICAL ZODIAC", true, 14},
      {"          HOUSE CUSPS: Placidus", false, 14},
      {"          SUN        23 deg 31 min", true, 1},
      {"          SUN        23 deg 31 min", false, 3},
      {"           1  SUN      Conjunction    MARS       3 dg 25  ", false, 14},
      {"           1  SUN      Trine          MARS       3 dg 25  ", false, 2},
      {"          12  SUN      Sextile        MARS       3 dg 25  ", false, 9},
      {"          12  SUN      Semisextile    MARS       3 dg 25  ", false, 11},
      {"           3  SUN      SEMI-SEXTILE   MARS       3 dg 25  ", false, 11},
      {"           3  SUN      Quincunx       MARS       3 dg 25  ", false, 11},
      {"           3  SUN      Trine          MARS       3 dg 25  ", true, 1},
      {"           4  SUN      Nothing        MARS       3 dg 25  ", false, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ListerLineColour(c.line, c.firstPage, s, t), c.colour) << c.line;
  // The heading colour belongs to the scheme: a Name line that gives 14 under scheme 0 gives 1
  // under scheme 2.
  s.REPC = 2;
  EXPECT_EQ(ListerLineColour("          Name:", true, s, t), 1);
}

}  // namespace
}  // namespace hs::test
