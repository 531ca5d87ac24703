// The real main loop on the in-memory screen, driven by typed keys, with
// the installation files in a temporary folder.
#include <cmath>

#include "astro.h"
#include "chart_cycle.h"
#include "chart_list.h"
#include "commands.h"
#include "menus.h"
#include "run_fixture.h"
#include "wheel.h"

namespace hs::testing {
namespace {

constexpr char kEsc[] = "\x1b";

// The cusps the calculation gives for the current chart (no southern turn).
std::array<float, 15> CuspsOf(const ChartRecord& record, int HM) {
  ComputedChart c;
  ComputeChart(MomentOf(record, HM), c);
  return c.cusps;
}

TEST_F(ChartRun, StartUpShowsTheCurrentChartOfPnc) {
  screen_.Check([&] {
    // Title, positions of the point list (Einstein: Sun 23 Pisces 31,
    // Moon 14 Sagittarius 31), the house system and the command menu.
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    EXPECT_EQ(Column(1, 2), " SU      23\xF8PI31'   \n MO      14\xF8SA31'   \n");
    EXPECT_NE(screen_.ScreenText().find("Placidus"), std::string::npos);
    EXPECT_NE(Column(13, 13).find("Orb Sort"), std::string::npos);
    // Every point of the list as the calculation gives it.
    for (int k = 1; k <= 11; ++k) {
      const std::string expected = FormatLongitude(state_.computed[1].pointLongitudes[k]).PanelText();
      EXPECT_NE(screen_.RowText(k, 61, 20).find(expected), std::string::npos) << "point " << k;
    }
    EXPECT_TRUE(state_.housesShown);
    EXPECT_EQ(state_.settings.HM, 4);
  });
  // The cusp panel: ASC., I.C., DES., M.C. and the others at the
  // positions of the Placidus cusps (the published Ascendant 11 Cancer 38
  // and MC 12 Pisces 50 of this chart among them).
  screen_.Type("u");
  screen_.Check([&] {
    const auto cusps = CuspsOf(state_.charts[1], 4);
    const char* labels[] = {"", "ASC.", "2", "3", "I.C.", "5", "6", "DES.", "8", "9", "M.C.", "11", "12"};
    for (int k = 1; k <= 12; ++k) {
      const std::string row = screen_.RowText(k, 61, 20);
      EXPECT_EQ(Trim(row.substr(0, 5)), labels[k]) << row;
      EXPECT_NE(row.find(FormatLongitude(cusps[k]).PanelText()), std::string::npos) << "cusp " << k << ": " << row;
    }
    EXPECT_EQ(screen_.RowText(1, 61, 20), " ASC.  11\xF8" "CA38'     ");
    EXPECT_EQ(screen_.RowText(10, 61, 20), " M.C.  12\xF8" "PI50'     ");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, AspectListModesChangeTheList) {
  std::vector<std::string> lists;
  std::vector<AspectList> found;
  auto keep = [&] {
    lists.push_back(Column(21, 30));
    found.push_back(state_.aspects);
  };
  for (const char* key : {"s", "t", "b", "p"}) {
    screen_.Type(key);
    screen_.Check(keep);
  }
  screen_.Type("q");
  Run();
  ASSERT_EQ(lists.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = i + 1; j < 4; ++j) EXPECT_NE(lists[i], lists[j]) << "lists " << i << " and " << j;
  // s: ascending orbs; t: kinds in angle order; b and p: one first point
  // (the Sun), p in kind order.
  const AspectList& s = found[0];
  for (int j = 2; j <= s.count; ++j) EXPECT_LE(s.entry[j - 1].orb, s.entry[j].orb);
  const AspectList& t = found[1];
  for (int j = 2; j <= t.count; ++j) EXPECT_LE(t.entry[j - 1].kind, t.entry[j].kind);
  for (const AspectList* l : {&found[2], &found[3]}) {
    ASSERT_GT(l->count, 0);
    for (int j = 1; j <= l->count; ++j) EXPECT_EQ(l->entry[j].first, 1);
  }
  const AspectList& p = found[3];
  for (int j = 2; j <= p.count; ++j) EXPECT_LE(p.entry[j - 1].kind, p.entry[j].kind);
  EXPECT_EQ(state_.settings.AD1, 4);
}

TEST_F(ChartRun, HoustesKeySwitchesHousesOffAndOn) {
  screen_.Type("h");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.HM, 0);
    EXPECT_EQ(state_.settings.HOX, 4);
    EXPECT_FALSE(state_.housesShown);
    EXPECT_NE(screen_.ScreenText().find("No Houses"), std::string::npos);
    // No aspect to the Ascendant or the MC without houses.
    for (int j = 1; j <= state_.aspects.count; ++j) {
      EXPECT_LT(state_.aspects.entry[j].first, 12);
      EXPECT_LT(state_.aspects.entry[j].second, 12);
    }
  });
  screen_.Type("h");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.HM, 4);
    EXPECT_TRUE(state_.housesShown);
    EXPECT_NE(screen_.ScreenText().find("Placidus"), std::string::npos);
  });
  screen_.Type("q");
  Run();
}

TEST_F(ChartRun, KeyOneRotatesTheWheelToAriesAndBack) {
  float ascendant = 0;
  screen_.Check([&] {
    ascendant = state_.computed[1].cusps[1];
    EXPECT_EQ(state_.settings.ASCR, 1);
    EXPECT_FLOAT_EQ(state_.wheelAngle, ascendant);
  });
  screen_.Type("1");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.ASCR, 0);
    EXPECT_EQ(state_.settings.RISE, 4);
    EXPECT_EQ(state_.wheelAngle, 0.0f);
    EXPECT_EQ(state_.secondAngle, 0.0f);
    // Houses stay as they were.
    EXPECT_TRUE(state_.housesShown);
  });
  screen_.Type("1");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.ASCR, 1);
    EXPECT_EQ(state_.settings.RISE, 3);
    EXPECT_FLOAT_EQ(state_.wheelAngle, ascendant);
  });
  screen_.Type("q");
  Run();
}

TEST_F(ChartRun, KeyZTurnsASouthernChartBy180Degrees) {
  SetCurrentChart({"JOAN", "SUTHERLAND", "1926", "11", "7", "9.30", "AM", "SYDNEY", "NSW", "AUSTRALIA",
                   "-33.52", "-151.13", "-10"});
  ComputedChart before;
  screen_.Check([&] {
    before = state_.computed[1];
    EXPECT_EQ(state_.settings.SZOD, 0);
  });
  screen_.Type("z");
  screen_.Check([&] {
    const ComputedChart& after = state_.computed[1];
    EXPECT_EQ(state_.settings.SZOD, 1);
    for (int k = 1; k <= 11; ++k) {
      float expected = before.pointLongitudes[k] - 180.0f;
      if (expected < 0) expected += 360.0f;
      EXPECT_NEAR(after.pointLongitudes[k], expected, 1e-3) << "point " << k;
    }
    for (int k = 1; k <= 12; ++k)
      EXPECT_EQ(after.cusps[k], before.cusps[k <= 6 ? k + 6 : k - 6]) << "cusp " << k;
    EXPECT_EQ(after.pointLongitudes[12], after.cusps[1]);
    EXPECT_EQ(after.pointLongitudes[13], after.cusps[10]);
  });
  screen_.Type("z");
  screen_.Check([&] {
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(state_.computed[1].pointLongitudes[k], before.pointLongitudes[k]);
  });
  screen_.Type("q");
  Run();
}

TEST_F(ChartRun, KeyZLeavesANorthernChartAsItIs) {
  ComputedChart before;
  screen_.Check([&] { before = state_.computed[1]; });
  screen_.Type("z");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.SZOD, 1);
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(state_.computed[1].pointLongitudes[k], before.pointLongitudes[k]);
  });
  screen_.Type("q");
  Run();
}

TEST_F(ChartRun, KeyWWrapsTheWheelSizeFrom095To0649) {
  std::vector<float> sizes;
  for (int i = 0; i < 6; ++i) {
    screen_.Type("w");
    screen_.Check([&] { sizes.push_back(state_.settings.W[1]); });
  }
  screen_.Type("W");
  screen_.Check([&] { sizes.push_back(state_.settings.W[1]); });
  screen_.Type("q");
  Run();
  // The factory size is 0.7.
  const std::vector<float> expected = {0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 0.649f, 0.949f};
  ASSERT_EQ(sizes.size(), expected.size());
  for (size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i], expected[i], 1e-5) << "press " << i + 1;
}

TEST_F(ChartRun, KeyFourWrapsAdlFrom18To0) {
  std::vector<int> values;
  for (int i = 0; i < 9; ++i) {
    screen_.Type("4");
    screen_.Check([&] { values.push_back(state_.settings.ADL); });
  }
  screen_.Type("$");
  screen_.Check([&] { values.push_back(state_.settings.ADL); });
  screen_.Type("q");
  Run();
  // The factory ADL is 2.
  EXPECT_EQ(values, (std::vector<int>{4, 6, 8, 10, 12, 14, 16, 18, 0, 18}));
}

TEST_F(ChartRun, HouseSystemMenuSetsKochWithItsMark) {
  screen_.TypeKeys("mh");
  screen_.TypeExtended(scan::kHome);
  screen_.TypeExtended(scan::kDown);
  screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.HM, 3);
    EXPECT_EQ(state_.settings.HOX, 3);
    EXPECT_EQ(state_.settings.HSN, "Koch");
    EXPECT_TRUE(state_.housesShown);
    // The Koch cusps are the ones shown.
    EXPECT_EQ(state_.computed[1].cusps[2], CuspsOf(state_.charts[1], 3)[2]);
  });
  screen_.TypeKeys("mh");
  screen_.Check([&] {
    const std::string text = screen_.ScreenText();
    EXPECT_NE(text.find("Koch        3 \x11"), std::string::npos) << text;
    EXPECT_EQ(text.find("Placidus    4 \x11"), std::string::npos);
  });
  screen_.Type(kEsc);
  screen_.Check([&] { EXPECT_EQ(state_.settings.HM, 3); });
  screen_.Type("q");
  Run();
}

TEST_F(ChartRun, QuitWritesEveryFileAndEndsWithZero) {
  WriteFile(File("MISC.DAT"), " 1 \r\n 7 \r\n 9 \r\n 1 \r\n");
  const std::string pncBefore = ReadFile(File("PNC.DAT")) + "stale line\r\n";
  WriteFile(File("PNC.DAT"), pncBefore);
  screen_.Type("4");  // ADL 2 -> 4, saved with the settings
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(handedOverTo_, "");
  EXPECT_EQ(ReadFile(File("MISC.DAT")), " 1 \r\n 7 \r\n 9 \r\n 0 \r\n");
  const auto path = FileLinesOf(File("PATH.DAT"));
  ASSERT_EQ(path.size(), 24u);
  EXPECT_EQ(path[8], " 1 ");  // CPM(6): the last run ended with Quit
  EXPECT_EQ(path[9], "48.24");
  EXPECT_EQ(path[17], "EX");
  const auto pnc = FileLinesOf(File("PNC.DAT"));
  EXPECT_EQ(pnc[0], "ALBERT");
  EXPECT_EQ(pnc[1], "EINSTEIN");
  EXPECT_EQ(ReadFile(File("PNC.DAT")).find("stale line"), std::string::npos);
  const auto prefs = FileLinesOf(File("PREF-CHT.DAT"));
  ASSERT_EQ(prefs.size(), 265u);
  EXPECT_EQ(prefs[4], " 4 ");  // ADL
  EXPECT_EQ(ReadFile(File("PREFCHT2.DAT")), ReadFile(File("PREF-CHT.DAT")));
}

TEST_F(ChartRun, QuitWithTheNonPermanentFlagKeepsTheSettingsFile) {
  SetMiscLine(1, " 1 ");  // not the first run (that one clears the flag)
  SetLine("PATH.DAT", 23, " 1 ");
  const std::string prefsBefore = ReadFile(File("PREF-CHT.DAT"));
  WriteFile(File("PNC.DAT"), ReadFile(File("PNC.DAT")) + "stale line\r\n");
  screen_.Type("4");
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile(File("PREF-CHT.DAT")), prefsBefore);
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[8], " 1 ");
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[22], " 1 ");
  EXPECT_EQ(ReadFile(File("PNC.DAT")).find("stale line"), std::string::npos);
  EXPECT_EQ(FileLinesOf(File("MISC.DAT"))[3], " 0 ");
}

TEST_F(ChartRun, StartAfterQuitRewritesPathLine9AndShowsTheChart) {
  SetLine("PATH.DAT", 9, " 1 ");
  screen_.Check([&] {
    EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[8], " 2 ");
    EXPECT_EQ(state_.settings.QX, "CP");
    EXPECT_TRUE(state_.chartShown);
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, NewChartCodeAtStartUpHandsOverOnceOnly) {
  // CPM(4) 1 from the chart-entry program becomes 2 at start-up, which
  // chooses New Chart at once; it is used up on the way, so the chart
  // program does not send the user back to chart entry at every start.
  for (const char* cpm4 : {" 1 ", " 2 "}) {
    SCOPED_TRACE(cpm4);
    SetLine("PATH.DAT", 7, cpm4);
    Restart();
    handedOverTo_.clear();
    TypingScreen screen;
    EXPECT_EQ(RunChartProgramLoop(screen, state_), 0);
    EXPECT_EQ(handedOverTo_, "CHARTIN");
    EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[6], " 0 ");
    EXPECT_EQ(FileLinesOf(File("MISC.DAT"))[3], " 1 ");
  }
  // The next start shows the chart.
  Restart();
  screen_.Check([&] { EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN"); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, StartAfterAnAfterQuitStartTakesTheNatalOrCurrentOrbSet) {
  // ORBX 3 in the settings; CORB is 5 and NORB 1 as installed.
  for (const char* name : {"PREF-CHT.DAT", "PREFCHT2.DAT"}) {
    SetLine(name, 97, " 3 ");
    SetLine(name, 114, " 3 ");
  }
  SetLine("PATH.DAT", 9, " 2 ");
  for (const auto& [flag, orbs] : {std::pair{" 1 ", 5}, std::pair{" 0 ", 1}}) {
    SCOPED_TRACE(flag);
    SetLine("PATH.DAT", 24, flag);
    Restart();
    TypingScreen screen;
    screen.Check([&, orbs = orbs] {
      EXPECT_EQ(state_.settings.ORBX, orbs);
      EXPECT_EQ(state_.settings.ORB_SEL, orbs);
      EXPECT_TRUE(state_.chartShown);
    });
    screen.Type("x");  // the main menu: Quit from there keeps ORBX as it is
    screen.Type("q");
    EXPECT_EQ(RunChartProgramLoop(screen, state_), 0);
    EXPECT_TRUE(screen.ScriptDone());
    SetLine("PATH.DAT", 9, " 2 ");
    SetMiscLine(4, " 1 ");
  }
}

TEST_F(ChartRun, NoonChartWithTmm1HasNoHouses) {
  SetCurrentChart({"NOON", "CHART", "1990", "6", "21", "12.00", "PM", "LONDON", "-", "ENGLAND", "+51.30",
                   "+0.07", "0"});
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.TMM, 1);
    EXPECT_EQ(state_.settings.HM, 0);
    EXPECT_EQ(state_.settings.HOX, 4);
    EXPECT_EQ(state_.settings.ASCR, 0);
    EXPECT_FALSE(state_.housesShown);
    EXPECT_EQ(state_.wheelAngle, 0.0f);
    // The message line says why there are no houses.
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "No Houses: 12:00 PM is taken as a noon chart (Auto-Noon)");
  });
  screen_.Type("q");
  Run();
}

TEST_F(ChartRun, NoonChartWithTmm0HasHouses) {
  SetLine("PREF-CHT.DAT", 20, " 0 ");  // TMM
  SetLine("PREFCHT2.DAT", 20, " 0 ");
  SetCurrentChart({"NOON", "CHART", "1990", "6", "21", "12.00", "PM", "LONDON", "-", "ENGLAND", "+51.30",
                   "+0.07", "0"});
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.TMM, 0);
    EXPECT_EQ(state_.settings.HM, 4);
    EXPECT_TRUE(state_.housesShown);
    // Computed for noon: the Sun stands near the MC.
    const float sun = state_.computed[1].pointLongitudes[1];
    const float mc = state_.computed[1].cusps[10];
    float d = std::fabs(sun - mc);
    if (d > 180) d = 360 - d;
    EXPECT_LT(d, 5.0f);
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "");
  });
  screen_.Type("q");
  Run();
}

TEST_F(ChartRun, HousesThatCannotBeCastAreLeftOutWithTheirLine) {
  SetCurrentChart({"POLAR", "STATION", "1990", "12", "21", "6.00", "AM", "SVALBARD", "-", "NORWAY", "+78.13",
                   "-15.39", "-1"});
  screen_.Check([&] {
    EXPECT_FALSE(state_.computed[1].housesCast);
    EXPECT_FALSE(state_.housesShown);
    EXPECT_EQ(state_.settings.HM, 4);
    EXPECT_NE(screen_.ScreenText().find("Houses cannot be cast for this latitude"), std::string::npos);
    for (int j = 1; j <= state_.aspects.count; ++j) {
      EXPECT_LT(state_.aspects.entry[j].first, 12);
      EXPECT_LT(state_.aspects.entry[j].second, 12);
    }
  });
  // A system that can be cast there brings the houses back.
  screen_.TypeKeys("mh");
  screen_.TypeExtended(scan::kHome);
  for (int i = 0; i < 8; ++i) screen_.TypeExtended(scan::kDown);  // 9 Equal
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.HSN, "Equal");
    EXPECT_TRUE(state_.housesShown);
    EXPECT_EQ(screen_.ScreenText().find("Houses cannot be cast"), std::string::npos);
  });
  screen_.Type("q");
  Run();
}

TEST_F(ChartRun, AChartWithoutAYearIsNotShown) {
  for (const char* year : {"0", ""}) {
    SCOPED_TRACE(year);
    SetLine("PNC.DAT", 3, year);
    SetMiscLine(4, " 1 ");
    Restart();
    TypingScreen screen;
    screen.Check([&] {
      EXPECT_FALSE(state_.chartShown);
      const std::string text = screen.ScreenText();
      EXPECT_NE(text.find("HORISTELL"), std::string::npos);
      EXPECT_NE(text.find("Get Chart"), std::string::npos);
    });
    screen.Type("q");  // Quit from the main menu
    EXPECT_EQ(RunChartProgramLoop(screen, state_), 0);
    EXPECT_TRUE(screen.ScriptDone());
  }
}

// The help key k and F1 open the help viewer over the chart screen, and
// Escape gives the chart screen back as it was.
TEST_F(ChartRun, HelpKeysShowTheViewerAndComeBack) {
  for (const std::string& key : {std::string("k"), ExtendedKey(scan::kF1)}) {
    screen_.Type(key);
    screen_.Check([&] {
      EXPECT_NE(screen_.ScreenText().find(" DOWN "), std::string::npos);
      EXPECT_NE(screen_.ScreenText().find(" ESC "), std::string::npos);
    });
    screen_.Type(kEsc);
    screen_.Check([&] {
      EXPECT_EQ(screen_.ScreenText().find(" DOWN "), std::string::npos);
      EXPECT_TRUE(state_.chartShown);
      EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
      EXPECT_EQ(state_.settings.TR, 0);
    });
  }
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, HelpItemsOfTheMainMenuAndPreferences) {
  // The main menu: Help/Info opens the help menu; Symbols and About show
  // their passage, then the help menu; Escape comes back to the main menu.
  screen_.Type("x");
  const int escapes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  for (int item : {8, 9, 10}) {
    screen_.TypeExtended(scan::kHome);
    for (int i = 1; i < item; ++i) screen_.TypeExtended(scan::kDown);
    screen_.Type("\r");
    screen_.Check([&, item] {
      const bool menu = Column(1, 30).find("HELP/INFO") != std::string::npos;
      const bool viewer = screen_.ScreenText().find(" DOWN ") != std::string::npos;
      EXPECT_TRUE(item == 8 ? menu : viewer) << "main menu item " << item;
    });
    for (int e = 0; e < escapes[item]; ++e) screen_.Type(kEsc);
    screen_.Check([&, item] {
      EXPECT_NE(Column(1, 30).find("HELP/INFO"), std::string::npos) << item;
    });
    screen_.Type(kEsc);
    screen_.Check([&, item] {
      EXPECT_NE(screen_.ScreenText().find("HORISTELL"), std::string::npos) << item;
      EXPECT_EQ(state_.menus.positions[1].selection, item);
    });
  }
  // Options, Preferences: the PREFERENCES menu, and Escape back to the
  // chart screen (x in the main menu only moves the highlight to Quit).
  OpenPreferences();
  screen_.Check([&] { EXPECT_NE(screen_.ScreenText().find("PREFERENCES"), std::string::npos); });
  screen_.Type(kEsc);
  screen_.Check([&] {
    EXPECT_TRUE(state_.chartShown);
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    EXPECT_NE(Column(13, 26).find("<<< 1 >>>"), std::string::npos);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, SwitchedItemsShowTheirMarkOnTheChartScreen) {
  // The factory settings include node, Ascendant and MC in the aspects;
  // the backquote switches them off and on.
  for (int asmc : {0, 1}) {
    screen_.Type("`");
    screen_.Check([&, asmc] {
      EXPECT_EQ(state_.settings.ASMC, asmc);
      EXPECT_EQ(CurrentCommandPage(state_), 2);
      // The mark after the text, and the hotkey in its column either way.
      const std::string menu = Column(13, 26);
      const std::string item = asmc == 1 ? "Aspect NN-MC \x11 `" : "Aspect NN-MC   `";
      EXPECT_NE(menu.find(item), std::string::npos) << menu;
      EXPECT_NE(menu.find("Houses On \x11    h"), std::string::npos) << menu;
    });
  }
  screen_.Type("1");
  screen_.Check([&] {
    EXPECT_EQ(CurrentCommandPage(state_), 3);
    EXPECT_NE(Column(13, 26).find("Aries Rise \x11   1"), std::string::npos) << Column(13, 26);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, NewChartHandsOverToChartin) {
  screen_.Type("d");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(handedOverTo_, "CHARTIN");
  EXPECT_EQ(handedOverIn_, dir_.string());
  // The suite stays active; the next start is not an after-Quit start.
  EXPECT_EQ(FileLinesOf(File("MISC.DAT"))[3], " 1 ");
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[8], " 0 ");
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[17], "DN");
}

TEST_F(ChartRun, MissingChartinEndsWithItsLineAfterTheFilesAreWritten) {
  state_.runProgram = nullptr;  // the real hand-over; there is no CHARTIN here
  WriteFile(File("PNC.DAT"), ReadFile(File("PNC.DAT")) + "stale line\r\n");
  screen_.TypeKeys("md");
  try {
    Run();
    ADD_FAILURE() << "the hand-over returned";
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "File not found: CHARTIN");
  }
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[17], "DN");  // m d hands over as d does
  EXPECT_EQ(ReadFile(File("PNC.DAT")).find("stale line"), std::string::npos);
  EXPECT_EQ(ReadFile(File("PREFCHT2.DAT")), ReadFile(File("PREF-CHT.DAT")));
}

TEST_F(ChartRun, MainMenuQuitsWithQAndXMovesToQuit) {
  screen_.Type("x");
  screen_.Check([&] {
    EXPECT_NE(screen_.ScreenText().find("HORISTELL"), std::string::npos);
    EXPECT_EQ(state_.menus.currentMenu, 5);
  });
  screen_.Type("x");  // moves the highlight to Quit
  screen_.Type("\r");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(state_.menus.positions[1].selection, 11);
  EXPECT_EQ(FileLinesOf(File("MISC.DAT"))[3], " 0 ");
}

TEST_F(ChartRun, ViewAllFromTheMainMenuShowsTheChartAgain) {
  screen_.Type("x");
  screen_.TypeExtended(scan::kHome);
  screen_.TypeExtended(scan::kDown);
  screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_TRUE(state_.chartShown);
    EXPECT_NE(Column(13, 13).find("Orb Sort"), std::string::npos);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, ChartEntryModeShowsTheChartThenTheOptions) {
  SetLine("PATH.DAT", 18, "RF");
  screen_.Check([&] {
    EXPECT_TRUE(state_.chartShown);
    EXPECT_NE(screen_.ScreenText().find("OPTIONS"), std::string::npos);
  });
  // Aspect Types, then "Hard Aspects" (group 5).
  screen_.TypeExtended(scan::kHome);
  screen_.Type("\r");
  screen_.TypeExtended(scan::kHome);
  for (int i = 0; i < 4; ++i) screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.aspectSelection.selectionIndex, 5);
    EXPECT_EQ(state_.settings.ASPMX, 5);
    EXPECT_EQ(state_.settings.LAHD, "HARD ASPECTS");
    EXPECT_NE(screen_.ScreenText().find("HARD ASPECTS"), std::string::npos);
    for (int j = 1; j <= state_.aspects.count; ++j) {
      const int kind = state_.aspects.entry[j].kind;
      EXPECT_TRUE(kind == 1 || kind == 4 || kind == 8 || kind == 11 || kind == 14) << kind;
    }
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, RightArrowStepsTheAspectSelection) {
  // The factory list mode is by type (AD1 2).
  screen_.TypeExtended(scan::kRight);
  screen_.Check([&] {
    EXPECT_EQ(state_.aspectSelection.selectionIndex, 2);
    EXPECT_EQ(state_.settings.LAHD, "MAJOR & MINOR");
    EXPECT_NE(screen_.ScreenText().find("MAJOR & MINOR"), std::string::npos);
  });
  screen_.TypeExtended(scan::kLeft);
  screen_.Check([&] { EXPECT_EQ(state_.aspectSelection.selectionIndex, 1); });
  // t again while the list is by type steps forward too.
  screen_.Type("t");
  screen_.Check([&] { EXPECT_EQ(state_.aspectSelection.selectionIndex, 2); });
  screen_.Type("q");
  Run();
}

// The full list of the current chart (41 aspects) pages through all its
// entries: PgDn, PgUp, Down and End; a new list starts at its top again.
TEST_F(ChartRun, TheFullListPagesThroughAllItsAspects) {
  auto lineOf = [&](int j) {
    const AspectEntry& e = state_.aspects.entry[static_cast<size_t>(j)];
    return PointCode(e.first);
  };
  screen_.Type("=");
  screen_.Check([&] {
    ASSERT_GT(state_.aspects.count, layout::kFullListLines);
    EXPECT_EQ(Trim(screen_.RowText(29, 62, 18)), "1-24 of " + std::to_string(state_.aspects.count) + " PgDn");
  });
  screen_.TypeExtended(scan::kPageDown);
  screen_.Check([&] {
    const int count = state_.aspects.count;
    const int first = std::min(25, count - layout::kFullListLines + 1);
    EXPECT_EQ(state_.aspectListFirst, first);
    EXPECT_EQ(Trim(screen_.RowText(29, 62, 18)),
              std::to_string(first) + "-" + std::to_string(count) + " of " + std::to_string(count) + " PgUp");
    EXPECT_EQ(screen_.RowText(4, 62, 2), lineOf(first));
    EXPECT_EQ(screen_.RowText(27, 62, 2), lineOf(count));
  });
  screen_.TypeExtended(scan::kPageUp);
  screen_.Check([&] { EXPECT_EQ(state_.aspectListFirst, 1); });
  screen_.TypeExtended(scan::kDown);
  screen_.Check([&] {
    EXPECT_EQ(state_.aspectListFirst, 2);
    EXPECT_EQ(screen_.RowText(4, 62, 2), lineOf(2));
  });
  screen_.TypeExtended(scan::kEnd);
  screen_.Check([&] { EXPECT_EQ(state_.aspectListFirst, state_.aspects.count - layout::kFullListLines + 1); });
  screen_.Type("s");  // another order: the list is found again, from its top
  screen_.Check([&] { EXPECT_EQ(state_.aspectListFirst, 1); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ChartRun, ChartScreenPicturesForTheReadme) {
  screen_.Check([&] { EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/chart-screen.png")); });
  screen_.Type("x");
  screen_.Check([&] { EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/main-menu.png")); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing
