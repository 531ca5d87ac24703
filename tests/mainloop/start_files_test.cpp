// What the chart program's start makes of its own files: three settings
// files none of which is whole, and temporary files a killed save left.
#include <gtest/gtest.h>

#include "run_fixture.h"
#include "settings.h"

namespace hs::testing {
namespace {

TEST_F(ChartRun, ThreeBrokenSettingsFilesStartWithTheFactorySettingsAndSaveThem) {
  const std::string factory = ReadFile(File("PREFCHT3.DAT"));
  for (const char* name : {"PREF-CHT.DAT", "PREFCHT2.DAT", "PREFCHT3.DAT"}) {
    const std::string whole = ReadFile(File(name));
    WriteFile(File(name), whole.substr(0, whole.size() / 2));  // wrong line counts, all three
  }
  screen_.Check([&] {
    EXPECT_TRUE(state_.chartShown);
    EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), kFactorySettingsLine);
    EXPECT_EQ(state_.settings.HSN, "Placidus");
  });
  screen_.Type("q");  // Quit is a saving point
  EXPECT_EQ(Run(), 0);
  // The factory settings, but for the chart mode code the exit routine keeps.
  auto asSaved = [](const std::string& content) {
    Settings s;
    EXPECT_EQ(ParseSettings(content, "PREF-CHT.DAT", s), 0);
    return ComparableImage(s);
  };
  EXPECT_EQ(asSaved(ReadFile(File("PREF-CHT.DAT"))), asSaved(factory));
  EXPECT_EQ(ReadFile(File("PREFCHT2.DAT")), ReadFile(File("PREF-CHT.DAT")));
  // The next start reads them without a word.
  Restart();
  SetMiscLine(4, " 1 ");
  TypingScreen again;
  again.Check([&] { EXPECT_EQ(Trim(again.RowText(29, 2, 58)), ""); });
  again.Type("q");
  EXPECT_EQ(RunChartProgramLoop(again, state_), 0);
  EXPECT_TRUE(again.ScriptDone());
}

TEST_F(ChartRun, TheStartRemovesTheTemporaryFilesOfASaveAKillCutShort) {
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"PATH.DAT.tmp", true},      {"PNC.DAT.tmp", true},       {"PREF-CHT.DAT.tmp", true},
      {"PREFCHT2.DAT.tmp", true},  {"N3.TXT.tmp", true},        {"N91.TXT.tmp", true},
      {"WHEEL.PCX.tmp", true},     {"WHEEL-2X.PNG.tmp", true},  {"REPORT.HTM.tmp", true},
      {"notes.tmp", false},        {"letter.txt.tmp", false},   {"PATH.DAT.bak", false},
      {"MY FILE.DAT.tmp", false},  {"PROGRAM.EXE.tmp", false},
  };
  for (const Case& c : cases) WriteFile(File(c.name), "half a fi");
  fs::create_directory(File("PATTERN.DAT.tmp"));  // only files are removed
  screen_.Check([&] {
    for (const Case& c : cases) EXPECT_EQ(fs::exists(File(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(File("PATTERN.DAT.tmp")));
    EXPECT_TRUE(state_.chartShown);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing
