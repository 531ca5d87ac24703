// The report through the real main loop: r opens the REPORT menu, "Ok"
// writes the report of the chart shown and hands it to the lister, an
// editor (a fake NOTEPAD of the run folder), the browser or RUNEDIT.BAT.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "menus.h"
#include "run_program.h"
#include "report.h"
#include "run_fixture.h"
#include "settings.h"

namespace hs::testing {
namespace {

class ReportRun : public ChartRun {
 protected:
  // Changes the installed settings before the run starts.
  void ChangeSettings(const std::function<void(Settings&)>& change) {
    Settings s;
    ParseSettings(ReadFile(File("PREF-CHT.DAT")), "PREF-CHT.DAT", s);
    change(s);
    WriteFile(File("PREF-CHT.DAT"), FormatSettings(s));
    WriteFile(File("PREFCHT2.DAT"), FormatSettings(s));
  }
  // A program of the run folder that writes its arguments to ARGS.OUT.
  void FakeProgram(const std::string& name) {
    WriteFile(File(name), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir_.string() +
                              "/ARGS.OUT'\n");
    fs::permissions(File(name), fs::perms::owner_all);
  }
  std::vector<std::string> Args() { return FileLinesOf(File("ARGS.OUT")); }
  // The keys between two steps: the menus discard waiting keys.
  void Key(const std::string& key) {
    screen_.Check([] {});
    screen_.Type(key);
  }
  void Extended(int code) {
    screen_.Check([] {});
    screen_.TypeExtended(code);
  }
  // r, then item `item` of the REPORT menu.
  void ChooseReportItem(int item) {
    Key("r");
    Extended(scan::kHome);
    for (int i = 1; i < item; ++i) Extended(scan::kDown);
    Key("\r");
  }
  std::string Message() { return Trim(screen_.RowText(29, 2, 58)); }
  void WheelReport(bool converter) {
    ChangeSettings([](Settings& s) {
      s.HTML = 1;
      s.WBM = 0;
      s.SCRNAME = "WHEEL";
    });
    if (FileLinesOf(File("PATH.DAT"))[20] != "01111111111") SetLine("PATH.DAT", 21, "01111111110");
    if (converter) fs::copy_file(HS_CVTGIF, File("CVTGIF"), fs::copy_options::overwrite_existing);
    std::vector<uint8_t> before;
    screen_.Check([&] { before = screen_.Frame(); });
    ChooseReportItem(15);
    screen_.Check([&] {
      EXPECT_NE(Column(1, 30).find("REPORT"), std::string::npos);  // the menu again
      // The data panel above the menu as it was (rows 1..6 of the column).
      const std::vector<uint8_t> after = screen_.Frame();
      int differ = 0;
      for (int y = 0; y < 16 * 6; ++y)
        for (int x = 480; x < kScreenWidth; ++x)
          differ += before[static_cast<size_t>(y * kScreenWidth + x)] != after[static_cast<size_t>(y * kScreenWidth + x)];
      EXPECT_EQ(differ, 0);
    });
    Key("\x1b");
    Key("q");
    EXPECT_EQ(Run(), 0);
    const std::string html = ReadFile(File("REPORT.HTM"));
    EXPECT_EQ(html.find("<IMG SRC=\"wheel.gif\" ALIGN=CENTER  >") != std::string::npos, converter);
    EXPECT_EQ(fs::exists(File("wheel.gif")), converter);
    EXPECT_NE(html.find("</B></CENTER></BODY></HTML>"), std::string::npos);
  }
  // Ok under the changed settings: the chart screen comes back with one
  // line holding every word.
  void ExpectOneLine(const std::function<void(Settings&)>& change, std::vector<std::string> words) {
    ChangeSettings(change);
    ChooseReportItem(15);
    screen_.Check([&, words] {
      for (const std::string& w : words) EXPECT_NE(Message().find(w), std::string::npos) << Message();
      EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    });
    Key("q");
    EXPECT_EQ(Run(), 0);
  }
};

TEST_F(ReportRun, RThenOkShowsTheFirstPageOfTheTextReportInTheLister) {
  ChangeSettings([](Settings& s) { s.REPC = 0; });
  Key("r");
  screen_.Check([&] {
    const std::string column = Column(1, 30);
    EXPECT_NE(column.find("REPORT"), std::string::npos);
    EXPECT_NE(column.find("To Text Editor\x11"), std::string::npos);
    EXPECT_NE(column.find("Planet Data   \x11"), std::string::npos);
    EXPECT_NE(column.find("Interpretation "), std::string::npos);
    EXPECT_NE(column.find("Ok"), std::string::npos);
    EXPECT_NE(column.find("! WARNING !"), std::string::npos);
    EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/report-menu.png"));
  });
  Extended(scan::kHome);
  for (int i = 1; i < 15; ++i) Extended(scan::kDown);
  Key("\r");
  screen_.Check([&] {
    // The table starts after the empty first line and the title.
    EXPECT_EQ(screen_.RowText(1), std::string(80, ' '));
    EXPECT_EQ(screen_.RowText(2, 1, 38), "          Name:        ALBERT EINSTEIN");
    EXPECT_EQ(screen_.RowText(6, 1, 38), "          POSITIONS IN TROPICAL ZODIAC");
    EXPECT_EQ(screen_.Cell(2, 11).fg, 14);  // heading colour
    EXPECT_EQ(screen_.Cell(8, 11).fg, 1);
    EXPECT_NE(screen_.RowText(8).find("SUN        23 deg 31 min     PISCES       House 10"), std::string::npos);
    EXPECT_TRUE(WritePng(screen_, std::string(HS_PICTURE_DIR) + "/lister-page.png"));
  });
  Key("q");
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");  // the chart screen is back
    EXPECT_TRUE(fs::exists(File("REPORT.TXT")));
  });
  Key("q");
  EXPECT_EQ(Run(), 0);
  const auto lines = FileLinesOf(File("REPORT.TXT"));
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[3], "          Name:        ALBERT EINSTEIN                           ");
}

// What the user sees of the screen: the colour of every pixel.
std::vector<std::array<uint8_t, 3>> SeenPixels(const ScreenLayer& screen) {
  std::vector<std::array<uint8_t, 3>> seen;
  seen.reserve(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) seen.push_back(screen.PaletteEntry(screen.GetPixel(x, y)));
  return seen;
}

// The designs of the preparing screen set colours at random and the lister
// its own greys: the lister shows its scheme from the first page, and the
// chart screen comes back in its own colours, pixel for pixel.
TEST_F(ReportRun, TheChartScreenKeepsItsColoursThroughAReportWithDesigns) {
  ChangeSettings([](Settings& s) {
    s.DESM = 1;
    s.REPC = 2;
    s.EDITM = 0;
    s.HTML = 0;
  });
  std::vector<std::array<uint8_t, 3>> before;
  std::array<std::array<uint8_t, 3>, 16> palette{};
  // The REPORT menu once and back, so that the command menu shows the
  // page of "Report" as it will after the report.
  Key("r");
  Key("\x1b");
  screen_.Check([&] {
    before = SeenPixels(screen_);
    for (int a = 0; a < 16; ++a) palette[static_cast<size_t>(a)] = screen_.PaletteEntry(a);
  });
  ChooseReportItem(15);
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(2, 1, 38), "          Name:        ALBERT EINSTEIN");
    EXPECT_EQ(screen_.PaletteEntry(0), (std::array<uint8_t, 3>{45, 45, 45}));
    EXPECT_EQ(screen_.PaletteEntry(1), (std::array<uint8_t, 3>{5, 5, 5}));
  });
  Key("q");
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN");
    for (int a = 0; a < 16; ++a) EXPECT_EQ(screen_.PaletteEntry(a), palette[static_cast<size_t>(a)]) << "entry " << a;
    const auto after = SeenPixels(screen_);
    size_t differ = 0;
    int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
    for (size_t i = 0; i < before.size(); ++i) {
      if (before[i] == after[i]) continue;
      ++differ;
      const int x = static_cast<int>(i) % kScreenWidth, y = static_cast<int>(i) / kScreenWidth;
      x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
    }
    EXPECT_EQ(differ, 0u) << x1 << "," << y1 << " - " << x2 << "," << y2;
  });
  Key("q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(ReportRun, EditorGetsTheReportNameAsItsOneArgument) {
  ChangeSettings([](Settings& s) { s.EDITM = 1; });
  FakeProgram("NOTEPAD");
  ChooseReportItem(15);
  screen_.Check([&] { EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN"); });
  Key("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Args(), std::vector<std::string>{"REPORT.TXT"});
  EXPECT_TRUE(fs::exists(File("REPORT.TXT")));
}

// The editor and the browser are started on the file written: a typed
// name with ".." is written as its last part in the run folder, and a name
// beginning with "-" is handed over as "./-name".
TEST_F(ReportRun, TheProgramGetsTheFileWrittenForNamesWithDotsAndDashes) {
  struct Case {
    const char* typed;
    bool html;
    const char* written;  // in the run folder
    const char* handed;   // "" = the written file's whole path
  };
  const Case cases[] = {
      {"../../elsewhere/R.TXT", false, "R.TXT", "R.TXT"},
      {"-rf.TXT", false, "-rf.TXT", "./-rf.TXT"},
      {"../up/P.HTM", true, "P.HTM", ""},
      {"-x.HTM", true, "-x.HTM", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ChangeSettings([&](Settings& s) {
      s.EDITM = 1;
      s.HTML = c.html ? 1 : 0;
      s.WBM = 1;
      s.REP = c.typed;
      s.REPP = "/somewhere/else";
      s.WBPATH = File("browser").string();
    });
    SetLine("PATH.DAT", 21, c.html ? "01101111110" : "10101111110");
    FakeProgram(c.html ? "browser" : "NOTEPAD");
    fs::remove(File("ARGS.OUT"));
    ChooseReportItem(15);
    Key("q");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(fs::exists(File(c.written)));
    const std::string handed = *c.handed ? c.handed : File(c.written).string();
    EXPECT_EQ(Args(), std::vector<std::string>{handed});
    Restart();
    screen_ = TypingScreen();
    SetMiscLine(4, " 1 ");
  }
}

TEST_F(ReportRun, BrowserGetsThePathOfTheHtmlReport) {
  ChangeSettings([&](Settings& s) {
    s.HTML = 1;
    s.WBM = 1;
    s.REP = "REPORT.HTM";
    s.REPP = dir_.string();
    s.WBPATH = File("browser").string();
  });
  SetLine("PATH.DAT", 21, "01101111110");
  SetLine("CURPATH.DAT", 2, dir_.string());  // the report path the first run takes
  FakeProgram("browser");
  ChooseReportItem(15);
  Key("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Args(), std::vector<std::string>{dir_.string() + "/REPORT.HTM"});
  const std::string html = ReadFile(File("REPORT.HTM"));
  EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
}

TEST_F(ReportRun, HtmlReportShowsTheChartWheelPictureMadeForIt) {
  ChangeSettings([&](Settings& s) {
    s.HTML = 1;
    s.WBM = 0;
    s.REP = "REPORT.HTM";
  });
  SetLine("PATH.DAT", 21, "01111111110");  // position 4: the chart wheel picture
  fs::create_symlink(HS_CVTGIF, File("CVTGIF"));
  ChooseReportItem(15);
  Key("\x1b");  // the REPORT menu stays after a report that is not shown
  Key("q");
  EXPECT_EQ(Run(), 0);
  const std::string html = ReadFile(File("REPORT.HTM"));
  EXPECT_NE(html.find("<IMG SRC=\"wheel.gif\" ALIGN=CENTER  >"), std::string::npos);
  const std::string gif = ReadFile(File("wheel.gif"));
  EXPECT_EQ(gif.substr(0, 6), "GIF89a");
  EXPECT_TRUE(fs::exists(File("wheel.pcx")));
}

TEST_F(ReportRun, MissingEditorGivesOneLineAndTheChartScreen) {
  ExpectOneLine([](Settings& s) { s.EDITM = 2; }, {"Cannot start", "WRITE"});
}

TEST_F(ReportRun, UnwritableFolderGivesOneLineAndTheChartScreen) {
  ExpectOneLine(
      [](Settings& s) {
        s.EDITM = 0;
        s.REP = "nowhere/R.TXT";
      },
      {"Report folder not found", "nowhere"});
}

// A report whose interpretation cannot write its work file is not
// written: the one line names the file, the report made before stays.
TEST_F(ReportRun, AnInterpretationFileThatCannotBeWrittenIsNamedAndTheOldReportStays) {
  SetLine("PATH.DAT", 21, "10101111111");  // with the interpretation
  WriteFile(File("R.TXT"), "THE OLD REPORT\r\n");
  fs::create_directories(File("INTERP.DAT"));  // a folder where the work file goes
  ExpectOneLine(
      [](Settings& s) {
        s.EDITM = 0;
        s.REP = "R.TXT";
      },
      {"Cannot write INTERP.DAT"});
  EXPECT_EQ(ReadFile(File("R.TXT")), "THE OLD REPORT\r\n");
}

// Position 4 on: the wheel is saved as a picture with its GIF first (when
// CVTGIF is there), the page shows it on top, and the REPORT menu comes
// back afterwards.
TEST_F(ReportRun, HtmlReportWithTheWheelPicture) {
  // Pictures the user may publish follow the umask like every other file.
  const mode_t before = ::umask(022);
  WheelReport(true);
  ::umask(before);
  for (const char* name : {"wheel.gif", "REPORT.HTM"}) {
    struct stat st {};
    ASSERT_EQ(::stat(File(name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 0777, 0644u) << name;
  }
}
TEST_F(ReportRun, HtmlReportWithoutAConverterLeavesThePictureOut) { WheelReport(false); }

// The HTML report with its pictures (the installed GIFs and the wheel)
// in a real browser: headless Chromium takes a screenshot of the page.
TEST_F(ReportRun, HtmlReportInAHeadlessBrowser) {
  const std::string chromium = FindInPath("chromium");
  if (chromium.empty()) GTEST_SKIP() << "no chromium on this machine";
  SetLine("PATH.DAT", 21, "01111111111");
  WheelReport(true);
  const std::string shot = std::string(HS_PICTURE_DIR) + "/html-report.png";
  fs::remove(shot);
  std::vector<std::string> args = {"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                                   "--disable-component-update", "--disable-sync",
                                   "--user-data-dir=" + File("chromium-profile").string(),
                                   "--hide-scrollbars", "--window-size=760,2400", "--screenshot=" + shot,
                                   "file://" + File("REPORT.HTM").string()};
  if (::geteuid() == 0) args.insert(args.begin(), "--no-sandbox");
  const RunOutcome r = RunAndWait(chromium, args);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 20000u);
}

TEST_F(ReportRun, RuneditGetsTheTextReportAfterTheSettingsAreSaved) {
  ChangeSettings([](Settings& s) {
    s.EDITM = 3;
    s.REP = "OTHER.TXT";
  });
  ChooseReportItem(15);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(handedOverTo_, "RUNEDIT.BAT");
  EXPECT_TRUE(fs::exists(File("REPORT.TXT")));
  Settings saved;
  ParseSettings(ReadFile(File("PREF-CHT.DAT")), "PREF-CHT.DAT", saved);
  EXPECT_EQ(saved.REP, "REPORT.TXT");
}

TEST_F(ReportRun, TogglesMarginAndNameEntries) {
  // Interpretation on (item 11), margin 0 (item 12), name MYREP (item 13),
  // then Ok: MYREP.TXT with the interpretation and no margin.
  ChangeSettings([](Settings& s) { s.EDITM = 1; });
  FakeProgram("NOTEPAD");
  ChooseReportItem(11);
  Extended(scan::kDown);
  Key("\r");
  Key("0");
  Key("\r");
  Extended(scan::kDown);
  Key("\r");
  for (char c : std::string("MYREP")) Key(std::string(1, c));
  Key("\r");
  Extended(scan::kDown);
  Extended(scan::kDown);
  Key("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.path.reportSections, "10101111111");
    EXPECT_EQ(state_.reportMargin, "0");
  });
  Key("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Args(), std::vector<std::string>{"MYREP.TXT"});
  const auto lines = FileLinesOf(File("MYREP.TXT"));
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[3].substr(0, 5), "Name:");
  EXPECT_NE(ReadFile(File("MYREP.TXT")).find("PLANETS IN SIGNS"), std::string::npos);
  // PATH.DAT keeps the switches for the next run.
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[20], "10101111111");
}

// The REPORT NAME entry names the name in force, takes the typed one, and
// leaves the screen under its box as it was.
TEST_F(ReportRun, ReportNameEntryShowsTheCurrentNameAndClearsItsBox) {
  ChangeSettings([](Settings& s) { s.REP = "MINE.TXT"; });
  std::vector<int> under;
  const auto pixels = [&] {
    std::vector<int> p;
    for (int y = 200; y <= 264; y += 3)
      for (int x = 120; x <= 520; x += 3) p.push_back(screen_.GetPixel(x, y));
    return p;
  };
  Key("r");
  screen_.Check([&] { under = pixels(); });
  Extended(scan::kHome);
  for (int i = 1; i < 13; ++i) Extended(scan::kDown);
  Key("\r");
  screen_.Check([&] { EXPECT_NE(screen_.ScreenText().find("REPORT NAME: MINE.TXT"), std::string::npos); });
  for (char c : std::string("OTHER")) Key(std::string(1, c));
  Key("\r");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.REP, "OTHER.TXT");
    EXPECT_EQ(pixels(), under);  // the box is gone from the wheel
  });
  Key("\x1b");
  Key("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing
