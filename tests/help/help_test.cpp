// The help menu, the viewer and context help, driven through the real
// main loop with typed keys.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "help.h"
#include "help_text.h"
#include "menus.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

// Keys and checks are queued first, and take effect in that order once Run() starts the main loop.
// What is on the screen can therefore be read only inside a Check, and a local that a check holds
// by reference has to live until Run() returns.
class HelpRun : public ChartRun {
 protected:
  void Down(int n) {
    for (int i = 0; i < n; ++i) screen_.TypeExtended(scan::kDown);
  }
  void Enter() { screen_.Type("\r"); }
  void Esc() { screen_.Type("\x1b"); }
  // From the chart screen: the main menu, item k chosen.
  void MainMenuItem(int k) {
    screen_.TypeKeys("mm");
    // Home puts the bar on item 1 wherever it stood, so k - 1 Downs reach item k: for item 8,
    // Home, seven Downs and Enter.
    screen_.TypeExtended(scan::kHome);
    Down(k - 1);
    Enter();
  }
  // In a menu: item k chosen.
  void Item(int k) {
    screen_.TypeExtended(scan::kHome);
    Down(k - 1);
    Enter();
  }
  // The viewer shows lines from..to of a help file, from its first row.
  void ExpectShown(const std::string& file, int from, int to) {
    const auto lines = HelpLines(File(file).string());
    ASSERT_GE(static_cast<int>(lines.size()), to) << file;
    const int top = ViewerTop(to - from + 1);
    for (int k = from; k <= to; ++k)
      EXPECT_EQ(screen_.RowText(top + k - from, 3, 76), ShownText(lines[static_cast<size_t>(k - 1)]))
          << file << " line " << k;
  }
  std::string ViewerFirstLine() const { return Trim(screen_.RowText(ViewerTopOn(screen_), 3, 76)); }
};

TEST_F(HelpRun, AuthorShowsExactlyItsLinesOfHInfo3) {
  const auto lines = HelpLines(File("H-INFO3.TXT").string());
  int last = 420;
  while (Trim(lines[static_cast<size_t>(last - 1)]).empty()) --last;
  MainMenuItem(8);
  Item(9);
  screen_.Check([&] {
    ExpectShown("H-INFO3.TXT", 401, last);
    // Nothing after the passage's last line: blank rows, then the buttons.
    const int top = ViewerTop(last - 400);
    // With last at 412, for example, the page has 12 lines and top is 4: text on rows 4 to 15,
    // blanks on 16 to 23 and the buttons on 25.
    for (int row = top + last - 400; row < top + kHelpPageLines; ++row)
      EXPECT_EQ(Trim(screen_.RowText(row, 3, 76)), "") << row;
    EXPECT_NE(screen_.RowText(top + kHelpPageLines + 1, 1, 80).find(" DOWN "), std::string::npos);
    EXPECT_NE(screen_.RowText(top + kHelpPageLines + 1, 1, 80).find(" < > "), std::string::npos);
  });
  // The first Esc goes back to the help menu and the second leaves it, so that q reaches the chart
  // screen.
  Esc();
  Esc();
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(HelpRun, EndThenHomeShowsTheFirstPageAgain) {
  MainMenuItem(8);
  screen_.TypeExtended(scan::kHome);
  std::vector<uint8_t> before;
  // Taken with the help menu's bar already on item 1, so this is the very screen the viewer is
  // about to cover.
  screen_.Check([&] { before = screen_.Frame(); });
  Enter();
  screen_.Check([&] { ExpectShown("HSTEL.TXT", 1, 20); });
  screen_.TypeExtended(scan::kEnd);
  screen_.Check([&] {
    EXPECT_EQ(ViewerFirstLine(), "QUIT AND SAVING");
    // The shorter last page moves the window down: the rows above it show
    // the screen under the viewer again, not black.
    const std::vector<uint8_t> after = screen_.Frame();
    int differ = 0;
    // Text rows are 16 pixels high. With the shorter page's first text on row 4 this compares y 8
    // to 39, which takes in row 2 (y 16 to 31), where the first page had its top line.
    for (int y = 8; y < 16 * (ViewerTopOn(screen_) - 1) - 8; ++y)
      for (int x = 0; x < 480; ++x) differ += before[static_cast<size_t>(y * kScreenWidth + x)] != after[static_cast<size_t>(y * kScreenWidth + x)];
    EXPECT_EQ(differ, 0);
  });
  screen_.TypeExtended(scan::kHome);
  screen_.Check([&] { ExpectShown("HSTEL.TXT", 1, 20); });
  // Down pages on, Up back; the last button used is lit (colour 2).
  screen_.TypeExtended(scan::kDown);
  screen_.Check([&] {
    ExpectShown("HSTEL.TXT", 21, 40);
    const int buttons = 2 + kHelpPageLines + 1;
    const std::string row = screen_.RowText(buttons, 1, 80);
    const size_t down = row.find(" DOWN "), up = row.find("  UP ");
    ASSERT_NE(down, std::string::npos);
    ASSERT_NE(up, std::string::npos);
    // find counts from 0 and Cell from 1. The D of DOWN is one past the match, so its column is
    // down + 2; the U of UP is two past, so its column is up + 3.
    EXPECT_EQ(screen_.Cell(buttons, static_cast<int>(down) + 2).fg, 2);
    EXPECT_EQ(screen_.Cell(buttons, static_cast<int>(up) + 3).fg, 7);
  });
  screen_.TypeExtended(scan::kUp);
  screen_.Check([&] { ExpectShown("HSTEL.TXT", 1, 20); });
  // ">" goes on to the passage that follows (the viewer's own page).
  screen_.Type(">");
  screen_.Check([&] { EXPECT_EQ(ViewerFirstLine(), "HELP VIEWER"); });
  screen_.Type("<");
  screen_.Check([&] { EXPECT_EQ(ViewerFirstLine(), "MAIN MENU"); });
  Esc();
  Esc();
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(HelpRun, SInAViewerOverTheChartSortsTheAspectListByOrb) {
  screen_.Type("t");  // the list by type first
  screen_.Check([&] { EXPECT_EQ(state_.settings.AD1, 2); });
  screen_.TypeExtended(scan::kHome);  // Orb Sort: the page's own passage
  screen_.Type("k");
  screen_.Check([&] { EXPECT_EQ(ViewerFirstLine(), "CHART SCREEN, PAGE 1"); });
  screen_.Type("s");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.AD1, 1);
    EXPECT_EQ(state_.settings.ORB_SORT, 1);
    EXPECT_EQ(screen_.ScreenText().find("CHART SCREEN, PAGE 1"), std::string::npos);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(HelpRun, ACommandKeyFromTheHelpMenuReachesTheChartScreen) {
  screen_.Type("t");
  MainMenuItem(8);
  Item(1);
  // s is typed with the passage of item 1 open, not in the menu itself. One key has to leave both
  // the viewer and the menu before it sorts the list that t had set to type order.
  screen_.Type("s");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.AD1, 1);
    EXPECT_TRUE(state_.chartShown);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(HelpRun, SymbolsShowsTheSymbolsWithGlyphsThenTheHelpMenu) {
  MainMenuItem(9);
  screen_.Check([&] {
    EXPECT_EQ(ViewerFirstLine(), "THE SIGNS");
    // Glyph mode: the sign glyph is drawn in pixels at column 5 of the
    // second line, not as its two-letter code.
    EXPECT_EQ(screen_.RowText(3, 5, 2), "  ");
    // Row 3 is y 32 to 47, and x 24 to 55 leaves room on both sides of column 5. Pixels that
    // differ from the one at (70, 40) count as ink; asking for more than 10 keeps a stray dot from
    // passing as a glyph.
    int ink = 0;
    for (int y = 32; y < 48; ++y)
      for (int x = 24; x < 56; ++x) ink += screen_.GetPixel(x, y) != screen_.GetPixel(70, 40);
    EXPECT_GT(ink, 10);
    EXPECT_NE(screen_.RowText(3, 9, 20).find("Aries"), std::string::npos);
  });
  Esc();
  // The symbols were opened from the main menu, yet Esc lands in the help menu, hence the second
  // Esc before q.
  screen_.Check([&] { EXPECT_NE(Column(1, 30).find("HELP/INFO"), std::string::npos); });
  Esc();
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(HelpRun, AboutShowsTheNotices) {
  MainMenuItem(10);
  screen_.Check([&] { ExpectShown("H-INFO3.TXT", 1, 20); });
  Esc();
  Esc();
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(HelpRun, AMissingHelpFileIsSaidInTheViewerAndTheProgramGoesOn) {
  fs::remove(File("HSTEL.TXT"));
  MainMenuItem(8);
  Item(1);
  screen_.Check([&] { EXPECT_EQ(ViewerFirstLine(), "File not found: HSTEL.TXT"); });
  Esc();
  screen_.Check([&] { EXPECT_NE(Column(1, 30).find("HELP/INFO"), std::string::npos); });
  Esc();
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(handedOverTo_, "");
}

// The pictures of docs/ (written to the test's build folder, and with
// HS_DOCS_DIR set to that folder as well): the help menu over the chart,
// a passage with its bar and key colours, the symbols with glyphs.
TEST_F(HelpRun, PicturesOfTheHelp) {
  const char* docs = std::getenv("HS_DOCS_DIR");
  auto picture = [&](const std::string& name) {
    // name is copied because the check runs only during Run(), when picture has returned and its
    // parameter is gone; docs and the fixture outlive the run.
    screen_.Check([&, name] {
      EXPECT_TRUE(WritePng(screen_, (fs::path(HS_PICTURE_DIR) / name).string())) << name;
      if (docs) {
        EXPECT_TRUE(WritePng(screen_, (fs::path(docs) / name).string())) << name;
      }
    });
  };
  MainMenuItem(8);
  screen_.Check([&] { EXPECT_NE(Column(1, 30).find("HELP/INFO"), std::string::npos); });
  picture("help-menu.png");
  Item(3);  // Controls: a bar and the key names in colour
  screen_.Check([&] {
    const ViewerColours colours;
    EXPECT_EQ(ViewerFirstLine(), "CHART SCREEN CONTROLS");
    EXPECT_EQ(screen_.Cell(2, 3).bg, colours.c[4]);  // the bar
    // The page starts on row 2, so row 7 is the sixth line of the passage. The match counts from 0
    // and columns from 1, so at + 1 is the cell of the s.
    const std::string row = screen_.RowText(7, 1, 80);
    const size_t at = row.find("s t b p");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(screen_.Cell(7, static_cast<int>(at) + 1).fg, 14);  // a key name
  });
  picture("help-passage.png");
  Esc();
  Esc();
  MainMenuItem(9);
  picture("help-symbols.png");
  Esc();
  Esc();
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// Context help from every menu and screen: the keys that lead there, the
// help key, and the name the passage's first line holds.
struct ContextCase {
  const char* where;
  std::vector<std::string> keys;
  const char* heading;
};

std::string K(int code) { return ExtendedKey(code); }
// Has to stay above kContextCases: objects at namespace scope in one file are initialised in the
// order they are defined, and the table copies this one.
const std::string kF1 = ExtendedKey(scan::kF1);

class ContextHelp : public HelpRun, public ::testing::WithParamInterface<ContextCase> {};

TEST_P(ContextHelp, ShowsThePassageOfTheScreen) {
  const ContextCase& c = GetParam();
  for (const std::string& k : c.keys) screen_.Type(k);
  screen_.Check([&] {
    const std::string first = ViewerFirstLine();
    // rfind with position 0 can match only at the start of the line, so the heading is tested as a
    // prefix and the line may go on after it.
    EXPECT_EQ(first.rfind(c.heading, 0), 0u) << c.where << ": " << first;
  });
  Esc();
  // Esc lands on a different screen from case to case, so q would not mean the same everywhere;
  // the screen is closed instead, and Run's result is left unchecked.
  screen_.Close();
  Run();
}

// Keys are counted from the chart screen as it starts, on page 1: PageDown once is page 2, while
// PageUp wraps round, once to page 5 and twice to page 4. In the menus Home comes before any
// counting, so Home and five Downs is item 6, the options.
const ContextCase kContextCases[] = {
    {"chart screen page 1", {K(scan::kHome), "k"}, "CHART SCREEN, PAGE 1"},
    {"chart screen page 1, F1", {K(scan::kHome), kF1}, "CHART SCREEN, PAGE 1"},
    {"chart screen page 1, ?", {K(scan::kHome), "?"}, "CHART SCREEN, PAGE 1"},
    {"aspect type item", {K(scan::kHome), K(scan::kDown), kF1}, "ASPECT TYPES AND ORB SETS"},
    {"chart screen page 2", {K(scan::kPageDown), "'"}, "CHART SCREEN, PAGE 2"},
    {"chart screen page 3", {K(scan::kPageDown), K(scan::kPageDown), kF1}, "CHART SCREEN, PAGE 3"},
    {"chart screen page 4", {K(scan::kPageUp), K(scan::kPageUp), kF1}, "CHART SCREEN, PAGE 4"},
    {"chart screen page 5", {K(scan::kPageUp), "]"}, "CHART SCREEN, PAGE 5"},
    {"orb set item", {"o", kF1}, "ASPECT TYPES AND ORB SETS"},
    {"full list", {"=", kF1}, "FULL ASPECT LIST"},
    {"main menu", {"m", "m", K(scan::kHome), K(scan::kDown), K(scan::kDown), kF1}, "MAIN MENU"},
    {"main menu, Get Chart", {"m", "m", K(scan::kHome), kF1}, "GET CHART"},
    {"options", {"m", "m", K(scan::kHome), K(scan::kDown), K(scan::kDown), K(scan::kDown), K(scan::kDown),
                 K(scan::kDown), "\r", K(scan::kEnd), kF1},
     "OPTIONS"},
    {"aspect types", {"m", "m", K(scan::kHome), K(scan::kDown), K(scan::kDown), K(scan::kDown), K(scan::kDown),
                      K(scan::kDown), "\r", K(scan::kHome), "\r", kF1},
     "ASPECT TYPES AND ORB SETS"},
    {"specific", {"m", "m", K(scan::kHome), K(scan::kDown), K(scan::kDown), K(scan::kDown), K(scan::kDown),
                  K(scan::kDown), "\r", K(scan::kHome), K(scan::kDown), "\r", kF1},
     "ASPECT TYPES AND ORB SETS"},
    {"preferences", {"m", "m", K(scan::kHome), K(scan::kDown), K(scan::kDown), K(scan::kDown), K(scan::kDown),
                     K(scan::kDown), "\r", K(scan::kHome), K(scan::kDown), K(scan::kDown), "\r", kF1},
     "PREFERENCES"},
    {"chartwheel", {"m", "m", K(scan::kHome), K(scan::kDown), K(scan::kDown), K(scan::kDown), K(scan::kDown),
                    K(scan::kDown), "\r", K(scan::kHome), K(scan::kDown), K(scan::kDown), "\r", K(scan::kHome), "\r",
                    kF1},
     "CHARTWHEEL"},
    {"house systems", {"m", "h", kF1}, "HOUSE SYSTEMS"},
    {"new time", {"n", kF1}, "NEW TIME"},
    {"save pic as", {K(scan::kPageUp), K(scan::kPageUp), K(scan::kHome), K(scan::kDown), "\r", kF1}, "SAVE PIC AS"},
    {"transit data", {"T", kF1}, "TRANSIT DATA"},
    {"load file", {"l", kF1}, "GET CHART AND LOAD FILE"},
    {"chart list", {"g", kF1}, "CHART LIST PAGE"},
    {"recent charts", {"j", kF1}, "RECENT CHARTS"},
    {"analysis", {"a", K(scan::kHome), kF1}, "ANALYSIS PAGE"},
    {"analysis item", {"a", K(scan::kHome), "\r", kF1}, "ANALYSIS ITEM"},
    {"report", {"r", kF1}, "REPORT"},
    {"help menu", {"m", "m", K(scan::kHome), K(scan::kDown), K(scan::kDown), K(scan::kDown), K(scan::kDown),
                   K(scan::kDown), K(scan::kDown), K(scan::kDown), "\r", kF1},
     "HELP/INFO MENU"},
    {"prn/save options", {K(scan::kPageUp), K(scan::kPageUp), K(scan::kHome), K(scan::kDown), K(scan::kDown),
                          K(scan::kDown), K(scan::kDown), "\r", kF1},
     "PRN/SAVE OPTIONS"},
};
// GoogleTest takes only letters, digits and underscores in these names and wants them unique.
// "chart screen page 1, ?" ends in three underscores and so stays apart from the F1 entry; entries
// differing only in punctuation of the same length would clash.
INSTANTIATE_TEST_SUITE_P(EveryMenu, ContextHelp, ::testing::ValuesIn(kContextCases),
                         [](const ::testing::TestParamInfo<ContextCase>& info) {
                           std::string name;
                           for (char ch : std::string(info.param.where))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
}  // namespace hs::testing
