/*
 * Checks the text layer beneath the data files: formatting numbers, reading items and lines,
 * rounding, padding and replacing a file whole. The expected strings fix the file format, so a
 * change in them means that files already written would read or compare differently.
 */
#include "textio.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace hs {
namespace {

struct NumberCase {
  double value;
  const char* field;
};

TEST(NumberField, FormsOfTheNumericLine) {
  const NumberCase cases[] = {
      {0, " 0 "},          {5, " 5 "},           {-3, "-3 "},         {0.5, " .5 "},
      {-0.5, "-.5 "},      {0.75, " .75 "},      {271.83, " 271.83 "}, {359.99, " 359.99 "},
      {12345678, " 1.234568E+07 "}, {1234567, " 1234567 "}, {0.001, " .001 "},
      {0.0001, " 1E-04 "}, {100, " 100 "},       {0.649, " .649 "},   {-40.5, "-40.5 "},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberField(c.value), c.field) << "value " << c.value;
}

TEST(NumberField, SingleKeepsSevenDigits) {
  EXPECT_EQ(NumberField(1.0 / 3.0), " .3333333 ");
  EXPECT_EQ(NumberFieldDouble(1.0 / 3.0), " .3333333333333333 ");
  EXPECT_EQ(ShortDecimal(-0.25), "-.25");
  EXPECT_EQ(ShortDecimal(271.83f), "271.83");
}

struct ItemCase {
  const char* content;
  std::vector<std::string> items;
};

// A comma or a line end closes an item, and an empty line is an empty item. Blanks around unquoted
// text are dropped, text after a closing quote is skipped, and an open quote ends with its line.
TEST(ItemReader, SplitsItemsAsTheFilesExpect) {
  const ItemCase cases[] = {
      {"a,b\r\nc\r\n", {"a", "b", "c"}},
      {"  lead, trail   \r\n", {"lead", "trail"}},
      {"\"quoted, with comma\",next\r\n", {"quoted, with comma", "next"}},
      {"\"q\" junk,x\r\n", {"q", "x"}},
      {"one\r\n\r\nthree\r\n", {"one", "", "three"}},
      {"no end", {"no end"}},
      {"lf\nonly\n", {"lf", "only"}},
      {"\"open quote\r\nnext\r\n", {"open quote", "next"}},
  };
  for (const auto& c : cases) {
    ItemReader r(c.content, "T");
    std::vector<std::string> got;
    while (!r.AtEnd()) got.push_back(r.Text());
    EXPECT_EQ(got, c.items) << "content " << c.content;
  }
}

// Text without a number reads as 0 and 12x as 12. Integer rounds a half to the even neighbour, so
// 2.5 gives 2 and 3.5 gives 4.
TEST(ItemReader, NumbersAndEnd) {
  ItemReader r(" .5 \r\n-3 \r\nabc\r\n 12x\r\n2.5\r\n3.5\r\n", "X.DAT");
  EXPECT_DOUBLE_EQ(r.Number(), 0.5);
  EXPECT_DOUBLE_EQ(r.Number(), -3);
  EXPECT_DOUBLE_EQ(r.Number(), 0);
  EXPECT_DOUBLE_EQ(r.Number(), 12);
  EXPECT_EQ(r.Integer(), 2);  // half to even
  EXPECT_EQ(r.Integer(), 4);
  EXPECT_TRUE(r.AtEnd());
  try {
    r.Text();
    FAIL() << "no error past the end";
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "Input past end of file: X.DAT");
  }
}

// Line takes the rest of the line uncut, and the next Text starts on the line after it.
TEST(ItemReader, WholeLinesKeepBlanksAndCommas) {
  ItemReader r("  40.45, x \r\nnext\r\n", "T");
  EXPECT_EQ(r.Line(), "  40.45, x ");
  EXPECT_EQ(r.Text(), "next");
}

TEST(ItemReader, MissingFile) {
  try {
    ItemReader::Open("NO-SUCH.DAT");
    FAIL();
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "File not found: NO-SUCH.DAT");
  }
}

TEST(Rounding, HalfToEvenAndFloor) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.51), 3);
  // Floor goes down, not towards zero: -0.1 gives -1.
  EXPECT_EQ(FloorToLong(-0.1), -1);
}

TEST(Fields, CutAndPad) {
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", 4), "abcd");
  EXPECT_EQ(PadLeft("7", 3), "  7");
  // Too long a text loses its right end here too, although the padding goes on the left.
  EXPECT_EQ(PadLeft("1234", 3), "123");
  EXPECT_EQ(Trim("  a b  "), "a b");
}

// The temporary file sits beside the target under the name with .tmp added and must be gone after
// a successful write.
TEST(WriteFileAtomic, ReplacesWholeAndLeavesNoTemporary) {
  const testing_common::ScratchFolder folder("hs_textio");
  const auto dir = folder.Fs();
  std::string path = (dir / "STATE.DAT").string();
  LineWriter w;
  w.Number(1).Text("two");
  ASSERT_TRUE(w.Commit(path));
  EXPECT_EQ(*ReadWholeFile(path), " 1 \r\ntwo\r\n");
  EXPECT_FALSE(FileExists(path + ".tmp"));
  // A write into a folder that does not exist fails and reports it.
  EXPECT_FALSE(WriteFileAtomic((dir / "none" / "X.DAT").string(), "x"));
}

}  // namespace
}  // namespace hs
