/*
 * Checks the text layer that the data files pass through: turning numbers into fields, reading
 * items back, rounding, padding, and replacing files as a whole. LineWriter ends each field with
 * CR LF, and ItemReader takes such text apart again at commas and line ends; numbers travel as
 * text between the two, so the tests also read written fields back. Reading errors arrive as
 * FileError with the file's name in the message, whereas the writers return a FileOutcome that
 * tests as false. Expected texts are exact, blanks and line ends included.
 */
#include "textio.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

namespace hs {
namespace {

struct NumberCase {
  double value;
  const char* field;
};

// A field has a blank or a minus in front and a blank behind, and no zero before the point. Seven
// digits are kept: 1234567 is written out, while 12345678 needs eight and turns into 1.234568E+07.
// On the small side .001 stays plain and 0.0001 becomes 1E-04.
TEST(NumberField, FormsOfTheNumericLine) {
  const NumberCase cases[] = {
      {0, " 0 "},          {5, " 5 "},           {-3, "-3 "},         {0.5, " .5 "},
      {-0.5, "-.5 "},      {0.75, " .75 "},      {271.83, " 271.83 "}, {359.99, " 359.99 "},
      {12345678, " 1.234568E+07 "}, {1234567, " 1234567 "}, {0.001, " .001 "},
      {0.0001, " 1E-04 "}, {100, " 100 "},       {0.649, " .649 "},   {-40.5, "-40.5 "},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberField(c.value), c.field) << "value " << c.value;
}

// A tie goes to the even neighbour: 1234567.5 goes up to 1234568, and 1234568.5 goes down to the
// same number. Negative zero loses its sign, because the field for zero has a blank in front.
TEST(NumberField, SevenDigitsRoundHalfToEven) {
  // Ties that a single-precision value can hold exactly.
  const NumberCase cases[] = {
      {1234567.5, " 1234568 "},  {1234568.5, " 1234568 "},  {-1234567.5, "-1234568 "},
      {8388606.5, " 8388606 "},  {123.456789, " 123.4568 "}, {-0.03125, "-.03125 "},
      {9999999, " 9999999 "},    {10000000, " 1E+07 "},      {-12345678, "-1.234568E+07 "},
      {0.1, " .1 "},             {-0.001, "-.001 "},         {1e-5, " 1E-05 "},
      {-0.0, " 0 "},             {0.999999949, " .9999999 "},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberField(c.value), c.field) << "value " << c.value;
}

// The first loop compares our parser with the library's on the same text, so it also holds for
// values that lost digits when written.
TEST(NumberField, ReadsBackAsTheSameSingleValue) {
  for (const double v : {0.0, 0.5, -0.5, 271.83, -40.5, 0.649, 1.0 / 3, 1234567.0, 12345678.0, -1e-5, 6.02e23,
                         359.99, 0.001, 98765.43})
    EXPECT_EQ(static_cast<float>(ParseLeadingNumber(NumberField(v))), static_cast<float>(std::stof(NumberField(v))))
        << v;
  // Compared with the original value this time, so the list leaves out numbers such as 12345678
  // and 1/3, which seven digits cannot bring back.
  for (const double v : {0.5, -0.5, 271.83, -40.5, 0.649, 359.99, 0.001, 98765.43, 1234567.0})
    EXPECT_EQ(static_cast<float>(ParseLeadingNumber(NumberField(v))), static_cast<float>(v)) << v;
}

TEST(IntegerField, AllDigits) {
  const struct {
    long value;
    const char* field;
  } cases[] = {{0, " 0 "}, {1, " 1 "}, {-5, "-5 "}, {12345678, " 12345678 "}, {-2147483647, "-2147483647 "}};
  for (const auto& c : cases) EXPECT_EQ(IntegerField(c.value), c.field) << c.value;
  LineWriter w;
  // 16777217 does not fit single precision; the whole-number field has to keep its last digit
  // where the ordinary number field would not.
  w.Integer(16777217).Integer(-3);
  EXPECT_EQ(w.Content(), " 16777217 \r\n-3 \r\n");
}

// Reading stops at the first character that cannot continue the number, and no number at all gives
// 0. An exponent without digits is dropped (3E is 3), D serves as well as E, and a blank after the
// sign ends the attempt, so "- 5" is 0.
TEST(ParseLeadingNumber, TheNumberAtTheStart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {" 5 ", 5},       {"-3 ", -3},        {" .5 ", 0.5},       {"-.25", -0.25},   {"+7", 7},
      {"1.234568E+07", 12345680}, {"1E-04", 0.0001}, {"2.5e2", 250}, {"1D+02", 100}, {"12x", 12},
      {"3E", 3},        {"4E+", 4},         {"1.5.3", 1.5},      {"abc", 0},        {"", 0},
      {"-", 0},         {".", 0},           {"  \t 8", 8},       {"- 5", 0},        {"0012", 12},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseLeadingNumber(c.text), c.value) << "text '" << c.text << "'";
}

TEST(NumberField, SingleKeepsSevenDigits) {
  EXPECT_EQ(NumberField(1.0 / 3.0), " .3333333 ");
  // The double form keeps sixteen digits of the same value where the single form keeps seven.
  EXPECT_EQ(NumberFieldDouble(1.0 / 3.0), " .3333333333333333 ");
  // ShortDecimal has the digits of a field without the blanks around them.
  EXPECT_EQ(ShortDecimal(-0.25), "-.25");
  EXPECT_EQ(ShortDecimal(271.83f), "271.83");
}

struct ItemCase {
  const char* content;
  std::vector<std::string> items;
};

// A comma or a line end closes an item, so a comma right before the line end leaves an empty item:
// a, then nothing, then b. Quotes count just at the start of an item; what follows the closing
// quote up to the comma is dropped. Byte 0x1A ends the text wherever more may follow.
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
      {"  \"a b\"  ,c\r\n", {"a b", "c"}},
      {"a,,b\r\n", {"a", "", "b"}},
      {"a,\r\nb\r\n", {"a", "", "b"}},
      {"\tTab\t,x\r\n", {"Tab", "x"}},
      {"cr\ronly\r", {"cr", "only"}},
      {"in\"side\"q\r\n", {"in\"side\"q"}},
      {"\"\"\r\nafter\r\n", {"", "after"}},
      {"end\r\n\x1a junk after the mark\r\n", {"end"}},
  };
  for (const auto& c : cases) {
    // The second argument is the name that error messages use; no file is opened here.
    ItemReader r(c.content, "T");
    std::vector<std::string> got;
    while (!r.AtEnd()) got.push_back(r.Text());
    EXPECT_EQ(got, c.items) << "content " << c.content;
  }
}

TEST(ItemReader, NumbersAndEnd) {
  ItemReader r(" .5 \r\n-3 \r\nabc\r\n 12x\r\n2.5\r\n3.5\r\n", "X.DAT");
  EXPECT_DOUBLE_EQ(r.Number(), 0.5);
  EXPECT_DOUBLE_EQ(r.Number(), -3);
  // Text that is no number still uses up its item and gives 0, so the next call reads 12x.
  EXPECT_DOUBLE_EQ(r.Number(), 0);
  EXPECT_DOUBLE_EQ(r.Number(), 12);
  EXPECT_EQ(r.Integer(), 2);  // half to even
  EXPECT_EQ(r.Integer(), 4);
  // The line end after the last item does not count as one more empty item.
  EXPECT_TRUE(r.AtEnd());
  try {
    r.Text();
    FAIL() << "no error past the end";
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "Input past end of file: X.DAT");
  }
}

TEST(ItemReader, WholeLinesKeepBlanksAndCommas) {
  ItemReader r("  40.45, x \r\nnext\r\n", "T");
  // Line returns the rest of the line as it stands and takes the line end with it, which is why
  // Text starts on the next line.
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

TEST(Rounding, OutOfRangeHoldsAtTheEnds) {
  EXPECT_EQ(RoundHalfEven(1e30), std::numeric_limits<long>::max());
  EXPECT_EQ(RoundHalfEven(-1e30), std::numeric_limits<long>::min());
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()), std::numeric_limits<long>::max());
  // NaN has no nearest whole number and gives 0, not one of the ends.
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(FloorToLong(-1e300), std::numeric_limits<long>::min());
  // Near 1e15 a double still holds halves exactly, so this is a true tie and goes to the even
  // number below.
  EXPECT_EQ(RoundHalfEven(1e15 + 0.5), 1000000000000000);
  // 1E999 is larger than a double can hold, and the whole-number read still stops at the largest
  // long.
  ItemReader r("1E999\r\n", "X");
  EXPECT_EQ(r.Integer(), std::numeric_limits<long>::max());
}

TEST(Rounding, HalfToEvenAndFloor) {
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfEven(-3.5), -4);
  EXPECT_EQ(RoundHalfEven(-2.51), -3);
  EXPECT_EQ(FloorToLong(2.9), 2);
  EXPECT_EQ(FloorToLong(-2.0), -2);
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.51), 3);
  // Floor goes down and not towards zero, so -0.1 gives -1, while rounding -0.5 gives 0.
  EXPECT_EQ(FloorToLong(-0.1), -1);
}

TEST(Fields, CutAndPad) {
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", 4), "abcd");
  EXPECT_EQ(PadLeft("7", 3), "  7");
  // A text that is too long loses its right end here as well: 1234 becomes 123, not 234.
  EXPECT_EQ(PadLeft("1234", 3), "123");
  EXPECT_EQ(Trim("  a b  "), "a b");
}

TEST(FileNames, InFolderOneLineAndEndMark) {
  EXPECT_EQ(InFolder("", "PATH.DAT"), "PATH.DAT");
  EXPECT_EQ(InFolder(".", "PATH.DAT"), "PATH.DAT");
  EXPECT_EQ(InFolder("/run", "PATH.DAT"), "/run/PATH.DAT");
  EXPECT_EQ(InFolder("/run/", "PATH.DAT"), "/run/PATH.DAT");
  // Each control character becomes one blank, so CR LF gives two. The literal is split because a c
  // straight after \x1a would be read as another hex digit.
  EXPECT_EQ(AsOneLine("a\r\nb\x1a" "c"), "a  b c");
  EXPECT_EQ(UpToEndMark("one\r\ntwo\r\n\x1a\x1a junk"), "one\r\ntwo\r\n");
  EXPECT_EQ(UpToEndMark("no mark"), "no mark");
}

TEST(FileWriters, BothFormsReplaceWholeAndLeaveNoTemporary) {
  const testing_common::ScratchFolder folder("hs_textio");
  const auto dir = folder.Fs();
  for (const Durability d : {Durability::kDurable, Durability::kRemade}) {
    const std::string path = (dir / "STATE.DAT").string();
    // The first text is longer than the second, so a write over the old bytes in place would leave
    // a tail behind.
    ASSERT_TRUE(WriteFileAs(d, path, "old and longer\r\n"));
    LineWriter w;
    w.Number(1).Text("two");
    ASSERT_TRUE(WriteFileAs(d, path, w.Content()));
    EXPECT_EQ(*ReadWholeFile(path), " 1 \r\ntwo\r\n");
    EXPECT_FALSE(FileExists(TemporaryOf(path)));
    // A write into a folder that does not exist fails and names the file.
    const FileOutcome failed = WriteFileAs(d, (dir / "none" / "X.DAT").string(), "x");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.message.find("Cannot write "), std::string::npos) << failed.message;
    EXPECT_NE(failed.message.find("X.DAT"), std::string::npos) << failed.message;
  }
  // A folder in the place of the file is never exchanged for it.
  std::filesystem::create_directory(dir / "F.DAT");
  for (const Durability d : {Durability::kDurable, Durability::kRemade}) {
    // The write has to fail without touching the folder, and must not leave its temporary file
    // beside it.
    EXPECT_FALSE(WriteFileAs(d, (dir / "F.DAT").string(), "f"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "F.DAT"));
    EXPECT_FALSE(FileExists((dir / "F.DAT.tmp").string()));
  }
  EXPECT_TRUE(WriteDurableFile((dir / "D.DAT").string(), "d"));
  EXPECT_TRUE(WriteRemadeFile((dir / "R.DAT").string(), "r"));
  EXPECT_TRUE(SyncFolderContents(dir.string()));
  EXPECT_FALSE(SyncFolderContents((dir / "none").string()));
}

// A name is ours if a known upper-case extension stands before a lower-case .tmp and the part in
// front is neither empty nor holds small letters or blanks. So PATH.tmp, A.EXE.tmp and
// wheel.png.tmp are left to their owners.
TEST(FileWriters, TheSuiteTemporaryNames) {
  struct Case {
    const char* name;
    bool ours;
  };
  const Case cases[] = {
      {"PATH.DAT.tmp", true},     {"N91.TXT.tmp", true},       {"PREF-CHT.DAT.tmp", true},
      {"A_EINSTEIN.HTM.tmp", true}, {"WHEEL-2X.PNG.tmp", true}, {"!PAPER.GIF.tmp", true},
      {"PATH.DAT", false},        {"notes.txt.tmp", false},    {"PATH.DAT.TMP", false},
      {"PATH.tmp", false},        {".DAT.tmp", false},         {"A.EXE.tmp", false},
      {"A B.DAT.tmp", false},     {"wheel.png.tmp", false},    {".tmp", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSuiteTemporaryName(c.name), c.ours) << c.name;
}

// A stream read line by line gives the lines SplitLines gives for the same
// text, whatever the line ends.
TEST(Lines, NextLineReadsAsSplitLines) {
  // The texts mix CR LF, lone LF and lone CR. In a\r\r\nb a lone CR stands right before a CR LF
  // pair, so a reader has to look one character past each CR. The last text opens with a UTF-8
  // byte order mark.
  const char* texts[] = {"", "a", "a\r\nb\r\n", "a\nb", "a\rb\r", "\r\n\r\n", "a\r\r\nb", "x\n\ny\r\n",
                         "\xEF\xBB\xBFh,i\r\n1,2"};
  for (const char* t : texts) {
    std::istringstream in(t);
    std::vector<std::string> lines;
    for (std::string l; NextLine(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, SplitLines(t)) << "text \"" << t << "\"";
  }
}

}  // namespace
}  // namespace hs
