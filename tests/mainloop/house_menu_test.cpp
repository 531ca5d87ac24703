// The house-system menu: its items, the mark of the system in use, and
// what a choice does.
#include <gtest/gtest.h>

#include "house_menu.h"
#include "menus.h"

namespace hs {
namespace {

// Each value of HM builds the whole menu afresh, so the test catches a missing mark as well as one
// on the wrong item.
TEST(HouseMenu, ItemTextsWithNumbersAndMark) {
  // Items count from 1; the empty entry 0 only keeps index and item number equal and is not
  // compared.
  const char* plain[kHouseMenuItems + 1] = {"",
                                            "4 Angles    1",
                                            "Octo        2",
                                            "Koch        3",
                                            "Placidus    4",
                                            "Regiomantanus",
                                            "Campanus    6",
                                            "Porphyry    7",
                                            "Topcentric  8",
                                            "Equal",
                                            "Systems 3+4",
                                            "Sys. 3-to-8",
                                            "Exit"};
  for (int HM = 0; HM <= kHouseMenuItems; ++HM) {
    const auto texts = HouseMenuTexts(HM);
    for (int k = 1; k <= kHouseMenuItems; ++k) {
      std::string expected = plain[k];
      // With HM 3 only the Koch line gains a space and the mark. HM 0 marks nothing, and neither
      // does HM 12, because item 12 is Exit and not a system.
      if (k == HM && k <= 11) expected += std::string(" ") + kMarkChar;
      EXPECT_EQ(texts[static_cast<size_t>(k)], expected) << "HM " << HM << " item " << k;
    }
  }
}

TEST(HouseMenu, ShortNames) {
  const char* names[] = {"",          "4",        "Octo",       "Koch",  "Placidus", "Regiomantanus",
                         "Campanus",  "Porphyry", "Topcentric", "Equal", "Systems",  "Sys."};
  for (int n = 0; n <= 11; ++n) EXPECT_EQ(HouseSystemShortName(n), names[n]) << n;
  // Exit has no short name, so the number just past the last system gives an empty text.
  EXPECT_EQ(HouseSystemShortName(12), "");
}

TEST(HouseMenu, ChoiceSetsTheSystemAndAsksForARecompute) {
  struct Case {
    int choice;
    const char* QXBefore;
    bool chosen;
    int HM;
    const char* HSN;
    const char* QX;
  };
  // An accepted choice turns QX into "MH", even from "" or "MM", but "MHC" stays. Exit, 0 and 13
  // are refused and leave every field as it was.
  const Case cases[] = {
      {3, "MH", true, 3, "Koch", "MH"},        {1, "", true, 1, "4", "MH"},
      {10, "MM", true, 10, "Systems", "MH"},   {9, "MHC", true, 9, "Equal", "MHC"},
      {12, "MH", false, 4, "Placidus", "MH"},  {0, "MH", false, 4, "Placidus", "MH"},
      {13, "", false, 4, "Placidus", ""},
  };
  for (const Case& c : cases) {
    Settings s;
    // No row chooses 4, so an accepted choice must visibly change these values and a refused one
    // must keep them.
    s.HM = 4;
    s.HOX = 4;
    s.HSN = "Placidus";
    s.QX = c.QXBefore;
    EXPECT_EQ(ApplyHouseChoice(s, c.choice), c.chosen) << c.choice;
    EXPECT_EQ(s.HM, c.HM) << c.choice;
    // HOX has to follow HM, since it holds the system while the h key has HM at 0.
    EXPECT_EQ(s.HOX, c.HM) << c.choice;
    EXPECT_EQ(s.HSN, c.HSN) << c.choice;
    EXPECT_EQ(s.QX, c.QX) << c.choice;
  }
}

}  // namespace
}  // namespace hs
