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

// The interpretation speaks only of what was computed: the Ascendant of
// a house system that cast it (Einstein's is in Cancer; "4 Angles" and
// "Octo" cast cusp 1 too), the houses only with twelve cusps cast, and
// neither without a house system or where the houses cannot be cast.
TEST(ReportRun, InterpretationRisingSignAndHousesOnlyAsComputed) {
  struct Case {
    int hm;
    const char* latitude;  // "" keeps the chart's own
    bool rising;           // "Cancer Rising" (and no other rising sign)
    bool houses;           // "PLANETS IN HOUSES" with its entries
  };
  const Case cases[] = {
      {0, "", false, false}, {1, "", true, false}, {2, "", true, false},
      {4, "", true, true},   {3, "", true, true},  {4, "+80.00", false, false},  // Placidus at 80 N
  };
  for (const Case& c : cases) {
    RunFolder dir;
    BatchOptions o = OptionsFor(dir.Path(), c.hm, false);
    o.interpretation = true;
    ChartRecord chart = ListChart(dir.Path(), 1);
    if (*c.latitude) chart[11] = c.latitude;
    const auto r = ReportOf(dir.Path(), chart, o);
    ASSERT_EQ(r.status, ReportStatus::kWritten) << c.hm;
    const std::string what = "HM " + std::to_string(c.hm) + " " + c.latitude;
    EXPECT_EQ(r.content.find("Cancer Rising") != std::string::npos, c.rising) << what;
    for (const char* sign : {"Aries", "Taurus", "Gemini", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
                             "Capricorn", "Aquarius", "Pisces"})
      EXPECT_EQ(r.content.find(std::string(sign) + " Rising"), std::string::npos) << what << " " << sign;
    const size_t housesAt = r.content.find("PLANETS IN HOUSES");
    EXPECT_EQ(housesAt != std::string::npos, c.houses) << what;
    if (c.houses) {
      EXPECT_NE(r.content.find("House", housesAt + 20), std::string::npos) << what;
    }
    const std::string work = Slurp(dir.Fs() / "INTERP.DAT");
    EXPECT_EQ(work.find("\r\n*22\r\n") != std::string::npos, c.rising) << what;
    EXPECT_EQ(work.find("\r\n*25\r\n") != std::string::npos, c.houses) << what;
  }
}

}  // namespace
}  // namespace hs::test
