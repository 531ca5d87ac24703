// The whole interpretation of a report: the work file, the output files,
// the text for the report, and the text and HTML interpretation of a fixed chart as golden
// files.
#include <gtest/gtest.h>

#include "interp_fixture.h"
#include "textio.h"

#include <filesystem>

namespace hs::test {
namespace {

namespace fs = std::filesystem;


class Append : public ::testing::Test {
 protected:
  void SetUp() override {
    f.CopyAllSections();
    f.CopyInstalled("AS1.DAT");
    f.Analyse(GoldenChart());
  }
  InterpretationResult Run() { return BuildInterpretation(f.job, f.settings, f.tables, f.Finder()); }
  InterpFolder f;
};

TEST_F(Append, GivesTheReportTextAndWritesTheWorkFile) {
  const InterpretationResult r = Run();
  EXPECT_EQ(r.status, InterpretationStatus::kWritten);
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(ReadOrEmpty(f.File("INTERP.DAT")), f.WorkText());
  EXPECT_EQ(r.report, f.Text(f.WorkText()).report);
  EXPECT_FALSE(fs::exists(f.File("REPORT.TXT")));  // the report writes its own file
  EXPECT_EQ(r.sections, 10);  // the ten sections that print text
  EXPECT_GT(r.entries, 30);
}

TEST_F(Append, OutputFilesAreEmptiedAndFilledOnlyWhenSwitchedOn) {
  for (const char* name : {"EXPL.TXT", "INTERP.TXT", "KEYWORDS.TXT"}) f.Put(name, "OLD\r\n");
  f.settings.EXPLF = 1;
  f.settings.INTRPF = 1;
  f.settings.KEYWF = 0;
  const std::string report = Run().report;
  const std::string expl = ReadOrEmpty(f.File("EXPL.TXT")), interp = ReadOrEmpty(f.File("INTERP.TXT"));
  EXPECT_EQ(expl.find("OLD"), std::string::npos);
  EXPECT_NE(expl.find("CHART TYPE"), std::string::npos);
  EXPECT_EQ(interp.find("OLD"), std::string::npos);
  EXPECT_NE(interp.find("Splay Chart"), std::string::npos);
  EXPECT_EQ(ReadOrEmpty(f.File("KEYWORDS.TXT")), "OLD\r\n");
  EXPECT_NE(report.find("Splay Chart"), std::string::npos);  // the titles stay in the report
  EXPECT_EQ(report.find("In a Splay chart"), std::string::npos);
}

TEST_F(Append, AFileThatCannotBeWrittenIsNamed) {
  for (const char* name : {"INTERP.DAT", "EXPL.TXT"}) {
    InterpFolder g;
    g.CopyAllSections();
    g.Analyse(GoldenChart());
    g.settings.EXPLF = 1;
    fs::create_directories(g.File(name));  // a folder where the file goes
    const InterpretationResult r = BuildInterpretation(g.job, g.settings, g.tables, g.Finder());
    EXPECT_EQ(r.status, InterpretationStatus::kWorkFileFailed) << name;
    EXPECT_NE(r.message.find(std::string("Cannot write ") + g.File(name)), std::string::npos) << r.message;
  }
}

TEST_F(Append, DesignStepsWithDesignsOn) {
  int steps = 0;
  f.settings.DESM = 1;
  BuildInterpretation(f.job, f.settings, f.tables, f.Finder(), [&] { ++steps; });
  // Three in the work file; one a section and more within the long ones.
  EXPECT_GT(steps, 3 + 10);
}

// The golden interpretations read a snapshot of the section files
// (golden/sections: the files this chart reads, the three large ones cut to
// the entries it looks up), so a later edit of a text in data/ leaves them
// alone; the coverage test checks the installed files.
void UseSnapshot(const InterpFolder& f) {
  for (const char* key : {"INTRO1", "CHAR-TYP", "ELEMENTS", "QUALITY", "ASCENDNT", "PLA-SIGN", "PLA-HOUS", "ASPECTS",
                          "ASP-PAT"})
    f.Put(std::string(key) + ".TXT", ReadOrEmpty(std::string(HS_GOLDEN_DIR) + "/sections/" + key + ".TXT"));
}

TEST_F(Append, GoldenTextInterpretation) {
  UseSnapshot(f);
  f.settings.INTP = InstalledSettingsINTP();
  ExpectGolden("REPORT-interp.TXT", Run().report);
}

TEST_F(Append, GoldenHtmlInterpretation) {
  UseSnapshot(f);
  f.settings.INTP = InstalledSettingsINTP();
  f.settings.HTML = 1;
  ExpectGolden("REPORT-interp.HTM", Run().report);
}

}  // namespace
}  // namespace hs::test
