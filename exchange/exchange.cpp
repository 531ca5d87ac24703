#include "exchange.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <memory>
#include <optional>

#include "atlas.h"
#include "chart_list.h"
#include "entry.h"
#include "text437.h"
#include "textio.h"
#include "zone.h"

namespace hs::chartin {

namespace {

// A file's text in a message: at most 40 characters of it, so that a
// 10,000-character field still gives a line that can be read.
std::string Shown(const std::string& utf8) {
  constexpr size_t kShown = 40;
  size_t at = 0, chars = 0;
  while (at < utf8.size() && chars < kShown) {
    ++chars;
    ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
  }
  return utf8.substr(0, at) + (at < utf8.size() ? "..." : "");
}
std::string Quoted(const std::string& utf8) { return "\"" + Shown(utf8) + "\""; }

std::string ToLowerAscii(std::string t) {
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

// ---------------------------------------------------------------- CSV

std::string CsvField(const std::string& cp437) {
  const std::string t = Cp437ToUtf8(cp437);
  if (t.find_first_of(",\"\r\n") == std::string::npos && Trim(t) == t) return t;
  std::string q = "\"";
  for (char c : t) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// The fields of one CSV line (quoted fields may hold commas and doubled
// quotes).
std::vector<std::string> CsvFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Header names (folded) and the record item each fills; 0 for the IANA
// zone name column and -1 for an ISO date.
struct Column {
  const char* name;
  int item;
};
constexpr Column kColumns[] = {
    {"first name", 1}, {"firstname", 1}, {"first", 1},   {"last name", 2}, {"lastname", 2}, {"last", 2},
    {"name", 2},       {"label", 2},     {"year", 3},    {"month", 4},     {"day", 5},      {"time", 6},
    {"am pm", 7},      {"ampm", 7},      {"place", 8},   {"town", 8},      {"city", 8},     {"region", 9},
    {"state", 9},      {"country", 10},  {"latitude", 11}, {"lat", 11},    {"longitude", 12}, {"lon", 12},
    {"long", 12},      {"zone", 13},     {"time zone", 13}, {"tz", 0},     {"timezone name", 0},
    // Dates: ISO 8601 under "date"; day or month first only where the
    // header says which.
    {"date", -1},      {"date iso", -1}, {"date ymd", -1}, {"date yyyy mm dd", -1},
    {"date dmy", -3},  {"date d m y", -3}, {"date d m yyyy", -3}, {"date dd mm yyyy", -3}, {"date day first", -3},
    {"date mdy", -4},  {"date m d y", -4}, {"date m d yyyy", -4}, {"date mm dd yyyy", -4}, {"date month first", -4},
};
constexpr int kTzColumn = 0, kDateColumn = -1, kUnknownColumn = -2, kDayFirstColumn = -3, kMonthFirstColumn = -4;

// A date of a CSV column: "1976-07-04" always; "4.7.1976", "04/07/1976"
// day first and "07/04/1976" month first only in that order. False when
// it is none of the forms taken.
bool SplitDate(const std::string& text, DateOrder order, ChartRecord& r) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '.' || c == '-' || c == '/') parts.emplace_back();
    else parts.back() += c;
  }
  if (parts.size() != 3) return false;
  for (const std::string& p : parts)
    if (p.empty() || p.size() > 4 || p.find_first_not_of("0123456789") != std::string::npos) return false;
  if (parts[0].size() == 4 && text.find('-') != std::string::npos) {
    r[3] = parts[0];
    r[4] = parts[1];
    r[5] = parts[2];
    return parts[1].size() <= 2 && parts[2].size() <= 2;
  }
  if (order == DateOrder::kIsoOnly || parts[2].size() != 4 || parts[0].size() > 2 || parts[1].size() > 2) return false;
  const bool dayFirst = order == DateOrder::kDayFirst;
  r[3] = parts[2];
  r[4] = dayFirst ? parts[1] : parts[0];
  r[5] = dayFirst ? parts[0] : parts[1];
  return true;
}

// Decimal degrees ("48.4", "-33.87"; north and east positive) as the
// record's "48N24"; the text as it is otherwise.
std::string AngleItem(const std::string& text, bool latitude) {
  const std::string t = Trim(text);
  if (t.empty() || t.find_first_not_of("+-.0123456789") != std::string::npos) return t;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || std::fabs(v) > (latitude ? 90 : 180)) return t;
  return latitude ? LatitudeText(v) : LongitudeText(v);
}

int ColumnOf(const std::string& header) {
  std::string f = Trim(FoldedUtf8(header));
  std::string squeezed;
  for (char c : f)
    if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
  for (const Column& c : kColumns)
    if (squeezed == c.name) return c.item;
  return kUnknownColumn;
}

// A chart as read from a line before it is completed and checked.
struct RawChart {
  ChartRecord items;      // UTF-8 converted to code page 437
  std::string timeZone;   // IANA name when the file gave one
  int line = 0;
  std::string problem;    // why the line cannot be taken, found while reading it
  std::vector<std::string> lost;  // texts code page 437 cannot hold whole
};

// A text of the file (UTF-8) in code page 437; a character that has no
// counterpart there becomes "?", and the chart says so.
std::string TextOf(const std::string& utf8, RawChart& c) {
  std::string t = Utf8ToCp437(utf8);
  if (std::count(t.begin(), t.end(), '?') > std::count(utf8.begin(), utf8.end(), '?'))
    c.lost.push_back("characters code page 437 lacks stored as \"?\": " + Quoted(utf8));
  return t;
}

// -------------------------------------------------------------- AAF

// An AAF field: as a CSV field, quoted when it holds a comma or a quote, so
// that "Ann, Jr" and a place beginning with a quote come back the same.
std::string AafField(const std::string& cp437) { return CsvField(cp437); }

// "10hE00" for zone "-10", "5hW00" for "5", "0hE40" for "-.667".
std::string AafZone(const std::string& zone) {
  const double west = ParseLeadingNumber(zone);
  const long minutes = std::lround(std::fabs(west) * 60);
  const long m = minutes % 60;
  return std::to_string(minutes / 60) + "h" + (west > 0 ? "W" : "E") + (m < 10 ? "0" : "") + std::to_string(m);
}

// The inverse of AafZone, "" when the text is not such a zone; `dst` "1"
// puts the clock an hour ahead.
std::string ZoneOfAaf(const std::string& text, const std::string& dst) {
  const std::string t = ToUpper(Trim(text));
  const size_t h = t.find('H');
  if (h == std::string::npos || h + 2 > t.size()) return "";
  const auto hours = DigitsField(std::string_view(t).substr(0, h), 2);
  const char dir = t[h + 1];
  const auto minutes = h + 2 < t.size() ? DigitsField(std::string_view(t).substr(h + 2), 2) : std::optional<long>(0);
  if (!hours || !minutes || (dir != 'E' && dir != 'W')) return "";
  int east = static_cast<int>((*hours * 60 + *minutes) * 60) * (dir == 'E' ? 1 : -1);
  if (Trim(dst) == "1") east += 3600;
  return ZoneText(east);
}

// "3.9.1962" -> year, month, day items.
bool SplitDottedDate(const std::string& text, ChartRecord& r) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : Trim(text)) {
    if (c == '.' || c == '-' || c == '/') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  if (parts.size() != 3) return false;
  r[5] = parts[0];
  r[4] = parts[1];
  r[3] = parts[2];
  return true;
}

std::vector<RawChart> ReadAaf(std::string_view text, std::vector<std::string>& problems) {
  std::vector<RawChart> charts;
  const std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = TrimRight(lines[i]);
    const int number = static_cast<int>(i) + 1;
    if (line.rfind("#A93:", 0) == 0) {
      const auto f = CsvFields(line.substr(5));
      RawChart c;
      c.line = number;
      if (f.size() < 7) {
        problems.push_back("line " + std::to_string(number) + ": not taken: #A93 needs 7 fields");
        continue;
      }
      c.items[2] = TextOf(f[0], c);
      c.items[1] = Trim(f[1]) == "*" ? "" : TextOf(f[1], c);
      if (!SplitDottedDate(f[3], c.items)) c.items[3] = "(" + f[3] + ")";
      c.items[6] = f[4].substr(0, 5);
      c.items[8] = TextOf(f[5], c);
      c.items[10] = TextOf(f[6], c);
      charts.push_back(c);
    } else if (line.rfind("#B93:", 0) == 0 && !charts.empty()) {
      const auto f = CsvFields(line.substr(5));
      if (f.size() >= 4) {
        charts.back().items[11] = ToUpper(Trim(f[1]));
        charts.back().items[12] = ToUpper(Trim(f[2]));
        charts.back().items[13] = ZoneOfAaf(f[3], f.size() >= 5 ? f[4] : "0");
      }
    } else if (line.rfind("#HSTL:", 0) == 0 && !charts.empty()) {
      const auto f = CsvFields(line.substr(6));
      if (f.size() >= 1) charts.back().items[9] = TextOf(f[0], charts.back());
      if (f.size() >= 2 && !Trim(f[1]).empty()) charts.back().items[13] = Trim(f[1]);
    }
  }
  return charts;
}

}  // namespace

// The header row of a CSV file: the record item of each column.
struct CsvColumns {
  std::vector<std::string> headers;
  std::vector<int> items;
};

namespace {

// The header row's columns; the problem when it names no last_name column.
std::string ReadCsvHeader(std::string line, CsvColumns& columns) {
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
  columns.headers = CsvFields(line);
  columns.items.clear();
  for (const std::string& h : columns.headers) columns.items.push_back(ColumnOf(h));
  if (std::find(columns.items.begin(), columns.items.end(), 2) == columns.items.end())
    return "line 1: the header row names no last_name column: " + std::string(kCsvHeader);
  return "";
}

// One chart line of a CSV file under its header.
RawChart CsvLineChart(std::string_view line, int number, const CsvColumns& columns, DateOrder dates) {
  RawChart c;
  c.line = number;
  const auto f = CsvFields(line);
  for (size_t k = 0; k < f.size() && k < columns.items.size(); ++k) {
    const int item = columns.items[k];
    if (item == kTzColumn) {
      c.timeZone = Trim(f[k]);
    } else if (item == kDateColumn || item == kDayFirstColumn || item == kMonthFirstColumn) {
      const DateOrder order = item == kDayFirstColumn     ? DateOrder::kDayFirst
                              : item == kMonthFirstColumn ? DateOrder::kMonthFirst
                                                          : dates;
      const std::string d = Trim(f[k]);
      if (!SplitDate(d, order, c.items) && c.problem.empty())
        c.problem = "the date is " + Quoted(d) + " in column " + Quoted(Trim(columns.headers[k])) +
                    ": the forms taken are YYYY-MM-DD, and D.M.YYYY or DD/MM/YYYY under a column "
                    "date_dmy (MM/DD/YYYY under date_mdy) or with --dates dmy (mdy)";
    } else if (item == 11 || item == 12) {
      c.items[item] = Utf8ToCp437(AngleItem(f[k], item == 11));
    } else if (item > 0) {
      c.items[item] = TextOf(f[k], c);
    }
  }
  return c;
}

std::vector<RawChart> ReadCsv(std::string_view text, DateOrder dates, std::vector<std::string>& problems) {
  std::vector<RawChart> charts;
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.empty()) return charts;
  CsvColumns columns;
  if (std::string problem = ReadCsvHeader(lines[0], columns); !problem.empty()) {
    problems.push_back(std::move(problem));
    return charts;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    charts.push_back(CsvLineChart(lines[i], static_cast<int>(i) + 1, columns, dates));
  }
  return charts;
}

// How far a place's coordinates may lie from the atlas's for the same place.
constexpr double kSamePlaceKm = 25;

// Fills latitude, longitude and zone from the atlas and the zone database
// where they are missing; the reason when they cannot be had.
std::string Complete(RawChart& c, const AtlasLookup& atlasOf) {
  ChartRecord& r = c.items;
  const bool needPlace = Trim(r[11]).empty() || Trim(r[12]).empty();
  const bool needZone = Trim(r[13]).empty();
  if (!needPlace && !needZone) return "";
  std::optional<Place> place;
  if (needPlace || c.timeZone.empty()) {
    if (needPlace && Trim(r[8]).empty()) return "no place, latitude or longitude";
    const Atlas* atlas = atlasOf ? atlasOf() : nullptr;
    if (!atlas) return "no atlas to find the place " + Quoted(Cp437ToUtf8(Trim(r[8]))) + " in (" + Atlas::AtlasProblem() + ")";
    if (needPlace) {
      place = atlas->Find(FoldedCp437(Trim(r[8])), FoldedCp437(Trim(r[10])));
      if (!place) return "the place " + Quoted(Cp437ToUtf8(Trim(r[8]))) + " (" + Shown(Cp437ToUtf8(Trim(r[10]))) +
                         ") is not in the atlas: give its latitude, longitude and zone";
    } else {
      // Coordinates given: the zone is that of the place of that name
      // there, not of a namesake elsewhere in the country.
      const auto lat = LatitudeOf(Trim(r[11])), lon = LongitudeOf(Trim(r[12]));
      if (!lat || !lon) return "";  // the record check names the item
      place = atlas->FindNear(FoldedCp437(Trim(r[8])), *lat, *lon, kSamePlaceKm);
      if (!place)
        return "the place " + Quoted(Cp437ToUtf8(Trim(r[8]))) + " is not in the atlas within " +
               std::to_string(static_cast<int>(kSamePlaceKm)) + " km of " + Trim(r[11]) + " " + Trim(r[12]) +
               ": give the zone";
    }
  }
  if (needPlace) {
    r[11] = LatitudeText(place->latitude);
    r[12] = LongitudeText(place->longitude);
  }
  if (needZone) {
    const std::string tzName = c.timeZone.empty() ? place->timeZone : c.timeZone;
    const auto clock = ClockOf(r[6], r[7]);
    const auto y = DigitsField(Trim(r[3]), 4), mo = DigitsField(Trim(r[4]), 2), d = DigitsField(Trim(r[5]), 2);
    const auto longitude = LongitudeOf(Trim(r[12]));
    if (!clock || !y || !mo || !d || !longitude) return "";  // the record check names the item
    const auto mm = DigitsField(clock->time.substr(3, 2), 2).value_or(0);
    const BirthZone z = ZoneOfBirth(tzName, static_cast<int>(*y), static_cast<int>(*mo), static_cast<int>(*d),
                                    Hour24(clock->time, clock->amPm), static_cast<int>(mm), *longitude);
    switch (z.moment.kind) {
      case MomentKind::kUnique: r[13] = ZoneText(z.moment.first.offsetSeconds); break;
      case MomentKind::kSkipped:
        return "the local time does not exist in " + tzName + " (the clocks went forward): give the zone";
      case MomentKind::kRepeated:
        return "the local time happens twice in " + tzName + " (the clocks went back): give the zone";
      case MomentKind::kNoZone: return "the time zone \"" + tzName + "\" is not in the time-zone database";
    }
  }
  return "";
}

}  // namespace

ExchangeFormat FormatOfFile(std::string_view name) {
  const std::string up = ToUpper(name);
  return up.size() >= 4 && up.compare(up.size() - 4, 4, ".AAF") == 0 ? ExchangeFormat::kAaf : ExchangeFormat::kCsv;
}

std::string ExportRecords(const std::vector<ChartRecord>& records, ExchangeFormat format) {
  std::string out;
  if (format == ExchangeFormat::kCsv) {
    out += std::string(kCsvHeader) + "\r\n";
    for (const ChartRecord& r : records) {
      for (int k = 1; k <= 13; ++k) out += (k > 1 ? "," : "") + CsvField(Trim(r[k]));
      out += "\r\n";
    }
    return out;
  }
  out += "#: HORISTELL chart list\r\n";
  for (const ChartRecord& r : records) {
    const int h = Hour24(r[6], r[7]);
    const std::string minutes = r[6].size() >= 5 ? r[6].substr(3, 2) : "00";
    out += "#A93:" + AafField(Trim(r[2])) + "," + (Trim(r[1]).empty() ? "*" : AafField(Trim(r[1]))) + ",*," +
           Trim(r[5]) + "." + Trim(r[4]) + "." + Trim(r[3]) + "," + (h < 10 ? "0" : "") + std::to_string(h) + ":" +
           minutes + "," + AafField(Trim(r[8])) + "," + AafField(Trim(r[10])) + "\r\n";
    out += "#B93:*," + ToLowerAscii(Trim(r[11])) + "," + ToLowerAscii(Trim(r[12])) + "," + AafZone(Trim(r[13])) +
           ",0\r\n";
    out += "#HSTL:" + CsvField(Trim(r[9])) + "," + Trim(r[13]) + "\r\n";
  }
  return out;
}

namespace {

// A chart as read, completed and checked: the record, or nothing with the
// reason in problems; a chart taken with a change (an item cut, a
// character code page 437 lacks) says so in notes.
std::optional<ChartRecord> TakeChart(RawChart& c, const AtlasLookup& atlas, std::vector<std::string>& problems,
                                     std::vector<std::string>& notes) {
  const std::string at = "line " + std::to_string(c.line) + ": ";
  if (!c.problem.empty()) {
    problems.push_back(at + "not taken: " + c.problem);
    return std::nullopt;
  }
  const std::string missing = Complete(c, atlas);
  if (!missing.empty()) {
    problems.push_back(at + "not taken: " + missing);
    return std::nullopt;
  }
  const CheckedRecord checked = CheckRecord(c.items);
  if (!checked.record) {
    problems.push_back(at + "not taken: " + Cp437ToUtf8(checked.reason));
    return std::nullopt;
  }
  for (int k : {1, 2, 8, 9, 10})
    if (Trim(c.items[k]).size() > 15) notes.push_back(at + "cut to 15 characters: " + Quoted(Cp437ToUtf8(Trim(c.items[k]))));
  for (const std::string& lost : c.lost) notes.push_back(at + lost);
  return checked.record;
}

}  // namespace

Imported ImportRecords(std::string_view text, ExchangeFormat format, const AtlasLookup& atlas, DateOrder dates) {
  Imported out;
  std::vector<RawChart> raw =
      format == ExchangeFormat::kAaf ? ReadAaf(text, out.problems) : ReadCsv(text, dates, out.problems);
  for (RawChart& c : raw) {
    if (auto record = TakeChart(c, atlas, out.problems, out.notes)) {
      out.records.push_back(*record);
      out.lines.push_back(c.line);
    }
  }
  return out;
}

CsvChartStream::CsvChartStream(std::istream& in, AtlasLookup atlas, DateOrder dates)
    : in_(in), atlas_(std::move(atlas)), dates_(dates), columns_(std::make_unique<CsvColumns>()) {
  std::string header;
  if (!NextLine(in_, header)) {
    headerProblem_ = "line 1: the file is empty: the first line names the columns: " + std::string(kCsvHeader);
    return;
  }
  line_ = 1;
  headerProblem_ = ReadCsvHeader(header, *columns_);
}

CsvChartStream::~CsvChartStream() = default;

bool CsvChartStream::Next(Row& row) {
  row = Row{};
  if (!headerProblem_.empty()) return false;
  std::string text;
  while (NextLine(in_, text)) {
    ++line_;
    if (Trim(text).empty()) continue;
    RawChart c = CsvLineChart(text, line_, *columns_, dates_);
    row.line = line_;
    row.record = TakeChart(c, atlas_, row.problems, row.problems);
    return true;
  }
  return false;
}

std::vector<bool> AlreadyListed(const Imported& imported, const std::vector<std::string>& listLines) {
  std::vector<bool> listed;
  for (const ChartRecord& r : imported.records)
    listed.push_back(std::find(listLines.begin(), listLines.end(), JoinRecordLine(r)) != listLines.end());
  return listed;
}

}  // namespace hs::chartin
