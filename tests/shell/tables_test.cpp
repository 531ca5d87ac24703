/*
 * Checks the code and name tables, the reading of AS1.DAT and the rewriting of MISC.DAT. The
 * tables count from 1, and files that must be damaged or changed are made in scratch folders.
 */
#include "tables.h"

#include "textio.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef HS_DATA_DIR
// Used when the build does not define the folder; the path is then relative to the working
// directory.
#define HS_DATA_DIR "data"
#endif

namespace hs {
namespace {

TEST(CodeStrings, PointsSignsMonths) {
  EXPECT_EQ(PointCode(1), "SU");
  EXPECT_EQ(PointCode(12), "AS");
  EXPECT_EQ(PointCode(14), "VX");
  EXPECT_EQ(SignCode(12), "PI");
  EXPECT_EQ(MonthCode(9), "SE");
  // Month names carry a trailing blank.
  EXPECT_EQ(MonthName(2), "Feb ");
}

// Angles are in hundredths of a degree: 360 / 7 = 51.43 gives 5143, and twice that 10286. They
// must rise strictly from kind to kind.
TEST(As1, InstalledFileLoads) {
  SharedTables t;
  LoadAs1(std::string(HS_DATA_DIR) + "/AS1.DAT", t);
  LoadPatternNames(std::string(HS_DATA_DIR) + "/AS1.DAT", t);
  EXPECT_EQ(t.AspectAngles[1], 0);
  EXPECT_EQ(t.AspectAngles[14], 18000);
  EXPECT_EQ(t.AspectAngles[5], 5143);   // septile
  EXPECT_EQ(t.AspectAngles[9], 10286);  // bi-septile
  for (int k = 1; k < kAspectKinds; ++k) EXPECT_LT(t.AspectAngles[k], t.AspectAngles[k + 1]) << k;
  for (int i = 1; i <= kPointCount; ++i) EXPECT_FALSE(t.PointNames[i].empty()) << i;
  for (int i = 1; i <= kPatternCount; ++i) EXPECT_FALSE(t.PatternNames[i].empty()) << i;
  EXPECT_EQ(t.SignNames[1].substr(0, 1), "A");
}

// Two lines are too few for the tables, so the load throws, and the message names the full path.
TEST(As1, ShortFileIsPastEnd) {
  const testing_common::ScratchFolder folder("hs_tables");
  const auto dir = folder.Fs();
  std::string path = (dir / "AS1.DAT").string();
  std::ofstream(path) << "Sun\r\nMoon\r\n";
  SharedTables t;
  try {
    LoadAs1(path, t);
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Input past end of file: " + path);
  }
}

TEST(Misc, CarriesLinesTwoAndThree) {
  const testing_common::ScratchFolder folder("hs_misc");
  const auto dir = folder.Fs();
  std::string path = (dir / "MISC.DAT").string();
  std::ofstream(path) << " 1 \r\n 7 \r\n 9 \r\n 1 \r\n";
  MiscValues m = ReadMisc(path);
  m.suiteToken() = 0;
  ASSERT_TRUE(WriteMisc(path, m));
  EXPECT_EQ(*ReadWholeFile(path), " 1 \r\n 7 \r\n 9 \r\n 0 \r\n");
  MiscValues missing = ReadMiscLenient((dir / "NONE.DAT").string());
  EXPECT_EQ(missing.suiteToken(), 0);
}

}  // namespace
}  // namespace hs
