// XD-DATA.DAT, PATTERN.DAT and XD-LIST.DAT byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "analysis.h"
#include "chart_fixtures.h"
#include "installed_files.h"
#include "textio.h"

namespace hs {
namespace {

using test::AddAspect;
using test::ChartWith;
using test::GoldenChart;
using test::SetEqualHouses;
using test::TempDir;

const std::string kDataDir = HS_DATA_DIR;
const std::string kGoldenDir = HS_GOLDEN_DIR;

std::string Read(const std::string& path) { return ReadWholeFile(path).value_or("<missing>"); }

// A folder holding the installed XD-DATA.DAT.
class AnalysisFileTest : public ::testing::Test {
 protected:
  // Each test works on its own copy, so the runs below can overwrite the file without touching the
  // installed one.
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    std::filesystem::copy_file(kDataDir + "/XD-DATA.DAT", dir_.File("XD-DATA.DAT"));
    paths_ = AnalysisPathsIn(dir_.Path());
  }
  // Opens the file again after the run, so the checks see the bytes on disk. Several runs in one
  // test write over the same file, which is how the tests for leftover values work. EXPECT is used
  // because ASSERT cannot return from a function that gives a value.
  AnalysisFile Run(const AnalysisInput& in) {
    EXPECT_EQ(RunAnalysis(AnalysisMode::kReport, in, paths_), AnalysisStatus::kWritten);
    return AnalysisFile::Open(paths_.dataFile);
  }
  TempDir dir_;
  AnalysisPaths paths_;
};

// Brings no aspects of its own, so the AddAspect calls of a test make up the whole list.
AnalysisInput Spread() {
  AnalysisInput in = ChartWith({5, 125, 245, 35, 155, 275, 65, 185, 95, 215, 300});
  SetEqualHouses(in, 100.0);
  return in;
}

TEST_F(AnalysisFileTest, GoldenChartByteForByte) {
  const AnalysisInput in = GoldenChart();
  Run(in);
  const std::string data = Read(paths_.dataFile), pattern = Read(paths_.patternFile);
  // With the variable set, to whatever value, this run's output becomes the golden files and the
  // comparison below then checks it against itself. Leave it unset for a real check.
  if (std::getenv("HS_REGENERATE_GOLDEN")) {
    ASSERT_TRUE(WriteRemadeFile(kGoldenDir + "/XD-DATA.DAT", data));
    ASSERT_TRUE(WriteRemadeFile(kGoldenDir + "/PATTERN.DAT", pattern));
  }
  const std::string golden = Read(kGoldenDir + "/XD-DATA.DAT");
  // Must come before the loop, which indexes golden by positions of data.
  ASSERT_EQ(data.size(), golden.size());
  // Stops at the first differing byte and shows the 20-byte stretch around it: for i = 47, i - i %
  // 20 is 40, so bytes 40..59 are printed.
  for (size_t i = 0; i < data.size(); ++i)
    ASSERT_EQ(data[i], golden[i]) << "first difference at position " << i + 1 << ": \""
                                  << data.substr(i - i % 20, 20) << "\" vs \"" << golden.substr(i - i % 20, 20)
                                  << "\"";
  EXPECT_EQ(pattern, Read(kGoldenDir + "/PATTERN.DAT"));
}

// The header slots are 20 bytes apart and 15 wide, with positions counted from 1: chart field 8
// starts at 81 + 20 * 7 = 221. Numbers lose their closing zeros, so 55.30 is written as 55.3.
TEST_F(AnalysisFileTest, HeaderFieldsAreTrimmedLeftAlignedAndCut) {
  AnalysisInput in = GoldenChart();
  in.chart[2] = "  Abercrombie-Fitzgerald";
  const AnalysisFile f = Run(in);
  EXPECT_EQ(f.ReadText(81, 15), "Mira           ");
  EXPECT_EQ(f.ReadText(101, 15), "Abercrombie-Fit");
  EXPECT_EQ(f.ReadText(81 + 20 * 7, 15), "London         ");
  EXPECT_EQ(f.ReadText(401, 4), "N1  ");
  EXPECT_EQ(f.ReadText(411, 3), "7  ");
  EXPECT_EQ(f.ReadText(541, 15), "10             ");
  EXPECT_EQ(f.ReadText(541 + 20 * 8, 15), "340.15         ");
  EXPECT_EQ(f.ReadText(541 + 20 * 10, 15), "55.3           ");
  EXPECT_EQ(f.ReadText(1621, 3), "1  ");
  EXPECT_EQ(f.ReadText(1741, 3), "3  ");
  EXPECT_EQ(f.ReadText(1821, 3), "4  ");
  EXPECT_EQ(f.ReadText(1901 + 20 * 9, 12), "350.2       ");
  EXPECT_EQ(f.ReadNumber(1901, 12), 95.0);
}

// The orb column is three characters wide, so the last golden aspect, with orb 1020, is stored as
// 102. It is the 26th, hence the offset 20 * 25.
TEST_F(AnalysisFileTest, FourDigitOrbKeepsItsFirstThreeDigits) {
  const AnalysisFile f = Run(GoldenChart());
  EXPECT_EQ(f.ReadText(6061, 3), "26 ");
  EXPECT_EQ(f.ReadText(6101, 14), "1  10 6  0    ");
  EXPECT_EQ(f.ReadText(6101 + 20 * 25, 14), "1  1  3  102  ");
}

TEST_F(AnalysisFileTest, SixtyAspectsRecordFiftyAndThreeLeaveTheRestBlank) {
  AnalysisInput in = Spread();
  for (int i = 0; i < 50; ++i) AddAspect(in, 1, 8, 2, 100 + i);
  // Raises the count past the 50 entries really filled; the file must still say 50 and end with
  // the fiftieth aspect, whose orb is 100 + 49 = 149.
  in.aspects.count = 60;  // the finder reported more than it holds
  AnalysisFile f = Run(in);
  EXPECT_EQ(f.ReadText(6061, 3), "50 ");
  EXPECT_EQ(f.ReadText(6101 + 20 * 49, 14), "1  8  2  149  ");
  EXPECT_EQ(f.ReadText(3601 + 20 * 7, 2), "50");

  // Runs on the file that already holds fifty aspects, so slots 4..50 come out blank only if the
  // run clears them.
  AnalysisInput three = Spread();
  AddAspect(three, 1, 8, 2, 5);
  AddAspect(three, 3, 10, 4, 150);
  AddAspect(three, 5, 14, 6, 700);
  f = Run(three);
  EXPECT_EQ(f.ReadText(6061, 3), "3  ");
  EXPECT_EQ(f.ReadText(6101 + 20 * 2, 14), "5  14 6  700  ");
  for (int i = 4; i <= 50; ++i) EXPECT_EQ(f.ReadText(6101 + 20 * (i - 1), 14), std::string(14, ' ')) << i;
}

// For HM 1 and 2 the run must stop before it writes: the data file keeps its bytes and no pattern
// file appears.
TEST_F(AnalysisFileTest, FourAnglesAndOctoWriteNothing) {
  const std::string before = Read(paths_.dataFile);
  for (int hm : {1, 2}) {
    AnalysisInput in = GoldenChart();
    in.HM = hm;
    EXPECT_EQ(RunAnalysis(AnalysisMode::kReport, in, paths_), AnalysisStatus::kNotRun);
    EXPECT_EQ(Read(paths_.dataFile), before);
    EXPECT_FALSE(FileExists(paths_.patternFile));
  }
}

// The Sun at 215 is in sign 8, whose ruler is planet 10; the Ascendant at 305 is in sign 11, ruled
// by planet 8. The slots from 7341 pair a planet with its own sign: the Moon at 100 is in sign 4,
// giving " 2   4".
TEST_F(AnalysisFileTest, RulerSlotsCarryTheLeadingBlank) {
  AnalysisInput in = ChartWith({215, 100, 200, 230, 220, 10, 300, 40, 340, 250});
  SetEqualHouses(in, 305.0);
  const AnalysisFile f = Run(in);
  EXPECT_EQ(f.ReadText(7201, 15), "Sun-Sign Ruler ");
  EXPECT_EQ(f.ReadText(7221, 15), " 10            ");
  EXPECT_EQ(f.ReadText(7281, 15), " 8             ");
  EXPECT_EQ(f.ReadText(7341, 15), " 2   4         ");
  EXPECT_EQ(f.ReadText(7361, 15), " 5   8         ");
  EXPECT_EQ(f.ReadText(7381, 15), " 7   11        ");
  EXPECT_EQ(f.ReadText(7401, 15), " 9   12        ");
  EXPECT_EQ(f.ReadText(7421, 15), std::string(15, ' '));
}

// The first run leaves a ruler in the slot. With HM 0 the second run has no Ascendant to work
// from, so that slot keeps its text while the Sun-sign ruler is still replaced.
TEST_F(AnalysisFileTest, NoHouseSystemLeavesTheAscendantRulerAsItWas) {
  Run(GoldenChart());
  const std::string earlier = AnalysisFile::Open(paths_.dataFile).ReadText(7281, 15);
  EXPECT_EQ(earlier, " 2             ");  // Cancer rising: the Moon
  AnalysisInput in = ChartWith({215, 100, 200, 230, 220, 10, 300, 40, 340, 250});
  in.HM = 0;
  const AnalysisFile f = Run(in);
  EXPECT_EQ(f.ReadText(7221, 15), " 10            ");
  EXPECT_EQ(f.ReadText(7281, 15), earlier);
  EXPECT_EQ(f.ReadText(1821, 3), "0  ");
}

// The first chart fills four slots and the second needs one. The slot after it held " 5   8" and
// must be blanked, as the blank marks the end of the list.
TEST_F(AnalysisFileTest, ShorterOwnSignListEndsAtItsFirstBlankSlot) {
  Run(ChartWith({215, 100, 200, 230, 220, 10, 300, 40, 340, 250}));  // four at home
  const AnalysisFile f = Run(ChartWith({125, 10, 40, 70, 100, 130, 160, 190, 220, 250}));  // SU only
  EXPECT_EQ(f.ReadText(7341, 15), " 1   5         ");
  EXPECT_EQ(f.ReadText(7361, 15), std::string(15, ' '));
}

// The ten planets span 0..170, leaving 190 degrees empty. The blank before BOWL belongs to the
// stored name; CLUSTER in the next slot has none.
TEST_F(AnalysisFileTest, BowlNameKeepsItsLeadingBlank) {
  const AnalysisFile f = Run(ChartWith({0, 9, 18, 27, 40, 130, 140, 150, 160, 170}));
  EXPECT_EQ(f.ReadText(2201, 15), " BOWL          ");
  EXPECT_EQ(f.ReadText(2221, 15), "CLUSTER        ");
}

// A run patches fields in place, so bytes beyond the installed size and labels between the fields
// both survive it.
TEST_F(AnalysisFileTest, FileIsNeverTruncated) {
  std::string grown = Read(paths_.dataFile) + "TAIL OF AN OLDER FILE";
  ASSERT_TRUE(WriteRemadeFile(paths_.dataFile, grown));
  const AnalysisFile f = Run(Spread());
  EXPECT_EQ(f.Bytes().size(), grown.size());
  EXPECT_EQ(f.Bytes().substr(xd::kInstalledSize), "TAIL OF AN OLDER FILE");
  EXPECT_EQ(f.ReadText(7261, 15), "Chart-Asc Ruler");
}

// With no file to start from, the stretches between the fields must be filled with blanks; NUL
// bytes there would show a gap left by seeking past the end.
TEST(AnalysisFileCreate, MissingFileIsCreatedWithBlanksBetweenFields) {
  TempDir dir;
  const AnalysisPaths paths = AnalysisPathsIn(dir.Path());
  AnalysisInput in = ChartWith({215, 100, 200, 230, 220, 10, 300, 40, 340, 250});
  EXPECT_EQ(RunAnalysis(AnalysisMode::kReport, in, paths), AnalysisStatus::kWritten);
  const AnalysisFile f = AnalysisFile::Open(paths.dataFile);
  EXPECT_EQ(f.ReadText(1, 80), std::string(80, ' '));
  EXPECT_EQ(f.ReadText(7221, 15), " 10            ");
  EXPECT_EQ(f.Bytes().find('\0'), std::string::npos);
}

// The folder does not exist, so the file cannot be created; the failure must come back as a status
// and not as an exception.
TEST(AnalysisFileCreate, UnwritableFolderReportsTheFailure) {
  AnalysisPaths paths = AnalysisPathsIn("/nonexistent-folder-of-hs-tests");
  EXPECT_EQ(RunAnalysis(AnalysisMode::kReport, ChartWith({1, 2, 3}), paths), AnalysisStatus::kWriteFailed);
}

TEST(AnalysisFileCommit, TheFileMadeAgainIsNotFlushedOneByOne) {
  // /dev/null takes the bytes but cannot be flushed to a disk: a commit that
  // flushed would fail there.
  AnalysisFile f("/dev/null", std::string(100, ' '));
  f.WriteInt(81, 3, 5);
  EXPECT_TRUE(f.Commit());
  EXPECT_TRUE(f.Commit());  // nothing changed, nothing to do
}

// f is read before the other write reaches the disk. A commit that wrote its whole buffer would
// put the old label back; one that writes just bytes 1621..1623 keeps the new one.
TEST_F(AnalysisFileTest, CommitWritesOnlyTheChangedBytes) {
  AnalysisFile f = AnalysisFile::Open(paths_.dataFile);
  const std::string before = f.Bytes();
  f.WriteInt(1621, 3, 7);
  // Bytes outside the change that another program wrote meanwhile stay.
  std::string other = before;
  other.replace(7201, 14, "CHANGED LABEL ");
  ASSERT_TRUE(WriteRemadeFile(paths_.dataFile, other));
  ASSERT_TRUE(f.Commit());
  std::string expected = other;
  // std::string counts from 0 and the field positions from 1, so field 1621 is offset 1620.
  expected.replace(1620, 3, "7  ");
  EXPECT_EQ(Read(paths_.dataFile), expected);
}

// The name is taken by a folder, so the run must report failure and leave the folder standing.
TEST_F(AnalysisFileTest, AFolderInPlaceOfTheFileIsNotWritten) {
  std::filesystem::remove(paths_.dataFile);
  std::filesystem::create_directory(paths_.dataFile);
  EXPECT_EQ(RunAnalysis(AnalysisMode::kReport, Spread(), paths_), AnalysisStatus::kWriteFailed);
  EXPECT_TRUE(std::filesystem::is_directory(paths_.dataFile));
}

// The aspects are already sorted by orb, so the smallest major ones are the first major ones met.
// After 1 10 6 with orb 0, four aspects of kinds 13 and 2 are passed over, and 1 14 5 with orb 20
// takes the second slot.
TEST_F(AnalysisFileTest, ScreenModeAlsoWritesTheSmallestMajorAspects) {
  std::filesystem::copy_file(kDataDir + "/XD-LIST.DAT", dir_.File("XD-LIST.DAT"));
  const AnalysisInput in = GoldenChart();
  auto run = AnalysisRun::Start(AnalysisMode::kScreen, in, paths_);
  ASSERT_TRUE(run.has_value());
  const SmallestMajor m = run->RunSmallestMajor();
  EXPECT_EQ(m.size, 5);
  // Written through at once: the file on disk has it before Close.
  const AnalysisFile now = AnalysisFile::Open(paths_.dataFile);
  EXPECT_EQ(now.ReadText(4821, 14), "1  10 6  0    ");
  EXPECT_EQ(now.ReadText(4841, 14), "1  14 5  20   ");
  EXPECT_EQ(run->LabelGroup(1).size(), 4u);
  EXPECT_EQ(run->Close(), AnalysisStatus::kWritten);
  // Report mode leaves those slots as they are.
  AnalysisInput other = Spread();
  Run(other);
  EXPECT_EQ(AnalysisFile::Open(paths_.dataFile).ReadText(4821, 14), "1  10 6  0    ");
}

TEST_F(AnalysisFileTest, FewerMajorAspectsLeaveTheLaterSlotsBlank) {
  // The lambda returns nothing because ASSERT_TRUE needs a void function; a failure there ends the
  // lambda, not the test.
  auto screen = [&](const AnalysisInput& in) {
    auto run = AnalysisRun::Start(AnalysisMode::kScreen, in, paths_);
    ASSERT_TRUE(run.has_value());
    run->RunSmallestMajor();
    EXPECT_EQ(run->Close(), AnalysisStatus::kWritten);
  };
  // Fills all five slots first, so that slots 3..5 would show old entries if the second run did
  // not blank them.
  screen(GoldenChart());  // five major aspects
  AnalysisInput two = Spread();
  AddAspect(two, 1, 2, 2, 5);    // semi-sextile: not major
  AddAspect(two, 3, 10, 4, 15);  // trine
  AddAspect(two, 5, 13, 6, 20);  // quincunx: not major
  AddAspect(two, 7, 14, 8, 700);
  screen(two);
  const AnalysisFile f = AnalysisFile::Open(paths_.dataFile);
  EXPECT_EQ(f.ReadText(4821, 14), "3  10 4  15   ");
  EXPECT_EQ(f.ReadText(4841, 14), "7  14 8  700  ");
  for (int k = 3; k <= 5; ++k) EXPECT_EQ(f.ReadText(4821 + 20 * (k - 1), 14), std::string(14, ' ')) << k;
}

// The planets are written nearest first in columns of three: planet 6 at 4 degrees leads, and
// planet 1 at 19 degrees is the one left out.
TEST_F(AnalysisFileTest, SixRisingPlanetsWriteTheFiveNearest) {
  // Equal houses from 100: SU .. JU in house 12 at 19, 16, 13, 10, 7 and 4
  // degrees before the Ascendant.
  AnalysisInput in = ChartWith({81, 84, 87, 90, 93, 96, 200, 210, 220, 230});
  SetEqualHouses(in, 100.0);
  // Makes sure that six are found, as with five or fewer the limit would not be tested.
  ASSERT_EQ(FindAngularPoints(in).rising.size, 6);
  const AnalysisFile f = Run(in);
  EXPECT_EQ(f.ReadText(3361, 18), "6  5  4  3  2     ");
  EXPECT_EQ(f.ReadText(3421, 15), std::string(15, ' '));
}

// Cuts the file to 3000 bytes. The run writes values but no labels, so the label at 7201 stays
// blank. The own-sign slots start at 7341, 20 apart; the tenth starts at 7521 and its 15 bytes end
// at 7535, the new size.
TEST_F(AnalysisFileTest, ShortFileGrowsWithBlanksAndKeepsItsStart) {
  const std::string installed = Read(paths_.dataFile);
  ASSERT_TRUE(WriteRemadeFile(paths_.dataFile, installed.substr(0, 3000)));
  const AnalysisFile f = Run(GoldenChart());
  EXPECT_EQ(f.Bytes().size(), 7535u);  // up to the last own-sign slot
  EXPECT_EQ(f.Bytes().find('\0'), std::string::npos);
  EXPECT_EQ(f.ReadText(2221, 15), "2 CLUSTERS     ");
  EXPECT_EQ(f.ReadText(7221, 15), " 5             ");
  EXPECT_EQ(f.ReadText(7201, 15), std::string(15, ' '));  // the lost label stays lost
  // The last two of the 3000 kept bytes, so the growth began right after them and not over them.
  EXPECT_EQ(f.Bytes().substr(2998, 2), "\r\n");
}

// The label file is optional in screen mode: without it the groups are empty, yet the run starts,
// calculates and writes its values as usual.
TEST_F(AnalysisFileTest, ScreenModeWithoutLabelFileHasEmptyGroups) {
  ASSERT_FALSE(FileExists(paths_.labelFile));
  const AnalysisInput in = GoldenChart();
  auto run = AnalysisRun::Start(AnalysisMode::kScreen, in, paths_);
  ASSERT_TRUE(run.has_value());
  for (int n : {1, 5, 9}) EXPECT_TRUE(run->LabelGroup(n).empty()) << n;
  EXPECT_EQ(run->RunPersonalCollective().personal, 18);
  EXPECT_EQ(run->Close(), AnalysisStatus::kWritten);
  EXPECT_EQ(AnalysisFile::Open(paths_.dataFile).ReadText(3541, 5), "18 8 ");
}

TEST(PatternFileDamage, MissingShortOrGarbledLinesGiveNoFalseOccurrence) {
  const auto none = ParsePatternFile("");
  for (int q = 1; q <= kPatterns; ++q) EXPECT_FALSE(PatternListed(none, q)) << q;
  // LF ends, only three lines, a line cut inside its occurrence.
  const auto cut = ParsePatternFile("1-\n2-EKJE \n6-BF");
  EXPECT_TRUE(PatternListed(cut, 2));
  EXPECT_FALSE(PatternListed(cut, 7));
  EXPECT_EQ(OccurrencesOfLine(2, cut[2]).size(), 1u);
  EXPECT_TRUE(OccurrencesOfLine(6, cut[6]).empty());
  // Codes that name no planet (below SU, beyond PL) are passed over.
  const auto bad = OccurrencesOfLine(6, "6-!!! BFB A~B ");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].code, "BFB");
}

// Ties the data folder to the generator: a change to one of them fails here until the other gives
// the same bytes.
TEST(InstalledFiles, DataFolderHoldsWhatTheGeneratorWrites) {
  EXPECT_EQ(Read(kDataDir + "/XD-DATA.DAT"), InstalledAnalysisFile());
  EXPECT_EQ(Read(kDataDir + "/XD-LIST.DAT"), InstalledLabelFile());
  EXPECT_EQ(Read(kDataDir + "/PATTERN.DAT"), InstalledPatternFile());
}

// A group is asked for by the number of its first record, which is why 1, 5 and 9 have entries and
// 2 has none.
TEST(LabelFile, GroupsOneFiveAndNine) {
  const std::string file = Read(kDataDir + "/XD-LIST.DAT");
  const auto g1 = ReadLabelGroup(file, 1);
  ASSERT_EQ(g1.size(), 4u);
  EXPECT_EQ(g1[0].text, "PERSONAL:");
  EXPECT_EQ(g1[0].row, 19);
  EXPECT_EQ(g1[0].colour, 2);
  EXPECT_EQ(g1[2].text, "COLLECTIVE:");
  EXPECT_EQ(ReadLabelGroup(file, 5).size(), 4u);
  EXPECT_EQ(ReadLabelGroup(file, 9).size(), 6u);
  EXPECT_EQ(ReadLabelGroup(file, 9)[5].text, "MINOR ESOT.:");
  // Record 2 belongs to group 1, so no group 2 starts there.
  EXPECT_TRUE(ReadLabelGroup(file, 2).empty());
  EXPECT_TRUE(ReadLabelGroup("", 1).empty());
  // A file cut inside record 3's group field ends the group after two.
  EXPECT_EQ(ReadLabelGroup(file.substr(0, 62), 1).size(), 2u);
  // Each record must close with CR LF at offset 28; a record of another length would shift all
  // those after it.
  for (size_t r = 0; r < file.size(); r += kLabelRecordBytes) EXPECT_EQ(file.substr(r + 28, 2), "\r\n");
}

}  // namespace
}  // namespace hs
