#include "chart_list.h"

#include <cctype>
#include <vector>

#include "textio.h"

namespace hs {

// ----------------------------------------------------------------- fields

static int FieldNumber(std::string_view table, int k) {
  if (k < 1 || k > kChartItems) return 0;
  return static_cast<int>(ParseLeadingNumber(table.substr(static_cast<size_t>(3 * k - 3), 3)));
}

int FieldStart(int k) { return FieldNumber(kFieldStarts, k); }
int FieldWidth(int k) { return FieldNumber(kFieldWidths, k); }

// A record line holds no control characters: a CR or LF inside an item
// would split the record and shift every record after it.
std::string WithoutControls(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return s;
}

static std::string RecordShape(std::string_view line) {
  return PadRight(WithoutControls(line), kRecordChars);
}

ChartRecord SplitRecordLine(std::string_view line) {
  ChartRecord r;
  for (int k = 1; k <= kChartItems; ++k) {
    const size_t start = static_cast<size_t>(FieldStart(k) - 1);
    if (start >= line.size()) continue;
    r[k] = Trim(line.substr(start, static_cast<size_t>(FieldWidth(k))));
  }
  return r;
}

std::string JoinRecordLine(const ChartRecord& listForm) {
  std::string line(kRecordChars, ' ');
  for (int k = 1; k <= kChartItems; ++k) {
    const size_t width = static_cast<size_t>(FieldWidth(k));
    line.replace(static_cast<size_t>(FieldStart(k) - 1), width,
                 PadRight(WithoutControls(Trim(listForm[k])), width));
  }
  return line;
}

// ------------------------------------------------------------ conversions

// "33S52" -> "-33.52": the first `plus` letter gives "+", else the first
// `minus` letter gives "-"; the letter becomes the point.
static std::string LetterToSigned(std::string_view listText, char plus, char minus) {
  std::string t = ToUpper(Trim(listText));
  for (const auto& [letter, sign] : {std::pair{plus, '+'}, std::pair{minus, '-'}}) {
    const size_t at = t.find(letter);
    if (at != std::string::npos) {
      t[at] = '.';
      return sign + t;
    }
  }
  return t;
}

// "-33.52" -> "33S52": a leading "-" gives the `minus` letter, a leading
// "+" or no sign the `plus` letter, in place of the first point. Whole
// degrees without a point ("-45") get the letter and "00" ("45S00"), so the
// hemisphere is never lost.
static std::string SignedToLetter(std::string_view memoryText, char plus, char minus) {
  std::string t = Trim(memoryText);
  char letter = plus;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    if (t[0] == '-') letter = minus;
    t.erase(0, 1);
  }
  if (t.empty()) return t;
  const size_t at = t.find('.');
  if (at != std::string::npos) {
    t[at] = letter;
  } else {
    t += std::string(1, letter) + "00";
  }
  return t;
}

std::string LatitudeToMemory(std::string_view t) { return LetterToSigned(t, 'N', 'S'); }
std::string LongitudeToMemory(std::string_view t) { return LetterToSigned(t, 'W', 'E'); }
std::string LatitudeToList(std::string_view t) { return SignedToLetter(t, 'N', 'S'); }
std::string LongitudeToList(std::string_view t) { return SignedToLetter(t, 'W', 'E'); }

static void ReplaceFirst(std::string& text, char from, char to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text[at] = to;
}

ChartRecord ToMemoryForm(const ChartRecord& listForm) {
  ChartRecord r;
  for (int k = 1; k <= kChartItems; ++k) r[k] = Trim(listForm[k]);
  ReplaceFirst(r[6], ':', '.');
  // Upper case before the letters are read, so "33s52" is south too.
  for (int k = 3; k <= kChartItems; ++k) r[k] = ToUpper(r[k]);
  r[11] = LatitudeToMemory(r[11]);
  r[12] = LongitudeToMemory(r[12]);
  return r;
}

ChartRecord ToListForm(const ChartRecord& memoryForm) {
  ChartRecord r;
  for (int k = 1; k <= kChartItems; ++k) r[k] = Trim(memoryForm[k]);
  ReplaceFirst(r[6], '.', ':');
  r[11] = LatitudeToList(r[11]);
  r[12] = LongitudeToList(r[12]);
  return r;
}

std::string DisplayName(const ChartRecord& chart) {
  const std::string first = Trim(chart[1]);
  const std::string last = Trim(chart[2]);
  if (first.empty()) return last;
  if (last.empty()) return first;
  return first.substr(0, 1) + "." + last.substr(0, 13);
}

// ------------------------------------------------------------- usability

std::optional<long> DigitsField(std::string_view text, size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  long v = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

namespace {

// "[+-]D[.M]" with 1..3 degree digits and 1..2 minute digits ("48.5" is 48
// degrees 50 minutes, as the numeric reading gives 48.5).
struct DegreesMinutes {
  bool ok = false;
  long degrees = 0;
  long minutes = 0;
};

DegreesMinutes ParseDegreesMinutes(std::string_view t, bool allowSign) {
  DegreesMinutes dm;
  if (allowSign && !t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  const size_t point = t.find('.');
  const std::string_view deg = t.substr(0, point);
  const std::string_view min = point == std::string_view::npos ? "" : t.substr(point + 1);
  const auto degrees = DigitsField(deg, 3);
  const auto minutes = point == std::string_view::npos ? std::optional<long>(0) : DigitsField(min, 2);
  if (!degrees || !minutes) return dm;
  dm.degrees = *degrees;
  dm.minutes = *minutes * (min.size() == 1 ? 10 : 1);
  dm.ok = dm.minutes <= 59;
  return dm;
}

bool WithinDegrees(std::string_view t, long limit) {
  const DegreesMinutes dm = ParseDegreesMinutes(t, true);
  return dm.ok && (dm.degrees < limit || (dm.degrees == limit && dm.minutes == 0));
}


bool InRange(std::string_view t, long lo, long hi) {
  const auto v = DigitsField(t, 4);
  return v && *v >= lo && *v <= hi;
}

}  // namespace

// A plain decimal number: sign, digits, point, digits; at least one digit.
bool IsDecimalText(std::string_view t) noexcept {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  bool digit = false, point = false;
  for (char c : t) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

std::string ChartRecordProblem(const ChartRecord& c) {
  // Blanks around an item are no part of it (the item reader drops them).
  auto item = [&](int k) { return Trim(c[static_cast<size_t>(k)]); };
  auto refused = [&](int k, const char* what) {
    std::string shown = item(k).substr(0, 12);
    return "Chart not shown: item " + std::to_string(k) + ", the " + what + ", is \"" + shown + "\"";
  };
  if (!InRange(item(3), 1, 9999)) return refused(3, "year");
  if (!InRange(item(4), 1, 12)) return refused(4, "month");
  if (!InRange(item(5), 1, 31)) return refused(5, "day");
  // Hours 13..23 are read as the 24-hour clock (MomentOf makes them PM).
  const DegreesMinutes time = ParseDegreesMinutes(item(6), false);
  if (!time.ok || time.degrees > 23) return refused(6, "time");
  const std::string amPm = ToUpper(item(7));
  if (amPm != "AM" && amPm != "PM") return refused(7, "AM/PM");
  if (!WithinDegrees(item(11), 90)) return refused(11, "latitude");
  if (!WithinDegrees(item(12), 180)) return refused(12, "longitude");
  if (!IsDecimalText(item(13))) return refused(13, "time zone");
  const double zone = ParseLeadingNumber(item(13));
  if (zone < -14.0 || zone > 14.0) return refused(13, "time zone");
  return "";
}

bool ChartRecordUsable(const ChartRecord& c) noexcept {
  try {
    return ChartRecordProblem(c).empty();
  } catch (...) {
    return false;
  }
}

// ------------------------------------------------------------- list files

std::string ListFileName(int k) { return "N" + std::to_string(k) + ".TXT"; }

ChartList ChartList::Numbered(const std::string& dir, int k) {
  return ChartList(InFolder(dir, ListFileName(k)));
}

bool ChartList::EnsureExists() const {
  if (FileExists(path_)) return true;
  return static_cast<bool>(WriteDurableFile(path_, ""));
}

// ------------------------------------------------------ list files whole

namespace {

constexpr char kEndOfFileMark = '\x1a';

// Cuts one line into 118-character records (a line longer than a record
// holds records whose line ends were lost). `ended`: a line end follows,
// so a short last piece is a whole (short) record, not a torn one.
void TakeLine(std::string_view line, bool ended, ListLines& out) {
  while (!line.empty()) {
    const std::string_view piece = line.substr(0, kRecordChars);
    line.remove_prefix(piece.size());
    out.lines.push_back(RecordShape(piece));
    out.tornTail = !ended && line.empty() && piece.size() < static_cast<size_t>(kRecordChars);
  }
}

}  // namespace

ListLines ParseListLines(std::string_view c) {
  ListLines out;
  if (!c.empty() && c.back() == kEndOfFileMark) c.remove_suffix(1);
  if (c.find("\r\n") != std::string_view::npos) {
    // Records ended by CR LF; a stray CR or LF inside one is a control
    // character of the record, not a line end.
    while (!c.empty()) {
      const size_t end = c.find("\r\n");
      TakeLine(c.substr(0, end), end != std::string_view::npos, out);
      c.remove_prefix(end == std::string_view::npos ? c.size() : end + 2);
    }
  } else if (c.find_first_of("\r\n") != std::string_view::npos) {
    // Lines ended by LF or CR alone, often with their trailing blanks cut.
    while (!c.empty()) {
      const size_t end = c.find_first_of("\r\n");
      const std::string_view line = c.substr(0, end);
      if (!Trim(WithoutControls(line)).empty()) TakeLine(line, true, out);
      c.remove_prefix(end == std::string_view::npos ? c.size() : end + 1);
    }
  } else {
    TakeLine(c, false, out);  // records back to back, their line ends stripped
  }
  return out;
}

ListLines ReadListLines(const std::string& path) {
  FileRead read = ReadFileForChange(path);
  if (read.Failed()) {
    ListLines out;
    out.readable = false;
    out.message = read.message;
    return out;
  }
  return ParseListLines(read.content);
}

std::string ListFileText(const std::vector<std::string>& lines) {
  std::string content;
  content.reserve(lines.size() * kRecordBytes);
  for (const std::string& l : lines) content += RecordShape(std::string_view(l).substr(0, kRecordChars)) + "\r\n";
  return content;
}

FileOutcome WriteListLines(const std::string& path, const std::vector<std::string>& lines) {
  const std::string content = ListFileText(lines);
  // Never write a list that would read back as other records.
  const ListLines back = ParseListLines(content);
  if (back.lines.size() != lines.size() || back.tornTail) return {"Cannot write " + path + ": its records do not read back"};
  return WriteDurableFile(path, content);
}

namespace {

// The records of a list the chart program counts: a torn last record is
// not one of them; at most 100.
std::vector<std::string> CountedRecords(const std::string& path) {
  ListLines list = ReadListLines(path);
  if (list.tornTail) list.lines.pop_back();
  if (list.lines.size() > static_cast<size_t>(kMaxListRecords)) list.lines.resize(kMaxListRecords);
  return std::move(list.lines);
}

}  // namespace

int ChartList::Count() const { return static_cast<int>(CountedRecords(path_).size()); }

long long ChartList::StoredCount() const {
  ListLines list = ReadListLines(path_);
  return static_cast<long long>(list.lines.size()) - (list.tornTail ? 1 : 0);
}

// Up to `bytes` bytes of record r; nullopt when r is not a counted record.
static std::optional<std::string> ReadRecordBytes(const std::string& path, int r, size_t bytes) {
  if (r < 1 || r > kMaxListRecords) return std::nullopt;
  const std::vector<std::string> records = CountedRecords(path);
  if (r > static_cast<int>(records.size())) return std::nullopt;
  return records[static_cast<size_t>(r - 1)].substr(0, bytes);
}

std::optional<ChartRecord> ChartList::ReadNames(int r) const {
  auto bytes = ReadRecordBytes(path_, r, kNameFieldBytes);
  if (!bytes) return std::nullopt;
  ChartRecord names;
  names[2] = Trim(WithoutControls(bytes->substr(0, 15)));
  names[1] = Trim(WithoutControls(bytes->substr(15, 15)));
  return names;
}

std::optional<std::string> ChartList::ReadLine(int r) const {
  return ReadRecordBytes(path_, r, kRecordChars);
}

std::optional<ChartRecord> ChartList::ReadChart(int r) const {
  auto line = ReadLine(r);
  if (!line) return std::nullopt;
  return ToMemoryForm(SplitRecordLine(WithoutControls(*line)));
}

ChartList::Appended ChartList::Append(const ChartRecord& listForm) const {
  return AppendLine(JoinRecordLine(listForm));
}

ChartList::Appended ChartList::AppendLine(std::string_view line) const {
  // Only a list that does not exist starts empty; one that cannot be read
  // is left as it is. A torn last record is kept as a whole one.
  ListLines list = ReadListLines(path_);
  if (!list.readable) return {std::nullopt, list.message};
  if (list.lines.size() >= static_cast<size_t>(kMaxListRecords))
    return {std::nullopt, path_ + " is full (" + std::to_string(kMaxListRecords) + " charts)"};
  list.lines.push_back(RecordShape(line));
  const FileOutcome written = WriteListLines(path_, list.lines);
  if (!written) return {std::nullopt, written.message};
  return {static_cast<int>(list.lines.size()), ""};
}

// ----------------------------------------------------- recent-charts list

RecentChange AddToRecent(const std::string& dir, std::string_view recordLine) {
  const std::string n91 = InFolder(dir, ListFileName(kRecentListNumber));
  const std::string tmp = InFolder(dir, "TMP.TXT");
  const std::string line = RecordShape(recordLine);
  // A blank record is no chart; it must not push the oldest one out.
  if (Trim(line).empty()) return {RecentResult::kUnchanged, ""};

  const ListLines read = ReadListLines(n91);
  if (!read.readable) return {RecentResult::kFailed, read.message};
  std::vector<std::string> kept;
  for (const std::string& l : read.lines)
    if (!Trim(l).empty()) kept.push_back(l);
  for (size_t i = 0; i < kept.size() && i < static_cast<size_t>(kRecentListMax); ++i)
    if (kept[i] == line) return {RecentResult::kUnchanged, ""};

  LineWriter out;
  out.Text(line);
  for (size_t i = 0; i < kept.size() && i + 1 < static_cast<size_t>(kRecentListMax); ++i)
    out.Text(kept[i]);
  // TMP.TXT is the work file; N91.TXT is replaced from what it holds.
  if (const FileOutcome staged = WriteRemadeFile(tmp, out.Content()); !staged)
    return {RecentResult::kFailed, staged.message};
  const FileRead back = ReadFileForChange(tmp);
  if (back.status != FileRead::Status::kRead || back.content != out.Content())
    return {RecentResult::kFailed, back.Failed() ? back.message : "Cannot read back " + tmp};
  if (const FileOutcome written = WriteDurableFile(n91, back.content); !written)
    return {RecentResult::kFailed, written.message};
  return {RecentResult::kAdded, ""};
}

}  // namespace hs
