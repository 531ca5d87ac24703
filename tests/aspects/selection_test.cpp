/*
 * Checks how a choice of aspects becomes a text mask and a title. A choice is a mode (1 for a
 * group, 2 for a single kind) with an index, and the mask has one character per kind, a dash
 * marking a kind in force. SelectGroup, SelectKind and StepSelection bring the mask up to date
 * themselves, while a test that sets the pair by hand must call BuildAspectMask before reading it.
 * Group masks and titles are compared with literal lists, and the stepping tests walk the cycle of
 * groups and kinds both ways. The last tests do the same for the separate 13-character point mask.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "aspects.h"
#include "test_tables.h"

namespace hs {
namespace {

using testing::InstalledTables;

// Reads a mask back as ascending kind numbers counted from 1, so expectations can be written as
// lists: "1-345678901234" gives {2}.
std::vector<int> KindsInForce(std::string_view mask) {
  std::vector<int> kinds;
  for (int k = 1; k <= kAspectKinds; ++k)
    if (KindInForce(mask, k)) kinds.push_back(k);
  return kinds;
}

// The kinds in angle order with their "SPECIFIC" menu names, as installed.
TEST(AspectKinds, NamesAndAnglesInAngleOrder) {
  struct Kind {
    const char* name;
    // Hundredths of a degree: 5143 is 51.43, a seventh of the circle, and 10286 is two sevenths.
    int angle;
  };
  // Entry 0 is a filler that lets kinds[k] line up with kind k and with AspectAngles[k].
  const std::array<Kind, 15> kinds{{{"", 0},
                                    {"Conjunction", 0},
                                    {"Semi-Sextile", 3000},
                                    {"Semi-Quintile", 3600},
                                    {"Semi-Square", 4500},
                                    {"Septile", 5143},
                                    {"Sextile", 6000},
                                    {"Quintile", 7200},
                                    {"Square", 9000},
                                    {"Bi-Septile", 10286},
                                    {"Trine", 12000},
                                    {"Sesquiquadrate", 13500},
                                    {"Bi-Quintile", 14400},
                                    {"Quincunx", 15000},
                                    {"Opposition", 18000}}};
  const SharedTables& t = InstalledTables();
  for (int k = 1; k <= kAspectKinds; ++k) {
    const auto i = static_cast<size_t>(k);
    EXPECT_EQ(AspectKindName(k), kinds[i].name) << "kind " << k;
    EXPECT_EQ(t.AspectAngles[i], kinds[i].angle) << "kind " << k;
  }
}

// The menu text is padded with blanks to 14 characters and the title is not its plain upper-case
// form ("Major Five" becomes "MAJOR ASPECTS"), so both are spelled out.
struct GroupCase {
  int index;
  std::string menuText;
  std::string title;
  std::vector<int> kinds;
};

TEST(AspectGroups, MasksTitlesAndKinds) {
  // The lists overlap in ways that help when editing them: group 2 is groups 4 and 9 together,
  // group 10 is groups 11 and 12 together, and group 6 is what groups 4 and 5 share.
  const std::vector<GroupCase> cases = {
      {1, "All Aspects   ", "ALL ASPECTS", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {2, "Major & Minor ", "MAJOR & MINOR", {1, 2, 4, 6, 8, 10, 11, 13, 14}},
      {3, "Basic Aspects ", "BASIC ASPECTS", {1, 6, 8, 10, 13, 14}},
      {4, "Major Five    ", "MAJOR ASPECTS", {1, 6, 8, 10, 14}},
      {5, "Hard Aspects  ", "HARD ASPECTS", {1, 4, 8, 11, 14}},
      {6, "Major Hard    ", "MAJOR HARD", {1, 8, 14}},
      {7, "Soft Aspects  ", "SOFT ASPECTS", {2, 6, 10}},
      {8, "Major Soft    ", "MAJOR SOFT", {6, 10}},
      {9, "Minor Aspects ", "MINOR ASPECTS", {2, 4, 11, 13}},
      {10, "Esoteric      ", "ESOTERIC", {3, 5, 7, 9, 12}},
      {11, "Quintile Type ", "QUINTILE-T", {3, 7, 12}},
      {12, "Septile Type  ", "SEPTILE-T", {5, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.index));
    // A new selection for each group keeps a mask left by the previous one from hiding a
    // SelectGroup that did nothing.
    AspectSelection sel;
    SelectGroup(sel, c.index, InstalledTables());
    EXPECT_EQ(sel.AspectMask.size(), 14u);
    EXPECT_EQ(sel.AspectMask, AspectGroupInfo(c.index).mask);
    EXPECT_EQ(KindsInForce(sel.AspectMask), c.kinds);
    EXPECT_EQ(AspectGroupMenuText(c.index), c.menuText);
    EXPECT_EQ(SelectionTitle(sel), c.title);
  }
}

TEST(AspectGroups, OnlyTheDashPutsAKindInForce) {
  EXPECT_FALSE(KindInForce("12345678901234", 1));
  EXPECT_FALSE(KindInForce("12345678901234", 10));  // the "0"
  EXPECT_FALSE(KindInForce("1 xX+*=_.~0123", 2));   // blank and others
  EXPECT_TRUE(KindInForce("1-345678901234", 2));
  // Kind 4 would be the fourth character of a three-character mask, so the length has to be tested
  // before the character is read.
  EXPECT_FALSE(KindInForce("---", 4));  // past a short mask
  // Kinds 0 and 15 lie just outside 1..14; even an all-dash mask must not put them in force.
  EXPECT_FALSE(KindInForce("--------------", 0));
  EXPECT_FALSE(KindInForce("--------------", 15));
}

TEST(AspectSelection, SpecificKind14) {
  AspectSelection sel;
  SelectKind(sel, 14, InstalledTables());
  EXPECT_EQ(sel.selectionMode, 2);
  // Positions not in force show the last digit of their number, so 10 appears as 0 and 14 would
  // appear as 4 without the dash.
  EXPECT_EQ(sel.AspectMask, "1234567890123-");
  EXPECT_EQ(KindsInForce(sel.AspectMask), std::vector<int>{14});
  EXPECT_EQ(SelectionTitle(sel), AspectKindName(14));
  EXPECT_EQ(SelectionTitle(sel), "Opposition");
}

TEST(AspectSelection, TitleListFollowsTheMode) {
  // Choosing a kind first fills titles 1 to 14. There are only 12 groups, so switching to groups
  // must also blank entries 13 and 14, or two kind names would stay in the list.
  AspectSelection sel;
  SelectKind(sel, 3, InstalledTables());
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(sel.titles[k], AspectKindName(k)) << k;
  SelectGroup(sel, 2, InstalledTables());
  EXPECT_EQ(sel.titles[12], "SEPTILE-T");
  EXPECT_EQ(sel.titles[13], "");
  EXPECT_EQ(sel.titles[14], "");
}

TEST(AspectSelection, IndexOutOfRangeLeavesTheMask) {
  AspectSelection sel;
  SelectGroup(sel, 8, InstalledTables());
  const std::string before = sel.AspectMask;
  // The pairs sit just past the last group, before the first, past the last kind, below zero, and
  // in a mode that is neither 1 nor 2.
  for (auto [mode, index] : {std::pair{1, 13}, {1, 0}, {2, 15}, {2, -1}, {3, 1}}) {
    sel.selectionMode = mode;
    sel.selectionIndex = index;
    BuildAspectMask(sel, InstalledTables());
    EXPECT_EQ(sel.AspectMask, before) << mode << "/" << index;
  }
  // Menu choices out of range change nothing either.
  SelectGroup(sel, 13, InstalledTables());
  SelectKind(sel, 0, InstalledTables());
  EXPECT_EQ(sel.AspectMask, before);
}

// Expected mask after each step, walking the whole cycle.
std::string ExpectedMask(int mode, int index) {
  if (mode == 1) return std::string(AspectGroupInfo(index).mask);
  // For a single kind the digits are the base and one is replaced: index 3 gives "12-45678901234".
  // The index must be 1 to 14, as it is used unchecked.
  std::string m = "12345678901234";
  m[index - 1] = '-';
  return m;
}

TEST(AspectSelection, StepForwardThroughAllGroupsAndKinds) {
  AspectSelection sel;
  // The default selection has to be group 1, since the first step below is expected to land on
  // group 2.
  BuildAspectMask(sel, InstalledTables());
  for (int g = 2; g <= 12; ++g) {
    StepSelection(sel, +1, InstalledTables());
    // Mode and index use ASSERT because one wrong step would put every later expectation out of
    // place.
    ASSERT_EQ(sel.selectionMode, 1) << g;
    ASSERT_EQ(sel.selectionIndex, g);
    EXPECT_EQ(sel.AspectMask, ExpectedMask(1, g)) << g;
  }
  EXPECT_EQ(SelectionTitle(sel), "SEPTILE-T");
  StepSelection(sel, +1, InstalledTables());
  EXPECT_EQ(sel.selectionMode, 2);
  EXPECT_EQ(sel.selectionIndex, 1);
  EXPECT_EQ(SelectionTitle(sel), "Conjunction");
  EXPECT_EQ(sel.AspectMask, "-2345678901234");
  for (int k = 2; k <= 14; ++k) {
    StepSelection(sel, +1, InstalledTables());
    ASSERT_EQ(sel.selectionMode, 2) << k;
    ASSERT_EQ(sel.selectionIndex, k);
    EXPECT_EQ(sel.AspectMask, ExpectedMask(2, k)) << k;
  }
  StepSelection(sel, +1, InstalledTables());
  EXPECT_EQ(sel.selectionMode, 1);
  EXPECT_EQ(sel.selectionIndex, 1);
  EXPECT_EQ(SelectionTitle(sel), "ALL ASPECTS");
  EXPECT_EQ(sel.AspectMask, "--------------");
}

TEST(AspectSelection, StepBackwardIsTheReverseWalk) {
  AspectSelection sel;
  BuildAspectMask(sel, InstalledTables());
  std::vector<std::pair<int, int>> forward;
  // 12 groups and 14 kinds make 26 states, so 26 steps end where they began. forward[0] is group
  // 2, forward[11] is kind 1 and forward[24] is kind 14.
  for (int n = 0; n < 26; ++n) {
    StepSelection(sel, +1, InstalledTables());
    forward.push_back({sel.selectionMode, sel.selectionIndex});
  }
  EXPECT_EQ(forward.back(), (std::pair{1, 1}));
  // Backward from group 1 visits the same states in reverse order.
  for (int n = 24; n >= 0; --n) {
    StepSelection(sel, -1, InstalledTables());
    ASSERT_EQ((std::pair{sel.selectionMode, sel.selectionIndex}), forward[n]) << n;
    EXPECT_EQ(sel.AspectMask, ExpectedMask(sel.selectionMode, sel.selectionIndex));
  }
  StepSelection(sel, -1, InstalledTables());
  EXPECT_EQ((std::pair{sel.selectionMode, sel.selectionIndex}), (std::pair{1, 1}));
  StepSelection(sel, -1, InstalledTables());
  EXPECT_EQ((std::pair{sel.selectionMode, sel.selectionIndex}), (std::pair{2, 14}));
  // Direction 0 must leave the selection where it is.
  StepSelection(sel, 0, InstalledTables());
  EXPECT_EQ((std::pair{sel.selectionMode, sel.selectionIndex}), (std::pair{2, 14}));
}

TEST(AspectSelection, StepFromAStoredIndexOutOfRange) {
  AspectSelection sel;
  sel.selectionMode = 1;
  sel.selectionIndex = 40;  // e.g. a damaged settings file
  // Index 40 counts as past the last group, so a forward step goes on to kind 1 and does not try
  // 41.
  StepSelection(sel, +1, InstalledTables());
  EXPECT_EQ((std::pair{sel.selectionMode, sel.selectionIndex}), (std::pair{2, 1}));
  // The mode is 2 by now, so -3 is a kind index below the first, and stepping back leads to group
  // 12.
  sel.selectionIndex = -3;
  StepSelection(sel, -1, InstalledTables());
  EXPECT_EQ((std::pair{sel.selectionMode, sel.selectionIndex}), (std::pair{1, 12}));
}

TEST(PointMask, MarkAndFind) {
  EXPECT_EQ(PointMask(5), "1234-67890123");
  EXPECT_EQ(PointMask(13), "123456789012-");
  // 0 means no point: PointMask leaves the digits unmarked, and SelectedPoint returns 0 for such a
  // mask.
  EXPECT_EQ(PointMask(0), "1234567890123");
  EXPECT_EQ(SelectedPoint("1234-67890123"), 5);
  EXPECT_EQ(SelectedPoint("1234567890123"), 0);
}

TEST(PointMask, StepWrapsAtTenOrThirteen) {
  struct Case {
    int from, direction, ASMC, to;
  };
  // With ASMC 0 the cycle has 10 points, with 1 it has 13. A mark at 12 while only 10 are allowed
  // goes to 1 forward and to 10 backward, not to 11. With no mark, a step enters at the first or
  // last point.
  const std::vector<Case> cases = {
      {1, +1, 0, 2},  {10, +1, 0, 1}, {1, -1, 0, 10}, {10, +1, 1, 11},
      {13, +1, 1, 1}, {1, -1, 1, 13}, {12, +1, 0, 1}, {12, -1, 0, 10},
      {0, +1, 0, 1},  {0, -1, 1, 13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepPointMask(PointMask(c.from), c.direction, c.ASMC), PointMask(c.to))
        << "from " << c.from << " dir " << c.direction << " ASMC " << c.ASMC;
  }
  EXPECT_EQ(StepPointMask("1234-67890123", 0, 0), "1234-67890123");
}

}  // namespace
}  // namespace hs
