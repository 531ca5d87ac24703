// The chart screen's command keys, its menu pages and the hotkey string,
// on a run state of their own (no screen, no files).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "commands.h"
#include "menus.h"

namespace hs {
namespace {

// A key that steps or switches one integer setting.
struct StepCase {
  const char* key;
  // A pointer to a member, so one table and one loop can cover keys that act on different
  // settings.
  int Settings::*field;
  int before;
  int after;
  // The mode code left for the main loop. The codes in this table are all redraw codes, under
  // which a recomputed chart keeps its houses as switched.
  const char* QX;
};

TEST(CommandKeys, WheelSettingKeysStepAndWrap) {
  // The plain key steps up and its shifted partner steps down, each wrapping at the end of the
  // range. ADL goes by twos from 0 to 18, so 18 wraps to 0 and back; DG5 goes by ones to 15, and
  // DG10 by twos to 20. The settings that hold 0 or 1 are simply switched.
  const StepCase cases[] = {
      {"4", &Settings::ADL, 18, 0, "HMD"},     {"$", &Settings::ADL, 0, 18, "HMD"},
      {"4", &Settings::ADL, 2, 4, "HMD"},      {"$", &Settings::ADL, 4, 2, "HMD"},
      {"5", &Settings::PDL, 18, 0, "HMP"},     {"%", &Settings::PDL, 0, 18, "HMP"},
      {"6", &Settings::PPL, 14, 0, "HMPP"},    {"^", &Settings::PPL, 0, 14, "HMPP"},
      {"7", &Settings::APL, 14, 0, "HMAP"},    {"&", &Settings::APL, 0, 14, "HMAP"},
      {"8", &Settings::DG360, 10, 0, "DG"},    {"*", &Settings::DG360, 0, 10, "DG"},
      {"9", &Settings::DG5, 15, 0, "DG"},      {"(", &Settings::DG5, 0, 15, "DG"},
      {"9", &Settings::DG5, 7, 8, "DG"},       {"0", &Settings::DG10, 20, 0, "DG"},
      {")", &Settings::DG10, 0, 20, "DG"},     {"0", &Settings::DG10, 4, 6, "DG"},
      {"2", &Settings::HNMF, 6, 0, "HMA"},     {"@", &Settings::HNMF, 0, 6, "HMA"},
      {"2", &Settings::HNMF, 3, 4, "HMA"},     {"3", &Settings::HNM, 0, 1, "HMN"},
      {"#", &Settings::HNM, 1, 0, "HMN"},      {"`", &Settings::ASMC, 0, 1, "HMA"},
      {"~", &Settings::ASMC, 1, 0, "HMA"},     {"z", &Settings::SZOD, 0, 1, "ZS"},
      {"Z", &Settings::SZOD, 1, 0, "ZS"},      {"1", &Settings::ASCR, 1, 0, "HMR"},
      {"!", &Settings::ASCR, 0, 1, "HMR"},
  };
  for (const StepCase& c : cases) {
    // A new state for each row, so that no setting or code from the row before can make a check
    // pass.
    RunState state;
    state.settings.*c.field = c.before;
    EXPECT_EQ(HandleCommandKey(state, c.key), KeyEffect::kLeave) << c.key << " from " << c.before;
    EXPECT_EQ(state.settings.*c.field, c.after) << c.key << " from " << c.before;
    EXPECT_EQ(state.settings.QX, c.QX) << c.key;
  }
}

// ASCR and RISE change together: 0 goes with 4, and 1 with 3. The angles must be cleared when ASCR
// goes to 0, or the wheel would stay turned by the old 123 degrees.
TEST(CommandKeys, KeyOneRecordsTheRotationAndClearsTheAnglesForAries) {
  RunState state;
  state.settings.ASCR = 1;
  state.wheelAngle = 123.0f;
  state.secondAngle = 33.0f;
  HandleCommandKey(state, "1");
  EXPECT_EQ(state.settings.RISE, 4);
  EXPECT_EQ(state.wheelAngle, 0.0f);
  EXPECT_EQ(state.secondAngle, 0.0f);
  HandleCommandKey(state, "1");
  EXPECT_EQ(state.settings.ASCR, 1);
  EXPECT_EQ(state.settings.RISE, 3);
}

TEST(CommandKeys, WheelSizeStepsAndWraps) {
  struct Case {
    const char* key;
    float before, after;
  };
  // A step is 0.05, and the ends are 0.649 and about 0.95. From 0.9 the key w still reaches 0.95,
  // but from 0.949 it would reach 0.999 and so wraps to 0.649. Downwards, 0.699 gives 0.649, and
  // the next step wraps to 0.949.
  const Case cases[] = {{"w", 0.95f, 0.649f}, {"w", 0.9f, 0.95f},    {"w", 0.7f, 0.75f},
                        {"W", 0.649f, 0.949f}, {"W", 0.699f, 0.649f}, {"W", 0.8f, 0.75f},
                        {"w", 0.949f, 0.649f}};
  for (const Case& c : cases) {
    RunState state;
    // The sizes count from 1, so the first number is only a filler. The keys step W[1].
    state.settings.W = {0.0f, c.before, 0.5f, 0.4f, 0.3f, 0.2f};
    EXPECT_EQ(HandleCommandKey(state, c.key), KeyEffect::kLeave);
    EXPECT_NEAR(state.settings.W[1], c.after, 1e-6) << c.key << " from " << c.before;
    EXPECT_EQ(state.settings.QX, "HMR");
    // The ring radii follow the new size.
    EXPECT_EQ(state.settings.CHWR[1], static_cast<int>(std::nearbyint(320.0f * state.settings.W[1])));
  }
}

TEST(CommandKeys, HousesKeySwitchesOffAndOn) {
  RunState state;
  state.settings.HM = 4;
  state.settings.HS = 1;
  EXPECT_EQ(HandleCommandKey(state, "h"), KeyEffect::kLeave);
  EXPECT_EQ(state.settings.QX, "HO");
  EXPECT_EQ(state.settings.HM, 0);
  EXPECT_EQ(state.settings.HOX, 4);
  EXPECT_EQ(state.settings.HS, 0);
  // Cleared so that the check below proves that switching the houses on also sets ASCR back to 1.
  state.settings.ASCR = 0;
  HandleCommandKey(state, "H");
  EXPECT_EQ(state.settings.HM, 4);
  EXPECT_EQ(state.settings.HS, 1);
  EXPECT_EQ(state.settings.ASCR, 1);
  // On again with no system to restore: 3, which HOX keeps too.
  state.settings.HM = 0;
  // With HOX empty as well there is nothing to bring back, which forces the default system.
  state.settings.HOX = 0;
  HandleCommandKey(state, "h");
  EXPECT_EQ(state.settings.HM, 3);
  EXPECT_EQ(state.settings.HOX, 3);
}

// A key that sends the main loop elsewhere, or is refused in a mode.
struct LeaveCase {
  const char* key;
  // 1 while transits are on; several keys are refused then, and c gives another code.
  int TR;
  // 1 while the full aspect list is on, which refuses a, u and o but not Q.
  int FULL;
  KeyEffect effect;
  const char* QX;  // QX after the key ("-" = unchanged)
};

TEST(CommandKeys, ChartModeCodesAndTheirConditions) {
  // Capitals do not always work like small letters: c gives CP, or CT with transits on, while C is
  // ignored. The keys n, d, r and a are refused with transits on. Help, analysis, the prefix and
  // the first-item keys leave the mode code alone, since they do not send the main loop to another
  // mode.
  const LeaveCase cases[] = {
      {"c", 0, 0, KeyEffect::kLeave, "CP"},          {"c", 1, 0, KeyEffect::kLeave, "CT"},
      {"C", 0, 0, KeyEffect::kIgnored, "-"},         {"n", 0, 0, KeyEffect::kLeave, "NT"},
      {"N", 0, 0, KeyEffect::kLeave, "NT"},          {"n", 1, 0, KeyEffect::kIgnored, "-"},
      {"d", 0, 0, KeyEffect::kLeave, "DN"},          {"D", 0, 0, KeyEffect::kLeave, "DN"},
      {"d", 1, 0, KeyEffect::kIgnored, "-"},         {"g", 0, 0, KeyEffect::kLeave, "G"},
      {"G", 1, 0, KeyEffect::kLeave, "G"},           {"l", 0, 0, KeyEffect::kLeave, "L"},
      {"j", 0, 0, KeyEffect::kLeave, "RC"},          {"r", 0, 0, KeyEffect::kLeave, "RP"},
      {"R", 0, 0, KeyEffect::kLeave, "RP"},          {"r", 1, 0, KeyEffect::kIgnored, "-"},
      {"q", 0, 0, KeyEffect::kLeave, "EX"},          {"Q", 0, 1, KeyEffect::kLeave, "EX"},
      {"x", 0, 0, KeyEffect::kLeave, "MM"},          {"X", 0, 0, KeyEffect::kLeave, "MM"},
      {"k", 0, 0, KeyEffect::kHelp, "-"},            {"K", 0, 0, KeyEffect::kHelp, "-"},
      {"a", 0, 0, KeyEffect::kAnalysis, "-"},        {"a", 1, 0, KeyEffect::kIgnored, "-"},
      {"a", 0, 1, KeyEffect::kIgnored, "-"},         {"u", 0, 1, KeyEffect::kIgnored, "-"},
      {"o", 0, 1, KeyEffect::kIgnored, "-"},         {"[", 0, 0, KeyEffect::kFirstItem, "-"},
      {"<", 0, 0, KeyEffect::kFirstItem, "-"},       {",", 0, 0, KeyEffect::kFirstItem, "-"},
      {"m", 0, 0, KeyEffect::kPrefix, "-"},          {"f", 0, 0, KeyEffect::kIgnored, "-"},
      // The second charts beside transits: synastry, progressions, return.
      {"y", 0, 0, KeyEffect::kLeave, "SYN"},         {"e", 0, 0, KeyEffect::kLeave, "PRG"},
      {"i", 0, 0, KeyEffect::kLeave, "SRT"},         {"Y", 1, 0, KeyEffect::kLeave, "SYN"},
  };
  for (const LeaveCase& c : cases) {
    RunState state;
    // A text that is no mode code, so that a key which wrongly writes or clears QX is noticed.
    state.settings.QX = "old";
    state.settings.TR = c.TR;
    state.settings.FULL = c.FULL;
    EXPECT_EQ(HandleCommandKey(state, c.key), c.effect) << c.key << " TR " << c.TR << " FULL " << c.FULL;
    // The conversion to a string makes this compare the text; two plain pointers would be compared
    // by address.
    EXPECT_EQ(state.settings.QX, std::string(c.QX) == "-" ? "old" : c.QX) << c.key;
    // None of these keys changes the transit state (T and / do, below).
    EXPECT_EQ(state.settings.TR, c.TR) << c.key;
  }
}

TEST(CommandKeys, PrefixMTakesTheNextKey) {
  struct Case {
    const char* second;
    KeyEffect effect;
    const char* QX;
  };
  // After m the next key is read only as the second half of a sequence. So q is ignored here,
  // although alone it would quit, and a blank or Escape just drops the prefix.
  const Case cases[] = {{"m", KeyEffect::kLeave, "MM"}, {"M", KeyEffect::kLeave, "MM"},
                        {"d", KeyEffect::kLeave, "MD"}, {"h", KeyEffect::kLeave, "MH"},
                        {"H", KeyEffect::kLeave, "MH"}, {" ", KeyEffect::kIgnored, "old"},
                        {"\x1b", KeyEffect::kIgnored, "old"}, {"q", KeyEffect::kIgnored, "old"}};
  for (const Case& c : cases) {
    RunState state;
    state.settings.QX = "old";
    ASSERT_EQ(HandleCommandKey(state, "m"), KeyEffect::kPrefix);
    EXPECT_TRUE(state.prefixPending);
    EXPECT_EQ(HandleCommandKey(state, c.second), c.effect) << "m then " << c.second;
    EXPECT_EQ(state.settings.QX, c.QX) << "m then " << c.second;
    // The prefix ends with the second key even when that key is ignored; otherwise the key after
    // it would be swallowed too.
    EXPECT_FALSE(state.prefixPending);
  }
}

TEST(CommandKeys, AspectListModes) {
  struct Case {
    const char* key;
    int AD1, ORB_SORT, TYPEC, PLAC, HCUSP, FULL;
  };
  // AD1 is the number of the list mode, and the flags beside it say how the list is ordered. The
  // key p sets both TYPEC and PLAC, as it sorts by type and planet together.
  const Case cases[] = {
      {"s", 1, 1, 0, 0, 0, 0}, {"S", 1, 1, 0, 0, 0, 0}, {"t", 2, 0, 1, 0, 0, 0}, {"b", 3, 0, 0, 1, 0, 0},
      {"B", 3, 0, 0, 1, 0, 0}, {"p", 4, 0, 1, 1, 0, 0}, {"u", 7, 0, 0, 0, 1, 0}, {"v", 2, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RunState state;
    state.settings.AD1 = 5;  // the orb-set view, so that each key sets its mode
    EXPECT_EQ(HandleCommandKey(state, c.key), KeyEffect::kRedrawList) << c.key;
    const Settings& s = state.settings;
    EXPECT_EQ(s.AD1, c.AD1) << c.key;
    // For the house-cusp list only AD1 and HCUSP are checked; the zeros for the three sort flags
    // in the row of u are not expectations.
    if (c.HCUSP == 0) {
      EXPECT_EQ(s.ORB_SORT, c.ORB_SORT) << c.key;
      EXPECT_EQ(s.TYPEC, c.TYPEC) << c.key;
      EXPECT_EQ(s.PLAC, c.PLAC) << c.key;
    }
    EXPECT_EQ(s.HCUSP, c.HCUSP) << c.key;
  }
  RunState state;
  EXPECT_EQ(HandleCommandKey(state, "="), KeyEffect::kRedrawList);
  EXPECT_EQ(state.settings.FULL, 1);
  EXPECT_EQ(HandleCommandKey(state, "-"), KeyEffect::kRedrawList);
  EXPECT_EQ(state.settings.FULL, 0);
  // The full list can be left by v as well as by the minus key.
  state.settings.FULL = 1;
  HandleCommandKey(state, "v");
  EXPECT_EQ(state.settings.FULL, 0);
  // The list-mode letters leave QX as it is: the chart screen stays.
  EXPECT_EQ(state.settings.QX, "");
}

TEST(CommandHotkeys, EveryPositionOfTheHotkeyString) {
  // Six characters for each page, in the order of the items, for pages 1, 2, 3 and 5. Page 4 has
  // no group, so the fourth group belongs to page 5: j stands at index 21, which is group 3
  // counted from 0, and place 3 in it, giving page 5, item 4.
  EXPECT_EQ(kHotkeys, "stbpmauh2`=mo1n cm/  jrm");
  struct Case {
    const char* key;
    int page, item;
  };
  // Page 0 and item 0 mean no item. A blank stands in the string only as a placeholder and must
  // not select anything, and the empty key must not either. The letter m occurs in every group,
  // and the first one wins, page 1 item 5. Some capitals count as their small letters, but T and C
  // do not.
  const Case cases[] = {
      {"s", 1, 1}, {"S", 1, 1}, {"t", 1, 2}, {"T", 0, 0}, {"b", 1, 3}, {"p", 1, 4}, {"m", 1, 5},
      {"M", 1, 5}, {"a", 1, 6}, {"u", 2, 1}, {"h", 2, 2}, {"2", 2, 3}, {"`", 2, 4}, {"=", 2, 5},
      {"o", 3, 1}, {"1", 3, 2}, {"n", 3, 3}, {" ", 0, 0}, {"c", 3, 5}, {"C", 0, 0}, {"/", 5, 1},
      {"j", 5, 4}, {"J", 5, 4}, {"r", 5, 5}, {"x", 0, 0}, {"q", 0, 0}, {"", 0, 0},
  };
  for (const Case& c : cases) {
    const CommandSpot spot = HotkeySpot(c.key);
    EXPECT_EQ(spot.page, c.page) << "'" << c.key << "'";
    EXPECT_EQ(spot.item, c.item) << "'" << c.key << "'";
  }
  // The hotkey shown beside each item is the key that selects it.
  for (int page = 1; page <= kCommandPages; ++page)
    for (int item = 1; item <= 6; ++item) {
      const char h = ItemHotkey(page, item);
      // Blanks have no key, and m leads to page 1 from whichever page it is shown on, so neither
      // can be traced back to its own item.
      if (h == ' ' || h == 'm') continue;
      const CommandSpot spot = HotkeySpot(std::string(1, h));
      EXPECT_EQ(spot.page, page) << h;
      EXPECT_EQ(spot.item, item) << h;
    }
  for (int item = 1; item <= 6; ++item) EXPECT_EQ(ItemHotkey(4, item), ' ') << "page 4 has no keys";
}

TEST(CommandPages, TextsMarksAndHotkeyColumn) {
  // The empty first row lets the page number be used as the index directly. Items count from 1, so
  // their texts are found at item - 1.
  const char* texts[6][7] = {
      {},
      {"Orb Sort", "Aspect Type", "By Planet", "Type/Planet", "Main Menu", "Analysis"},
      {"House Cusps", "Houses On", "Aspect Size", "Aspect NN-MC", "Full List", "Main Menu"},
      {"Orb Set #7", "Aries Rise", "New Time", "", "Current", "Main Menu"},
      {"Save Chart", "Save as...", "Print Chart", "Chart & Data", "P/S Options", "Main Menu"},
      {"Transits", "", "", "Recent Files", "Report", "Main Menu"},
  };
  RunState plain;
  // ASCR is 1 because 0 would mark "Aries Rise", and AD1 is 2 because 4 and 6 mark items on page
  // 1. This state therefore shows no marks, and ORBX supplies the number in "Orb Set #7".
  plain.settings.ASCR = 1;
  plain.settings.ORBX = 7;
  plain.settings.AD1 = 2;
  for (int page = 1; page <= kCommandPages; ++page) {
    const auto t = CommandPageTexts(plain, page);
    for (int item = 1; item <= 6; ++item) {
      const std::string& text = t[static_cast<size_t>(item)];
      SCOPED_TRACE("page " + std::to_string(page) + " item " + std::to_string(item) + ": '" + text + "'");
      // Every item text has a fixed width of 16, with the label at the left and the hotkey in the
      // last place.
      EXPECT_EQ(text.size(), 16u);
      EXPECT_EQ(text.back(), ItemHotkey(page, item));
      EXPECT_EQ(text.substr(0, std::string(texts[page][item - 1]).size()), texts[page][item - 1]);
      EXPECT_EQ(text.find(kMarkChar), std::string::npos);
    }
    // Entry 7 is the line that turns the page, padded to the same 16 characters.
    EXPECT_EQ(t[7], "<<< " + std::to_string(page) + " >>>       ");
  }

  // Each switch marks its item with a blank and character 17, and the
  // hotkey keeps its column.
  struct MarkCase {
    int page, item;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*on)(RunState&);
  };
  // Most marks follow a setting being on, but "Aries Rise" is marked when ASCR is 0. The marks of
  // "Type/Planet" and "Analysis" depend on the value of AD1, and that of "Current" on the flag in
  // the path state instead of the settings.
  const MarkCase marks[] = {
      {1, 1, [](RunState& s) { s.settings.ORB_SORT = 1; }},
      {1, 2, [](RunState& s) { s.settings.TYPEC = 1; }},
      {1, 3, [](RunState& s) { s.settings.PLAC = 1; }},
      {1, 4, [](RunState& s) { s.settings.AD1 = 4; }},
      {1, 6, [](RunState& s) { s.settings.AD1 = 6; }},
      {2, 2, [](RunState& s) { s.settings.HM = 3; }},
      {2, 4, [](RunState& s) { s.settings.ASMC = 1; }},
      {2, 5, [](RunState& s) { s.settings.FULL = 1; }},
      {3, 2, [](RunState& s) { s.settings.ASCR = 0; }},
      {3, 5, [](RunState& s) { s.path.currentChartFlag = 1; }},
      {4, 4, [](RunState& s) { s.settings.WHLDAT = 1; }},
      {5, 1, [](RunState& s) { s.settings.TR = 1; }},
  };
  for (const MarkCase& m : marks) {
    // Each case starts from the unmarked state, so the mark can only come from its own switch.
    RunState state = plain;
    m.on(state);
    const std::string text = CommandPageTexts(state, m.page)[static_cast<size_t>(m.item)];
    const std::string name = texts[m.page][m.item - 1];
    SCOPED_TRACE("page " + std::to_string(m.page) + " item " + std::to_string(m.item) + ": '" + text + "'");
    // The mark stands two places after the label. With the longest labels, 12 characters, it falls
    // at index 13 and still leaves the hotkey its column at 15.
    EXPECT_EQ(text.substr(0, name.size() + 2), name + " " + kMarkChar);
    EXPECT_EQ(text.size(), 16u);
    EXPECT_EQ(text.back(), ItemHotkey(m.page, m.item));
  }
}

TEST(CommandPages, ChoosingItems) {
  struct Case {
    int page, item;
    KeyEffect effect;
    const char* QX;  // "-" = unchanged
  };
  // Items with a hotkey give the same code as the key, such as HO for the houses and NT for the
  // new time. The whole of page 4 can be reached only this way. Its item 4 just switches a
  // setting, so the page is drawn again to show the mark and the mode code stays as it was.
  const Case cases[] = {
      {1, 5, KeyEffect::kLeave, "MM"},        {2, 6, KeyEffect::kLeave, "MM"},
      {3, 6, KeyEffect::kLeave, "MM"},        {4, 6, KeyEffect::kLeave, "MM"},
      {5, 6, KeyEffect::kLeave, "MM"},        {4, 1, KeyEffect::kLeave, "PIC"},
      {4, 2, KeyEffect::kLeave, "PICA"},      {4, 3, KeyEffect::kLeave, "PRC"},
      {4, 4, KeyEffect::kNewPage, "-"},       {4, 5, KeyEffect::kLeave, "PSO"},
      {3, 4, KeyEffect::kLeave, "SRT"},       {5, 2, KeyEffect::kLeave, "SYN"},
      {5, 3, KeyEffect::kLeave, "PRG"},
      {2, 2, KeyEffect::kLeave, "HO"},        {3, 3, KeyEffect::kLeave, "NT"},
      {3, 5, KeyEffect::kLeave, "CP"},        {5, 1, KeyEffect::kLeave, "CIR"},
      {5, 4, KeyEffect::kLeave, "RC"},        {5, 5, KeyEffect::kLeave, "RP"},
      {1, 6, KeyEffect::kAnalysis, "-"},      {2, 5, KeyEffect::kRedrawList, "-"},
  };
  for (const Case& c : cases) {
    RunState state;
    state.settings.QX = "old";
    // Houses on at the start, so that page 2 item 2 has a system to switch off.
    state.settings.HM = 4;
    SetCommandPage(state, c.page);
    EXPECT_EQ(ChooseCommandItem(state, c.page, c.item), c.effect) << "page " << c.page << " item " << c.item;
    EXPECT_EQ(state.settings.QX, std::string(c.QX) == "-" ? "old" : c.QX) << "page " << c.page << " item " << c.item;
  }
  // Item 7 turns to the next page, from 5 back to 1.
  for (int page = 1; page <= kCommandPages; ++page) {
    RunState state;
    SetCommandPage(state, page);
    EXPECT_EQ(ChooseCommandItem(state, page, 7), KeyEffect::kNewPage);
    // The remainder brings the last page round to the first: 3 leads to 4, but 5 % 5 + 1 is 1.
    EXPECT_EQ(CurrentCommandPage(state), page % kCommandPages + 1);
    // The command pages have consecutive menu numbers from kFirstCommandMenu, so the current menu
    // must move along with the page.
    EXPECT_EQ(state.menus.currentMenu, kFirstCommandMenu + page % kCommandPages);
  }
}

}  // namespace
}  // namespace hs
