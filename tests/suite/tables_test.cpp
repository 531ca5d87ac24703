/*
 * Checks the loading of the shared tables from AS1.DAT and the reading and rewriting of the four
 * values in MISC.DAT. AS1.DAT is read in two passes over the same file: LoadAs1 takes names,
 * angles and colours from the front, and LoadPatternNames goes past these to the pattern names.
 * The tests use the installed file, a copy with one item replaced, or a file built so that each
 * item can be recognised. For MISC.DAT a strict reader that throws FileError is set against a
 * lenient one that fills in defaults. Files are written in scratch folders, so the installed ones
 * are only read.
 */
#include "tables.h"

#include "textio.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <set>
#include <filesystem>
#include <fstream>

#ifndef HS_DATA_DIR
// This fallback is relative, so it depends on the directory the tests are started in.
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
  // The month name carries a closing blank, unlike the two-letter codes above.
  EXPECT_EQ(MonthName(2), "Feb ");
}

TEST(As1, InstalledFileLoads) {
  SharedTables t;
  LoadAs1(std::string(HS_DATA_DIR) + "/AS1.DAT", t);
  LoadPatternNames(std::string(HS_DATA_DIR) + "/AS1.DAT", t);
  // Angles are hundredths of a degree: 18000 is 180 degrees, and a septile, 360 / 7 = 51.43
  // degrees, is 5143.
  EXPECT_EQ(t.AspectAngles[1], 0);
  EXPECT_EQ(t.AspectAngles[14], 18000);
  EXPECT_EQ(t.AspectAngles[5], 5143);   // septile
  EXPECT_EQ(t.AspectAngles[9], 10286);  // bi-septile
  // Strictly rising angles also mean that no two kinds share one.
  for (int k = 1; k < kAspectKinds; ++k) EXPECT_LT(t.AspectAngles[k], t.AspectAngles[k + 1]) << k;
  for (int i = 1; i <= kPointCount; ++i) EXPECT_FALSE(t.PointNames[i].empty()) << i;
  for (int i = 1; i <= kPatternCount; ++i) EXPECT_FALSE(t.PatternNames[i].empty()) << i;
  EXPECT_EQ(t.SignNames[1].substr(0, 1), "A");
}

// The aspect list and the analysis panels hold a point name in two columns
// and a kind name in three: the installed names fit, and no two of them can
// be confused, not even when upper-cased (semi-square and sesquiquadrate).
TEST(As1, InstalledNamesFitTheirColumnsAndDifferEvenUpperCased) {
  SharedTables t;
  LoadAs1(std::string(HS_DATA_DIR) + "/AS1.DAT", t);
  auto upper = [](std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  // A set drops duplicates, so its size reaches the full count only if the upper-cased names all
  // differ.
  std::set<std::string> points, kinds;
  for (int k = 1; k <= kPointCount; ++k) {
    EXPECT_EQ(t.PointNames[k].size(), 2u) << k;
    EXPECT_EQ(t.PointNames[k], PointCode(k)) << k;
    points.insert(upper(t.PointNames[k]));
  }
  for (int k = 1; k <= kAspectKinds; ++k) {
    EXPECT_EQ(t.AspectMenuNames[k].size(), 3u) << k;
    kinds.insert(upper(t.AspectMenuNames[k]));
    EXPECT_GT(t.AspectNames[k].size(), 3u) << k;
  }
  EXPECT_EQ(points.size(), static_cast<size_t>(kPointCount));
  EXPECT_EQ(t.PointLabels[3], "MERCURY");  // the full names stay
  EXPECT_EQ(t.AspectNames[11], "Sesquiquad.");
  EXPECT_EQ(kinds.size(), static_cast<size_t>(kAspectKinds));
  // The empty entry in front lets the list be indexed by kind, which counts from 1.
  const std::array<std::string, 15> expected{"",    "Cnj", "SSx", "SQn", "SSq", "Sep", "Sxt", "Qnt",
                                             "Sqr", "BSp", "Tri", "Ses", "BQn", "Qcx", "Opp"};
  for (int k = 1; k <= kAspectKinds; ++k) EXPECT_EQ(t.AspectMenuNames[k], expected[k]) << k;
}

TEST(As1, ShortFileIsPastEnd) {
  const testing_common::ScratchFolder folder("hs_tables");
  const auto dir = folder.Fs();
  std::string path = (dir / "AS1.DAT").string();
  // The stream is a temporary that closes at the end of the statement, so the text is on file
  // before LoadAs1 opens it.
  std::ofstream(path) << "Sun\r\nMoon\r\n";
  SharedTables t;
  // Caught by hand because the message is checked too; EXPECT_THROW would look at the type alone.
  try {
    LoadAs1(path, t);
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Input past end of file: " + path);
  }
}

// The installed AS1.DAT (one item a line) with line `item` replaced.
std::string As1With(int item, const std::string& text) {
  // Binary mode keeps the CR. getline takes off just the LF, so an unchanged line still ends in CR
  // and the replacement has to bring its own.
  std::ifstream in(std::string(HS_DATA_DIR) + "/AS1.DAT", std::ios::binary);
  std::string line, out;
  for (int n = 1; std::getline(in, line); ++n) out += (n == item ? text + "\r" : line) + "\n";
  return out;
}

TEST(As1, NumbersOutsideTheirRangesEndWithTheFileAndTheItem) {
  struct Case {
    // Counted from 1 through the file. The three name lists with their separators take 15 + 15 +
    // 13 = 43 items, so the angle of kind k is item 43 + k: item 46 is kind 3. In the same way the
    // colour of kind k is item 88 + k.
    int item;
    const char* value;
    // The text that follows the path. For 1E30 it shows the largest 64-bit long: the number is
    // held at that end first and then fails the range check.
    const char* error;  // nullptr: loads
  };
  // Items 44..57 are the angles of kinds 1..14, 89..102 their colours.
  const Case cases[] = {
      {46, " 2147483647 ", "item 46 (AspectAngles 3) is 2147483647, outside 0..18000"},
      {57, " 18001 ", "item 57 (AspectAngles 14) is 18001, outside 0..18000"},
      {44, "-1 ", "item 44 (AspectAngles 1) is -1, outside 0..18000"},
      {50, " 1E30 ", "item 50 (AspectAngles 7) is 9223372036854775807, outside 0..18000"},
      {57, " 18000 ", nullptr},
      {44, " 0 ", nullptr},
      {89, " 16 ", "item 89 (ASPCOLR 1) is 16, outside 0..15"},
      {102, "-3 ", "item 102 (ASPCOLR 14) is -3, outside 0..15"},
      {102, " 15 ", nullptr},
      {58, " 2147483647 ", nullptr},  // the ignored item after the angles
      // An item that holds no number is no angle and no colour (it would
      // read as 0).
      {46, "NaN", "item 46 (AspectAngles 3) is \"NaN\", not a number"},
      {44, "inf", "item 44 (AspectAngles 1) is \"inf\", not a number"},
      {57, "", "item 57 (AspectAngles 14) is \"\", not a number"},
      {95, "red", "item 95 (ASPCOLR 7) is \"red\", not a number"},
  };
  const testing_common::ScratchFolder folder("hs_tables");
  const std::string path = (folder.Fs() / "AS1.DAT").string();
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << As1With(c.item, c.value);
    SharedTables t;
    try {
      LoadAs1(path, t);
      // Reached when the load did not throw, which is right just for the cases without an error
      // text.
      EXPECT_EQ(c.error, nullptr) << "item " << c.item << " = " << c.value << " loaded";
    } catch (const FileError& e) {
      // Has to be an ASSERT: going on with a null error would add a null pointer to a string in
      // the next line.
      ASSERT_NE(c.error, nullptr) << e.what();
      EXPECT_EQ(std::string(e.what()), path + ": " + c.error);
    }
  }
}

TEST(Misc, CarriesLinesTwoAndThree) {
  const testing_common::ScratchFolder folder("hs_misc");
  const auto dir = folder.Fs();
  std::string path = (dir / "MISC.DAT").string();
  std::ofstream(path) << " 1 \r\n 7 \r\n 9 \r\n 1 \r\n";
  MiscValues m = ReadMisc(path);
  // suiteToken() gives access to the fourth value itself, so assigning to it changes what
  // WriteMisc puts in the last line.
  m.suiteToken() = 0;
  ASSERT_TRUE(WriteMisc(path, m));
  EXPECT_EQ(*ReadWholeFile(path), " 1 \r\n 7 \r\n 9 \r\n 0 \r\n");
  // A missing file reads as token 0, the same as a closed suite, and does not throw.
  MiscValues missing = ReadMiscLenient((dir / "NONE.DAT").string());
  EXPECT_EQ(missing.suiteToken(), 0);
}

TEST(Misc, CarriedValuesComeBackWithAllTheirDigits) {
  const testing_common::ScratchFolder folder("hs_misc");
  const std::string path = (folder.Fs() / "MISC.DAT").string();
  // -16777217 is one past 2 to the power 24, where single precision no longer holds every whole
  // number; it would turn into -16777216. 12345678 has more digits than a seven-digit field keeps.
  std::ofstream(path) << " 0 \r\n 12345678 \r\n-16777217 \r\n 1 \r\n";
  // Each turn reads what the turn before wrote, so a loss that appears only on rewriting would
  // show. The token goes 0, 1, 0 meanwhile.
  for (int rewrite = 0; rewrite < 3; ++rewrite) {
    MiscValues m = ReadMisc(path);
    EXPECT_EQ(m.v[2], 12345678) << rewrite;
    EXPECT_EQ(m.v[3], -16777217) << rewrite;
    m.firstRun() = 1;
    m.suiteToken() = rewrite % 2;
    ASSERT_TRUE(WriteMisc(path, m));
    EXPECT_EQ(*ReadWholeFile(path), " 1 \r\n 12345678 \r\n-16777217 \r\n " + std::to_string(rewrite % 2) + " \r\n");
  }
}

TEST(Misc, MissingOrShortFiles) {
  const testing_common::ScratchFolder folder("hs_misc");
  const std::string path = (folder.Fs() / "MISC.DAT").string();
  struct Case {
    const char* content;
    // Entry 0 is unused and stays 0. Where the file gives nothing, the first-run flag becomes 1
    // and the other values 0; a fraction is rounded, so 3.5 in the third place gives 4.
    std::array<long, 5> lenient;
    const char* strictError;  // nullptr: reads
  };
  const Case cases[] = {
      {" 1 \r\n 7 \r\n 9 \r\n 1 \r\n", {0, 1, 7, 9, 1}, nullptr},
      {" 1 \r\n 7 \r\n", {0, 1, 7, 0, 0}, "Input past end of file: "},
      {"", {0, 1, 0, 0, 0}, "Input past end of file: "},
      // A first-run flag that cannot be read is no first run.
      {"x\r\n 2 \r\n 3.5 \r\n 1 \r\n", {0, 1, 2, 4, 1}, nullptr},
      {"\r\n 2 \r\n 3 \r\n 1 \r\n", {0, 1, 2, 3, 1}, nullptr},
      {"\x01\x02\xff", {0, 1, 0, 0, 0}, "Input past end of file: "},
      {" 0 \r\n 2 \r\n 3 \r\n 1 \r\n", {0, 0, 2, 3, 1}, nullptr},
      // Nor is one that is negative or a fraction (it would round to 0).
      {"-.5\r\n 2 \r\n 3 \r\n 1 \r\n", {0, 1, 2, 3, 1}, nullptr},
      {"-5 \r\n 2 \r\n 3 \r\n 1 \r\n", {0, 1, 2, 3, 1}, nullptr},
      {" 0.4 \r\n 2 \r\n 3 \r\n 1 \r\n", {0, 1, 2, 3, 1}, nullptr},
      {" 2 \r\n 2 \r\n 3 \r\n 1 \r\n", {0, 2, 2, 3, 1}, nullptr},
      {" 1, 7, 9, 0\r\n", {0, 1, 7, 9, 0}, nullptr},
  };
  for (const Case& c : cases) {
    // Truncated for each case, or the tail of a longer case would follow a shorter one.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
    EXPECT_EQ(ReadMiscLenient(path).v, c.lenient) << c.content;
    if (c.strictError) {
      try {
        ReadMisc(path);
        ADD_FAILURE() << "no error for " << c.content;
      } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), c.strictError + path) << c.content;
      }
    } else {
      // Where the strict reader succeeds, it must agree with the lenient one, so one expected
      // array serves both.
      EXPECT_EQ(ReadMisc(path).v, c.lenient) << c.content;
    }
  }
  std::filesystem::remove(path);
  EXPECT_THROW(ReadMisc(path), FileError);
  // No file at all gives the same defaults as an empty one.
  EXPECT_EQ(ReadMiscLenient(path).v, (std::array<long, 5>{0, 1, 0, 0, 0}));
}

TEST(As1, ItemsInTheirPlaces) {
  // A file of the layout with every item told apart.
  // Each section: texts stem1..stemN and a separator text, or integers
  // base+1..base+N and an ignored integer.
  struct Section {
    // A stem of its own for each text section means that a name loaded into the wrong table is
    // seen at once.
    std::string stem;  // "" for integers
    int count, base;
  };
  // In file order. The angles start from 1000 and the colours from 0, so neither can be taken for
  // the other, and both stay inside their allowed ranges.
  const Section sections[] = {{"pn", 14, 0}, {"pl", 14, 0}, {"sn", 12, 0}, {"", 14, 1000},
                              {"amn", 14, 0}, {"an", 14, 0}, {"", 14, 0}};
  std::string content;
  for (const Section& sec : sections) {
    for (int i = 1; i <= sec.count; ++i)
      content += sec.stem.empty() ? " " + std::to_string(sec.base + i) + " \r\n" : sec.stem + std::to_string(i) + "\r\n";
    // The extra item must be stepped over. Taken for a colour, 99 would be outside 0..15; taken
    // for an angle, sep would be no number.
    content += sec.stem.empty() ? " 99 \r\n" : "sep\r\n";
  }
  auto texts = [&](const std::string& stem, int n) {
    for (int i = 1; i <= n; ++i) content += stem + std::to_string(i) + "\r\n";
  };
  // These 13 items lie between the number after the colours and the first pattern name, and belong
  // to no table.
  texts("skip", 13);
  // The quotes keep the comma inside the item; without them this would be two items and the later
  // names would move up by one.
  content += "\"KITE, QUOTED\"\r\n";
  texts("pat", 10);
  const testing_common::ScratchFolder folder("hs_tables");
  const std::string path = (folder.Fs() / "AS1.DAT").string();
  std::ofstream(path, std::ios::binary) << content;
  SharedTables t;
  LoadAs1(path, t);
  LoadPatternNames(path, t);
  EXPECT_EQ(t.PointNames[1], "pn1");
  EXPECT_EQ(t.PointNames[14], "pn14");
  EXPECT_EQ(t.PointLabels[1], "pl1");
  EXPECT_EQ(t.PointLabels[14], "pl14");
  EXPECT_EQ(t.SignNames[12], "sn12");
  EXPECT_EQ(t.AspectAngles[1], 1001);
  EXPECT_EQ(t.AspectAngles[14], 1014);
  EXPECT_EQ(t.AspectMenuNames[1], "amn1");
  EXPECT_EQ(t.AspectMenuNames[14], "amn14");
  EXPECT_EQ(t.AspectNames[14], "an14");
  EXPECT_EQ(t.ASPCOLR[1], 1);
  EXPECT_EQ(t.ASPCOLR[14], 14);
  EXPECT_EQ(t.PatternNames[1], "KITE, QUOTED");
  // The quoted name holds place 1, so pat1 lands in 2 and pat10 in 11.
  EXPECT_EQ(t.PatternNames[2], "pat1");
  EXPECT_EQ(t.PatternNames[11], "pat10");
  // Cut after item 102: past the end.
  const size_t cut = content.find(" 14 \r\n 99 \r\n");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content.substr(0, cut + 6);
  EXPECT_THROW(LoadAs1(path, t), FileError);
  // With cut + 12 the ignored number is back: LoadAs1 is content, while the pattern names are
  // still missing.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content.substr(0, cut + 12);
  EXPECT_NO_THROW(LoadAs1(path, t));
  EXPECT_THROW(LoadPatternNames(path, t), FileError);
}

}  // namespace
}  // namespace hs
