// The preference screens through the real main loop: every menu entered,
// a value stepped forward and back, saved across a restart (and not with
// the non-permanent flag), the chart-screen commands and their return
// codes, the defaults files and the HTML options with the colour picker.
#include <gtest/gtest.h>

#include <filesystem>

#include "prefs.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

constexpr char kEsc[] = "\x1b";

class PrefsRun : public ChartRun {
 protected:
  // Item k of a preference menu of n items, chosen with the left button
  // (forward) or the right one (backward).
  void Click(int n, int k, bool forward = true, bool last = false) {
    screen_.Check([this, n, k, forward] {
      screen_.QueueClick(kPrefsMenuCentreX, PrefsItemCentre(n, k), forward ? 1 : 2);
    });
    if (!last) screen_.Type("");  // a pause for the click to be read
  }
  void Shows(const std::string& text) {
    screen_.Check([this, text] { EXPECT_NE(screen_.ScreenText().find(text), std::string::npos) << text; });
  }
  std::string PrefLine(int line) { return FileLinesOf(File("PREF-CHT.DAT"))[static_cast<size_t>(line - 1)]; }
  static std::string Marked(const std::string& text) { return text + static_cast<char>(17); }
};

TEST_F(PrefsRun, EveryMenuOfTheTreeSteppedAndSavedForTheNextStart) {
  OpenPreferences();
  Shows("PREFERENCES");
  screen_.Check([&] { EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/preferences.png")); });
  Shows("SPACE / RMB:");
  Shows("Previous Value");
  // MENUS: Time Delay 9 -> 1 forward, 1 -> 9 backward; Startup Menu.
  screen_.Check([&] { state_.settings.TIMV = 9; });
  Click(11, 3);
  Shows("MENUS");
  Click(5, 1);
  screen_.Check([&] { EXPECT_EQ(state_.settings.TIMV, 1); });
  Click(5, 1, false);
  screen_.Check([&] { EXPECT_EQ(state_.settings.TIMV, 9); });
  Click(5, 1, false);
  screen_.Check([&] { EXPECT_EQ(state_.settings.TIMV, 8); });
  int sm = 0;
  screen_.Check([&] { sm = state_.settings.SM; });
  Click(5, 2);
  screen_.Check([&] { EXPECT_EQ(state_.settings.SM, 1 - sm); });
  Click(5, 5);  // Exit: back to PREFERENCES
  // DATA / DISPLAY: Glyph Symbols on sets both symbol switches; off clears them.
  Click(11, 2);
  Shows("DATA / DISPLAY");
  screen_.Check([&] { state_.settings.SYM = 0; });
  Click(5, 1);
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.SYM, 1);
    EXPECT_EQ(state_.settings.SYMX[2], 1);
    EXPECT_EQ(state_.settings.SYMX[3], 1);
  });
  Click(5, 3, false);  // changes only on Enter or the left button
  screen_.Check([&] { EXPECT_EQ(state_.settings.SYMX[3], 1); });
  Click(5, 3);
  screen_.Check([&] { EXPECT_EQ(state_.settings.SYMX[3], 0); });
  Click(5, 5);
  // CALCULATION: Auto-Noon.
  Click(11, 4);
  Shows("CALCULATION");
  screen_.Check([&] { state_.settings.TMM = 0; });
  Click(5, 2);
  screen_.Check([&] { EXPECT_EQ(state_.settings.TMM, 1); });
  Click(5, 5);
  // REPORT OPTIONS: the editor item 0 -> 1 -> 2 -> 1, Designs.
  Click(11, 5);
  Shows("REPORT OPTIONS");
  screen_.Check([&] { state_.settings.EDITM = 0; });
  Shows("MS Win Wordpad");
  Click(9, 5);
  screen_.Check([&] { EXPECT_EQ(state_.settings.EDITM, 1); });
  Shows("MS Win Notepad");
  Click(9, 5);
  screen_.Check([&] { EXPECT_EQ(state_.settings.EDITM, 2); });
  Click(9, 5);
  screen_.Check([&] { EXPECT_EQ(state_.settings.EDITM, 1); });
  // ANALYSIS DATA: user-defined, one item off, then Default marks Default.
  Click(9, 2);
  Click(5, 2);
  Shows("USER ANAL.1");
  Click(14, 1);
  screen_.Check([&] { EXPECT_EQ(state_.settings.ANALDAT.substr(0, 3), "- B"); });
  Click(14, 14);  // back to ANALYSIS DATA
  Shows(Marked("User-Defined  "));
  Click(5, 1);
  Shows(Marked("Default       "));
  Click(5, 5);  // back to REPORT OPTIONS
  // INTERPRETATION: Keywords on; USER INTERP.3 aspects by planet and by
  // orb exclude each other.
  Click(9, 3);
  Shows("INTERPRETATION");
  Click(12, 8);
  screen_.Check([&] { EXPECT_EQ(state_.settings.KEYW, 1); });
  Click(12, 2);
  Click(14, 12);
  Click(14, 12);
  Shows("USER INTERP.3");
  Click(14, 4);  // Aspects (by planet) on: "Z"
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.INTP[26], 'Z');
    EXPECT_EQ(state_.settings.INTP[27], ' ');
  });
  Click(14, 5);  // Aspects 2 (by orb) on: "[" and "Z" off
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.INTP[26], ' ');
    EXPECT_EQ(state_.settings.INTP[27], '[');
  });
  Click(14, 2);  // disabled: nothing changes
  screen_.Check([&] { EXPECT_EQ(state_.settings.INTP[24], ' '); });
  Click(14, 13);  // Main Menu
  Shows("Get Chart");
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  // Saved for the next start.
  EXPECT_EQ(PrefLine(106), " 8 ");  // TIMV
  EXPECT_EQ(PrefLine(188), " 1 ");  // EDITM
  EXPECT_EQ(PrefLine(196), " 1 ");  // KEYW
  Restart();
  Prepare();
  EXPECT_EQ(state_.settings.TIMV, 8);
  EXPECT_EQ(state_.settings.TMM, 1);
  EXPECT_EQ(state_.settings.SYMX[3], 0);
  EXPECT_EQ(state_.settings.INTP[27], '[');
}

TEST_F(PrefsRun, NonPermanentSaveKeepsWhatWasSetBefore) {
  OpenPreferences();
  Click(11, 3);
  screen_.Check([&] { state_.settings.TIMV = 4; });
  Click(5, 1);   // TIMV 5
  Click(5, 5);
  Click(11, 1);  // CHARTWHEEL
  Shows("Save: Non-Perm");
  Click(13, 10);  // non-permanent from now on: the settings are written first
  Shows("Save: Permanent");
  screen_.Check([&] { EXPECT_EQ(state_.path.nonPermanent, 1); });
  Click(13, 13);
  Click(11, 3);
  Click(5, 1);  // TIMV 6, not kept
  Click(5, 4);
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(PrefLine(106), " 5 ");
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[22], " 1 ");
}

TEST_F(PrefsRun, ChartWheelCommandsReopenTheirMenu) {
  OpenPreferences();
  Click(11, 1);
  Shows("CHARTWHEEL");
  screen_.Check([&] { state_.settings.ASMC = 0; });
  int hnmf = 0;
  screen_.Check([&] { hnmf = state_.settings.HNMF; });
  Click(13, 1);  // "Aspect Wheel": the chart screen's key 2, then CHARTWHEEL again
  screen_.Check([&] {
    EXPECT_NE(state_.settings.HNMF, hnmf);
    EXPECT_NE(screen_.ScreenText().find("CHARTWHEEL"), std::string::npos);
    EXPECT_TRUE(state_.chartShown);
  });
  Click(13, 12);  // Next >>>: CHART OPTIONS 2
  Shows("CHART OPTIONS 2");
  Click(5, 5);
  Click(13, 13);  // back to PREFERENCES
  Click(11, 4);   // CALCULATION: Aspect Nn-Mc through the chart screen
  Click(5, 1);
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.ASMC, 1);
    EXPECT_NE(screen_.ScreenText().find("CALCULATION"), std::string::npos);
    EXPECT_NE(screen_.ScreenText().find(Marked("Aspect Nn-Mc ")), std::string::npos);
  });
  screen_.Type(kEsc);
  screen_.Type(kEsc);
  screen_.Check([&] { EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN"); });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(PrefsRun, DefaultsResetAndUserDefaults) {
  OpenPreferences();
  Click(11, 3);
  screen_.Check([&] { state_.settings.TIMV = 2; });
  Click(5, 1);  // TIMV 3
  Click(5, 5);
  Click(11, 9);
  Shows("DEFAULTS");
  Click(13, 2);  // Save User Def.
  Shows("User Defaults");
  Shows("CONTINUE");
  // CONTINUE stands alone: no part of the DEFAULTS menu beside it.
  screen_.Check([&] {
    const std::string column = Column(10, 28);
    EXPECT_EQ(column.find("Main Menu"), std::string::npos) << column;
    EXPECT_EQ(column.find("Exit"), std::string::npos) << column;
  });
  screen_.Type("\r");
  Click(13, 1);  // Reset Defaults
  Shows("All Horistell");
  Shows("Defaults Reset");
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(ReadFile(File("PREF-CHT.DAT")), ReadFile(File("PREFCHT3.DAT")));
    EXPECT_EQ(ReadFile(File("PREFCHT2.DAT")), ReadFile(File("PREFCHT3.DAT")));
    EXPECT_NE(state_.settings.TIMV, 3);
  });
  Click(13, 3);  // Load User Def.
  Shows("Loaded.");
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.TIMV, 3);
    EXPECT_EQ(ReadFile(File("PREF-CHT.DAT")), ReadFile(File("PREF-USR.DAT")));
  });
  // A damaged user file is refused and changes nothing.
  screen_.Check([&] { WriteFile(File("PREF-USR.DAT"), "junk\r\n"); });
  Click(13, 3);
  Shows("Damaged file");
  screen_.Type("\r");
  screen_.Check([&] { EXPECT_EQ(state_.settings.TIMV, 3); });
  // Report defaults from REP-DEF.DAT.
  screen_.Check([&] { state_.settings.REPNN = "MY OWN TITLE"; });
  Click(13, 8);
  Shows("Defaults Reset");
  screen_.Type("\r");
  screen_.Check([&] { EXPECT_EQ(state_.settings.REPNN, "NATAL CHART REPORT"); });
  Click(13, 12);
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

// Reset Defaults and Load User Def. take only a file that reads as exactly
// one settings file, and write the settings as the program writes them.
TEST_F(PrefsRun, DefaultsTakeOnlyOneWholeSettingsFile) {
  struct Case {
    const char* what;
    int item;          // 1 Reset Defaults, 3 Load User Def.
    const char* file;  // the source it reads
    std::string (*damage)(const std::string& good);
  };
  const Case refused[] = {
      {"the file twice", 1, "PREFCHT3.DAT", [](const std::string& g) { return g + g; }},
      {"the file twice", 3, "PREF-USR.DAT", [](const std::string& g) { return g + g; }},
      {"junk appended", 1, "PREFCHT3.DAT", [](const std::string& g) { return g + "junk\r\n"; }},
      {"junk appended", 3, "PREF-USR.DAT", [](const std::string& g) { return g + "junk\r\n"; }},
      {"1 MB at the end", 1, "PREFCHT3.DAT", [](const std::string& g) { return g + std::string(1 << 20, 'x'); }},
      {"1 MB at the end", 3, "PREF-USR.DAT", [](const std::string& g) { return g + std::string(1 << 20, 'x'); }},
      {"junk after an end mark", 3, "PREF-USR.DAT", [](const std::string& g) { return g + "\x1a" "junk\r\n"; }},
      {"an empty line more", 3, "PREF-USR.DAT", [](const std::string& g) { return g + "\r\n"; }},
  };
  OpenPreferences();
  Click(11, 9);
  Shows("DEFAULTS");
  std::string good, prefBefore, backupBefore;
  int timvBefore = 0;
  screen_.Check([&] {
    good = ReadFile(File("PREF-CHT.DAT"));
    prefBefore = good;
    backupBefore = ReadFile(File("PREFCHT2.DAT"));
    timvBefore = state_.settings.TIMV;
  });
  for (const Case& c : refused) {
    screen_.Check([&] { WriteFile(File(c.file), c.damage(good)); });
    Click(13, c.item);
    Shows("Damaged file:");
    Shows(c.file);
    screen_.Type("\r");
    screen_.Check([&] {
      EXPECT_EQ(ReadFile(File("PREF-CHT.DAT")), prefBefore) << c.what << " in " << c.file;
      EXPECT_EQ(ReadFile(File("PREFCHT2.DAT")), backupBefore) << c.what << " in " << c.file;
      EXPECT_EQ(state_.settings.TIMV, timvBefore) << c.what << " in " << c.file;
    });
  }
  // A whole file in another form (LF line ends, an end mark) is taken, and
  // written in the program's own form: never its bytes.
  screen_.Check([&] {
    std::string lf;
    for (const std::string& line : SplitLines(good)) lf += line + "\n";
    WriteFile(File("PREF-USR.DAT"), lf + "\x1a");
  });
  Click(13, 3);
  Shows("Loaded.");
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_EQ(ReadFile(File("PREF-CHT.DAT")), good);
    EXPECT_EQ(ReadFile(File("PREFCHT2.DAT")), good);
  });
  Click(13, 12);
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(PrefsRun, HtmlOptionsAndTheColourPicker) {
  OpenPreferences();
  Click(11, 5);  // REPORT OPTIONS
  Click(9, 1);   // HTML OPTIONS
  Shows("HTML OPTIONS");
  // Html Report: HTML 3 counts as 1, then flips; the extension follows.
  screen_.Check([&] {
    state_.settings.HTML = 3;
    state_.settings.REP = "MYCHART.TXT";
  });
  Click(13, 1);
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.HTML, 0);
    EXPECT_EQ(state_.settings.REP, "MYCHART.TXT");
  });
  Click(13, 1);
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.HTML, 1);
    EXPECT_EQ(state_.settings.REP, "MYCHART.HTM");
  });
  // Page 2, the background menu: grey 15 forward is 10, "#AAAAAA".
  screen_.Check([&] { EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/html-options.png")); });
  Click(13, 2);
  Shows("HTML BACKGROUND");
  Click(7, 1);
  screen_.Check([&] { state_.settings.HTMBGC = 15; });
  Click(6, 1);
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.HTMBGC, 10);
    EXPECT_EQ(state_.settings.BGCOLR, "#AAAAAA");
  });
  Click(6, 6);  // Exit: page 1
  // Page 5: the heading colour picker. Red "7F" forward is "88"; Save & Exit.
  Click(13, 5);
  Shows("HEADING COLORS");
  std::array<std::array<uint8_t, 3>, 16> palette{};
  screen_.Check([&] {
    state_.settings.HDCOLR = "#7F0000";
    for (int a = 0; a < 16; ++a) palette[static_cast<size_t>(a)] = screen_.PaletteEntry(a);
  });
  Click(10, 1);
  Shows("ALL HEADINGS");
  Click(9, 1);
  Shows("RGB Red Hex# 88");
  screen_.Check([&] {
    EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/colour-picker.png"));
    // A sample of #880000 beside its text.
    const int sample = screen_.GetPixel(8 * 76 + 10, 16 * 28 + 7);
    EXPECT_EQ(screen_.PaletteEntry(sample), (std::array<uint8_t, 3>{0x88 / 4, 0, 0}));
  });
  // The one-line entry of the colour text (item 7, by keys: the entry reads
  // no mouse): no chart-screen menu behind it.
  screen_.TypeExtended(scan::kHome);
  for (int i = 1; i < 7; ++i) screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");
  screen_.Check([&] {
    EXPECT_NE(screen_.ScreenText().find("RGB HEX# (#RRGGBB):"), std::string::npos);
    const std::string column = Column(10, 24);
    EXPECT_EQ(column.find("<<< "), std::string::npos) << column;
    EXPECT_EQ(column.find("Main Menu"), std::string::npos) << column;
  });
  screen_.Type("\r");
  Click(9, 6);  // a named colour
  Click(9, 9);  // Save & Exit
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.HDCOLR, kNamedColours[static_cast<size_t>(state_.settings.CCN - 1)].text);
    // The sample's palette entry is given back.
    for (int a = 0; a < 16; ++a) EXPECT_EQ(screen_.PaletteEntry(a), palette[static_cast<size_t>(a)]) << a;
  });
  Click(10, 10);  // Exit: page 1
  // Page 7: Microsoft IE with no path gets the Chromium default.
  Click(13, 7);
  screen_.Check([&] { state_.settings.WB2 = ""; });
  Click(10, 3);
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.WB, 1);
    EXPECT_EQ(state_.settings.WBPATH, "/usr/bin/chromium");
  });
  Click(10, 10);
  // Page 9: save the user defaults, change a value, load them back.
  Click(13, 9);
  Click(12, 8);
  Shows("Defaults Saved");
  screen_.Type("\r");
  screen_.Check([&] { state_.settings.BORDER = 5; });
  Click(12, 9);
  Shows("Defaults Loaded");
  screen_.Type("\r");
  screen_.Check([&] { EXPECT_EQ(state_.settings.BORDER, 1); });
  Click(12, 2);  // background defaults from HTML-DEF.DAT
  screen_.Type("\r");
  screen_.Check([&] { EXPECT_EQ(state_.settings.BGCOLR, "#FFFFFF"); });
  Click(12, 11);  // Main Menu
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  // HTML-USR.DAT: 45 lines that read back as they were written.
  const auto lines = FileLinesOf(File("HTML-USR.DAT"));
  ASSERT_EQ(lines.size(), 45u);
  EXPECT_EQ(lines[0], " 1 ");
  EXPECT_EQ(lines[34], " 1 ");
  EXPECT_EQ(lines[36], "/usr/bin/chromium");
  Settings s;
  int italic = 0;
  ApplyHtmlValues(s, *ReadHtmlValues(File("HTML-USR.DAT").string(), 0, nullptr), 1, kHtmlValues, italic);
  EXPECT_EQ(FormatHtmlValues(HtmlValuesOf(s, italic)), ReadFile(File("HTML-USR.DAT")));
}

TEST_F(PrefsRun, AHeadingColourChosenFromTheReportMenuColoursTheHtmlReport) {
  Settings s;
  ParseSettings(ReadFile(File("PREF-CHT.DAT")), "PREF-CHT.DAT", s);
  s.HTML = 1;
  s.WBM = 0;
  s.REP = "REPORT.HTM";
  s.HDCOLR = "#0000AA";
  WriteFile(File("PREF-CHT.DAT"), FormatSettings(s));
  WriteFile(File("PREFCHT2.DAT"), FormatSettings(s));
  SetLine("PATH.DAT", 21, "01101111110");  // the report goes to an HTML file
  auto key = [&](const std::string& k) {
    screen_.Check([] {});
    screen_.Type(k);
  };
  auto reportItem = [&](int item) {
    key(std::string(1, '\0') + static_cast<char>(scan::kHome));
    for (int i = 1; i < item; ++i) key(std::string(1, '\0') + static_cast<char>(scan::kDown));
    key("\r");
  };
  key("r");
  reportItem(3);  // Report Options: REPORT OPTIONS, with "Report Menu"
  Shows("REPORT OPTIONS");
  Shows("Report Menu");
  Click(9, 1);   // Html Options
  Click(13, 5);  // Head Colors
  Click(10, 1);  // All Headings: the colour picker
  Click(9, 5);   // White
  Click(9, 9);   // Save & Exit
  screen_.Check([&] { EXPECT_EQ(state_.settings.HDCOLR, "#FFFFFF"); });
  Click(10, 9);  // Report Menu
  Shows("! WARNING !");
  reportItem(15);  // Ok
  key("\x1b");
  key("q");
  EXPECT_EQ(Run(), 0);
  const std::string html = ReadFile(File("REPORT.HTM"));
  // Every heading opens with the colour of all headings (the sections'
  // own colours of HEADC$ come inside it).
  EXPECT_NE(html.find("<FONT COLOR=#FFFFFF>"), std::string::npos);
}

TEST_F(PrefsRun, FindNetscapeWritesTheRequestAndHandsOverToBrfind) {
  OpenPreferences();
  Click(11, 5);
  Click(9, 1);
  Click(13, 7);
  Click(10, 6, true, true);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile(File("FINDBROW.DAT")), "NETSCAPE\r\n");
  EXPECT_EQ(handedOverTo_, "BRFIND");
}

TEST(PrefsColour, TextsAreCheckedAndHtmlFilesAreRead) {
  for (const char* ok : {"#000000", "#FFFFFF", "#0a1B2c"}) EXPECT_TRUE(IsColourText(ok)) << ok;
  for (const char* bad : {"", "000000", "#00000", "#0000000", "#GG0000", "red"}) EXPECT_FALSE(IsColourText(bad)) << bad;
  // The installed defaults hold their 45 values after two leading items.
  std::string why;
  const auto v = ReadHtmlValues(std::string(HS_DATA_DIR) + "/HTML-DEF.DAT", 2, &why);
  ASSERT_TRUE(v) << why;
  EXPECT_EQ(v->line[3], "#FFFFFF");
  EXPECT_EQ(v->line[39], ".");
  // A short file says so.
  EXPECT_FALSE(ReadHtmlValues(std::string(HS_DATA_DIR) + "/MISC.DAT", 0, &why));
  EXPECT_EQ(why, "Damaged file: MISC.DAT");
}

}  // namespace
}  // namespace hs::testing
