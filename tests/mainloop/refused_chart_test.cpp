// A current chart with blanks around its items, or with a time on the
// 24-hour clock, is shown; one that cannot be read is refused with one
// line that names the item.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "menus.h"
#include "textio.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

TEST_F(ChartRun, ChartWithBlanksAroundItsItemsIsShown) {
  SetCurrentChart({"ALBERT", "EINSTEIN", " 1879", "3 ", " 14", "11.30 ", " AM", "ULM", "WURTTEMBERG", "GERMANY",
                   " +48.24", "-10.00 ", "-.667 "});
  screen_.Check([&] {
    EXPECT_TRUE(state_.chartShown);
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    EXPECT_EQ(screen_.RowText(2, 2, 13), "Mar. 14, 1879");
    EXPECT_EQ(Column(1, 1), " SU      23\xF8PI31'   \n");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, TimeOnTheTwentyFourHourClockIsTheAfternoon) {
  // 23.30 is 11.30 PM: the same chart as "11.30", "PM".
  std::string twentyFour, twelve;
  for (const auto& [time, amPm, out] : {std::tuple{"23.30", "AM", &twentyFour}, std::tuple{"11.30", "PM", &twelve}}) {
    TearDown();
    SetUp();
    screen_ = TypingScreen();
    Restart();
    SetLine("PNC.DAT", 6, time);
    SetLine("PNC.DAT", 7, amPm);
    screen_.Check([&, out = out] {
      EXPECT_TRUE(state_.chartShown);
      *out = Column(1, 11);
    });
    screen_.Type("q");
    EXPECT_EQ(Run(), 0);
  }
  EXPECT_EQ(twentyFour, twelve);
}

TEST_F(ChartRun, RefusedChartSaysWhichItem) {
  SetLine("PNC.DAT", 3, "0");
  screen_.Check([&] {
    EXPECT_FALSE(state_.chartShown);
    EXPECT_NE(screen_.ScreenText().find("HORISTELL"), std::string::npos);  // the main menu
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "Chart not shown: item 3, the year, is \"0\"");
  });
  // View All tries again, and says it again.
  screen_.TypeExtended(scan::kHome);
  for (int i = 1; i < 3; ++i) screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_FALSE(state_.chartShown);
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "Chart not shown: item 3, the year, is \"0\"");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// Without PS-ORBS.DAT the chart screen names the file; stepping the orb
// set then changes nothing, so no number of a set that is not there is
// saved as the user's choice.
TEST_F(ChartRun, MissingOrbFileIsNamedOnTheChartScreen) {
  fs::remove(File("PS-ORBS.DAT"));
  int orbx = 0, norb = 0;
  screen_.Check([&] {
    EXPECT_TRUE(state_.chartShown);
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "File not found: PS-ORBS.DAT (no orbs, no aspects)");
    orbx = state_.settings.ORBX;
    norb = state_.settings.NORB;
  });
  screen_.Type("o");
  screen_.Type("o");
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "File not found: PS-ORBS.DAT (no orbs, no aspects)");
    EXPECT_EQ(state_.settings.ORBX, orbx);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  Restart();
  Prepare();
  EXPECT_EQ(state_.settings.ORBX, orbx);
  EXPECT_EQ(state_.settings.NORB, norb);
}

TEST_F(ChartRun, OrbFileGoneDuringTheRunKeepsTheSetInUse) {
  int orbx = 0, norb = 0;
  screen_.Type("o");  // the orb-set view
  screen_.Check([&] {
    orbx = state_.settings.ORBX;
    norb = state_.settings.NORB;
    fs::remove(File("PS-ORBS.DAT"));
  });
  screen_.Type("o");  // the next set: not there
  screen_.Check([&] {
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "File not found: PS-ORBS.DAT (no orbs, no aspects)");
    EXPECT_EQ(state_.settings.ORBX, orbx);
    EXPECT_EQ(state_.settings.NORB, norb);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing
