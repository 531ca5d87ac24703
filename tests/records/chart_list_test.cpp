/*
 * Checks the fixed-width chart record and the numbered list files made of such records. A
 * ChartRecord is joined into a 118-character line, split back, and converted between list form
 * (33S52, 09:45) and memory form (-33.52, 09.45), the form in which it is judged usable or not.
 * The file tests put raw bytes into a scratch file such as N3.TXT, read it through ChartList, and
 * compare the bytes left by Append or AddToRecent. Records and items count from 1, and list 91
 * holds the recent charts, newest first.
 */
#include "chart_list.h"

#include <gtest/gtest.h>

#include "scratch_dir.h"
#include "textio.h"

namespace hs {
namespace {

using testing::DataFile;
using testing::ListRecord;

class ChartListFile : public testing::ScratchDir {};

// Gives the 118 characters without a line end; a test that builds whole records adds CR LF to
// reach 120 bytes.
std::string Line(const std::string& first, const std::string& last) {
  return JoinRecordLine(ListRecord(first, last));
}

// Names the charts P1 to Pn, so a last name tells which record was read. Records(20) is 2400
// bytes.
std::string Records(int n, const std::string& stem = "P") {
  std::string out;
  for (int i = 1; i <= n; ++i) out += Line("X", stem + std::to_string(i)) + "\r\n";
  return out;
}

// ----------------------------------------------------------------- layout

TEST(RecordLayout, StartAndWidthTexts) {
  // Starts are columns counted from 1, and index 0 is filler because items are numbered from 1.
  // Item 2, the last name, opens the line at column 1; item 1 follows at 16.
  const int starts[] = {0, 16, 1, 31, 36, 39, 42, 48, 51, 66, 81, 96, 104, 112};
  const int widths[] = {0, 15, 15, 4, 2, 2, 5, 2, 15, 15, 15, 7, 7, 5};
  for (int k = 1; k <= kChartItems; ++k) {
    EXPECT_EQ(FieldStart(k), starts[k]) << "item " << k;
    EXPECT_EQ(FieldWidth(k), widths[k]) << "item " << k;
  }
}

TEST(RecordLayout, FieldsAtTheirColumns) {
  ChartRecord r = ListRecord("ALBERT", "EINSTEIN");
  r[11] = "48N24";
  r[12] = "10E00";
  r[13] = "-.667";
  const std::string line = JoinRecordLine(r);
  ASSERT_EQ(line.size(), 118u);
  // substr counts from 0, so the latitude, item 11 in column 96, is found at 95. Item 13 ends in
  // column 116, and the last two columns stay blank.
  EXPECT_EQ(line.substr(0, 15), "EINSTEIN       ");
  EXPECT_EQ(line.substr(15, 15), "ALBERT         ");
  EXPECT_EQ(line.substr(30, 4), "1950");
  EXPECT_EQ(line.substr(35, 2), "6 ");
  EXPECT_EQ(line.substr(41, 5), "10:05");
  EXPECT_EQ(line.substr(47, 2), "AM");
  EXPECT_EQ(line.substr(95, 7), "48N24  ");
  EXPECT_EQ(line.substr(103, 7), "10E00  ");
  EXPECT_EQ(line.substr(111, 5), "-.667");
  EXPECT_EQ(line.substr(116), "  ");
}

TEST(RecordLayout, LongItemsAreCutAndControlsBlanked) {
  ChartRecord r = ListRecord("ABCDEFGHIJKLMNOPQRS", "LINE\r\nBREAK");
  // Nineteen letters are cut to the 15 of the column. CR and LF become one blank apiece; left in,
  // they would end the record early for a line reader.
  const std::string line = JoinRecordLine(r);
  ASSERT_EQ(line.size(), 118u);
  EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(SplitRecordLine(line)[1], "ABCDEFGHIJKLMNO");
  EXPECT_EQ(SplitRecordLine(line)[2], "LINE  BREAK");
}

TEST(RecordLayout, InstalledListsRoundTripByteForByte) {
  for (const char* name : {"N1.TXT", "N2.TXT"}) {
    const std::string content = DataFile(name);
    ASSERT_FALSE(content.empty()) << name;
    ASSERT_EQ(content.size() % kRecordBytes, 0u) << name;
    // Two trips must give back the same bytes: split and join, and the longer one through memory
    // form. The size check above matters here, as substr throws when asked to start past the end
    // of a cut-off record.
    for (size_t at = 0; at < content.size(); at += kRecordBytes) {
      const std::string line = content.substr(at, kRecordChars);
      EXPECT_EQ(content.substr(at + kRecordChars, 2), "\r\n") << name << " record " << at / 120 + 1;
      EXPECT_EQ(JoinRecordLine(SplitRecordLine(line)), line) << name << " record " << at / 120 + 1;
      const ChartRecord memory = ToMemoryForm(SplitRecordLine(line));
      EXPECT_TRUE(ChartRecordUsable(memory)) << name << ": " << line;
      EXPECT_EQ(JoinRecordLine(ToListForm(memory)), line) << name << " record " << at / 120 + 1;
    }
  }
  EXPECT_GE(DataFile("N1.TXT").size() / kRecordBytes, 12u);
  EXPECT_EQ(DataFile("N91.TXT"), "");
}

// ------------------------------------------------------------ conversions

struct AngleCase {
  const char* list;
  const char* memory;
};

TEST(Conversions, LatitudeBothWays) {
  // N becomes plus and S becomes minus. The digits after the point are minutes, not a decimal
  // fraction: 33S52 is 33 degrees 52 minutes south, kept as -33.52.
  const AngleCase cases[] = {{"33S52", "-33.52"}, {"45N00", "+45.00"}, {"0N30", "+0.30"},
                             {"90S00", "-90.00"}, {"48N24", "+48.24"}};
  for (const auto& c : cases) {
    EXPECT_EQ(LatitudeToMemory(c.list), c.memory) << c.list;
    EXPECT_EQ(LatitudeToList(c.memory), c.list) << c.memory;
  }
  EXPECT_EQ(LatitudeToMemory("33s52"), "-33.52");
  EXPECT_EQ(LatitudeToList("45.00"), "45N00");  // PATH.DAT form: no "+"
}

// Whole degrees without a point keep their hemisphere on the screen, and
// read back as the same signed number.
TEST(Conversions, WholeDegreesKeepTheirHemisphere) {
  // The sign stands for different letters in the two columns: -45 is 45S00 as a latitude but 45E00
  // as a longitude, because west is positive. A bare sign has no degrees and gives an empty item.
  const struct {
    const char* memory;
    const char* latitude;
    const char* longitude;
  } cases[] = {{"-45", "45S00", "45E00"}, {"+45", "45N00", "45W00"}, {"12", "12N00", "12W00"},
               {"", "", ""}, {"-", "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(LatitudeToList(c.memory), c.latitude) << "'" << c.memory << "'";
    EXPECT_EQ(LongitudeToList(c.memory), c.longitude) << "'" << c.memory << "'";
    if (*c.latitude) {
      // Compared as numbers because the text changes on the way: -45 becomes 45S00 and returns as
      // -45.00.
      EXPECT_EQ(ParseLeadingNumber(LatitudeToMemory(c.latitude)), ParseLeadingNumber(c.memory)) << c.memory;
      EXPECT_EQ(ParseLeadingNumber(LongitudeToMemory(c.longitude)), ParseLeadingNumber(c.memory)) << c.memory;
    }
  }
}

TEST(Conversions, LongitudeBothWays) {
  const AngleCase cases[] = {{"2E20", "-2.20"}, {"77W00", "+77.00"}, {"118W15", "+118.15"},
                             {"10E00", "-10.00"}, {"0W08", "+0.08"}};
  for (const auto& c : cases) {
    EXPECT_EQ(LongitudeToMemory(c.list), c.memory) << c.list;
    EXPECT_EQ(LongitudeToList(c.memory), c.list) << c.memory;
  }
}

TEST(Conversions, WholeRecord) {
  ChartRecord list = ListRecord("ann", "lee");
  list[6] = "09:45";
  list[7] = "pm";
  list[8] = " sydney ";
  list[11] = "33S52";
  list[12] = "151E13";
  list[13] = "-10";
  // Names pass through as typed, but the AM/PM and the place are put in capitals and the place
  // loses its outer blanks. The time swaps its colon for a point here and gets it back from
  // ToListForm.
  const ChartRecord m = ToMemoryForm(list);
  EXPECT_EQ(m[1], "ann");  // names keep their case
  EXPECT_EQ(m[2], "lee");
  EXPECT_EQ(m[6], "09.45");
  EXPECT_EQ(m[7], "PM");
  EXPECT_EQ(m[8], "SYDNEY");
  EXPECT_EQ(m[11], "-33.52");
  EXPECT_EQ(m[12], "-151.13");
  EXPECT_EQ(m[13], "-10");
  EXPECT_TRUE(m[14].empty() && m[15].empty() && m[16].empty());
  const ChartRecord back = ToListForm(m);
  EXPECT_EQ(back[6], "09:45");
  EXPECT_EQ(back[11], "33S52");
  EXPECT_EQ(back[12], "151E13");
}

struct NameCase {
  const char* first;
  const char* last;
  const char* shown;
};

TEST(Conversions, DisplayName) {
  // The cut at 15 characters includes the initial and point: "M." leaves room for 13 letters, so
  // ABCDEFGHIJKLMNO ends at M. A first name of blanks counts as none, and one without a last name
  // is shown whole.
  const NameCase cases[] = {
      {"JOHN", "SMITH", "J.SMITH"},
      {"", "SMITH", "SMITH"},
      {"   ", "SMITH", "SMITH"},
      {"JOHN", "", "JOHN"},
      {"", "", ""},
      {"MARY", "ABCDEFGHIJKLMNO", "M.ABCDEFGHIJKLM"},
      {"", "JA5-1999 09:30A", "JA5-1999 09:30A"},
  };
  for (const auto& c : cases) {
    ChartRecord r;
    r[1] = c.first;
    r[2] = c.last;
    EXPECT_EQ(DisplayName(r), c.shown) << "'" << c.first << "' '" << c.last << "'";
  }
}

TEST(Usability, BadItemsAreCaught) {
  const ChartRecord good = ToMemoryForm(ListRecord("A", "B"));
  ASSERT_TRUE(ChartRecordUsable(good));
  struct Bad {
    int item;
    const char* value;
  };
  // Each row changes one item of a usable record, so a refusal can come from that item alone.
  // Memory form is required, hence 45N00 fails. Digits after the point are minutes, so 11.60
  // fails, and +90.30 lies past the pole though its degrees are 90.
  const Bad cases[] = {{3, ""},      {3, "0"},       {3, "19X9"},    {4, "13"},     {4, "0"},
                       {5, "32"},    {5, "X"},       {6, "24.00"},   {6, "11.60"},  {6, "AB"},
                       {6, ""},      {7, "XM"},      {11, "+91.00"}, {11, "+9A.00"}, {11, "45N00"},
                       {11, "+90.30"}, {12, "+181.00"}, {12, ""},    {13, "abc"},   {13, "15"},
                       {13, ""},     {13, "1.2.3"}};
  for (const auto& c : cases) {
    ChartRecord r = good;
    r[c.item] = c.value;
    EXPECT_FALSE(ChartRecordUsable(r)) << "item " << c.item << " = '" << c.value << "'";
  }
  // The limits themselves are allowed: 90 degrees of latitude and 180 of longitude, both with zero
  // minutes. So is an hour of 00.
  ChartRecord edge = good;
  edge[6] = "00.10";
  edge[11] = "-90.00";
  edge[12] = "-180.00";
  edge[13] = "-.667";
  EXPECT_TRUE(ChartRecordUsable(edge));
}

// Blanks around an item are no part of it, a time of 13.00 or later is on
// the 24-hour clock and "pm" counts as "PM"; a record refused says which
// item refused it.
TEST(Usability, BlanksAroundItemsAndTheTwentyFourHourClockAreRead) {
  ChartRecord r = ToMemoryForm(ListRecord("A", "B"));
  r[3] = " 1879";
  r[5] = "14 ";
  r[6] = "13.30";
  r[7] = " pm";
  r[11] = " +48.24 ";
  r[12] = "-10.00 ";
  r[13] = "-.667 ";
  EXPECT_TRUE(ChartRecordUsable(r));
  EXPECT_EQ(ChartRecordProblem(r), "");
  struct Refused {
    int item;
    const char* value;
    const char* line;
  };
  // The message quotes the item without its outer blanks, so " 13" is reported as "13". The other
  // items still carry blanks from above and must not be named instead.
  const Refused cases[] = {
      {3, "0", "Chart not shown: item 3, the year, is \"0\""},
      {4, " 13", "Chart not shown: item 4, the month, is \"13\""},
      {6, "25.10", "Chart not shown: item 6, the time, is \"25.10\""},
      {7, "XM", "Chart not shown: item 7, the AM/PM, is \"XM\""},
      {11, "+91.00", "Chart not shown: item 11, the latitude, is \"+91.00\""},
      {13, "15", "Chart not shown: item 13, the time zone, is \"15\""},
  };
  for (const Refused& c : cases) {
    ChartRecord bad = r;
    bad[c.item] = c.value;
    EXPECT_EQ(ChartRecordProblem(bad), c.line);
    EXPECT_FALSE(ChartRecordUsable(bad));
  }
}

// ------------------------------------------------------------- list files

TEST_F(ChartListFile, MissingFileIsCreatedEmpty) {
  const ChartList list = ChartList::Numbered(dir_, 7);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.ReadLine(1));
  EXPECT_TRUE(list.EnsureExists());
  EXPECT_TRUE(Has("N7.TXT"));
  EXPECT_EQ(Get("N7.TXT"), "");
}

TEST_F(ChartListFile, ShortLastRecordIsNotCounted) {
  // Two whole records and 50 bytes make 290 bytes; readers leave the tail out. Record 0 is refused
  // too, as numbering starts at 1.
  Put("N3.TXT", Records(2) + Line("SHORT", "TAIL").substr(0, 50));
  const ChartList list = ChartList::Numbered(dir_, 3);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list.ReadLine(2));
  EXPECT_FALSE(list.ReadLine(3));
  EXPECT_FALSE(list.ReadNames(3));
  EXPECT_FALSE(list.ReadLine(0));
}

TEST_F(ChartListFile, AtMostOneHundredRecords) {
  // A list ends at 100, so record 101 cannot be read though its bytes are there. Append on a full
  // list gives no record number and must leave the file alone, including the five records past the
  // limit.
  Put("N4.TXT", Records(105));
  const ChartList list = ChartList::Numbered(dir_, 4);
  EXPECT_EQ(list.Count(), 100);
  EXPECT_EQ(list.ReadNames(100)->item[2], "P100");
  EXPECT_FALSE(list.ReadLine(101));
  EXPECT_FALSE(list.Append(ListRecord("NEW", "ONE")).record);
  EXPECT_EQ(Get("N4.TXT"), Records(105));
}

TEST_F(ChartListFile, InstalledRecordReadWholeAndByName) {
  Install("N1.TXT");
  const ChartList list = ChartList::Numbered(dir_, 1);
  EXPECT_EQ(list.Count(), 12);
  const auto names = list.ReadNames(1);
  ASSERT_TRUE(names);
  EXPECT_EQ(DisplayName(*names), "A.EINSTEIN");
  const auto chart = list.ReadChart(1);
  ASSERT_TRUE(chart);
  const char* expected[] = {"",      "ALBERT", "EINSTEIN",    "1879",    "3",      "14",    "11.30",
                            "AM",    "ULM",    "WURTTEMBERG", "GERMANY", "+48.24", "-10.00", "-.667"};
  for (int k = 1; k <= kChartItems; ++k) EXPECT_EQ((*chart)[k], expected[k]) << "item " << k;
}

TEST_F(ChartListFile, JunkRecordLoadsButIsNotUsable) {
  std::string junk(118, '\0');
  // The pattern puts an LF at offset 83 (83 * 37 + 11 = 3082, remainder 10) and a CR at offset 90.
  // The count must still be 2, so line ends inside a 120-byte record must not split it.
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 37 + 11) % 256);
  Put("N5.TXT", junk + "\r\n" + Line("OK", "FINE") + "\r\n");
  const ChartList list = ChartList::Numbered(dir_, 5);
  EXPECT_EQ(list.Count(), 2);
  const auto chart = list.ReadChart(1);
  ASSERT_TRUE(chart);
  EXPECT_FALSE(ChartRecordUsable(*chart));
  (void)DisplayName(*chart);
  EXPECT_TRUE(ChartRecordUsable(*list.ReadChart(2)));
}

TEST_F(ChartListFile, AppendKeepsAShortTailAsARecord) {
  // Forty characters cover both names, columns 1 to 30, so they survive the cut. Append must fill
  // the tail up to a whole record 3 first; put straight behind it, the new chart would start in
  // the middle of that record.
  const std::string tail = Line("HALF", "WRITTEN").substr(0, 40);
  Put("N6.TXT", Records(2) + tail);
  const ChartList list = ChartList::Numbered(dir_, 6);
  EXPECT_EQ(list.Append(ListRecord("NEW", "ONE")).record, 4);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(Get("N6.TXT").size(), 4u * kRecordBytes);
  EXPECT_EQ(list.ReadNames(3)->item[2], "WRITTEN");
  EXPECT_EQ(DisplayName(*list.ReadNames(4)), "N.ONE");
  EXPECT_EQ(Get("N6.TXT").substr(0, 240), Records(2));
}

// A list of three charts (the first three of N1) in each form its line
// ends may take after a copy through other tools: every form reads as the
// same three records, and adding a chart keeps all three and writes the
// list back as 120-byte records.
TEST_F(ChartListFile, EveryLineEndFormReadsByRecordsAndAppendKeepsEveryChart) {
  const std::string n1 = DataFile("N1.TXT");
  const std::vector<std::string> three = {n1.substr(0, 118), n1.substr(120, 118), n1.substr(240, 118)};
  auto joined = [&](const std::string& end) { return three[0] + end + three[1] + end + three[2] + end; };
  struct Form {
    const char* name;
    std::string content;
  };
  // Without line ends the records can be told apart by width alone: 3 * 118 is 354 bytes, or 355
  // with the end-of-file mark. The fourth form is 3 * 119 bytes less the last LF.
  const Form forms[] = {
      {"CR LF", joined("\r\n")},
      {"LF", joined("\n")},
      {"CR", joined("\r")},
      {"LF, none after the last", joined("\n").substr(0, 3 * 119 - 1)},
      {"none (354 bytes)", joined("")},
      {"none, end-of-file mark", joined("") + "\x1a"},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    // Put again in each round, because Append has rewritten the file with CR LF.
    Put("N3.TXT", f.content);
    const ChartList list = ChartList::Numbered(dir_, 3);
    EXPECT_EQ(list.Count(), 3);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(list.ReadLine(r).value_or(""), three[static_cast<size_t>(r - 1)]) << r;
    EXPECT_EQ(DisplayName(*list.ReadNames(2)), "C.JUNG");
    EXPECT_EQ(list.Append(ListRecord("NEW", "ONE")).record, 4);
    EXPECT_EQ(Get("N3.TXT"), joined("\r\n") + Line("NEW", "ONE") + "\r\n");
  }
}

TEST_F(ChartListFile, AppendToMissingList) {
  const ChartList list = ChartList::Numbered(dir_, 9);
  EXPECT_EQ(list.Append(ListRecord("NEW", "ONE")).record, 1);
  EXPECT_EQ(Get("N9.TXT"), Line("NEW", "ONE") + "\r\n");
}

// ----------------------------------------------------- recent-charts list

std::vector<std::string> RecentNames(const ChartList& list) {
  std::vector<std::string> out;
  for (int r = 1; r <= list.Count(); ++r) out.push_back(list.ReadNames(r)->item[2]);
  return out;
}

TEST_F(ChartListFile, RecentListNewestFirst) {
  EXPECT_EQ(AddToRecent(dir_, Line("A", "FIRST")).result, RecentResult::kAdded);
  EXPECT_EQ(AddToRecent(dir_, Line("B", "SECOND")).result, RecentResult::kAdded);
  const ChartList n91 = ChartList::Numbered(dir_, 91);
  EXPECT_EQ(RecentNames(n91), (std::vector<std::string>{"SECOND", "FIRST"}));
  EXPECT_EQ(Get("TMP.TXT"), Get("N91.TXT"));
}

TEST_F(ChartListFile, RecentListUnchangedForAChartAmongTheFirst20) {
  Put("N91.TXT", Records(20));
  const std::string before = Get("N91.TXT");
  // A chart already listed is neither added twice nor moved to the front: P20 stays last. An
  // unchanged list leaves no TMP.TXT either.
  for (int r : {1, 5, 20}) {
    EXPECT_EQ(AddToRecent(dir_, Line("X", "P" + std::to_string(r))).result, RecentResult::kUnchanged) << r;
    EXPECT_EQ(Get("N91.TXT"), before) << r;
  }
  EXPECT_FALSE(Has("TMP.TXT"));
}

TEST_F(ChartListFile, FullRecentListStaysAt20) {
  Put("N91.TXT", Records(20));
  EXPECT_EQ(AddToRecent(dir_, Line("N", "NEWEST")).result, RecentResult::kAdded);
  const ChartList n91 = ChartList::Numbered(dir_, 91);
  EXPECT_EQ(Get("N91.TXT").size(), 20u * kRecordBytes);
  const auto names = RecentNames(n91);
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "NEWEST");
  EXPECT_EQ(names[1], "P1");
  EXPECT_EQ(names.back(), "P19");  // the oldest, P20, is gone
}

TEST_F(ChartListFile, NineteenPlusOneIsTwenty) {
  Put("N91.TXT", Records(19));
  EXPECT_EQ(AddToRecent(dir_, Line("N", "NEWEST")).result, RecentResult::kAdded);
  const auto names = RecentNames(ChartList::Numbered(dir_, 91));
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.back(), "P19");
}

TEST_F(ChartListFile, BlankRecordDoesNotPushTheOldestOut) {
  Put("N91.TXT", Records(20));
  const std::string before = Get("N91.TXT");
  // Blanks, empty text and bare control characters all count as no chart. Stored, one would take
  // the first place and drop P20.
  for (const std::string& blank : {std::string(118, ' '), std::string(), std::string("\r\n\t")}) {
    EXPECT_EQ(AddToRecent(dir_, blank).result, RecentResult::kUnchanged);
    EXPECT_EQ(Get("N91.TXT"), before);
  }
}

TEST_F(ChartListFile, DamagedRecentListIsRepairedNotGrown) {
  // Blank lines, a short line and more than 20 lines that do not fill 20
  // records' worth of bytes: the result is still at most 20 whole records.
  std::string junk = "\r\n   \r\nSHORT\r\n";
  // The whole file is 154 bytes, so its size says little about its number of lines. Blank lines
  // are dropped, and the new chart and SHORT leave 18 places for the thirty x lines.
  for (int i = 0; i < 30; ++i) junk += "x" + std::to_string(i) + "\r\n";
  Put("N91.TXT", junk);
  EXPECT_EQ(AddToRecent(dir_, Line("N", "NEWEST")).result, RecentResult::kAdded);
  const std::string after = Get("N91.TXT");
  EXPECT_EQ(after.size(), 20u * kRecordBytes);
  EXPECT_EQ(after.substr(kRecordBytes, 5), "SHORT");
}

// N91.TXT with its line ends stripped (twelve 118-byte records back to
// back) keeps its twelve charts behind the new one.
TEST_F(ChartListFile, RecentListWithoutLineEndsKeepsItsCharts) {
  std::string stripped, expected = Line("N", "NEWEST") + "\r\n";
  for (int i = 1; i <= 12; ++i) {
    // Twelve lines make 1416 bytes, not a multiple of 120; reading in steps of 120 would slip two
    // more characters with each record.
    stripped += Line("X", "P" + std::to_string(i));
    expected += Line("X", "P" + std::to_string(i)) + "\r\n";
  }
  Put("N91.TXT", stripped);
  // P7 must be found without line ends. Being listed already, it causes no rewrite, so the file
  // stays stripped until a new chart is added.
  EXPECT_EQ(AddToRecent(dir_, Line("X", "P7")).result, RecentResult::kUnchanged);
  EXPECT_EQ(Get("N91.TXT"), stripped);
  EXPECT_EQ(AddToRecent(dir_, Line("N", "NEWEST")).result, RecentResult::kAdded);
  EXPECT_EQ(Get("N91.TXT"), expected);
}

TEST_F(ChartListFile, FailedRecentWriteLeavesTheList) {
  Put("N91.TXT", Records(3));
  std::filesystem::create_directory(Path("N91.TXT.tmp"));  // the rename cannot happen
  // The directory blocks the temporary file, so the list must not be touched until its new text is
  // ready to replace it.
  EXPECT_EQ(AddToRecent(dir_, Line("N", "NEWEST")).result, RecentResult::kFailed);
  EXPECT_EQ(Get("N91.TXT"), Records(3));
  std::filesystem::remove(Path("N91.TXT.tmp"));
  // A plain file under that name is no obstacle: it is overwritten, and the list grows from 3 to
  // 4.
  Put("N91.TXT.tmp", "left over from an interrupted run");
  EXPECT_EQ(AddToRecent(dir_, Line("N", "NEWEST")).result, RecentResult::kAdded);
  EXPECT_EQ(ChartList::Numbered(dir_, 91).Count(), 4);
  EXPECT_FALSE(Has("N91.TXT.tmp"));
}

}  // namespace
}  // namespace hs
