/*
 * Reads and writes the state files PATH.DAT and PNC.DAT, in which a value is known by its line
 * number alone, so reader and writer must agree line for line. At start-up an absent or empty file
 * is first restored from its copy and then read, with defaults standing in for what is lacking.
 * Full writes build the whole text and replace the file atomically. The functions that change part
 * of a file read it first, replace the lines concerned and report failure through FileOutcome. The
 * planet positions, aspects and houses in PNC.DAT are written but not read back here.
 */
#include "path_state.h"

#include <cmath>
#include <vector>

#include "chart_list.h"  // InDir, kListCount, kMaxListRecords
#include "chart_modes.h"
#include "textio.h"

namespace hs {

namespace {

// The lines of a state file, up to a DOS end-of-file mark; a missing file
// has none.
std::vector<std::string> FileLines(const std::string& path) {
  // A failed read looks the same as an empty file here, so the functions that rewrite a file use
  // ReadFileForChange instead, which can report the failure.
  return SplitLines(UpToEndMark(ReadWholeFile(path).value_or("")));
}

// The first item of one line, read with the shared item reader; a line of
// blanks is an empty item.
std::string ItemOf(const std::string& line, const std::string& name) {
  if (Trim(line).empty()) return "";
  return ItemReader(line, name).Text();
}

// The numeric reading of one line as an integer; junk gives 0, and a value
// beyond any sensible range (1E30) gives 0 too rather than an overflow.
long IntegerOf(const std::string& line, const std::string& name) {
  const double v = ParseLeadingNumber(ItemOf(line, name));
  // The bound keeps the value within a long of 32 bits and is tested before rounding; the finite
  // test also catches NaN.
  if (!std::isfinite(v) || std::fabs(v) > 2.0e9) return 0;
  return RoundHalfEven(v);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  LineWriter w;
  for (const std::string& l : lines) w.Text(l);
  return w.Content();
}

}  // namespace

// True means the file was written from the copy. False covers both a file that needs no help and a
// copy that could not be used, so callers go on to read the file either way.
bool RestoreFromCopy(const std::string& path, const std::string& copy) {
  if (FileSize(path) > 0) return false;
  const auto lines = FileLines(copy);
  // Without this an empty or absent copy would create an empty state file.
  if (lines.empty()) return false;
  return WriteFileAtomic(path, JoinLines(lines));
}

// ---------------------------------------------------------------- PATH.DAT

PathState ReadPathFile(const std::string& path, const PathState& start) {
  return ReadPathLines(FileLines(path), path, start);
}

// Fields start from `start`, and a line beyond the end of the file leaves its field as it was, so
// a short file is read as far as it goes.
PathState ReadPathLines(const std::vector<std::string>& lines, const std::string& path,
                        const PathState& start) {
  PathState p = start;
  auto has = [&](int n) { return static_cast<int>(lines.size()) >= n; };
  auto line = [&](int n) { return lines[static_cast<size_t>(n - 1)]; };
  auto integer = [&](int n, long& field) {
    if (has(n)) field = IntegerOf(line(n), path);
  };
  auto text = [&](int n, std::string& field) {
    if (has(n)) field = ItemOf(line(n), path);
  };
  // Keeps the raw line, where `text` takes just its first item.
  auto whole = [&](int n, std::string& field) {
    if (has(n)) field = line(n);
  };
  whole(1, p.line1);
  whole(2, p.line2);
  for (int k = 1; k <= 6; ++k) integer(3 + k, p.CPM[static_cast<size_t>(k)]);
  whole(10, p.latitude);
  whole(11, p.longitude);
  whole(12, p.zone);
  for (int k = 1; k <= 5; ++k) integer(12 + k, p.increments[static_cast<size_t>(k)]);
  text(18, p.QX);
  integer(19, p.menu15X);
  integer(20, p.menu15Y);
  text(21, p.reportSections);
  integer(22, p.line22);
  integer(23, p.nonPermanent);
  integer(24, p.currentChartFlag);
  return p;
}

std::string PathFileText(const PathState& p) {
  LineWriter w;
  // Each text is made one line, since a line break inside it would move all later fields to wrong
  // numbers. The blank third line holds the place of the line the reader skips.
  w.Text(AsOneLine(p.line1)).Text(AsOneLine(p.line2)).Text("");
  // Integers keep all their digits (a single-precision form would round
  // a large one to 7).
  for (int k = 1; k <= 6; ++k) w.Integer(p.CPM[static_cast<size_t>(k)]);
  w.Text(AsOneLine(p.latitude)).Text(AsOneLine(p.longitude)).Text(AsOneLine(p.zone));
  for (int k = 1; k <= 5; ++k) w.Integer(p.increments[static_cast<size_t>(k)]);
  w.Text(AsOneLine(p.QX));
  w.Integer(p.menu15X).Integer(p.menu15Y);
  w.Text(AsOneLine(p.reportSections));
  w.Integer(p.line22).Integer(p.nonPermanent).Integer(p.currentChartFlag);
  return w.Content();
}

bool WritePathFile(const std::string& path, const PathState& p) {
  return WriteFileAtomic(path, PathFileText(p));
}

PathState StartupReadPath(const std::string& dir) {
  const std::string path = InFolder(dir, kPathFile);
  // Must come before the read. Its result is not needed: if nothing was restored, the read falls
  // back on defaults.
  RestoreFromCopy(path, InFolder(dir, kPathCopy));
  return ReadPathFile(path);
}

std::string KeptModeCode(const std::string& QX) {
  // Just these two modes survive; any other code becomes empty.
  return (IsMode(QX, ChartMode::kEntered) || IsMode(QX, ChartMode::kNewChart)) ? QX : std::string();
}

FileOutcome RewritePathLine(const std::string& path, int line, const std::string& text) {
  if (line < 1 || line > kPathLines) return {"No line " + std::to_string(line) + " in " + path};
  const FileRead read = ReadFileForChange(path);
  // Stopping here keeps a file that could not be read from being replaced by defaults.
  if (read.Failed()) return {read.message};
  auto lines = SplitLines(UpToEndMark(read.content));
  // A short file is filled out to the full layout, keeping the values it has, so that the index
  // below exists.
  if (static_cast<int>(lines.size()) < kPathLines)
    lines = SplitLines(PathFileText(ReadPathLines(lines, path)));
  lines[static_cast<size_t>(line - 1)] = AsOneLine(text);
  return WriteFileChecked(path, JoinLines(lines));
}

FileOutcome RewritePathLine9(const std::string& path, long cpm6) {
  return RewritePathLine(path, 9, NumberField(static_cast<double>(cpm6)));
}

// ----------------------------------------------------------------- PNC.DAT

namespace {

constexpr int kPncChartLines = 13;   // lines 1..13: items 1..13
constexpr int kPncListLine = 15;     // line 14 is the header
constexpr int kPncPositionEnd = 22;  // lines 16..22: record number, two menu triples
// Also the least number of lines SetPncCurrentChart accepts for a change in place.
constexpr int kPncTmmLine = 23;

long ClampRecord(long r) { return r < 1 ? 1 : (r > kMaxListRecords ? kMaxListRecords : r); }

std::vector<std::string> PositionLines(const ListPosition& pos) {
  std::vector<std::string> out{NormalListName(pos.listName), IntegerField(pos.recordNumber)};
  for (const MenuSpot& m : {pos.filePage, pos.chartPage})
    for (long v : {m.selection, m.x, m.y}) out.push_back(IntegerField(v));
  return out;
}

}  // namespace

std::string NormalListName(const std::string& name) {
  const std::string rest = name.size() > 1 ? name.substr(1) : "";
  const double n = ParseLeadingNumber(rest);
  // The first character is dropped unseen and the fraction cut off: "N3.7" gives "N3", while "N0",
  // an empty name or a number above kListCount gives "N1". The negated test also turns NaN away.
  if (!(n >= 1 && n <= kListCount)) return "N1";
  return "N" + std::to_string(static_cast<long>(n));
}

int ListNumber(const std::string& listName) {
  return static_cast<int>(ParseLeadingNumber(NormalListName(listName).substr(1)));
}

// Integer division gives the first list of a page of ten, less one: list 20 gives 10, list 21
// gives 20.
int FilePageBase(const std::string& listName) { return (ListNumber(listName) - 1) / 10 * 10; }

PncStartup ReadPncFile(const std::string& path, ListPosition& pos) {
  PncStartup out;
  const auto lines = FileLines(path);
  if (static_cast<int>(lines.size()) >= kPncChartLines) {
    const std::string& label = lines[1];
    out.chartValid = !label.empty() && static_cast<unsigned char>(label[0]) > 64;
  }
  // Without a valid chart the position lines are not used either, and pos keeps what the caller
  // put in.
  if (out.chartValid) {
    for (int k = 1; k <= kPncChartLines; ++k) out.chart[k] = lines[static_cast<size_t>(k - 1)];
    auto has = [&](int n) { return static_cast<int>(lines.size()) >= n; };
    auto integer = [&](int n, long& field) {
      if (has(n)) field = IntegerOf(lines[static_cast<size_t>(n - 1)], path);
    };
    if (has(kPncListLine)) pos.listName = ItemOf(lines[kPncListLine - 1], path);
    integer(16, pos.recordNumber);
    integer(17, pos.filePage.selection);
    integer(18, pos.filePage.x);
    integer(19, pos.filePage.y);
    integer(20, pos.chartPage.selection);
    integer(21, pos.chartPage.x);
    integer(22, pos.chartPage.y);
  }
  // Done whether or not anything was read, so the caller gets a list and record within range in
  // both cases.
  pos.listName = NormalListName(pos.listName);
  pos.recordNumber = ClampRecord(pos.recordNumber);
  out.filePageBase = FilePageBase(pos.listName);
  return out;
}

PncStartup StartupReadPnc(const std::string& dir, ListPosition& pos) {
  const std::string path = InFolder(dir, kPncFile);
  RestoreFromCopy(path, InFolder(dir, kPncCopy));
  return ReadPncFile(path, pos);
}

std::string PncFileText(const ChartRecord& chart, const ListPosition& pos, int TMM,
                        const ComputedChart& computed, const AspectList& aspects,
                        const PncHouses& houses) {
  LineWriter w;
  for (int k = 1; k <= kPncChartLines; ++k) w.Text(AsOneLine(chart[k]));
  w.Text("-----DIR & MENU POSITION DATA: ");
  for (const std::string& l : PositionLines(pos)) w.Text(l);
  w.Number(TMM);
  w.Text("-----NATAL PLANET POSITIONS: ");
  for (int k = 1; k <= 11; ++k) w.Number(computed.pointLongitudes[static_cast<size_t>(k)]);
  w.Text("-----ASPECTS NN: ");
  // The count is limited to what the entry array holds, and the limited number is the one written,
  // so it matches the entries that follow.
  const int n = aspects.count < 0 ? 0 : (aspects.count > kMaxAspects ? kMaxAspects : aspects.count);
  w.Number(n);
  for (int i = 1; i <= n; ++i) {
    const AspectEntry& a = aspects.entry[static_cast<size_t>(i)];
    w.Number(a.first).Number(a.kind).Number(a.second).Number(a.orb);
    // Closes each aspect with its own number, which makes five lines per aspect.
    w.Text("......" + NumberField(i));
  }
  w.Number(houses.HM);
  for (int k = 0; k < 4; ++k) w.Number(0);
  w.Number(static_cast<double>(houses.afterHM));
  // The cusp and house blocks exist only when HM is not 0, so the length of the file depends on
  // it.
  if (houses.HM != 0) {
    w.Text("-----HOUSE CUSPS: ");
    for (int k = 1; k <= 12; ++k) w.Number(computed.cusps[static_cast<size_t>(k)]);
    w.Text("-----HOUSE DATA: ");
    w.Number(houses.HNM).Number(houses.ASCR).Number(houses.wheelAngle).Number(houses.secondAngle);
  }
  return w.Content();
}

bool WritePncFile(const std::string& path, const ChartRecord& chart, const ListPosition& pos,
                  int TMM, const ComputedChart& computed, const AspectList& aspects,
                  const PncHouses& houses) {
  return WriteFileAtomic(path, PncFileText(chart, pos, TMM, computed, aspects, houses));
}

FileOutcome SetPncCurrentChart(const std::string& path, const ChartRecord& chart,
                               const ListPosition& pos) {
  const FileRead read = ReadFileForChange(path);
  if (read.Failed()) return {read.message};
  auto lines = SplitLines(UpToEndMark(read.content));
  // Too short to patch: a complete file is written instead, with TMM 0 and empty computed data.
  if (static_cast<int>(lines.size()) < kPncTmmLine)
    return WriteFileChecked(path, PncFileText(chart, pos, 0, {}, {}, {}));
  for (int k = 1; k <= kPncChartLines; ++k)
    lines[static_cast<size_t>(k - 1)] = AsOneLine(chart[k]);
  const auto position = PositionLines(pos);
  for (size_t i = 0; i < position.size(); ++i) lines[kPncListLine - 1 + i] = position[i];
  static_assert(kPncListLine - 1 + 8 == kPncPositionEnd);
  return WriteFileChecked(path, JoinLines(lines));
}

}  // namespace hs
