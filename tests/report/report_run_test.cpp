// One report run: the files it writes, the folder it cannot write, the
// interpretation it appends, the analysis it leaves behind.
#include <sys/stat.h>
#include <unistd.h>

#include "report_fixture.h"

namespace hs::test {
namespace {

TEST(ReportRun, MissingOrUnwritableFolderWritesNothingAndSaysSo) {
  RunFolder dir;
  RunState st = LoadBatchState(OptionsFor(dir.Path(), 4, false));
  const ChartRecord c = ListChart(dir.Path(), 1);
  EXPECT_EQ(BatchReport(st, {}, c, dir.File("nowhere/R.TXT")).status, ReportStatus::kFolderMissing);
  fs::create_directories(dir.Fs() / "locked");
  fs::permissions(dir.Fs() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() != 0) {  // root writes anywhere
    EXPECT_EQ(BatchReport(st, {}, c, dir.File("locked/R.TXT")).status, ReportStatus::kWriteFailed);
    EXPECT_FALSE(fs::exists(dir.Fs() / "locked" / "R.TXT"));
  }
  fs::permissions(dir.Fs() / "locked", fs::perms::owner_all);
}

TEST(ReportRun, ReplacesAnExistingFile) {
  RunFolder dir;
  WriteRemadeFile(dir.File("REPORT.OUT"), std::string(100000, 'x'));
  const auto r = ReportOf(dir.Path(), ListChart(dir.Path(), 1), OptionsFor(dir.Path(), 4, false));
  EXPECT_EQ(Slurp(dir.Fs() / "REPORT.OUT"), r.content);
}

TEST(ReportRun, InterpretationIsAppendedBeforeTheClosingLine) {
  for (bool html : {false, true}) {
    RunFolder dir;
    BatchOptions o = OptionsFor(dir.Path(), 4, html);
    o.interpretation = true;
    const auto r = ReportOf(dir.Path(), ListChart(dir.Path(), 1), o);
    ASSERT_EQ(r.status, ReportStatus::kWritten);
    const size_t perPlanet = r.content.find("ASPECTS PER PLANET");
    const size_t signs = r.content.find("PLANETS IN SIGNS");
    ASSERT_NE(signs, std::string::npos) << html;
    EXPECT_LT(perPlanet, signs);
    if (html) {
      EXPECT_EQ(r.content.substr(r.content.size() - 29), "</B></CENTER></BODY></HTML>\r\n");
    } else {
      EXPECT_EQ(r.content.find("<"), std::string::npos);
    }
    EXPECT_TRUE(fs::exists(dir.Fs() / "INTERP.DAT"));
  }
}

TEST(ReportRun, FourAnglesAndOctoStillAnalyseThisChart) {
  for (int hm : {1, 2}) {
    RunFolder dir;
    // An earlier analysis of another chart in the file.
    ReportOf(dir.Path(), ListChart(dir.Path(), 4), OptionsFor(dir.Path(), 4, false));
    const auto r = ReportOf(dir.Path(), ListChart(dir.Path(), 1), OptionsFor(dir.Path(), hm, false));
    // XD-DATA.DAT now holds Einstein's header.
    EXPECT_EQ(Slurp(dir.Fs() / "XD-DATA.DAT").substr(80, 8), "ALBERT  ") << hm;
    EXPECT_EQ(r.content.find("HOUSE CUSPS"), std::string::npos) << hm;
  }
}

}  // namespace
}  // namespace hs::test
