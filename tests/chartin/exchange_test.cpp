// The parts of the chart manager below its screens: code page 437, the
// atlas, the zone of a birth moment, the list file as read and written
// whole, CSV and AAF with their round trip, and the batch command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "atlas.h"
#include "batch.h"
#include "chart_list.h"
#include "entry.h"
#include "exchange.h"
#include "scratch_folder.h"
#include "text437.h"
#include "textio.h"
#include "zone.h"

namespace hs::chartin {
namespace {

namespace fs = std::filesystem;

// An unreadable file comes back as empty text instead of stopping here, so the failure shows up in
// the checks of the test that asked for it.
std::string DataFile(const std::string& name) {
  return ReadWholeFile(std::string(HS_DATA_DIR) + "/" + name).value_or("");
}

TEST(CodePage437, NamesFromTheAtlasAndFilesBecomeOneByteText) {
  // One row gives the UTF-8 text, its code page 437 bytes, those bytes in capitals, and the folded
  // form that searches compare.
  struct Case {
    const char* utf8;
    const char* cp437;
    const char* upper;
    const char* folded;
  };
  // Code page 437 has both ü and Ü (\x81 and \x9A) but no capital Ó, so Kraków becomes KRAKOW in
  // capitals while Zürich keeps its accent. A letter the page lacks falls back to its plain one (ã
  // to a), or to one "?" per character when there is none, which folds to a blank. "L\xA2" "dz" is
  // written in two pieces because a hex escape takes in every hex digit that follows, and d is
  // one.
  const Case cases[] = {
      {"Zürich", "Z\x81rich", "Z\x9ARICH", "zurich"},
      {"São Paulo", "Sao Paulo", "SAO PAULO", "sao paulo"},
      {"Kraków", "Krak\xA2w", "KRAKOW", "krakow"},
      {"Łódź", "L\xA2" "dz", "LODZ", "lodz"},
      {"Malmö", "Malm\x94", "MALM\x99", "malmo"},
      {"東京", "??", "??", "  "},
      {"a\tb", "a b", "A B", "a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437);
    EXPECT_EQ(UpperCp437(Utf8ToCp437(c.utf8)), c.upper);
    EXPECT_EQ(FoldedUtf8(c.utf8), c.folded);
    // Folding the one-byte text directly must agree with folding it by way of UTF-8, or a name
    // typed on a form and the same name in a file would search differently.
    EXPECT_EQ(FoldedCp437(c.cp437), FoldedUtf8(Cp437ToUtf8(c.cp437)));
  }
  EXPECT_EQ(Cp437ToUtf8("Z\x81rich"), "Zürich");
}

const Atlas& TheAtlas() {
  const Atlas* atlas = Atlas::Installed();
  if (!atlas) ADD_FAILURE() << Atlas::AtlasProblem();
  static const Atlas empty(std::vector<Place>{});
  return atlas ? *atlas : empty;
}

TEST(Atlas, EveryNameOfAPlaceFindsItMostPopulousFirst) {
  const Atlas& atlas = TheAtlas();
  // A floor and not an exact count, so the atlas can be rebuilt with somewhat different data,
  // while one that lost a large part of its places fails.
  EXPECT_GT(atlas.Size(), 130000u);
  struct Case {
    const char* typed;     // UTF-8, folded as the form folds it
    const char* mainName;  // the first place found
    const char* line;      // as the atlas list shows it
    const char* zone;
  };
  // The list line leads with the name that matched and puts the main name in brackets when the two
  // differ: "munchen" shows "München (Munich)", but "MUNICH" shows just "Munich". "new y" and "sao
  // pa" show that the beginning of a name is enough.
  const Case cases[] = {
      {"munchen", "Munich", "München (Munich), Germany", "Europe/Berlin"},
      {"München", "Munich", "München (Munich), Germany", "Europe/Berlin"},
      {"MUNICH", "Munich", "Munich, Germany", "Europe/Berlin"},
      {"new york city", "New York City", "New York City, NY, United States", "America/New_York"},
      {"new y", "New York City", "New York City, NY, United States", "America/New_York"},
      {"pribor", "Příbor", "Příbor, Ostrava's region, Czech Republic", "Europe/Prague"},
      {"Zundert", "Zundert", "Zundert, 's-Hertogenbosch's region, Netherlands", "Europe/Amsterdam"},
      {"ulm", "Ulm", "Ulm, Stuttgart's region, Germany", "Europe/Berlin"},
      {"sao pa", "São Paulo", "São Paulo, Brazil", "America/Sao_Paulo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Search expects text that is already folded, so "München" and "munchen" arrive as the same
    // query.
    const auto found = atlas.Search(FoldedUtf8(c.typed), 7);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].mainName, c.mainName);
    EXPECT_EQ(PlaceLine(found[0]), c.line);
    EXPECT_EQ(found[0].timeZone, c.zone);
    // Neighbours in the result may not grow in population, and may not share both coordinates: a
    // place that matches under two of its names must not be listed twice in a row.
    for (size_t i = 1; i < found.size(); ++i) {
      EXPECT_GE(found[i - 1].population, found[i].population);
      EXPECT_FALSE(found[i - 1].latitude == found[i].latitude && found[i - 1].longitude == found[i].longitude);
    }
  }
  // The many Woodstocks are told apart by region and country.
  const auto woodstocks = atlas.Search("woodstock", 7);
  // An assertion that stops the test, since the lines below index into the result.
  ASSERT_EQ(woodstocks.size(), 7u);
  std::vector<std::string> lines;
  for (const Place& p : woodstocks) lines.push_back(PlaceLine(p));
  EXPECT_EQ(lines[0], "Woodstock, Toronto's region, Canada");
  EXPECT_EQ(lines[1], "Woodstock, GA, United States");
  // A set drops duplicates, so equal sizes mean that no two of the seven lines read the same.
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
  const Place nyc = atlas.Search("new york city", 1)[0];
  // The record texts are in capitals and shorter than the list line: the state is "NY" and the
  // country "USA", where the list says "United States".
  const PlaceTexts t = PlaceTextsOf(nyc);
  EXPECT_EQ(t.town, "NEW YORK CITY");
  EXPECT_EQ(t.region, "NY");
  EXPECT_EQ(t.country, "USA");
  EXPECT_EQ(LatitudeText(nyc.latitude), "40N43");
  EXPECT_EQ(LongitudeText(nyc.longitude), "74W00");
  // Typed in code page 437 ("São" without its tilde) or plain.
  EXPECT_EQ(atlas.Search(FoldedCp437("S\x83o pa"), 5), atlas.Search(FoldedCp437("Sao pa"), 5));
  EXPECT_TRUE(atlas.Search("", 5).empty());
  EXPECT_TRUE(atlas.Search("qqqqqq", 5).empty());
  // Find takes the country as a name or as a short form ("australia", "au", "usa"). An unknown
  // country gives no place at all, not the best match from elsewhere.
  ASSERT_TRUE(atlas.Find("sydney", "australia"));
  EXPECT_EQ(atlas.Find("sydney", "au")->timeZone, "Australia/Sydney");
  EXPECT_FALSE(atlas.Find("sydney", "narnia"));
  EXPECT_EQ(atlas.Find("new york", "usa")->mainName, "New York City");
  // The nearest place to typed coordinates.
  const auto near = atlas.Nearest(48.40, 9.99);
  // Checked first because the lines below dereference the result.
  ASSERT_TRUE(near);
  EXPECT_EQ(near->place.mainName, "Ulm");
  EXPECT_LT(near->kilometres, 1.0);
}

TEST(Atlas, ADamagedAtlasFileIsOneLineAndNoAtlas) {
  const testing_common::ScratchFolder folder("hs_chartin_atlas");
  // The image of an atlas with a single place, which also goes by a second name, "Ulma". The
  // damaged variants below are made from these bytes.
  const std::string good = AtlasImage({{"Ulm", {"Ulma"}, "", "Stuttgart", "Germany", "DE", "Europe/Berlin", 48.4, 9.99, 120000}});
  std::string flipped = good;
  // Flips a single bit and leaves the length as it was, so the length check passes and the check
  // sum has to catch the damage.
  flipped[flipped.size() / 2] ^= 0x20;
  struct Case {
    const char* what;
    std::string bytes;
    const char* problem;  // empty: a whole atlas
  };
  // Each kind of damage has its own wording. The file cut by three bytes must be reported for its
  // length, and the hundred x's as no atlas file, not as a check sum that fails.
  const Case cases[] = {
      {"whole", good, ""},
      {"empty", "", "The atlas ATLAS.DAT is damaged (empty or unreadable); place searches are off."},
      {"cut short", good.substr(0, good.size() - 3), "The atlas ATLAS.DAT is damaged (its length is not the length it records); place searches are off."},
      {"a byte changed", flipped, "The atlas ATLAS.DAT is damaged (its check sum does not match); place searches are off."},
      {"another file", std::string(100, 'x'), "The atlas ATLAS.DAT is damaged (not an atlas file of this program); place searches are off."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteRemadeFile(folder.File("ATLAS.DAT"), c.bytes));
    std::string problem;
    const auto atlas = Atlas::OpenFile(folder.File("ATLAS.DAT"), problem);
    EXPECT_EQ(problem, c.problem);
    // An atlas is returned exactly when the problem text is empty, so a caller may test either
    // one.
    EXPECT_EQ(atlas != nullptr, std::string(c.problem).empty());
    if (atlas) {
      // The place is found by its second name, and name holds the name that matched, not the main
      // one. at() throws on an empty result, which fails the test instead of reading past the end.
      EXPECT_EQ(atlas->Search("ulma", 3).at(0).name, "Ulma");
    }
  }
}

// The fraction of a degree times 60, rounded: 33.8678 gives 0.8678 * 60 = 52.07, so 52. For
// 10.9999 the minutes come to 59.99 and round to 60, which must carry into the degrees as 11N00.
// For -0.1257 the degrees are 0, so the side W has to come from the sign of the whole value.
TEST(Atlas, AnglesRoundToTheMinute) {
  EXPECT_EQ(LatitudeText(-33.8678), "33S52");
  EXPECT_EQ(LatitudeText(45.0), "45N00");
  EXPECT_EQ(LatitudeText(10.9999), "11N00");
  EXPECT_EQ(LongitudeText(-0.1257), "0W08");
  EXPECT_EQ(LongitudeText(151.2073), "151E12");
}

// A zone item said with its side: negative items are east.
TEST(Zone, ZoneItemsAreSaidWestOrEast) {
  // An item may lack its leading zero (".5"), and the sentence puts it back. Exactly one hour
  // takes the singular, and an empty item is "no zone", which is not the same as "0".
  const std::pair<const char*, const char*> cases[] = {
      {"5", "5 hours west"},          {"1", "1 hour west"},           {"-1", "1 hour east"},
      {"-.156", "0.156 hours east"},  {"-.323", "0.323 hours east"},  {".5", "0.5 hours west"},
      {"-5.5", "5.5 hours east"},     {"0", "0 hours"},               {"", "no zone"},
  };
  for (const auto& [item, said] : cases) EXPECT_EQ(ZoneItemDescription(item), said) << item;
}

TEST(Zone, TheBirthMomentGivesTheOffsetInForce) {
  // A local time can have two readings when the clocks change, and the row holds the zone item of
  // both. For an ordinary moment the two are equal.
  struct Case {
    const char* zone;
    int y, mo, d, h, mi;
    MomentKind kind;
    const char* text;         // zone item of the first reading
    const char* description;  // of the first reading
    const char* second;       // zone item of the second reading
  };
  // On 25 April 1976 New York went from 2:00 straight to 3:00, so 2:30 is skipped: the first
  // reading takes the offset before the change (5), the second the one after (4). On 31 October
  // 1:30 came twice, first in summer time (4), then in standard time (5). An unknown zone name
  // gives offset 0 for both, so a caller must look at the kind before using the offset.
  const Case cases[] = {
      {"America/New_York", 1976, 7, 4, 10, 30, MomentKind::kUnique, "4", "EDT, 4 hours west", "4"},
      {"America/New_York", 1976, 1, 4, 10, 30, MomentKind::kUnique, "5", "EST, 5 hours west", "5"},
      {"America/New_York", 1976, 4, 25, 2, 30, MomentKind::kSkipped, "5", "EST, 5 hours west", "4"},
      {"America/New_York", 1976, 10, 31, 1, 30, MomentKind::kRepeated, "4", "EDT, 4 hours west", "5"},
      {"Europe/Berlin", 1980, 1, 1, 12, 0, MomentKind::kUnique, "-1", "CET, 1 hour east", "-1"},
      {"Asia/Kolkata", 1990, 1, 1, 12, 0, MomentKind::kUnique, "-5.5", "IST, 5.5 hours east", "-5.5"},
      {"Europe/London", 1990, 1, 1, 12, 0, MomentKind::kUnique, "0", "GMT, 0 hours", "0"},
      // Double summer time in wartime Britain.
      {"Europe/London", 1944, 6, 6, 12, 0, MomentKind::kUnique, "-2", "BDST, 2 hours east", "-2"},
      {"Nowhere/Atlantis", 1990, 1, 1, 12, 0, MomentKind::kNoZone, "0", ", 0 hours", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.y) + "-" + std::to_string(c.mo));
    const ZoneAtMoment z = ZoneOfMoment(c.zone, c.y, c.mo, c.d, c.h, c.mi);
    EXPECT_EQ(z.kind, c.kind);
    EXPECT_EQ(ZoneText(z.first.offsetSeconds), c.text);
    // Without a zone there is no abbreviation to describe, so the description is left out of the
    // comparison for that row.
    if (c.kind != MomentKind::kNoZone) {
      EXPECT_EQ(ZoneDescription(z.first), c.description);
    }
    EXPECT_EQ(ZoneText(z.second.offsetSeconds), c.second);
  }
  EXPECT_EQ(ZoneDescription({19800, "IST"}), "IST, 5.5 hours east");
  // Offsets count seconds east, items count hours west, so the sign turns over: 1172 / 3600 =
  // 0.3256 becomes "-.326". A negative item drops the zero before the point, a positive one keeps
  // it.
  EXPECT_EQ(ZoneText(1172), "-.326");  // Amsterdam's mean time, 19 minutes 32 east
  EXPECT_EQ(ZoneText(-1172), "0.326");
  EXPECT_EQ(ZoneText(-16200), "4.5");
}

TEST(RecordForm, ClockTimesAndWholeRecords) {
  struct Case {
    const char* time;
    const char* amPm;
    const char* stored;  // "HH:MM XM"; nullptr refused
  };
  // Without a mark the time is read on the 24-hour clock, so 22:30 is 10:30 PM. With a mark the
  // hour may not pass 12, so 13:00 PM is refused. The hour after midnight is stored as 00 AM, also
  // when it was typed as 12:15 am, while noon is stored as 12 PM.
  const Case cases[] = {
      {"10:30", "AM", "10:30 AM"}, {"10:30", "", "10:30 AM"}, {"22:30", "", "10:30 PM"},
      {"12:00", "", "12:00 PM"},  {"00:15", "", "00:15 AM"}, {"12:15", "am", "00:15 AM"},
      {"9.45", "p", "09:45 PM"},  {"10:30 pm", "", "10:30 PM"}, {"13:00", "PM", nullptr},
      {"24:00", "", nullptr},     {"10:3", "", nullptr},     {"", "", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = ClockOf(c.time, c.amPm);
    if (c.stored) {
      ASSERT_TRUE(got) << c.time << " " << c.amPm;
      EXPECT_EQ(got->time + " " + got->amPm, c.stored) << c.time;
    } else {
      EXPECT_FALSE(got) << c.time;
    }
  }
  // The way back to 24 hours: PM adds 12 except at 12 itself, and the stored 00 AM is hour 0.
  EXPECT_EQ(Hour24("12:30", "PM"), 12);
  EXPECT_EQ(Hour24("00:30", "AM"), 0);
  EXPECT_EQ(Hour24("09:45", "PM"), 21);
  ChartRecord r = SplitRecordLine(*ChartList(std::string(HS_DATA_DIR) + "/N1.TXT").ReadLine(1));
  CheckedRecord ok = CheckRecord(r);
  ASSERT_TRUE(ok.record) << ok.reason;
  // Checking a good record must not alter it, or opening and saving a chart would change its line
  // in the list file.
  EXPECT_EQ(JoinRecordLine(*ok.record), JoinRecordLine(r));
  // Field 3 is the year. 1500 lies below the range, and the reason quotes the value as it was
  // given.
  r[3] = "1500";
  EXPECT_EQ(CheckRecord(r).reason, "the year is \"1500\": a year from 1700 to 2200");
}

TEST(ListFile, DamagedFilesAreReadAsFarAsTheyGo) {
  const testing_common::ScratchFolder folder("hs_chartin_list");
  const std::string n1 = DataFile("N1.TXT");
  // A record is 118 characters. With its CR and LF it takes 120 bytes in the file.
  const std::string one = n1.substr(0, 118);
  struct Case {
    const char* what;
    std::string content;
    size_t records;
  };
  // Twelve records are 1440 bytes; less 50, the last one has 70 bytes left and still counts. A
  // record of blanks also counts, so the records after it keep their numbers, but an end-of-file
  // mark does not. The junk string is given its length of 3 because its first byte is a zero,
  // which would otherwise end it.
  const Case cases[] = {
      {"whole", n1, 12},
      {"torn last record", n1.substr(0, n1.size() - 50), 12},
      {"LF-only lines", one + "\n" + one + "\n", 2},
      {"CR-only lines", one + "\r" + one + "\r", 2},
      {"junk bytes", std::string("\0\x01\xff", 3) + one.substr(3) + "\r\n", 1},
      {"a record of blanks", one + "\r\n" + std::string(118, ' ') + "\r\n" + one + "\r\n", 3},
      {"end-of-file mark", one + "\r\n\x1a", 1},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File("N7.TXT");
    ASSERT_TRUE(WriteRemadeFile(path, c.content));
    const ListLines got = ReadListLines(path);
    EXPECT_TRUE(got.readable);
    EXPECT_EQ(got.lines.size(), c.records);
    // Whatever the file held, the reader returns lines of full width, so code that cuts fields at
    // fixed columns can rely on the length.
    for (const auto& l : got.lines) EXPECT_EQ(l.size(), 118u);
    // Written back whole: every record kept, 120 bytes each.
    ASSERT_TRUE(WriteListLines(path, got.lines));
    // Writing puts the proper line ends back, whatever line ends were read, and an empty list
    // becomes a file of 0 bytes.
    EXPECT_EQ(FileSize(path), static_cast<long long>(c.records * 120));
    EXPECT_EQ(ReadListLines(path).lines, got.lines);
  }
  // A list file that does not exist reads as a list without records.
  EXPECT_TRUE(ReadListLines(folder.File("N9.TXT")).lines.empty());
}

// Steps 120 bytes at a time and cuts out the 118 before the line end. The condition asks for 118
// bytes and not 120, so a last record without its line end is still taken, while a shorter rest is
// dropped. It works on intact files only, since a missing line end would shift everything after
// it.
std::vector<ChartRecord> RecordsOf(const std::string& content) {
  std::vector<ChartRecord> out;
  for (size_t at = 0; at + 118 <= content.size(); at += 120) out.push_back(SplitRecordLine(content.substr(at, 118)));
  return out;
}

// The reverse of RecordsOf. Comparing this text compares the records as the list file would hold
// them, padding included.
std::string ListText(const std::vector<ChartRecord>& records) {
  std::string s;
  for (const ChartRecord& r : records) s += JoinRecordLine(r) + "\r\n";
  return s;
}

TEST(Exchange, RoundTripThroughCsvAndAafIsByteIdentical) {
  const std::string n1 = DataFile("N1.TXT");
  ChartRecord zurich = RecordsOf(n1)[0];
  // Fields hold code page 437 bytes, so this name has to be turned into UTF-8 on export and back
  // on import.
  zurich[1] = "J\x81RG";   // Jürg
  zurich[8] = "Z\x9ARICH";
  std::vector<ChartRecord> records = RecordsOf(n1);
  records.push_back(zurich);
  // Quotes and commas in names and places.
  ChartRecord quoted = RecordsOf(n1)[9];
  quoted[1] = "Ann, Jr";
  quoted[2] = "O\"Hara";
  quoted[8] = "\"OAK PARK";
  quoted[9] = "IL, \"US\"";
  records.push_back(quoted);
  for (ExchangeFormat f : {ExchangeFormat::kCsv, ExchangeFormat::kAaf}) {
    SCOPED_TRACE(f == ExchangeFormat::kCsv ? "CSV" : "AAF");
    const std::string file = ExportRecords(records, f);
    EXPECT_NE(file.find("JüRG"), std::string::npos);  // UTF-8 in the file
    // The atlas is handed over as a function that returns it, so the importer asks for it itself.
    const Imported back = ImportRecords(file, f, [] { return Atlas::Installed(); });
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    EXPECT_EQ(ListText(back.records), ListText(records));
  }
  // The A93 and B93 lines have no field for the region and give the zone in whole minutes (0hE40,
  // 40 minutes east). The HSTL line adds the region and the exact item, -.667, and without it the
  // record would not come back byte for byte.
  EXPECT_EQ(ExportRecords({RecordsOf(n1)[0]}, ExchangeFormat::kAaf),
            "#: HORISTELL chart list\r\n#A93:EINSTEIN,ALBERT,*,14.3.1879,11:30,ULM,GERMANY\r\n"
            "#B93:*,48n24,10e00,0hE40,0\r\n#HSTL:WURTTEMBERG,-.667\r\n");
}

TEST(Exchange, PlacesAndZonesAreFilledAndBadLinesNamed) {
  const std::string csv =
      "Last Name,First Name,Date,Time,Place,Country\r\n"
      "Doe,Jane,1976-07-04,10:30,New York,USA\r\n"
      "Doe,John,1976-01-04,22:15,New York,United States\r\n"
      "Roe,Ann,1976-04-25,02:30,New York,US\r\n"
      "Poe,Al,1976-07-04,10:30,Nowhereville,Narnia\r\n"
      "Koe,Bo,1500-07-04,10:30,Zürich,Switzerland\r\n"
      "Moe,Cy,1990-06-01,12:00,Zürich,Switzerland\r\n";
  const Imported got = ImportRecords(csv, ExchangeFormat::kCsv, [] { return Atlas::Installed(); });
  ASSERT_EQ(got.records.size(), 3u) << ::testing::PrintToString(got.problems);
  EXPECT_EQ(JoinRecordLine(got.records[0]).substr(0, 50), "Doe            Jane           1976 7  4  10:30 AM ");
  // The town is the file's own text in capitals, not the atlas's main name, although the
  // coordinates and the zone come from the atlas place.
  EXPECT_EQ(Trim(got.records[0][8]), "NEW YORK");
  EXPECT_EQ(got.records[0][11], "40N43");
  EXPECT_EQ(got.records[0][12], "74W00");
  // The same town gives 4 in July and 5 in January, so the zone is worked out for the date and not
  // stored once per place.
  EXPECT_EQ(got.records[0][13], "4");
  EXPECT_EQ(got.records[1][13], "5");
  EXPECT_EQ(got.records[1][6] + got.records[1][7], "10:15PM");
  EXPECT_EQ(got.records[2][8], "Z\x9ARICH");
  EXPECT_EQ(got.records[2][13], "-2");  // summer time
  ASSERT_EQ(got.problems.size(), 3u);
  EXPECT_EQ(got.problems[0], "line 4: not taken: the local time does not exist in America/New_York (the clocks went forward): give the zone");
  // rfind with position 0 can match only at the start, so this asks whether the message begins
  // with the text and leaves its ending free.
  EXPECT_EQ(got.problems[1].rfind("line 5: not taken: the place \"Nowhereville\" (Narnia) is not in the atlas", 0), 0u);
  EXPECT_EQ(got.problems[2].rfind("line 6: not taken: the year is \"1500\"", 0), 0u);
}

// Before standard time the clock of a birthplace was its own mean time
// where the time-zone database keeps local mean time (LMT), and the named
// mean time of another city where the database gives one (it was the
// legal clock then).
TEST(Exchange, TheZoneOfABirthBeforeStandardTime) {
  struct Case {
    const char* line;  // first_name,last_name,date,time,place,country
    const char* zone;  // stored
    const char* place; // the place text stored
  };
  // Local mean time is the longitude over 15 degrees an hour: Ulm at 9.99 east gives 9.99 / 15 =
  // 0.666 hours, so "-.666". The two Lyon rows differ in the year alone, and take Lyon's own time
  // in 1880 and that of Paris in 1900. The last three rows lie within standard time and get plain
  // zone hours.
  const Case cases[] = {
      {"Albert,Ulm,1879-03-14,11:30,Ulm,Germany", "-.666", "ULM"},              // Ulm's own, not Berlin's -.891
      {"Sigmund,Pribor,1856-05-06,18:30,Příbor,Czech Republic", "-.962", "PRIBOR"},  // Prague Mean Time
      {"Vincent,Zundert,1853-03-30,11:00,Zundert,Netherlands", "-.326", "ZUNDERT"},  // Amsterdam Mean Time
      {"Anne,Lyon,1900-06-01,12:00,Lyon,France", "-.156", "LYON"},               // Paris Mean Time
      {"Bea,Lyon,1880-06-01,12:00,Lyon,France", "-.323", "LYON"},                // Lyon's own, before 1891
      {"Karl,Munich,1950-01-01,12:00,München,Germany", "-1", "M\x9aNCHEN"},
      {"Jane,Doe,1976-07-04,10:30,New York City,USA", "4", "NEW YORK CITY"},
      {"John,Doe,1976-01-04,10:30,New York,USA", "5", "NEW YORK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Here the first name comes before the last and the headings are spelled differently from the
    // test above: columns are found by their heading, not by their position.
    const Imported got = ImportRecords(std::string("first_name,last_name,date,time,place,country\r\n") + c.line + "\r\n",
                                       ExchangeFormat::kCsv, [] { return Atlas::Installed(); });
    ASSERT_EQ(got.records.size(), 1u) << ::testing::PrintToString(got.problems);
    EXPECT_EQ(got.records[0][13], c.zone);
    EXPECT_EQ(got.records[0][8], c.place);
  }
}

// A file that gives a place's coordinates but no zone gets the zone of the
// atlas place of that name at those coordinates, never that of a namesake
// elsewhere (Portland, Maine is not Portland, Oregon).
TEST(Exchange, TheZoneOfGivenCoordinatesIsThatOfThePlaceThere) {
  struct Case {
    const char* place;
    const char* lat;
    const char* lon;
    const char* zoneOrProblem;
  };
  // The birth is in July, so Maine gives 4 and Oregon 7, both an hour less than in winter. The
  // third row is Maine in decimal degrees, where a minus means west, the opposite of zone items.
  // The last row has no Portland near it and must be refused, not given the zone of the best-known
  // one.
  const Case cases[] = {
      {"Portland", "43N39", "70W15", "4"},
      {"Portland", "45N31", "122W41", "7"},
      {"Portland", "43.66", "-70.26", "4"},
      {"Portland", "30N00", "90W00",
       "line 2: not taken: the place \"Portland\" is not in the atlas within 25 km of 30N00 90W00: give the zone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + c.lat + " " + c.lon);
    const std::string csv = std::string("last_name,date,time,place,country,latitude,longitude\r\nDoe,1990-07-01,12:00,") +
                            c.place + ",USA," + c.lat + "," + c.lon + "\r\n";
    const Imported got = ImportRecords(csv, ExchangeFormat::kCsv, [] { return Atlas::Installed(); });
    // A refused row leaves one problem and no record. If a row that should give a zone is refused,
    // the message is compared with that zone and the test fails showing both.
    if (got.records.empty()) {
      ASSERT_EQ(got.problems.size(), 1u);
      EXPECT_EQ(got.problems[0], c.zoneOrProblem);
      continue;
    }
    EXPECT_EQ(got.records[0][13], c.zoneOrProblem);
  }
}

// Dates day or month first only where a header or the option says which;
// decimal degrees; times with seconds.
TEST(Exchange, DatesDegreesAndSecondsInTheirForms) {
  struct Case {
    const char* header;  // the date column's name
    DateOrder option;
    const char* date;
    const char* time;
    const char *lat, *lon;
    const char* stored;   // year month day time am/pm lat lon, or the problem
  };
  // 04/07/1976 could mean two dates, so it is refused unless the heading or the option settles the
  // order. Seconds round to the nearest minute: 10:30:29 stays 10:30 and 11:59:30 AM becomes 12:00
  // PM. 23:59:45 stays at 11:59 PM, because rounding up would move the birth to the next day.
  const Case cases[] = {
      {"date", DateOrder::kIsoOnly, "1976-07-04", "10:30", "40N43", "74W00", "1976 7 4 10:30 AM 40N43 74W00"},
      {"date_dmy", DateOrder::kIsoOnly, "4.7.1976", "10:30", "40N43", "74W00", "1976 7 4 10:30 AM 40N43 74W00"},
      {"date (dd/mm/yyyy)", DateOrder::kIsoOnly, "04/07/1976", "10:30", "40N43", "74W00", "1976 7 4 10:30 AM 40N43 74W00"},
      {"date_mdy", DateOrder::kIsoOnly, "07/04/1976", "10:30", "40N43", "74W00", "1976 7 4 10:30 AM 40N43 74W00"},
      {"date", DateOrder::kDayFirst, "4/7/1976", "10:30", "40N43", "74W00", "1976 7 4 10:30 AM 40N43 74W00"},
      {"date", DateOrder::kMonthFirst, "7/4/1976", "10:30", "40N43", "74W00", "1976 7 4 10:30 AM 40N43 74W00"},
      {"date", DateOrder::kIsoOnly, "04/07/1976", "10:30", "40N43", "74W00",
       "line 2: not taken: the date is \"04/07/1976\" in column \"date\": the forms taken are YYYY-MM-DD, and "
       "D.M.YYYY or DD/MM/YYYY under a column date_dmy (MM/DD/YYYY under date_mdy) or with --dates dmy (mdy)"},
      {"date", DateOrder::kIsoOnly, "1976-07-04", "10:30:29", "40.7143", "-74.006", "1976 7 4 10:30 AM 40N43 74W00"},
      {"date", DateOrder::kIsoOnly, "1976-07-04", "23:59:45", "-33.8678", "151.2073", "1976 7 4 11:59 PM 33S52 151E12"},
      {"date", DateOrder::kIsoOnly, "1976-07-04", "11:59:30 AM", "40N43", "74W00", "1976 7 4 12:00 PM 40N43 74W00"},
      {"date", DateOrder::kIsoOnly, "1976-07-04", "10:30", "95.5", "74W00",
       "line 2: not taken: the latitude is \"95.5\": like 45N00 (degrees 0 to 90, N or S, minutes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.header) + " " + c.date + " " + c.time);
    // The zone is given in the row, so the cases do not depend on a zone being worked out. The
    // date stands in quotes, as a CSV field may.
    const std::string csv = std::string("last_name,") + c.header + ",time,place,latitude,longitude,zone\r\nDoe,\"" + c.date +
                            "\"," + c.time + ",NEW YORK," + c.lat + "," + c.lon + ",5\r\n";
    const Imported got = ImportRecords(csv, ExchangeFormat::kCsv, [] { return Atlas::Installed(); }, c.option);
    if (got.records.empty()) {
      ASSERT_EQ(got.problems.size(), 1u);
      EXPECT_EQ(got.problems[0], c.stored);
      continue;
    }
    const ChartRecord& r = got.records[0];
    EXPECT_EQ(r[3] + " " + r[4] + " " + r[5] + " " + r[6] + " " + r[7] + " " + r[11] + " " + r[12], c.stored);
  }
}

// Runs the built CHARTIN with arguments in dir; exit code, stdout, stderr.
struct Ran {
  // Stays -1 for a run that did not end by exiting, for example one killed by a signal, so it
  // cannot be taken for a code of the program.
  int code = -1;
  std::string out, err;
};
// The child changes into dir before it opens its output and starts the program, while the parent
// reads the output from its own folder. So dir and CHARTIN_EXE must be absolute paths. The
// arguments are taken by value because execv wants writable strings.
Ran RunChartin(const std::string& dir, std::vector<std::string> args) {
  const std::string out = dir + "/out.txt", err = dir + "/err.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // _exit ends the child at once, without running the exit handlers it inherited from the test
    // program. The codes 120, 121 and 122 tell a failed chdir, redirection or start apart from the
    // codes of CHARTIN.
    if (::chdir(dir.c_str()) != 0) ::_exit(120);
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(121);
    // The pointers refer to name and args, which must stay alive and unchanged until execv. The
    // closing nullptr marks the end of the list for it.
    std::vector<char*> argv;
    std::string name = "CHARTIN";
    argv.push_back(name.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(CHARTIN_EXE, argv.data());
    ::_exit(122);
  }
  // The parent waits for the child to end before it reads the two files, or it could see them half
  // written. The next run in the same folder overwrites them.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out).value_or(""), ReadWholeFile(err).value_or("")};
}

TEST(Batch, ExportAndImportFromTheCommandLine) {
  const testing_common::ScratchFolder folder("hs_chartin_batch");
  const std::string n1 = DataFile("N1.TXT");
  ASSERT_TRUE(WriteRemadeFile(folder.File("N1.TXT"), n1));
  for (const char* file : {"charts.csv", "charts.aaf"}) {
    SCOPED_TRACE(file);
    Ran r = RunChartin(folder.Path(), {"--export", "N1", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("12 charts of N1 written to ") + file + "\n");
    // Character 7 is the first letter of the extension in "charts.csv" and "charts.aaf", so each
    // format is imported into an empty list of its own.
    const std::string list = file[7] == 'c' ? "N5" : "N6";
    r = RunChartin(folder.Path(), {"--import", file, list});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("12 charts added to ") + list + " from " + file + "\n");
    // Export and import together must give back the list file byte for byte, line ends included.
    EXPECT_EQ(ReadWholeFile(folder.File(list + ".TXT")).value_or(""), n1);
  }
  // A bad line is named; the others are taken.
  ASSERT_TRUE(WriteRemadeFile(folder.File("some.csv"), std::string(kCsvHeader) +
                                                            "\r\nAnn,Lee,1962,9,3,9:45,PM,SYDNEY,NSW,AUSTRALIA,33S52,151E13,-10\r\n"
                                                            "Bo,,1962,9,3,9:45,PM,SYDNEY,NSW,AUSTRALIA,33S52,151E13,-10\r\n"));
  // A list may be named by its number alone: "7" is N7, stored in N7.TXT.
  Ran r = RunChartin(folder.Path(), {"--import", "some.csv", "7"});
  // Exit code 2 means that the batch ran but left something out. Code 1, further down, means that
  // it could not be carried out.
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "some.csv: line 3: not taken: the last name is \"\": 1 to 15 characters, beginning with a letter\n");
  EXPECT_EQ(ChartList(folder.File("N7.TXT")).Count(), 1);
  // A list whose line ends were stripped (three 118-byte records in 354
  // bytes) keeps its three charts before the one imported.
  std::string stripped, whole;
  // Takes three records twice, without their line ends and with them. The second string is what
  // the start of the file must look like after the import.
  for (size_t at = 0; at < 360; at += 120) {
    stripped += n1.substr(at, 118);
    whole += n1.substr(at, 120);
  }
  ASSERT_TRUE(WriteRemadeFile(folder.File("N3.TXT"), stripped));
  r = RunChartin(folder.Path(), {"--import", "some.csv", "N3"});
  EXPECT_EQ(r.code, 2);
  const std::string n3 = ReadWholeFile(folder.File("N3.TXT")).value_or("");
  EXPECT_EQ(ChartList(folder.File("N3.TXT")).Count(), 4);
  // The import repairs the old records on the way: they come back with their line ends, and the
  // new chart follows them.
  EXPECT_EQ(n3.substr(0, whole.size()), whole);
  // The two names fill 15 columns each, so the first 30 characters show whose record was added.
  EXPECT_EQ(n3.substr(whole.size(), 30), "Lee            Ann            ");
  // The same file again into the same list: noticed, taken only with --again.
  r = RunChartin(folder.Path(), {"--import", "some.csv", "7"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("some.csv: line 2: not taken: N7 has this chart already (the file imported before?); "
                       "--again adds it once more\n"), std::string::npos) << r.err;
  EXPECT_EQ(ChartList(folder.File("N7.TXT")).Count(), 1);
  r = RunChartin(folder.Path(), {"--import", "some.csv", "7", "--again"});
  EXPECT_EQ(ChartList(folder.File("N7.TXT")).Count(), 2);
  // Every line not taken is named.
  std::string many = std::string(kCsvHeader) + "\r\n";
  for (int k = 1; k <= 5; ++k) many += "Bo,,1962,9,3,9:45,PM,SYDNEY,NSW,AUSTRALIA,33S52,151E13,-10\r\n";
  ASSERT_TRUE(WriteDurableFile(folder.File("many.csv"), many));
  r = RunChartin(folder.Path(), {"--import", "many.csv", "N9"});
  EXPECT_EQ(r.code, 2);
  // One line of output for each refused row, with no summary and no limit after the first few.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 5) << r.err;
  r = RunChartin(folder.Path(), {"--import", "missing.csv", "N8"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "File not found: missing.csv\n");
  std::filesystem::create_directory(folder.File("charts"));
  r = RunChartin(folder.Path(), {"--import", "charts", "N8"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "charts is a folder: name a .csv or .aaf file\n");
  // N101 is not a list name the program accepts, so it answers with its usage and does not write a
  // file.
  r = RunChartin(folder.Path(), {"--export", "N101", "x.csv"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("usage: CHARTIN", 0), 0u);
}

// What a batch says: a chart taken with a change is taken (exit 0) and the
// change is named; a line not taken is one readable line however long its
// fields; a list that cannot be written is named with the reason.
TEST(Batch, ChartsTakenWithAChangeAndFailuresSayWhy) {
  const testing_common::ScratchFolder folder("hs_chartin_batch_said");
  const std::string head = std::string(kCsvHeader) + "\r\n";
  const std::string tail = ",1962,9,3,9:45,PM,SYDNEY,NSW,AUSTRALIA,33S52,151E13,-10\r\n";
  struct Case {
    std::string csv;
    int code;
    std::string err;  // what stderr begins with
    size_t errMax;    // its longest line
  };
  // The first three rows are taken with a change and exit with 0, the others are refused and exit
  // with 2. The fields of 10000 characters check that a message quotes just the beginning of a
  // long value.
  const Case cases[] = {
      {head + "Ann,Leeleeleeleeleeleelee" + tail, 0, "c.csv: line 2: cut to 15 characters: \"Leeleeleeleeleeleelee\"\n", 80},
      {head + "åäº¬,Wang" + tail, 0,
       "c.csv: line 2: characters code page 437 lacks stored as \"?\": \"åäº¬\"\n", 80},
      {head + "Ann," + std::string(10000, 'L') + tail, 0, "c.csv: line 2: cut to 15 characters: \"LLLL", 100},
      {head + "Ann,Lee,1962,9,3,9:45,PM," + std::string(10000, 'P') + ",,AUSTRALIA,,,\r\n", 2,
       "c.csv: line 2: not taken: the place \"PPPP", 200},
      {head + "Ann,Lee," + std::string(10000, '1') + ",9,3,9:45,PM,SYDNEY,NSW,AUSTRALIA,33S52,151E13,-10\r\n", 2,
       "c.csv: line 2: not taken: the year is \"1111", 200},
      {head + std::string(300, '\x01') + "\r\n", 2, "c.csv: line 2: not taken: no place, latitude or longitude\n", 80},
  };
  int list = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    ASSERT_TRUE(WriteRemadeFile(folder.File("c.csv"), c.csv));
    // Each case imports into a list of its own, N11 to N16, so no chart is refused because an
    // earlier case had already added it.
    const Ran r = RunChartin(folder.Path(), {"--import", "c.csv", "N" + std::to_string(++list)});
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    // The comparison above covers the beginning of the output. Measuring the longest line makes
    // sure that the rest has not spilled a whole field.
    size_t longest = 0;
    for (const std::string& line : SplitLines(r.err)) longest = std::max(longest, line.size());
    EXPECT_LE(longest, c.errMax) << r.err;
  }
  // The list file cannot be replaced (a folder stands at its temporary name).
  fs::create_directories(folder.Fs() / "N30.TXT.tmp" / "x");
  // The folder at the temporary name has another folder inside, so it can be neither opened as a
  // file nor removed as an empty folder.
  ASSERT_TRUE(WriteRemadeFile(folder.File("c.csv"), head + "Ann,Lee" + tail));
  const Ran r = RunChartin(folder.Path(), {"--import", "c.csv", "N30"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("Cannot write N30.TXT: ", 0), 0u) << r.err;
  // The output must be longer than the bare sentence with its line end, which means that some
  // reason follows the colon, whatever the system words it as.
  EXPECT_GT(r.err.size(), std::string("Cannot write N30.TXT: \n").size()) << r.err;
}

// An export writes charts only: a record of a damaged list that is no
// chart is left out and named, and the batch ends with 2.
TEST(Batch, AnExportLeavesOutRecordsThatAreNoCharts) {
  const testing_common::ScratchFolder folder("hs_chartin_export_junk");
  const std::string n1 = DataFile("N1.TXT");
  // The junk keeps the full 118 characters, so the record after it still starts where it should.
  // Columns 30 to 33 follow the two names and hold the year, which is therefore what the message
  // complains about.
  std::string junk(118, ' ');
  junk.replace(0, 7, "GARBAGE");
  junk.replace(30, 4, "\x01\x02zz");
  // The junk stands between two good records, which shows that the export goes on after it and
  // counts it as record 2.
  ASSERT_TRUE(WriteRemadeFile(folder.File("N1.TXT"), n1.substr(0, 120) + junk + "\r\n" + n1.substr(120, 120)));
  const Ran r = RunChartin(folder.Path(), {"--export", "N1", "x.csv"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "2 charts of N1 written to x.csv\n");
  EXPECT_EQ(r.err.rfind("N1.TXT: record 2: not written: the year is ", 0), 0u) << r.err;
  const std::string csv = ReadWholeFile(folder.File("x.csv")).value_or("");
  // Three line ends: the header and the two charts.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv;
  EXPECT_EQ(csv.find("GARBAGE"), std::string::npos) << csv;
}

// A batch starts without the window's libraries: CHARTIN needs no SDL (its
// libraries took longer to load than a one-chart import takes); its window
// is the program beside it.
TEST(Batch, TheBatchProgramLoadsNoWindowLibrary) {
  const std::string exe = ReadWholeFile(CHARTIN_EXE).value_or("");
  // Needed because the search below would also find nothing in an empty text, and the test would
  // pass without having read the program.
  ASSERT_FALSE(exe.empty());
  // A program linked against a shared library carries the library's name in its own file, so
  // looking for the name in the bytes is enough and nothing has to be run.
  EXPECT_EQ(exe.find("libSDL2"), std::string::npos);
  EXPECT_TRUE(fs::exists(fs::path(CHARTIN_EXE).parent_path() / "chartin-window"));
}

}  // namespace
}  // namespace hs::chartin
