// The whole interpretation appended to a report: the work file, the output
// files, and the text and HTML interpretation of a fixed chart as golden
// files.
#include <gtest/gtest.h>

#include "interp_fixture.h"
#include "textio.h"

namespace hs::test {
namespace {


class Append : public ::testing::Test {
 protected:
  void SetUp() override {
    f.CopyAllSections();
    f.CopyInstalled("AS1.DAT");
    f.Analyse(GoldenChart());
    f.Put("REPORT.TXT", "REPORT\r\n");
  }
  InterpretationResult Run() { return AppendInterpretation(f.job, f.settings, f.tables, f.Finder()); }
  InterpFolder f;
};

TEST_F(Append, AppendsToTheReportAndWritesTheWorkFile) {
  const InterpretationResult r = Run();
  EXPECT_EQ(r.status, InterpretationStatus::kWritten);
  EXPECT_EQ(ReadOrEmpty(f.File("INTERP.DAT")), f.WorkText());
  const std::string report = ReadOrEmpty(f.File("REPORT.TXT"));
  EXPECT_EQ(report.substr(0, 8), "REPORT\r\n");
  EXPECT_EQ(report.substr(8), f.Text(f.WorkText()).report);
  EXPECT_EQ(r.sections, 10);  // the ten sections that print text
  EXPECT_GT(r.entries, 30);
}

TEST_F(Append, OutputFilesAreEmptiedAndFilledOnlyWhenSwitchedOn) {
  for (const char* name : {"EXPL.TXT", "INTERP.TXT", "KEYWORDS.TXT"}) f.Put(name, "OLD\r\n");
  f.settings.EXPLF = 1;
  f.settings.INTRPF = 1;
  f.settings.KEYWF = 0;
  Run();
  const std::string expl = ReadOrEmpty(f.File("EXPL.TXT")), interp = ReadOrEmpty(f.File("INTERP.TXT"));
  EXPECT_EQ(expl.find("OLD"), std::string::npos);
  EXPECT_NE(expl.find("CHART TYPE"), std::string::npos);
  EXPECT_EQ(interp.find("OLD"), std::string::npos);
  EXPECT_NE(interp.find("Splay Chart"), std::string::npos);
  EXPECT_EQ(ReadOrEmpty(f.File("KEYWORDS.TXT")), "OLD\r\n");
  const std::string report = ReadOrEmpty(f.File("REPORT.TXT"));
  EXPECT_NE(report.find("Splay Chart"), std::string::npos);  // the titles stay in the report
  EXPECT_EQ(report.find("In a Splay chart"), std::string::npos);
}

TEST_F(Append, AReportThatCannotBeOpenedIsSaid) {
  f.job.reportPath = f.File("no such folder/REPORT.TXT");
  EXPECT_EQ(Run().status, InterpretationStatus::kNoReport);
}

TEST_F(Append, DesignStepsWithDesignsOn) {
  int steps = 0;
  f.settings.DESM = 1;
  AppendInterpretation(f.job, f.settings, f.tables, f.Finder(), [&] { ++steps; });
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
  f.Put("REPORT.TXT", "");
  f.settings.INTP = InstalledSettingsINTP();
  Run();
  ExpectGolden("REPORT-interp.TXT", ReadOrEmpty(f.File("REPORT.TXT")));
}

TEST_F(Append, GoldenHtmlInterpretation) {
  UseSnapshot(f);
  f.Put("REPORT.TXT", "");
  f.settings.INTP = InstalledSettingsINTP();
  f.settings.HTML = 1;
  Run();
  ExpectGolden("REPORT-interp.HTM", ReadOrEmpty(f.File("REPORT.TXT")));
}

}  // namespace
}  // namespace hs::test
