/*
 * Checks the two state files, PATH.DAT with its 24 settings lines and PNC.DAT with the current
 * chart, its list position and the computed data. Reading must cope with short, damaged, empty and
 * missing files: absent lines keep defaults or the caller's earlier values, and the startup
 * readers restore an empty or missing file from its X copy when there is one. Writing goes through
 * a temporary file, so a failed write leaves the old text. The tests compare line by line, with
 * vector indices one below the file's line numbers.
 */
#include "path_state.h"

#include <gtest/gtest.h>

#include "chart_list.h"
#include "scratch_dir.h"
#include "textio.h"

namespace hs {
namespace {

using testing::DataFile;

class StateFiles : public testing::ScratchDir {};

// ---------------------------------------------------------------- PATH.DAT

TEST(PathFile, InstalledFileRoundTripsByteForByte) {
  // Three sources must agree to the byte: PATH.DAT, its copy PATHX.DAT and the text of a default
  // PathState. Changing a default therefore means changing both files as well.
  const std::string installed = DataFile("PATH.DAT");
  const PathState p = ReadPathFile(std::string(HS_DATA_DIR) + "/PATH.DAT");
  EXPECT_EQ(PathFileText(p), installed);
  EXPECT_EQ(DataFile("PATHX.DAT"), installed);
  EXPECT_EQ(PathFileText(PathState{}), installed);  // the factory state is the installed one
  EXPECT_EQ(SplitLines(installed).size(), 24u);
}

TEST_F(StateFiles, EveryLineHasItsField) {
  std::string text;
  const char* lines[] = {"carried one", "carried, two", "ignored", "1", "0", "1", "2", "0", "1",
                         "-33.52",      "151.13",       "-10",     "15", "0", "1", "0", "3",
                         "RF",          "600",          "120",     "10101111110", "7", "1", "1"};
  for (const char* l : lines) text += std::string(l) + "\r\n";
  Put("PATH.DAT", text);
  const PathState p = ReadPathFile(Path("PATH.DAT"));
  EXPECT_EQ(p.line1, "carried one");
  EXPECT_EQ(p.line2, "carried, two");
  EXPECT_EQ(p.CPM, (std::array<long, 7>{0, 1, 0, 1, 2, 0, 1}));
  EXPECT_EQ(p.latitude, "-33.52");
  EXPECT_EQ(p.longitude, "151.13");
  EXPECT_EQ(p.zone, "-10");
  EXPECT_EQ(p.increments, (std::array<long, 6>{0, 15, 0, 1, 0, 3}));
  EXPECT_EQ(p.QX, "RF");
  EXPECT_EQ(p.menu15X, 600);
  EXPECT_EQ(p.menu15Y, 120);
  EXPECT_EQ(p.reportSections, "10101111110");
  EXPECT_EQ(p.line22, 7);
  EXPECT_EQ(p.nonPermanent, 1);
  EXPECT_EQ(p.currentChartFlag, 1);
  // Written back: line 3 empty, numbers in the numeric line form.
  const auto out = SplitLines(PathFileText(p));
  ASSERT_EQ(out.size(), 24u);
  EXPECT_EQ(out[1], "carried, two");
  EXPECT_EQ(out[2], "");
  EXPECT_EQ(out[3], " 1 ");
  EXPECT_EQ(out[17], "RF");
}

TEST_F(StateFiles, CarriedLinesComeBackAsTheyWere) {
  auto lines = SplitLines(DataFile("PATH.DAT"));
  // Carried lines and the latitude are taken as whole lines, so commas, quotes, tabs and outer
  // blanks must come back untouched.
  lines[0] = "\t C:\\HS, \"quoted\" ";
  lines[1] = "";
  lines[9] = " 40.45, x";
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  Put("PATH.DAT", text);
  EXPECT_EQ(PathFileText(ReadPathFile(Path("PATH.DAT"))), text);
}

TEST_F(StateFiles, ShortPathFileKeepsDefaultsForMissingLines) {
  Put("PATH.DAT", "A\r\nB\r\n\r\n 1 \r\n 1 ");
  const PathState p = ReadPathFile(Path("PATH.DAT"));
  const PathState d;
  EXPECT_EQ(p.line1, "A");
  EXPECT_EQ(p.CPM[1], 1);
  EXPECT_EQ(p.CPM[2], 1);
  EXPECT_EQ(p.CPM[3], 0);
  EXPECT_EQ(p.latitude, d.latitude);
  EXPECT_EQ(p.reportSections, d.reportSections);
  EXPECT_EQ(p.menu15X, d.menu15X);
}

TEST_F(StateFiles, JunkPathFileGivesZerosNotACrash) {
  std::string junk;
  for (int i = 0; i < 4000; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
  Put("PATH.DAT", junk);
  (void)ReadPathFile(Path("PATH.DAT"));
  Put("PATH.DAT", "x\r\ny\r\nz\r\n1E999\r\n-1E999\r\n\"open\r\nabc\r\n,,,\r\n9999999999999\r\n");
  const PathState p = ReadPathFile(Path("PATH.DAT"));
  EXPECT_EQ(p.CPM[1], 0);
  EXPECT_EQ(p.CPM[2], 0);
  EXPECT_EQ(p.CPM[4], 0);
  EXPECT_EQ(p.CPM[5], 0);
  EXPECT_EQ(p.CPM[6], 0);
  EXPECT_EQ(SplitLines(PathFileText(p)).size(), 24u);
}

TEST_F(StateFiles, EmptyPathFileIsRestoredFromItsCopy) {
  Install("PATHX.DAT");
  // Empty and missing are handled alike: the copy is put in place on disk, and the returned state
  // matches it.
  Put("PATH.DAT", "");
  const PathState p = StartupReadPath(dir_);
  EXPECT_EQ(Get("PATH.DAT"), DataFile("PATHX.DAT"));
  EXPECT_EQ(p.latitude, "48.24");
  std::filesystem::remove(Path("PATH.DAT"));
  (void)StartupReadPath(dir_);
  EXPECT_EQ(Get("PATH.DAT"), DataFile("PATHX.DAT"));
}

TEST_F(StateFiles, NonEmptyPathFileIsNotRestored) {
  Install("PATHX.DAT");
  // One line is enough for the file to be kept. The lines it lacks are not added on disk.
  Put("PATH.DAT", "MINE\r\n");
  const PathState p = StartupReadPath(dir_);
  EXPECT_EQ(Get("PATH.DAT"), "MINE\r\n");
  EXPECT_EQ(p.line1, "MINE");
}

TEST_F(StateFiles, NoPathFileAndNoCopyGivesDefaults) {
  Put("PATHX.DAT", "");
  const PathState p = StartupReadPath(dir_);
  EXPECT_EQ(PathFileText(p), PathFileText(PathState{}));
}

TEST_F(StateFiles, Line9RewriteKeepsEveryOtherLine) {
  Install("PATH.DAT");
  std::string mine = Get("PATH.DAT");
  mine.replace(0, 2, "x,y");  // a line that would not survive a re-write
  Put("PATH.DAT", mine);
  ASSERT_TRUE(RewritePathLine9(Path("PATH.DAT"), 2));
  auto before = SplitLines(mine);
  auto after = SplitLines(Get("PATH.DAT"));
  ASSERT_EQ(after.size(), 24u);
  EXPECT_EQ(after[8], " 2 ");
  before[8] = " 2 ";
  EXPECT_EQ(after, before);
}

TEST_F(StateFiles, LineRewriteFillsOutAShortFile) {
  Put("PATH.DAT", "MINE\r\nTWO\r\n");
  ASSERT_TRUE(RewritePathLine(Path("PATH.DAT"), 18, "RF"));
  const PathState p = ReadPathFile(Path("PATH.DAT"));
  EXPECT_EQ(p.line1, "MINE");
  EXPECT_EQ(p.line2, "TWO");
  EXPECT_EQ(p.QX, "RF");
  EXPECT_EQ(p.reportSections, PathState{}.reportSections);
  EXPECT_FALSE(RewritePathLine(Path("PATH.DAT"), 25, "X"));
}

TEST(PathFile, ModeCodeKeptOnlyForRfAndDn) {
  EXPECT_EQ(KeptModeCode("RF"), "RF");
  EXPECT_EQ(KeptModeCode("DN"), "DN");
  // The match is exact: small letters or a trailing blank give the empty code.
  for (const char* qx : {"", "CP", "EX", "rf", "RF "}) EXPECT_EQ(KeptModeCode(qx), "") << qx;
}

TEST_F(StateFiles, InterruptedWriteNeverLeavesAnEmptyFile) {
  Install("PATH.DAT");
  const std::string before = Get("PATH.DAT");
  PathState p = ReadPathFile(Path("PATH.DAT"));
  p.QX = "EX";
  // A temporary file left by an interrupted run is simply replaced.
  Put("PATH.DAT.tmp", "half a fi");
  ASSERT_TRUE(WritePathFile(Path("PATH.DAT"), p));
  EXPECT_FALSE(Has("PATH.DAT.tmp"));
  EXPECT_EQ(ReadPathFile(Path("PATH.DAT")).QX, "EX");
  // A write that cannot complete leaves the file as it was.
  Put("PATH.DAT", before);
  std::filesystem::create_directory(Path("PATH.DAT.tmp"));
  // The directory in place of the temporary file makes both writers fail. They must report false
  // and leave the old text, which requires building the new text beside the file first.
  EXPECT_FALSE(WritePathFile(Path("PATH.DAT"), p));
  EXPECT_EQ(Get("PATH.DAT"), before);
  EXPECT_FALSE(RewritePathLine9(Path("PATH.DAT"), 2));
  EXPECT_EQ(Get("PATH.DAT"), before);
}

// ----------------------------------------------------------------- PNC.DAT

TEST(ListNames, NormalFormAndPageBase) {
  struct Case {
    const char* name;
    const char* normal;
    int base;
  };
  // The base is the largest multiple of ten below the number, so N40 belongs to 30 and N41 to 40.
  // Numbers outside 1 to 100 fall back to N1. Reading stops at the first character after the
  // digits, which keeps path text out of the name.
  const Case cases[] = {{"N1", "N1", 0},     {"N0", "N1", 0},     {"N", "N1", 0},
                        {"", "N1", 0},       {"N37", "N37", 30},  {"N40", "N40", 30},
                        {"N41", "N41", 40},  {"N91", "N91", 90},  {"N100", "N100", 90},
                        {"N150", "N1", 0},   {"N-3", "N1", 0},    {"XYZ", "N1", 0},
                        {"N5/../../x", "N5", 0}, {"N 12", "N12", 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(NormalListName(c.name), c.normal) << "'" << c.name << "'";
    EXPECT_EQ(FilePageBase(c.name), c.base) << "'" << c.name << "'";
  }
}

ChartRecord SampleChart() {
  ChartRecord c;
  // Items are in memory form, as PNC.DAT stores them; the empty first entry keeps indices equal to
  // item numbers.
  const char* items[] = {"", "ANN", "LEE", "1962", "9", "3", "09.45", "PM",
                         "SYDNEY", "NSW", "AUSTRALIA", "-33.52", "-151.13", "-10"};
  for (int k = 1; k <= 13; ++k) c[k] = items[k];
  return c;
}

TEST(PncFile, InstalledFileHoldsAValidChartOfTheFirstList) {
  EXPECT_EQ(DataFile("PNCX.DAT"), DataFile("PNC.DAT"));
  ListPosition pos;
  // Set to another list first, so that N1 afterwards can come from the file alone.
  pos.listName = "N50";
  const PncStartup s = ReadPncFile(std::string(HS_DATA_DIR) + "/PNC.DAT", pos);
  ASSERT_TRUE(s.chartValid);
  EXPECT_TRUE(ChartRecordUsable(s.chart));
  const auto fromList = ChartList(std::string(HS_DATA_DIR) + "/N1.TXT").ReadChart(static_cast<int>(pos.recordNumber));
  ASSERT_TRUE(fromList);
  EXPECT_EQ(pos.listName, "N1");
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(s.chart[k], (*fromList)[k]) << "item " << k;
  // PATH.DAT lines 10..12 describe the same chart.
  const PathState p = ReadPathFile(std::string(HS_DATA_DIR) + "/PATH.DAT");
  // PATH.DAT holds this northern latitude without the plus sign that the chart item carries.
  EXPECT_EQ("+" + p.latitude, s.chart[11]);
  EXPECT_EQ(p.longitude, s.chart[12]);
  EXPECT_EQ(p.zone, s.chart[13]);
}

TEST_F(StateFiles, PncWrittenOnExitReadsBackTheSameChart) {
  const ChartRecord chart = SampleChart();
  ListPosition pos{"N37", 14, {5, 600, 80}, {14, 620, 90}};
  ComputedChart cc;
  for (int k = 1; k <= 11; ++k) cc.pointLongitudes[static_cast<size_t>(k)] = 30.5f * k;
  for (int k = 1; k <= 12; ++k) cc.cusps[static_cast<size_t>(k)] = 30.25f * k;
  AspectList al;
  al.count = 2;
  al.entry[1] = {1, 8, 2, 125};
  al.entry[2] = {3, 1, 4, 7};
  for (int HM : {0, 4}) {
    const PncHouses houses{HM, 1, 1, 101.65f, 12.5f, 0};
    ASSERT_TRUE(WritePncFile(Path("PNC.DAT"), chart, pos, 1, cc, al, houses));
    ListPosition back;
    const PncStartup s = ReadPncFile(Path("PNC.DAT"), back);
    ASSERT_TRUE(s.chartValid) << "HM " << HM;
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(s.chart[k], chart[k]) << "item " << k;
    EXPECT_EQ(back, pos);
    EXPECT_EQ(s.filePageBase, 30);
    const auto lines = SplitLines(Get("PNC.DAT"));
    // Summed in file order: chart items, heading, nine position lines, heading, eleven longitudes,
    // heading, aspect count, five lines per aspect and six more. That is 53 lines with HM 0; the
    // cusps and house data add 18, giving 71 with HM 4.
    const size_t expected = 13 + 1 + 9 + 1 + 11 + 1 + 1 + 5 * 2 + 6 + (HM ? 1 + 12 + 1 + 4 : 0);
    ASSERT_EQ(lines.size(), expected) << "HM " << HM;
    EXPECT_EQ(lines[13], "-----DIR & MENU POSITION DATA: ");
    EXPECT_EQ(lines[14], "N37");
    EXPECT_EQ(lines[22], " 1 ");  // TMM
    EXPECT_EQ(lines[23], "-----NATAL PLANET POSITIONS: ");
    EXPECT_EQ(lines[24], " 30.5 ");
    EXPECT_EQ(lines[35], "-----ASPECTS NN: ");
    EXPECT_EQ(lines[36], " 2 ");
    EXPECT_EQ(lines[37], " 1 ");
    EXPECT_EQ(lines[38], " 8 ");
    EXPECT_EQ(lines[40], " 125 ");
    EXPECT_EQ(lines[41], "...... 1 ");
    // An aspect takes four numbers and a closing marker with its own number, so the second group
    // ends at index 46.
    EXPECT_EQ(lines[46], "...... 2 ");
    EXPECT_EQ(lines[47], HM ? " 4 " : " 0 ");
    EXPECT_EQ(lines[48], " 0 ");
    if (HM) {
      EXPECT_EQ(lines[53], "-----HOUSE CUSPS: ");
      EXPECT_EQ(lines[54], " 30.25 ");
      EXPECT_EQ(lines[66], "-----HOUSE DATA: ");
      EXPECT_EQ(lines[69], " 101.65 ");
      EXPECT_EQ(lines[70], " 12.5 ");
    }
  }
}

std::string WithLine(const std::string& text, size_t index, const std::string& line) {
  auto lines = SplitLines(text);
  // The index counts from 0, and at() throws if there is no such line, so a test cannot pass by
  // editing nothing.
  lines.at(index) = line;
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

TEST_F(StateFiles, N0AndNReadAsN1) {
  const std::string good = PncFileText(SampleChart(), {"N2", 3, {}, {}}, 0, {}, {}, {});
  for (const char* name : {"N0", "N", "N00"}) {
    Put("PNC.DAT", WithLine(good, 14, name));
    ListPosition pos;
    pos.listName = "N60";
    EXPECT_TRUE(ReadPncFile(Path("PNC.DAT"), pos).chartValid);
    EXPECT_EQ(pos.listName, "N1") << name;
  }
  // The writer normalises as well: "N0" is never written.
  EXPECT_EQ(SplitLines(PncFileText(SampleChart(), {"N0", 1, {}, {}}, 0, {}, {}, {}))[14], "N1");
}

TEST_F(StateFiles, DamagedChartLeavesNoCurrentChart) {
  const std::string good = PncFileText(SampleChart(), {"N2", 4, {}, {}}, 0, {}, {}, {});
  auto lines = SplitLines(good);
  auto join = [](const std::vector<std::string>& ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\r\n";
    return s;
  };
  struct Case {
    const char* what;
    std::string content;
  };
  // All thirteen items must be present, and item 2 must begin with a letter; a blank before it is
  // not skipped.
  std::vector<Case> cases;
  cases.push_back({"12 lines", join({lines.begin(), lines.begin() + 12})});
  auto noName = lines;
  noName[1] = "";
  cases.push_back({"empty item 2", join(noName)});
  auto digit = lines;
  digit[1] = "1ANN";
  cases.push_back({"item 2 not a letter", join(digit)});
  auto blank = lines;
  blank[1] = " LEE";
  cases.push_back({"item 2 begins with a blank", join(blank)});
  cases.push_back({"junk", std::string("\x01\x02\xff,,\"\r\n\x1a more", 14)});
  for (const auto& c : cases) {
    Put("PNC.DAT", c.content);
    // Distinct values make a partial update visible: a refused chart must leave the whole position
    // as it was.
    ListPosition pos{"N7", 9, {2, 3, 4}, {5, 6, 7}};
    const ListPosition before = pos;
    const PncStartup s = ReadPncFile(Path("PNC.DAT"), pos);
    EXPECT_FALSE(s.chartValid) << c.what;
    EXPECT_EQ(pos, before) << c.what;
  }
}

TEST_F(StateFiles, ShortPncKeepsEarlierValuesForMissingItems) {
  const std::string good = PncFileText(SampleChart(), {"N12", 4, {8, 9, 10}, {11, 12, 13}}, 0, {}, {}, {});
  const auto lines = SplitLines(good);
  std::string text;
  // Seventeen lines are the 13 items, the heading, the list name, the record number and one menu
  // number. That last one replaces the 1 in filePage with 8, while the 2 and 3 beside it survive.
  for (int i = 0; i < 17; ++i) text += lines[static_cast<size_t>(i)] + "\r\n";  // up to the first menu item
  Put("PNC.DAT", text);
  ListPosition pos{"N3", 2, {1, 2, 3}, {4, 5, 6}};
  const PncStartup s = ReadPncFile(Path("PNC.DAT"), pos);
  EXPECT_TRUE(s.chartValid);
  EXPECT_EQ(pos.listName, "N12");
  EXPECT_EQ(pos.recordNumber, 4);
  EXPECT_EQ(pos.filePage, (MenuSpot{8, 2, 3}));
  EXPECT_EQ(pos.chartPage, (MenuSpot{4, 5, 6}));
  EXPECT_EQ(s.filePageBase, 10);
}

TEST_F(StateFiles, JunkAfterTheChartGivesSafeValues) {
  std::string text = PncFileText(SampleChart(), {"N2", 4, {}, {}}, 0, {}, {}, {});
  // Damage behind the chart does not refuse the chart. Text that is no list name becomes N1, 99999
  // is held to 100, and the overflowing 1E400 gives 0.
  text = WithLine(text, 14, "../../etc/passwd");
  text = WithLine(text, 15, "99999");
  text = WithLine(text, 16, "1E400");
  Put("PNC.DAT", text);
  ListPosition pos;
  ASSERT_TRUE(ReadPncFile(Path("PNC.DAT"), pos).chartValid);
  EXPECT_EQ(pos.listName, "N1");
  EXPECT_EQ(pos.recordNumber, 100);
  EXPECT_EQ(pos.filePage.selection, 0);
}

TEST_F(StateFiles, EmptyPncIsRestoredFromItsCopy) {
  Install("PNCX.DAT");
  Put("PNC.DAT", "");
  ListPosition pos;
  // Both the returned chart and the file on disk must come from the copy.
  const PncStartup s = StartupReadPnc(dir_, pos);
  EXPECT_TRUE(s.chartValid);
  EXPECT_EQ(Get("PNC.DAT"), DataFile("PNCX.DAT"));
  EXPECT_EQ(s.chart[2], "EINSTEIN");
}

TEST_F(StateFiles, NoPncAndNoCopyStartsWithoutAChart) {
  ListPosition pos;
  // With nothing to restore from, the position passed in must stay at its defaults.
  const PncStartup s = StartupReadPnc(dir_, pos);
  EXPECT_FALSE(s.chartValid);
  EXPECT_EQ(pos, ListPosition{});
}

TEST_F(StateFiles, SetCurrentChartKeepsTheOtherLines) {
  Install("PNC.DAT");
  const auto before = SplitLines(Get("PNC.DAT"));
  ASSERT_TRUE(SetPncCurrentChart(Path("PNC.DAT"), SampleChart(), {"N2", 8, {3, 639, 70}, {8, 639, 70}}));
  const auto after = SplitLines(Get("PNC.DAT"));
  ASSERT_EQ(after.size(), before.size());
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(after[static_cast<size_t>(k - 1)], SampleChart()[k]);
  EXPECT_EQ(after[14], "N2");
  EXPECT_EQ(after[15], " 8 ");
  EXPECT_EQ(after[19], " 8 ");
  for (size_t i = 22; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
  // A file too short to hold the position lines is written afresh.
  Put("PNC.DAT", "A\r\nB\r\n");
  ASSERT_TRUE(SetPncCurrentChart(Path("PNC.DAT"), SampleChart(), {"N2", 8, {}, {}}));
  ListPosition pos;
  EXPECT_TRUE(ReadPncFile(Path("PNC.DAT"), pos).chartValid);
  EXPECT_EQ(pos.recordNumber, 8);
}

}  // namespace
}  // namespace hs
