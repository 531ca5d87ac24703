/*
 * Checks how the 265-line settings file is loaded, cleaned, repaired and saved, together with the
 * small files that feed a first run. The fixture tests work on copies in a scratch folder: a test
 * loads settings, changes a field or damages a file, saves or loads again, and compares values or
 * whole file contents. Three files back each other up: PREF-CHT.DAT is tried first, then the
 * backup PREFCHT2.DAT, then the factory file PREFCHT3.DAT, and last a text built into the program.
 * The first line of MISC.DAT decides whether a load is a first run, so it has to be set before the
 * load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "settings.h"
#include "tables.h"
#include "textio.h"
#include "scratch_folder.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

// A missing file fails the test but does not stop it: EXPECT_TRUE records the failure and the
// caller goes on with an empty string. Callers that index into the lines check the count first or
// rely on the installed files being complete.
std::string Installed(const std::string& name) {
  std::optional<std::string> content = ReadWholeFile(std::string(HS_DATA_DIR) + "/" + name);
  EXPECT_TRUE(content.has_value()) << name;
  return content.value_or(std::string());
}

// Ends the last line with CR LF too, so the text has as many lines as the vector has entries.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// A run folder with the installed files, as `make run` lays it out.
class SettingsDir : public ::testing::Test {
 protected:
  // The copies come before SetMisc because SetMisc writes over the copied MISC.DAT. A fatal
  // failure here keeps googletest from running the test body. NETSPATH.DAT and IEPATH.DAT are not
  // copied, so a first run finds no browser path unless a test writes one.
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    for (const char* name : {"PREF-CHT.DAT", "PREFCHT2.DAT", "PREFCHT3.DAT", "PS-ORBS.DAT",
                             "MISC.DAT", "CURPATH.DAT"})
      fs::copy_file(fs::path(HS_DATA_DIR) / name, dir_ / name);
    files_ = SettingsFiles::In(dir_.string());
    SetMisc(1, 0, 0, 1);  // not a first run unless a test says so
  }

  // The first argument is the first-run flag: 0 asks for a first run, 1 says it is done. The
  // ASSERT leaves only this helper, so the calling test carries on after a failed write.
  void SetMisc(long a, long b, long c, long d) {
    MiscValues m;
    // Slot 0 is filler, so that v[1] to v[4] carry the numbers of the lines in MISC.DAT.
    m.v = {0, a, b, c, d};
    ASSERT_TRUE(WriteMisc(files_.misc, m));
  }
  // Binary mode keeps CR LF and the end-of-file mark as given. The stream is a temporary that
  // closes at the end of the statement, so the bytes are in the file before the next load reads
  // it.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream((dir_ / name).string(), std::ios::binary) << bytes;
  }
  // The marker text tells a missing file from an empty one, which would otherwise both compare
  // equal to "".
  std::string Read(const std::string& name) {
    return ReadWholeFile((dir_ / name).string()).value_or("<missing>");
  }
  // LoadSettings can change the flag it is given, and here that change stays in the local
  // parameter. Tests that need the flag or the load result call LoadSettings themselves.
  Settings Load(int nonPermanent = 0) {
    Settings s;
    LoadSettings(s, files_, nonPermanent);
    return s;
  }

  // Has to stay declared before dir_, which is initialised from it; members are initialised in the
  // order of declaration.
  testing_common::ScratchFolder folder_{"hs_settings"};
  fs::path dir_ = folder_.Fs();
  SettingsFiles files_;
};

// The wheel-size key steps W(1) over 0.649 .. 0.95; both ends survive a
// save and the next start, and values outside come back inside.
TEST_F(SettingsDir, WheelSizeKeepsItsRangeThroughSaveAndLoad) {
  // Pairs of the value put into W(1) and the value a later load gives: 1.2 comes back as 0.95 and
  // 0.1 as 0.649, while the two ends and 0.8 stay as they are.
  const std::pair<float, float> cases[] = {{0.95f, 0.95f}, {0.649f, 0.649f}, {0.8f, 0.8f}, {1.2f, 0.95f}, {0.1f, 0.649f}};
  for (const auto& [stored, loaded] : cases) {
    Settings s = Load();
    s.W[1] = stored;
    ASSERT_TRUE(SaveSettings(s, files_, 0));
    EXPECT_FLOAT_EQ(Load().W[1], loaded) << stored;
  }
}

// Other tests compare the backup or the restored file with whichever installed copy is at hand,
// which holds only while the three are identical.
TEST(InstalledSettings, ThreeFilesIdenticalWith265Lines) {
  const std::string cht = Installed("PREF-CHT.DAT");
  EXPECT_EQ(SplitLines(cht).size(), 265u);
  EXPECT_EQ(Installed("PREFCHT2.DAT"), cht);
  EXPECT_EQ(Installed("PREFCHT3.DAT"), cht);
}

// Ties the names SettingsLineName gives to the real file, with line numbers counted from 1. A line
// without a name and a number past the end, such as 266, both give an empty string.
TEST(InstalledSettings, FixedLinesMatchTheLayout) {
  const std::vector<std::string> lines = SplitLines(Installed("PREF-CHT.DAT"));
  ASSERT_EQ(lines.size(), 265u);
  for (int n : {1, 7, 13, 17, 23, 28, 40, 71, 78, 85, 91, 96, 100, 107, 113, 119, 124, 130,
                146, 152, 157, 163, 169, 173, 180, 185, 191, 198, 204, 210, 216, 223, 231,
                238, 253, 261})
    EXPECT_EQ(lines[n - 1].substr(0, 7), "-------") << "line " << n;
  EXPECT_EQ(SettingsLineName(41), "------- 1 ");
  EXPECT_EQ(SettingsLineName(65), "------- 5 ");
  EXPECT_EQ(SettingsLineName(34), "");
  EXPECT_EQ(SettingsLineName(137), "---------");
  EXPECT_EQ(SettingsLineName(97), "ORBX");
  EXPECT_EQ(SettingsLineName(114), "ORBX");
  EXPECT_EQ(SettingsLineName(174), "TLAT$");
  EXPECT_EQ(SettingsLineName(186), "SYM(2)");
  EXPECT_EQ(SettingsLineName(252), "FCOLR$(14)");
  EXPECT_EQ(SettingsLineName(265), "DESM");
  EXPECT_EQ(SettingsLineName(266), "");
}

// Pins the installed values, so a change to the data file or to a reading step shows up here
// first. It covers stored fields as well as those worked out after reading, such as centreX, CHWR
// and ARA.
TEST_F(SettingsDir, InstalledFileLoadsToTheFactoryValuesTheScreensExpect) {
  const Settings s = Load();
  EXPECT_EQ(s.SCRNX, 640);
  EXPECT_EQ(s.SCRNY, 480);
  EXPECT_EQ(s.HM, 4);
  EXPECT_EQ(s.HSN, "Placidus");
  EXPECT_GE(s.W[1], 0.649f);
  EXPECT_LE(s.W[1], 0.949f);
  EXPECT_EQ(s.INTP, "-ABCD                 VW Y [\\-");
  EXPECT_EQ(s.ANALDAT, "-ABCDEFGHIJKLMNOPQRSTUV     ");
  EXPECT_EQ(s.PLC, "-234567890123");
  EXPECT_EQ(s.ORBX, 1);
  EXPECT_EQ(s.ORB_SEL, 1);
  EXPECT_EQ(s.orbs[1], 800);  // standard natal set: conjunction 8 degrees
  // Half of 640 and half of 480. With a centre of 320 the radius limit of 240 below holds the
  // installed W(1) to about 0.75, tighter than the range checked above.
  EXPECT_EQ(s.centreX, 320);
  EXPECT_EQ(s.centreY, 240);
  // The wheel stays inside the screen height.
  EXPECT_LE(s.CHWR[1], s.centreY);
  EXPECT_EQ(s.ARA, s.CHWR[3]);
  EXPECT_EQ(s.PCOLR.size(), 14u);
  EXPECT_EQ(s.ASCOLR.size(), 14u);
}

// Guards the number and text formats of all 265 lines at once: an unchanged load and save must
// reproduce the bytes. The backup is written by the same save, and no temporary file is left
// behind.
TEST_F(SettingsDir, LoadThenSaveGivesTheInstalledFileByteForByte) {
  const Settings s = Load();
  ASSERT_TRUE(SaveSettings(s, files_, 0));
  EXPECT_EQ(Read("PREF-CHT.DAT"), Installed("PREF-CHT.DAT"));
  EXPECT_EQ(Read("PREFCHT2.DAT"), Installed("PREF-CHT.DAT"));
  EXPECT_FALSE(fs::exists(dir_ / "PREF-CHT.DAT.tmp"));
}

// A first run saves even when it has nothing to import. The bytes stay the same because there is
// no browser path file here and the installed CURPATH.DAT leaves the report path alone.
TEST_F(SettingsDir, FirstRunWithTheInstalledFilesAlsoKeepsTheFile) {
  SetMisc(0, 0, 0, 1);
  int nonPermanent = 0;
  Settings s;
  const SettingsLoadResult r = LoadSettings(s, files_, nonPermanent);
  EXPECT_TRUE(r.firstRun);
  EXPECT_TRUE(r.saved);
  EXPECT_EQ(Read("PREF-CHT.DAT"), Installed("PREF-CHT.DAT"));
}

// Saves settings that differ from the installed ones, then damages
// PREF-CHT.DAT; the next load must bring the saved settings back.
class DamagedFile : public SettingsDir {
 protected:
  // Must run before the damage: the save puts the changed settings into the backup as well, and
  // saved_ keeps the bytes a repair has to reproduce. The changes cover a whole number, a fraction
  // and a text.
  void SaveChanged() {
    Settings s = Load();
    s.HNMF = 3;
    s.W[1] = 0.8f;
    s.REPNN = "MY CHARTS";
    ASSERT_TRUE(SaveSettings(s, files_, 0));
    saved_ = Read("PREF-CHT.DAT");
  }
  // Checks both results of a repair: the changed values are in memory, and PREF-CHT.DAT itself has
  // been written back. The radius shows that derived values follow from the restored W(1), not
  // from the factory one.
  void ExpectRestored() {
    int nonPermanent = 0;
    Settings s;
    const SettingsLoadResult r = LoadSettings(s, files_, nonPermanent);
    EXPECT_TRUE(r.restored);
    EXPECT_EQ(s.HNMF, 3);
    EXPECT_FLOAT_EQ(s.W[1], 0.8f);
    EXPECT_EQ(s.REPNN, "MY CHARTS");
    EXPECT_EQ(s.CHWR[1], 256);  // 320 x 0.8
    EXPECT_TRUE(Read("PREF-CHT.DAT") == saved_);
  }
  std::string saved_;
};

TEST_F(DamagedFile, DeletedLineIsRestoredFromTheBackup) {
  SaveChanged();
  std::vector<std::string> lines = SplitLines(saved_);
  lines.erase(lines.begin() + 49);
  Write("PREF-CHT.DAT", JoinLines(lines));
  ExpectRestored();
}

TEST_F(DamagedFile, ExtraLineIsRestoredFromTheBackup) {
  SaveChanged();
  std::vector<std::string> lines = SplitLines(saved_);
  lines.insert(lines.begin() + 100, " 7 ");
  Write("PREF-CHT.DAT", JoinLines(lines));
  ExpectRestored();
}

// The first repair puts a good file back, so the second half starts from a sound state. It also
// shows that a repair leaves the backup fit for another one.
TEST_F(DamagedFile, EmptyOrMissingFileIsRestoredFromTheBackup) {
  SaveChanged();
  Write("PREF-CHT.DAT", "");
  ExpectRestored();
  fs::remove(dir_ / "PREF-CHT.DAT");
  ExpectRestored();
}

// With one line in the file and two in the backup, both fail the count of 265. The load goes on to
// PREFCHT3.DAT and copies it over PREF-CHT.DAT.
TEST_F(SettingsDir, BadBackupFallsBackToTheFactoryFile) {
  Write("PREF-CHT.DAT", " 1 \r\n");
  Write("PREFCHT2.DAT", " 1 \r\n 2 \r\n");
  int nonPermanent = 0;
  Settings s;
  EXPECT_TRUE(LoadSettings(s, files_, nonPermanent).restored);
  EXPECT_EQ(Read("PREF-CHT.DAT"), Installed("PREFCHT3.DAT"));
  EXPECT_EQ(s.HSN, "Placidus");
}

// When none of the three files has its 265 lines the program starts with
// the factory settings built into it, says so, writes nothing at the load
// and saves them at the next saving point.
TEST_F(SettingsDir, NoSettingsFileAtAllStartsWithTheBuiltInFactorySettings) {
  struct Case {
    const char* what;
    std::string bytes;  // each of the three files; "<none>" removes them
  };
  const std::string installed = Installed("PREFCHT3.DAT");
  // For the file a line short, the search starts at size - 3, just before the final CR LF, and so
  // finds the end of the line before the last. Adding 2 keeps that line end, which leaves 264
  // complete lines. The doubled file has 530.
  const Case cases[] = {
      {"one line", " 1 \r\n"},
      {"the file twice", installed + installed},
      {"a line short", installed.substr(0, installed.rfind("\r\n", installed.size() - 3) + 2)},
      {"empty", ""},
      {"missing", "<none>"},
  };
  // The save at the end of a pass puts good files back, so all three have to be spoiled again for
  // the next case.
  for (const Case& c : cases) {
    for (const char* name : {"PREF-CHT.DAT", "PREFCHT2.DAT", "PREFCHT3.DAT"}) {
      if (c.bytes == "<none>")
        fs::remove(dir_ / name);
      else
        Write(name, c.bytes);
    }
    int nonPermanent = 0;
    Settings s;
    SettingsLoadResult r;
    ASSERT_NO_THROW(r = LoadSettings(s, files_, nonPermanent)) << c.what;
    EXPECT_TRUE(r.factory) << c.what;
    EXPECT_EQ(s.HSN, "Placidus") << c.what;
    // Compares the formatted settings rather than single fields, so a built-in value that differs
    // in any line shows up.
    EXPECT_EQ(FormatSettings(s), installed) << c.what;
    // Nothing is written at the load ...
    for (const char* name : {"PREF-CHT.DAT", "PREFCHT2.DAT", "PREFCHT3.DAT"})
      EXPECT_EQ(Read(name), c.bytes == "<none>" ? "<missing>" : c.bytes) << c.what << ": " << name;
    // ... and the next saving point saves the factory settings.
    ASSERT_TRUE(SaveSettings(s, files_, nonPermanent)) << c.what;
    EXPECT_EQ(Read("PREF-CHT.DAT"), installed) << c.what;
    EXPECT_EQ(Read("PREFCHT2.DAT"), installed) << c.what;
    // After the save the files can be read again, so the built-in settings are no longer needed.
    EXPECT_FALSE(LoadSettings(s, files_, nonPermanent).factory) << c.what;
  }
}

// The program carries its own copy of the factory file. Whoever edits PREFCHT3.DAT has to change
// the built-in text with it, or this comparison fails.
TEST(InstalledSettings, TheBuiltInFactorySettingsAreTheInstalledFile) {
  EXPECT_EQ(std::string(BuiltInFactorySettings()), Installed("PREFCHT3.DAT"));
  EXPECT_LE(std::string_view(kFactorySettingsLine).size(), 58u);  // the chart screen's message line
}

// Screen width and W(1) as input, with the outer radius in pixels expected from them.
struct RadiusCase {
  int SCRNX;
  float W1;
  int CHWR1;
};

TEST(DerivedSettings, OuterRadiusIsHalfTheWidthTimesW1RoundedHalfToEven) {
  const RadiusCase cases[] = {
      {640, 0.75f, 240},  // the documented example
      {640, 0.7f, 224},
      {500, 0.75f, 188},  // 187.5 -> 188
      {428, 0.75f, 160},  // 160.5 -> 160
      {641, 0.75f, 240},  // centre 641 \ 2 = 320
  };
  for (const RadiusCase& c : cases) {
    Settings s;
    s.SCRNX = c.SCRNX;
    s.SCRNY = 480;
    // Index 0 is filler, as the factors count from 1.
    s.W = {0, c.W1, 0.5f, 0.5f, 0.25f, 0.1f};
    ComputeDerivedSettings(s);
    EXPECT_EQ(s.CHWR[1], c.CHWR1) << "SCRNX " << c.SCRNX << " W(1) " << c.W1;
    // The second radius is a fraction of the outer radius after rounding: for a width of 500 it is
    // 188 x 0.5 = 94, not half of 187.5.
    EXPECT_EQ(s.CHWR[2], static_cast<int>(RoundHalfEven(c.CHWR1 * 0.5))) << c.SCRNX;
    EXPECT_EQ(s.ARA, s.CHWR[3]);
    EXPECT_EQ(s.centreX, c.SCRNX / 2);
    EXPECT_EQ(s.centreY, 240);
  }
}

// ComputeDerivedSettings also tidies a stored field, so the name in memory can differ from the
// text that was put in.
TEST(DerivedSettings, WheelLayoutNameLosesLeadingBlanks) {
  Settings s;
  s.CUR_WLN = "   Standard";
  ComputeDerivedSettings(s);
  EXPECT_EQ(s.CUR_WLN, "Standard");
}

TEST_F(SettingsDir, W2OfOneHalfIsWrittenWithoutALeadingZero) {
  Settings s = Load();
  s.W[2] = 0.5f;
  const std::vector<std::string> lines = SplitLines(FormatSettings(s));
  ASSERT_EQ(SettingsLineName(165), "W(2)");
  EXPECT_EQ(lines[164], " .5 ");
}

// The three fields hold nonzero values here, yet their lines must say 0. The lines are found by
// name, so the check does not depend on their position.
TEST_F(SettingsDir, ValuesNotUsedAreWrittenAsZero) {
  Settings s = Load();
  s.TSPC = 4;
  s.CP = 5;
  s.TCOLR = 6;
  const std::vector<std::string> lines = SplitLines(FormatSettings(s));
  for (int n = 1; n <= kSettingsLines; ++n) {
    const std::string name = SettingsLineName(n);
    if (name == "TSPC" || name == "CP" || name == "TCOLR") {
      EXPECT_EQ(lines[n - 1], " 0 ") << name;
    }
  }
}

// PLCX counts characters from 1: with 5 the fifth character, "5", becomes "-". Values that point
// at no character, here 0 and 99, leave the 13 characters as they are.
TEST_F(SettingsDir, PlcxMarksItsCharacterOfPlc) {
  struct Case {
    int PLCX;
    std::string PLC;
  } cases[] = {{5, "1234-67890123"}, {1, "-234567890123"}, {0, "1234567890123"},
               {99, "1234567890123"}};
  for (const Case& c : cases) {
    Settings s = Load();
    s.PLC = "1234567890123";
    s.PLCX = c.PLCX;
    ASSERT_TRUE(SaveSettings(s, files_, 0));
    EXPECT_EQ(Load().PLC, c.PLC) << "PLCX " << c.PLCX;
  }
}

TEST_F(SettingsDir, OrbSetOfOrbxIsLoaded) {
  Settings s = Load();
  s.ORBX = 2;
  ASSERT_TRUE(SaveSettings(s, files_, 0));
  const Settings t = Load();
  EXPECT_EQ(t.ORB_SEL, 2);
  // The second set is bytes 60 to 119 of PS-ORBS.DAT, in fields of four characters: kind 1 is at
  // offset 0 of the record, kind 2 at offset 4. The expected orbs are cut from the file itself,
  // not from fixed numbers.
  const std::string record = Read("PS-ORBS.DAT").substr(60, 60);
  for (int k = 1; k <= kAspectKinds; ++k)
    EXPECT_EQ(t.orbs[k], static_cast<int>(ParseLeadingNumber(record.substr(4 * (k - 1), 4))))
        << "kind " << k;
}

// With the flag set, SaveSettings reports success though it writes neither the files nor a
// temporary. Saving the same settings with 0 afterwards shows that the flag alone held them back.
TEST_F(SettingsDir, NonPermanentFlagWritesNothing) {
  Settings s = Load();
  s.HNMF = 6;
  s.REPNN = "CHANGED";
  EXPECT_TRUE(SaveSettings(s, files_, 1));
  EXPECT_EQ(Read("PREF-CHT.DAT"), Installed("PREF-CHT.DAT"));
  EXPECT_EQ(Read("PREFCHT2.DAT"), Installed("PREF-CHT.DAT"));
  EXPECT_FALSE(fs::exists(dir_ / "PREF-CHT.DAT.tmp"));
  EXPECT_TRUE(SaveSettings(s, files_, 0));
  EXPECT_EQ(Load().HNMF, 6);
}

// An unquoted item ends at a comma and loses the blanks around it, so these texts survive only if
// the save protects them. The line count is checked too, because a text split in two would shift
// the fields after it.
TEST_F(SettingsDir, TextsThatTheItemReaderWouldCutComeBackWhole) {
  const std::string texts[] = {"SMITH, JOHN", "  LEADING", "TRAILING  ", "A,B,C,", ",",
                               " , "};
  for (const std::string& text : texts) {
    Settings s = Load();
    s.REPNN = text;
    s.WBPATH = "/opt/web browser, beta/run";
    s.TLAT = "51N30, as typed";
    ASSERT_TRUE(SaveSettings(s, files_, 0));
    const Settings t = Load();
    EXPECT_EQ(t.REPNN, text);
    EXPECT_EQ(t.WBPATH, "/opt/web browser, beta/run");
    EXPECT_EQ(t.TLAT, "51N30, as typed");
    EXPECT_EQ(SplitLines(Read("PREF-CHT.DAT")).size(), 265u);
  }
}

// The item reader cannot give back a quote that opens an item or stands in
// a quoted one; such a quote becomes an apostrophe rather than cut the text.
TEST_F(SettingsDir, QuoteThatTheReaderWouldLoseBecomesAnApostrophe) {
  // The text put in and the text a later load gives. Quotes inside an item that needs no quoting
  // stay, as in SAY "HI", while the comma in the first case costs that text its quotes. The last
  // case starts and ends with a quote but is not one quoted text, so all four quotes change.
  const struct {
    const char* text;
    const char* back;
  } cases[] = {{"THE \"BEST\", REPORT", "THE 'BEST', REPORT"},
               {"\"QUOTED", "'QUOTED"},
               {"SAY \"HI\"", "SAY \"HI\""},
               {"/opt/my \"browser\"/bin", "/opt/my \"browser\"/bin"},
               // Wholly in quotes: what the quotes hold, blanks and commas too.
               {"\"C:\\Program Files\\x.exe\"", "C:\\Program Files\\x.exe"},
               {"\" A, B \"", " A, B "},
               {"\"A\" \"B\"", "'A' 'B'"}};
  for (const auto& c : cases) {
    Settings s = Load();
    s.REPNN = c.text;
    ASSERT_TRUE(SaveSettings(s, files_, 0));
    EXPECT_EQ(Load().REPNN, c.back) << c.text;
  }
}

// CR and LF turn into one blank each, so CR LF leaves two blanks and a lone LF one. Written as
// they are, they would add lines, and the next load would take the file for damaged.
TEST_F(SettingsDir, LineEndsInsideATextDoNotBreakTheLineCount) {
  Settings s = Load();
  s.REPNT = "TWO\r\nLINES";
  s.TDATE = "01-01\n-2000";
  ASSERT_TRUE(SaveSettings(s, files_, 0));
  EXPECT_EQ(SplitLines(Read("PREF-CHT.DAT")).size(), 265u);
  const Settings t = Load();
  EXPECT_EQ(t.REPNT, "TWO  LINES");
  EXPECT_EQ(t.TDATE, "01-01 -2000");
}

// The contents of the two path files, followed by the settings expected after the import: WB is 0
// for the path from NETSPATH.DAT and 1 for the one from IEPATH.DAT.
struct BrowserCase {
  const char* label;
  const char* nets;  // nullptr = no file
  const char* ie;
  int WB;
  const char* WBPATH;
  const char* WB1;
  const char* WB2;
};

TEST_F(SettingsDir, FirstRunImportsTheInstallationPaths) {
  // Has to outlive the cases below, which keep c_str() pointers into its strings.
  const Settings factory = Load();
  // NETSPATH.DAT wins when both files hold a path, and WB2 then keeps its factory value. A file of
  // 2 bytes or fewer counts as no path, so the case with "ab" and "cd" leaves all four browser
  // settings as installed.
  const BrowserCase cases[] = {
      {"Netscape only", "/opt/netscape/netscape", nullptr, 0, "/opt/netscape/netscape",
       "/opt/netscape/netscape", factory.WB2.c_str()},
      {"Netscape only, IE file empty", "/opt/netscape/netscape", "", 0,
       "/opt/netscape/netscape", "/opt/netscape/netscape", factory.WB2.c_str()},
      {"Netscape only, IE file of 2 bytes", "/opt/netscape/netscape", "ab", 0,
       "/opt/netscape/netscape", "/opt/netscape/netscape", factory.WB2.c_str()},
      {"IE only", nullptr, "C:\\IE\\IEXPLORE", 1, "C:\\IE\\IEXPLORE", factory.WB1.c_str(),
       "C:\\IE\\IEXPLORE"},
      {"both", "/opt/netscape/netscape", "/opt/ie/iexplore", 0, "/opt/netscape/netscape",
       "/opt/netscape/netscape", factory.WB2.c_str()},
      {"none", nullptr, nullptr, factory.WB, factory.WBPATH.c_str(), factory.WB1.c_str(),
       factory.WB2.c_str()},
      {"both files of 2 bytes", "ab", "cd", factory.WB, factory.WBPATH.c_str(),
       factory.WB1.c_str(), factory.WB2.c_str()},
  };
  for (const BrowserCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The pass before saved its imported paths, so the installed file is put back to let the
    // factory values show again.
    fs::copy_file(fs::path(HS_DATA_DIR) / "PREF-CHT.DAT", dir_ / "PREF-CHT.DAT",
                  fs::copy_options::overwrite_existing);
    fs::remove(dir_ / "NETSPATH.DAT");
    fs::remove(dir_ / "IEPATH.DAT");
    // Line ends only after a real path: "ab" is a file of 2 bytes.
    auto content = [](const char* path) {
      return std::string(path) + (std::string(path).size() > 2 ? "\r\n" : "");
    };
    if (c.nets) Write("NETSPATH.DAT", content(c.nets));
    if (c.ie) Write("IEPATH.DAT", content(c.ie));
    Write("CURPATH.DAT", "/usr/local/horistell\r\n/home/user/reports\r\n");
    SetMisc(0, 7, 9, 1);
    // Starts at 1 to show that a first run saves in spite of the flag and sets it back to 0.
    int nonPermanent = 1;
    Settings s;
    const SettingsLoadResult r = LoadSettings(s, files_, nonPermanent);
    EXPECT_TRUE(r.firstRun);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(nonPermanent, 0);
    EXPECT_EQ(s.WB, c.WB);
    EXPECT_EQ(s.WBPATH, c.WBPATH);
    EXPECT_EQ(s.WB1, c.WB1);
    EXPECT_EQ(s.WB2, c.WB2);
    EXPECT_EQ(s.REPP, "/home/user/reports");
    const MiscValues m = ReadMisc(files_.misc);
    EXPECT_EQ(m.v[1], 1);
    EXPECT_EQ(m.v[2], 7);
    EXPECT_EQ(m.v[3], 9);
    EXPECT_EQ(m.v[4], 1);
    // Saved, with its backup.
    EXPECT_EQ(Read("PREF-CHT.DAT"), FormatSettings(s));
    EXPECT_EQ(Read("PREFCHT2.DAT"), FormatSettings(s));
    // The next start is no first run.
    Write("NETSPATH.DAT", "/elsewhere/netscape\r\n");
    // The flag in MISC.DAT now stops the import, so the new path file is ignored and the saved
    // path stays.
    EXPECT_FALSE(LoadSettings(s, files_, nonPermanent).firstRun);
    EXPECT_EQ(s.WBPATH, c.WBPATH);
  }
}

// CURPATH.DAT is read line by line: a comma in the installation directory
// must not shift the report path, and an empty or missing line 2 keeps the
// factory path.
TEST_F(SettingsDir, FirstRunTakesTheReportPathFromLine2) {
  const std::string factory = Load().REPP;
  const struct {
    const char* curPath;  // nullptr = no file
    std::string REPP;
  } cases[] = {
      {"C:\\APPS, TOOLS\\HS\r\nC:\\REPORTS\\\r\n", "C:\\REPORTS\\"},
      {"\r\n/home/user/reports\r\n", "/home/user/reports"},
      {"/usr/local/hs\r\n\r\n", factory},
      {"/usr/local/hs\r\n", factory},
      {"/usr/local/hs\r\n\"/srv/my, reports\"\r\n", "/srv/my, reports"},
      {nullptr, factory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.curPath ? c.curPath : "no CURPATH.DAT");
    fs::copy_file(fs::path(HS_DATA_DIR) / "PREF-CHT.DAT", dir_ / "PREF-CHT.DAT",
                  fs::copy_options::overwrite_existing);
    fs::remove(dir_ / "CURPATH.DAT");
    if (c.curPath) Write("CURPATH.DAT", c.curPath);
    SetMisc(0, 0, 0, 1);
    Settings s = Load();
    EXPECT_EQ(s.REPP, c.REPP);
    // The first load has cleared the first-run state, so this one gets the path from PREF-CHT.DAT.
    EXPECT_EQ(Load().REPP, c.REPP);  // saved by the first run
  }
}

// A DOS editor may leave an end-of-file mark after the last line; the file
// still has its 265 lines and the edit is kept.
TEST_F(SettingsDir, EndOfFileMarkAfterTheLastLineIsNoDamage) {
  Settings s = Load();
  s.HNMF = 5;
  ASSERT_TRUE(SaveSettings(s, files_, 0));
  const std::string saved = Read("PREF-CHT.DAT");
  // The backup holds a different HNMF, so reading 5 below shows that the file with the mark was
  // used and not the backup.
  Write("PREFCHT2.DAT", Installed("PREF-CHT.DAT"));  // an older backup
  Write("PREF-CHT.DAT", saved + "\x1a");
  int nonPermanent = 0;
  Settings t;
  EXPECT_FALSE(LoadSettings(t, files_, nonPermanent).restored);
  EXPECT_EQ(t.HNMF, 5);
  EXPECT_TRUE(Read("PREF-CHT.DAT") == saved + "\x1a");  // not rewritten
  // A mark inside a text is written as a blank, so it cannot end the file.
  t.REPNN = "A\x1a" "B";
  // The literal is split because a hex escape takes in every hex digit after it; joined, the 2000
  // would become part of the escape.
  t.TDATE = "01-01\x1a" "2000";
  ASSERT_TRUE(SaveSettings(t, files_, 0));
  EXPECT_EQ(Read("PREF-CHT.DAT").find('\x1a'), std::string::npos);
  const Settings u = Load();
  EXPECT_EQ(u.REPNN, "A B");
  EXPECT_EQ(u.TDATE, "01-01 2000");
  EXPECT_EQ(u.HNMF, 5);
}

// NETSPATH.DAT lies ready for import, but the flag of 1 keeps the installed browser path, saves
// nothing and leaves MISC.DAT with its values.
TEST_F(SettingsDir, NoImportAndNoSaveWhenTheFirstRunIsDone) {
  Write("NETSPATH.DAT", "/opt/netscape/netscape\r\n");
  SetMisc(1, 2, 3, 1);
  int nonPermanent = 0;
  Settings s;
  const SettingsLoadResult r = LoadSettings(s, files_, nonPermanent);
  EXPECT_FALSE(r.firstRun);
  EXPECT_FALSE(r.saved);
  EXPECT_EQ(s.WBPATH, "/usr/bin/firefox");
  EXPECT_EQ(ReadMisc(files_.misc).v[2], 2);
}

// Both .4 and 0.4 would round to 0, so the flag has to be judged before any rounding. The damaged
// MISC.DAT is left as it is, and the path file lying ready must not be imported.
TEST_F(SettingsDir, ADamagedFirstRunFlagIsNoFirstRun) {
  Write("NETSPATH.DAT", "/opt/netscape/netscape\r\n");
  // Only 0, as installed, is a first run: no number, a negative one or a
  // fraction is damage.
  for (const char* misc : {"junk\r\n 2 \r\n 3 \r\n 1 \r\n", "\r\n 2 \r\n 3 \r\n 1 \r\n", "-5 \r\n 2 \r\n 3 \r\n 1 \r\n",
                           " .4 \r\n 2 \r\n 3 \r\n 1 \r\n", "0.4\r\n 2 \r\n 3 \r\n 1 \r\n", "-1\r\n 2 \r\n 3 \r\n 1 \r\n"}) {
    Write("MISC.DAT", misc);
    int nonPermanent = 0;
    Settings s;
    const SettingsLoadResult r = LoadSettings(s, files_, nonPermanent);
    EXPECT_FALSE(r.firstRun) << misc;
    EXPECT_EQ(s.WBPATH, "/usr/bin/firefox") << misc;
    EXPECT_EQ(Read("MISC.DAT"), misc);
  }
}

// Feeds in files that have the right line count but senseless contents, and checks limits rather
// than exact values. The limits must hold whichever source the load ends up using.
TEST_F(SettingsDir, JunkFileLoadsToSafeValues) {
  // The fixed seed gives the same junk on every run. The generator's output is set by the C++
  // standard, and taking remainders avoids the library's distributions, whose results may differ
  // between platforms.
  std::mt19937 rng(1234);
  const std::string alphabet =
      "0123456789-+.,E\"' ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefxyz!@#$%^&*()[]{}\\/\t";
  std::vector<std::string> lines;
  const char* fixed[] = {"1E400", "-1E400", "-99999999999", "\"unterminated", ",,,,", "",
                         "   ", "nan", "0"};
  for (int n = 0; n < kSettingsLines; ++n) {
    std::string line;
    if (n % 5 == 0) {
      // Every fifth line takes the next of the nine fixed texts in turn: line index 0 gets 1E400,
      // index 5 gets -1E400, and index 45 starts over.
      line = fixed[(n / 5) % 9];
    } else {
      const int len = static_cast<int>(rng() % 40);
      for (int k = 0; k < len; ++k) line += alphabet[rng() % alphabet.size()];
    }
    lines.push_back(line);
  }
  // Every numeric line 0 as well: no division by zero, no huge radius.
  for (const std::string& content : {JoinLines(lines), JoinLines(std::vector<std::string>(
                                                           kSettingsLines, "zz"))}) {
    Write("PREF-CHT.DAT", content);
    Settings s;
    int nonPermanent = 0;
    ASSERT_NO_THROW(LoadSettings(s, files_, nonPermanent));
    EXPECT_GE(s.W[1], 0.649f);
    EXPECT_LE(s.W[1], 0.95f);
    EXPECT_GE(s.SCRNX, 1);
    EXPECT_LE(s.SCRNX, 640);
    EXPECT_GE(s.SCRNY, 1);
    EXPECT_LE(s.SCRNY, 480);
    EXPECT_GT(s.CHWR[1], 0);
    EXPECT_LE(s.CHWR[1], 320);
    // The inner radii may shrink to 0 but must not pass the outer one, which itself has to stay
    // above 0.
    for (int k = 2; k <= 5; ++k) {
      EXPECT_GE(s.CHWR[k], 0);
      EXPECT_LE(s.CHWR[k], s.CHWR[1]);
    }
    EXPECT_GE(s.ORBX, 1);
    EXPECT_LE(s.ORBX, 50);
    EXPECT_EQ(s.ORB_SEL, s.ORBX);
    EXPECT_GE(s.HNMF, 0);
    EXPECT_LE(s.HNMF, 6);
    EXPECT_GE(s.AD1, 1);
    EXPECT_LE(s.AD1, 7);
    EXPECT_GE(s.PCOLR.size(), 14u);
    // Colours are stored as characters; "@" to "O" are 16 codes in a row, as many as the range 0
    // to 15 checked for ASPCOLR.
    for (char c : s.PCOLR + s.ZCOLR + s.HTCOLR + s.ASCOLR) {
      EXPECT_GE(c, '@');
      EXPECT_LE(c, 'O');
    }
    for (int k = 1; k <= kAspectKinds; ++k) {
      EXPECT_GE(s.ASPCOLR[k], 0);
      EXPECT_LE(s.ASPCOLR[k], 15);
    }
    EXPECT_GE(s.PLC.size(), 13u);
    // Saving the cleaned settings and loading them again changes nothing.
    ASSERT_TRUE(SaveSettings(s, files_, 0));
    EXPECT_EQ(SplitLines(Read("PREF-CHT.DAT")).size(), 265u);
    Settings t;
    LoadSettings(t, files_, nonPermanent);
    // Values must already be inside their limits after the first load, or the second would change
    // them again and the settings would drift from start to start.
    EXPECT_EQ(FormatSettings(t), FormatSettings(s));
  }
}


// ------------------------------------------- damaged files of 265 lines

// The installed settings with line n (1-based) replaced.
std::string InstalledWithLine(int n, const std::string& text) {
  // The count stays at 265, so what these tests damage can be found only by looking at what a line
  // holds.
  std::vector<std::string> lines = SplitLines(Installed("PREF-CHT.DAT"));
  lines[static_cast<size_t>(n - 1)] = text;
  return JoinLines(lines);
}

// Line 9 is HM: the user's backup says Koch (3), the factory file Placidus.
class DamagedSettings : public SettingsDir {
 protected:
  // The base SetUp comes first because it copies the files and sets files_. After this HM tells
  // where the settings came from: 3 is the backup, 4 the factory file.
  void SetUp() override {
    SettingsDir::SetUp();
    backup_ = InstalledWithLine(9, " 3 ");
    Write("PREFCHT2.DAT", backup_);
  }
  std::string backup_;
};

// A file of full length is still damaged when a number line holds no number, a value lies far
// outside its range, or a header line is not where it belongs. One such line is enough to take the
// whole backup instead.
TEST_F(DamagedSettings, LinesThatDoNotReadAsWhatTheyHoldTakeTheBackup) {
  struct Case {
    int line;
    const char* text;
  };
  const Case cases[] = {
      {3, "junk"},            // HNMF: a number line without a number
      {4, ""},                // PDL: an empty number line
      {4, " 2147483647 "},    // PDL 0..18: far outside
      {4, "-99999 "},
      {97, " 1E30 "},         // ORBX
      {164, " 1E30 "},        // W(1)
      {165, " 75 "},          // W(2), a fraction of the outer radius
      {131, "nan"},           // ASPCOLR(1)
      {1, " 4 "},             // a header line that is not in its place
      {41, "Placidus"},       // a separator
  };
  for (const Case& c : cases) {
    Write("PREF-CHT.DAT", InstalledWithLine(c.line, c.text));
    // Put back for every case, since the save at the end of the pass before writes this file too.
    Write("PREFCHT2.DAT", backup_);
    int nonPermanent = 0;
    Settings s;
    const SettingsLoadResult r = LoadSettings(s, files_, nonPermanent);
    EXPECT_TRUE(r.restored) << "line " << c.line << " '" << c.text << "'";
    EXPECT_EQ(s.HM, 3) << "line " << c.line;
    EXPECT_TRUE(s.readCleanly);
    EXPECT_EQ(Read("PREF-CHT.DAT"), backup_) << "line " << c.line;
    // Quit saves the settings read: the backup keeps the user's values.
    ASSERT_TRUE(SaveSettings(s, files_, 0));
    EXPECT_EQ(Read("PREFCHT2.DAT"), backup_) << "line " << c.line;
  }
}

// The other side of the rule above: PDL runs from 0 to 18, so 20 is near enough to count as a
// setting, while -99999 is damage. Such a value must not cost the user the rest of the file.
TEST_F(DamagedSettings, ValuesJustPastAnEndAreSettingsNotDamage) {
  for (const auto& [line, text] : {std::pair{4, " 20 "}, std::pair{164, " 1.2 "}, std::pair{164, " .1 "},
                                   std::pair{96 + 2, " 800 "}}) {
    Write("PREF-CHT.DAT", InstalledWithLine(line, text));
    int nonPermanent = 0;
    Settings s;
    EXPECT_FALSE(LoadSettings(s, files_, nonPermanent).restored) << "line " << line << " " << text;
  }
}

// The file has a word in a number line and the backup a value far out of range. HM reads 4, so
// neither was used, and the factory file replaces PREF-CHT.DAT.
TEST_F(DamagedSettings, ADamagedBackupTooTakesTheFactorySettings) {
  Write("PREF-CHT.DAT", InstalledWithLine(9, "Placidus"));
  Write("PREFCHT2.DAT", InstalledWithLine(10, "-1E20"));
  const Settings s = Load();
  EXPECT_EQ(s.HM, 4);
  EXPECT_TRUE(s.readCleanly);
  EXPECT_EQ(Read("PREF-CHT.DAT"), Installed("PREFCHT3.DAT"));
}

// Each of the three files has a different bad line, so no clean source is left. The settings are
// still usable, but readCleanly is false and SaveSettings returns true without writing. That keeps
// the files as they were until a preference really changes.
TEST_F(DamagedSettings, SettingsNotReadCleanlyAreNotSavedUntilTheUserChangesOne) {
  const std::string cht = InstalledWithLine(4, "-99999 ");
  const std::string bak = InstalledWithLine(5, "zz");
  const std::string factory = InstalledWithLine(6, " 1E30 ");
  Write("PREF-CHT.DAT", cht);
  Write("PREFCHT2.DAT", bak);
  Write("PREFCHT3.DAT", factory);
  Settings s = Load();
  EXPECT_FALSE(s.readCleanly);
  EXPECT_EQ(s.PDL, 0);  // inside the safe range
  ASSERT_TRUE(SaveSettings(s, files_, 0));
  EXPECT_EQ(Read("PREF-CHT.DAT"), cht);
  EXPECT_EQ(Read("PREFCHT2.DAT"), bak);
  // The chart mode code is no preference: still nothing to save.
  s.QX = "MH";
  ASSERT_TRUE(SaveSettings(s, files_, 0));
  EXPECT_EQ(Read("PREFCHT2.DAT"), bak);
  // A change of the user's: the settings are theirs now.
  s.HNM = 1 - s.HNM;
  ASSERT_TRUE(SaveSettings(s, files_, 0));
  EXPECT_EQ(Read("PREFCHT2.DAT"), Read("PREF-CHT.DAT"));
  EXPECT_EQ(Load().HNM, s.HNM);
  EXPECT_EQ(Read("PREFCHT3.DAT"), factory);
}

// The two checks that find damage have to pass the installed files: 0 from ParseSettings is the
// clean result, and HasValueFarOutside looks at the values afterwards. If either objected, a fresh
// installation would be taken for a damaged one.
TEST_F(SettingsDir, InstalledFilesReadCleanly) {
  for (const char* name : {"PREF-CHT.DAT", "PREFCHT2.DAT", "PREFCHT3.DAT"}) {
    Settings s;
    EXPECT_EQ(ParseSettings(Installed(name), name, s), 0) << name;
    EXPECT_FALSE(HasValueFarOutside(s)) << name;
  }
}

TEST_F(SettingsDir, AFailedSaveChangesNeitherFile) {
  Settings s = Load();
  s.HNM = 1 - s.HNM;
  // A directory with the temporary file's name makes opening it for writing fail, whatever rights
  // the test runs with. The new PREF-CHT.DAT must then not be put in place either, or file and
  // backup would disagree.
  fs::create_directory(dir_ / "PREFCHT2.DAT.tmp");  // the backup cannot be written
  EXPECT_FALSE(SaveSettings(s, files_, 0));
  EXPECT_EQ(Read("PREF-CHT.DAT"), Installed("PREF-CHT.DAT"));
  EXPECT_EQ(Read("PREFCHT2.DAT"), Installed("PREF-CHT.DAT"));
  EXPECT_FALSE(fs::exists(dir_ / "PREF-CHT.DAT.tmp"));
}

// HSEXTRA.DAT: the settings beside the fixed 265 lines.
TEST(ExtraSettings, RoundTripDefaultsAndLinesNotUnderstood) {
  // The file's text, the EPH expected from it, and whether a message is expected. A line that is
  // not understood gives a message and leaves EPH at 0 or at what a good line sets.
  struct Case {
    const char* content;
    int EPH;
    bool problem;
  };
  const Case cases[] = {
      {"EPHEMERIS Precise\r\n", 1, false},
      {"EPHEMERIS Classic\r\n", 0, false},
      {"", 0, false},                              // an empty file: the defaults
      {"\r\nEPHEMERIS Precise\r\n", 1, false},    // a blank line is no setting
      {"EPHEMERIS precise\r\n", 0, true},          // the value as written, exactly
      {"EPHEMERIS\r\n", 0, true},
      {"SPEED 9\r\nEPHEMERIS Precise\r\n", 1, true},  // an unknown line is said, the rest read
  };
  for (const Case& c : cases) {
    Settings s;
    const std::string problem = ParseExtraSettings(c.content, "HSEXTRA.DAT", s);
    EXPECT_EQ(s.EPH, c.EPH) << c.content;
    EXPECT_EQ(!problem.empty(), c.problem) << c.content << ": " << problem;
    if (c.problem) {
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the file name and the word line.
      EXPECT_EQ(problem.rfind("HSEXTRA.DAT line ", 0), 0u) << problem;
    }
    Settings again;
    // Even after a bad line the settings in memory are valid, so writing them out and reading them
    // back gives no message.
    EXPECT_EQ(ParseExtraSettings(FormatExtraSettings(s), "HSEXTRA.DAT", again), "");
    EXPECT_EQ(again.EPH, s.EPH);
  }
  Settings s;
  EXPECT_TRUE(ExtraSettingsAtDefaults(s));
  s.EPH = 1;
  EXPECT_FALSE(ExtraSettingsAtDefaults(s));
}

}  // namespace
}  // namespace hs
