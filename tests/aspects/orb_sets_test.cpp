/*
 * Checks how orb sets are read from a file of 60-byte records, one record per set, and how a set
 * is then chosen and shown. LoadOrbSet turns a path and a set number counted from 1 into a status,
 * that number and the orbs by kind, while ParseOrbRecord does the field reading for one record.
 * StepOrbSet moves the number and loads the result, and BuildOrbPanel lays the orbs out as texts.
 * Tests of the installed data read PS-ORBS.DAT itself; tests of damaged or cut files write their
 * own through the OrbFile fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <unistd.h>

#include "aspects.h"
#include "test_tables.h"
#include "textio.h"
#include "scratch_folder.h"

namespace hs {
namespace {

using testing::DataFile;
using testing::InstalledTables;
using Orbs = std::array<int, kAspectKinds + 1>;

class OrbFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test writes to a path built from
    // an empty folder name.
    ASSERT_FALSE(folder_.Path().empty());
  }
  std::string Write(const std::string& bytes) {
    const std::string path = (dir_ / "PS-ORBS.DAT").string();
    // Binary mode keeps the CR LF pairs and the record length exact on any platform. The temporary
    // stream closes at the end of the statement, so the bytes are on disk before a test loads
    // them. A second call replaces the earlier file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  testing_common::ScratchFolder folder_{"hs_orbs"};
  // Must stay below folder_: members are initialised in order of declaration, and this one calls
  // into it.
  std::filesystem::path dir_ = folder_.Fs();
};

// Builds one record: 14 fields of 4 columns make 56 bytes, then two blanks and CR LF bring it to
// 60. Missing fields stay blank and read as 0.
std::string Record(const std::string& fields) {
  std::string r = PadRight(fields, 56);
  return r + "  \r\n";
}

// Orbs are hundredths of a degree, so 800 is 8 degrees, and index 0 is unused. These are the same
// figures as kStandard in the finder tests, which ties those tests to the installed set.
TEST(InstalledOrbs, SetOneIsTheStandardNatalSet) {
  const OrbSet set = LoadOrbSet(DataFile("PS-ORBS.DAT"), 1);
  EXPECT_EQ(set.status, OrbSetStatus::kOk);
  EXPECT_EQ(set.number, 1);
  const Orbs expected{0, 800, 200, 100, 200, 100, 600, 200, 800, 100, 800, 200, 200, 300, 800};
  EXPECT_EQ(set.orbs, expected);
}

// The finder stops at the first window that lies above the separation, so
// a set is sound only when the lower window edges A - O never fall as the
// angle rises: otherwise a wide later window could hide behind a narrow one.
TEST(InstalledOrbs, EverySetIsCompleteAndItsWindowsRise) {
  const std::string path = DataFile("PS-ORBS.DAT");
  const long long size = FileSize(path);
  ASSERT_EQ(size % kOrbRecordBytes, 0);
  const int sets = static_cast<int>(size / kOrbRecordBytes);
  EXPECT_GE(sets, 10);
  EXPECT_LE(sets, kMaxOrbSet);
  const auto& angles = InstalledTables().AspectAngles;
  for (int n = 1; n <= sets; ++n) {
    const OrbSet set = LoadOrbSet(path, n);
    EXPECT_EQ(set.status, OrbSetStatus::kOk) << "set " << n;
    // A blank or damaged record of full length still loads as kOk with zeros, so the status alone
    // would not reveal it.
    EXPECT_GT(set.orbs[1], 0) << "set " << n << " has no conjunction orb";
    // Equal lower edges are accepted. In set 1 the first step compares 0 - 800 = -800 with 3000 -
    // 200 = 2800.
    for (int k = 1; k < kAspectKinds; ++k)
      EXPECT_LE(angles[k] - set.orbs[k], angles[k + 1] - set.orbs[k + 1])
          << "set " << n << " kinds " << k << " and " << k + 1;
  }
}

TEST_F(OrbFile, SetBeyondTheEndGivesOrbsOfZero) {
  // With one record in the file, set 2 would begin at byte 60, exactly at the end.
  const std::string path = Write(Record(" 800 200 100 200 100 600 200 800 100 800 200 200 300 800"));
  const OrbSet set = LoadOrbSet(path, 2);
  EXPECT_EQ(set.status, OrbSetStatus::kPastEnd);
  EXPECT_EQ(set.number, 2);
  EXPECT_EQ(set.orbs, Orbs{});
  EXPECT_EQ(LoadOrbSet(path, 50).orbs, Orbs{});
  EXPECT_EQ(LoadOrbSet(path, 1).status, OrbSetStatus::kOk);
}

TEST_F(OrbFile, ShortRecordReadsWhatIsThere) {
  // 30 bytes: seven whole fields and half of the eighth ("80" of " 800").
  const std::string path = Write(" 800 200 100 200 100 600 200 80");
  const OrbSet set = LoadOrbSet(path, 1);
  EXPECT_EQ(set.status, OrbSetStatus::kShort);
  const Orbs expected{0, 800, 200, 100, 200, 100, 600, 200, 80, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(set.orbs, expected);
}

TEST_F(OrbFile, EmptyMissingAndBadNumber) {
  const std::string empty = Write("");
  // A file that exists but holds nothing is past its end, which is kept apart from kNoFile.
  EXPECT_EQ(LoadOrbSet(empty, 1).status, OrbSetStatus::kPastEnd);
  const OrbSet missing = LoadOrbSet((dir_ / "NONE.DAT").string(), 1);
  EXPECT_EQ(missing.status, OrbSetStatus::kNoFile);
  EXPECT_EQ(missing.orbs, Orbs{});
  EXPECT_FALSE(FileExists((dir_ / "NONE.DAT").string()));  // never created
  // The number is judged before the length: on this empty file set 1 gives kPastEnd, but 0 gives
  // kBadNumber.
  EXPECT_EQ(LoadOrbSet(empty, 0).status, OrbSetStatus::kBadNumber);
  EXPECT_EQ(LoadOrbSet(empty, -7).orbs, Orbs{});
}

// A last record may lose its unread bytes 57..60 (an editor dropping the
// line end); cut inside the fields it is short.
TEST_F(OrbFile, RecordLengthDecidesTheStatus) {
  // The last field is 850 so that a cut shows in its value: 55 bytes leave " 85", read as 85, and
  // 53 leave a single blank, read as 0.
  const std::string full = Record(" 800 200 100 200 100 600 200 800 100 800 200 200 300 850");
  struct Case {
    size_t bytes;
    OrbSetStatus status;
    int firstOrb, lastOrb;  // orbs of kinds 1 and 14
  };
  const std::vector<Case> cases = {
      {60, OrbSetStatus::kOk, 800, 850},   {58, OrbSetStatus::kOk, 800, 850},
      {56, OrbSetStatus::kOk, 800, 850},   {55, OrbSetStatus::kShort, 800, 85},
      {53, OrbSetStatus::kShort, 800, 0},  {3, OrbSetStatus::kShort, 80, 0},
  };
  for (const auto& c : cases) {
    // The cut copy follows a whole record, so it is set 2, and set 1 must load as kOk whatever the
    // cut.
    const std::string path = Write(full + full.substr(0, c.bytes));
    const OrbSet set = LoadOrbSet(path, 2);
    EXPECT_EQ(set.status, c.status) << c.bytes << " bytes";
    EXPECT_EQ(set.orbs[14], c.lastOrb) << c.bytes << " bytes";
    EXPECT_EQ(set.orbs[1], c.firstOrb) << c.bytes << " bytes";
    EXPECT_EQ(LoadOrbSet(path, 1).status, OrbSetStatus::kOk) << c.bytes << " bytes";
  }
}

TEST_F(OrbFile, DamagedBytesReadAsOrbsOfZero) {
  std::string junk(60, '\0');
  for (int b = 0; b < 60; b += 3) junk[static_cast<size_t>(b)] = static_cast<char>(0xFF);
  // Overwrites bytes 8 to 11, the whole third field. Its digits must not yield 50, and the mark
  // must not end the reading early: the status depends on length, not content.
  junk.replace(8, 4, "\x1a 50");  // end-of-file mark, then a damaged field
  const std::string path = Write(junk + std::string(60, '\0'));
  const OrbSet set = LoadOrbSet(path, 1);
  EXPECT_EQ(set.status, OrbSetStatus::kOk);
  for (int k = 1; k <= kAspectKinds; ++k) EXPECT_EQ(set.orbs[k], 0) << "kind " << k;
  EXPECT_EQ(LoadOrbSet(path, 2).orbs, Orbs{});
}

TEST_F(OrbFile, SetNumbersFarOutOfRange) {
  const std::string path = Write(Record(" 800"));
  // The largest int times 60 does not fit in an int, so a byte offset worked out in that type
  // would overflow.
  for (int n : {51, 1000, std::numeric_limits<int>::max()}) {
    const OrbSet set = LoadOrbSet(path, n);
    EXPECT_EQ(set.status, OrbSetStatus::kPastEnd) << n;
    EXPECT_EQ(set.number, n);
    EXPECT_EQ(set.orbs, Orbs{}) << n;
  }
  EXPECT_EQ(LoadOrbSet(path, std::numeric_limits<int>::min()).status, OrbSetStatus::kBadNumber);
}

// Ties go to the even neighbour, 84.5 to 84 and 85.5 to 86. Text that is no number gives 0, and
// results are held to 0..18000, that is 0 to 180 degrees.
TEST(OrbRecord, FieldsAreDecimalsRoundedHalfToEven) {
  struct Case {
    std::string field;
    int orb;
  };
  const std::vector<Case> cases = {
      {" 800", 800}, {"800 ", 800}, {"   5", 5}, {"84.5", 84}, {"85.5", 86},
      {"12.5", 12},  {"    ", 0},   {"abcd", 0}, {" -50", 0},  {"9e99", 18000},
  };
  for (const auto& c : cases) {
    const Orbs orbs = ParseOrbRecord(PadRight(c.field, 60));
    EXPECT_EQ(orbs[1], c.orb) << "field \"" << c.field << "\"";
    EXPECT_EQ(orbs[2], 0);
  }
  // Bytes 57..60 are not read.
  EXPECT_EQ(ParseOrbRecord(PadRight("", 56) + "9999")[14], 0);
  // 52 blanks fill thirteen fields, so " 750" lands in bytes 53 to 56, the field of kind 14.
  EXPECT_EQ(ParseOrbRecord(PadRight("", 52) + " 750")[14], 750);
}

TEST(OrbSetStep, WrapsAtBothEnds) {
  EXPECT_EQ(StepOrbSetNumber(1, +1), 2);
  EXPECT_EQ(StepOrbSetNumber(50, +1), 1);
  EXPECT_EQ(StepOrbSetNumber(1, -1), 50);
  EXPECT_EQ(StepOrbSetNumber(50, -1), 49);
  EXPECT_EQ(StepOrbSetNumber(7, 0), 7);
  EXPECT_EQ(StepOrbSetNumber(0, +1), 1);   // damaged value
  // 99 - 1 = 98 lies above the range and goes to 50; taking it modulo 50 would give 48.
  EXPECT_EQ(StepOrbSetNumber(99, -1), 50);
}

// The step starts from ORBX, and TORB only receives the result: its old value 4 plays no part.
// ORBX is set back to 1 before the second step because the first left it at 50.
TEST(OrbSetStep, StoresTheNumberForTheChartShown) {
  int ORBX = 1, TORB = 4;
  const OrbSet set = StepOrbSet(DataFile("PS-ORBS.DAT"), -1, ORBX, TORB);
  EXPECT_EQ(ORBX, 50);
  EXPECT_EQ(TORB, 50);
  EXPECT_EQ(set.number, 50);
  ORBX = 1;
  const OrbSet next = StepOrbSet(DataFile("PS-ORBS.DAT"), +1, ORBX, TORB);
  EXPECT_EQ(TORB, 2);
  EXPECT_EQ(next.orbs, LoadOrbSet(DataFile("PS-ORBS.DAT"), 2).orbs);
}

TEST(OrbPanel, TextsColumnsAndColours) {
  EXPECT_EQ(OrbDegreesText(850), "8.5");
  EXPECT_EQ(OrbDegreesText(800), "8.0");
  // 0.25 is a tie and shows as 0.2, not 0.3.
  EXPECT_EQ(OrbDegreesText(25), "0.2");
  EXPECT_EQ(OrbDegreesText(1000), "10.0");
  EXPECT_EQ(OrbDegreesText(0), "0.0");
  const OrbSet set = LoadOrbSet(DataFile("PS-ORBS.DAT"), 1);
  std::array<int, kAspectKinds + 1> colours{};
  // Giving each kind its own number as colour shows that colours are looked up by kind, not by
  // slot: slot 1 holds kind 14 and must carry colour 14.
  for (int k = 1; k <= kAspectKinds; ++k) colours[k] = k;
  const OrbPanel panel = BuildOrbPanel(1, set.orbs, InstalledTables(), colours);
  EXPECT_EQ(panel.heading, "ORB SET:");
  EXPECT_EQ(panel.setText, "#1");
  // Kinds in display order, seven to a column. Slot 9, for example, is kind 7 in column 2, row 9 %
  // 7 + 1 = 3.
  const std::array<int, 14> order{1, 14, 8, 10, 6, 2, 13, 11, 4, 7, 5, 3, 9, 12};
  for (int slot = 0; slot < 14; ++slot) {
    const OrbPanelEntry& e = panel.entries[slot];
    EXPECT_EQ(e.kind, order[slot]) << slot;
    EXPECT_EQ(e.column, slot < 7 ? 1 : 2) << slot;
    EXPECT_EQ(e.row, slot % 7 + 1) << slot;
    EXPECT_EQ(e.colour, order[slot]) << slot;
  }
  EXPECT_EQ(panel.entries[0].text, "Cnj 8.0");
  EXPECT_EQ(panel.entries[7].text, InstalledTables().AspectMenuNames[11] + " 2.0");
}

// Every entry of the panel for installed set 2 (orbs with tenths and one
// of ten degrees), with the installed names and colours.
TEST(OrbPanel, EveryEntryOfSetTwo) {
  const SharedTables& t = InstalledTables();
  const OrbSet set = LoadOrbSet(DataFile("PS-ORBS.DAT"), 2);
  ASSERT_EQ(set.status, OrbSetStatus::kOk);
  const OrbPanel panel = BuildOrbPanel(2, set.orbs, t, t.ASPCOLR);
  EXPECT_EQ(panel.setText, "#2");
  // Listed by slot, not by kind, so a change to the panel order must be made here too.
  const std::array<std::string, 14> texts = {
      "Cnj 10.0", "Opp 10.0", "Sqr 10.0", "Tri 10.0", "Sxt 7.0", "SSx 3.0", "Qcx 4.0",
      "Ses 3.0",  "SSq 3.0",  "Qnt 2.5",  "Sep 1.5",  "SQn 1.5", "BSp 1.5", "BQn 2.5"};
  for (int slot = 0; slot < 14; ++slot) {
    const OrbPanelEntry& e = panel.entries[static_cast<size_t>(slot)];
    EXPECT_EQ(e.text, texts[static_cast<size_t>(slot)]) << "slot " << slot;
    EXPECT_EQ(e.colour, t.ASPCOLR[static_cast<size_t>(e.kind)]) << "slot " << slot;
  }
  // The panel takes its number and orbs from the arguments and loads nothing, so set 50 with zero
  // orbs still gets its heading number and a full text in the last slot.
  EXPECT_EQ(BuildOrbPanel(50, Orbs{}, t, t.ASPCOLR).setText, "#50");
  EXPECT_EQ(BuildOrbPanel(50, Orbs{}, t, t.ASPCOLR).entries[13].text, "BQn 0.0");
}

}  // namespace
}  // namespace hs
