/*
 * Turns two text files, in which a value is known only by its line number, into structs and back.
 * Start-up first restores an empty file from its copy, then splits the text into lines and picks
 * fields by number. Writing builds the whole text in memory and hands it to WriteDurableFile;
 * changing a few lines means reading the file, replacing those lines and writing everything again.
 * Readers and writers share no table of the layout, so a change of order on one side must be made
 * on the other.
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
  return SplitLines(UpToEndMark(ReadWholeFile(path).value_or("")));
}

// The numbered lines (1-based) of a state file, read into fields: a line
// the file does not have leaves its field as it is.
struct NumberedLines {
  // Both members are references, so the lines and the name must outlive this object.
  const std::vector<std::string>& lines;
  const std::string& name;  // the file, for messages

  bool Has(int n) const { return n >= 1 && static_cast<int>(lines.size()) >= n; }
  const std::string& Line(int n) const { return lines[static_cast<size_t>(n - 1)]; }
  // The numeric reading as an integer; junk gives 0, and a value beyond
  // any sensible range (1E30) gives 0 too rather than an overflow.
  void Integer(int n, long& field) const {
    if (!Has(n)) return;
    const double v = ParseLeadingNumber(ItemOfLine(Line(n), name));
    // The limit of 2.0e9 lies below 2147483647, so the rounded value fits even a 32-bit long.
    field = !std::isfinite(v) || std::fabs(v) > 2.0e9 ? 0 : RoundHalfEven(v);
  }
  // The first item, read with the shared item reader.
  void Text(int n, std::string& field) const {
    if (Has(n)) field = ItemOfLine(Line(n), name);
  }
  // The line as it stands.
  void Whole(int n, std::string& field) const {
    if (Has(n)) field = Line(n);
  }
};

std::string JoinLines(const std::vector<std::string>& lines) {
  LineWriter w;
  for (const std::string& l : lines) w.Text(l);
  return w.Content();
}

}  // namespace

// A path that holds even one byte is left alone. The copy is rewritten line by line, not byte by
// byte, so anything after its end mark is dropped. False means that no restore was needed, that
// the copy had no lines, or that the write failed.
bool RestoreFromCopy(const std::string& path, const std::string& copy) {
  if (FileSize(path) > 0) return false;
  const auto lines = FileLines(copy);
  if (lines.empty()) return false;
  return static_cast<bool>(WriteDurableFile(path, JoinLines(lines)));
}

// ---------------------------------------------------------------- PATH.DAT

PathState ReadPathFile(const std::string& path, const PathState& start) {
  return ReadPathLines(FileLines(path), path, start);
}

PathState ReadPathLines(const std::vector<std::string>& lines, const std::string& path,
                        const PathState& start) {
  PathState p = start;
  const NumberedLines in{lines, path};
  in.Whole(1, p.line1);
  in.Whole(2, p.line2);
  for (int k = 1; k <= 6; ++k) in.Integer(3 + k, p.CPM[static_cast<size_t>(k)]);
  in.Whole(10, p.latitude);
  in.Whole(11, p.longitude);
  in.Whole(12, p.zone);
  for (int k = 1; k <= 5; ++k) in.Integer(12 + k, p.increments[static_cast<size_t>(k)]);
  in.Text(18, p.QX);
  in.Integer(19, p.menu15X);
  in.Integer(20, p.menu15Y);
  in.Text(21, p.reportSections);
  in.Integer(22, p.line22);
  in.Integer(23, p.nonPermanent);
  in.Integer(24, p.currentChartFlag);
  return p;
}

std::string PathFileText(const PathState& p) {
  LineWriter w;
  w.Text(AsOneLine(p.line1)).Text(AsOneLine(p.line2)).Text("");
  // Integers keep all their digits (a single-precision form would round
  // a large one to 7).
  for (int k = 1; k <= 6; ++k) w.Integer(p.CPM[static_cast<size_t>(k)]);
  w.Text(AsOneLine(p.latitude)).Text(AsOneLine(p.longitude)).Text(AsOneLine(p.zone));
  for (int k = 1; k <= 5; ++k) w.Integer(p.increments[static_cast<size_t>(k)]);
  w.Text(ItemTextForm(p.QX));  // read back by the item reader: quoted when it must be
  w.Integer(p.menu15X).Integer(p.menu15Y);
  w.Text(ItemTextForm(p.reportSections));
  w.Integer(p.line22).Integer(p.nonPermanent).Integer(p.currentChartFlag);
  return w.Content();
}

bool WritePathFile(const std::string& path, const PathState& p) {
  return static_cast<bool>(WriteDurableFile(path, PathFileText(p)));
}

PathState StartupReadPath(const std::string& dir) {
  const std::string path = InFolder(dir, kPathFile);
  // Must come before the read, which would quietly take factory values for a missing file. The
  // result can be ignored because the read copes with either outcome.
  RestoreFromCopy(path, InFolder(dir, kPathCopy));
  return ReadPathFile(path);
}

std::string KeptModeCode(const std::string& QX) {
  return (IsMode(QX, ChartMode::kEntered) || IsMode(QX, ChartMode::kNewChart)) ? QX : std::string();
}

FileOutcome RewritePathLine(const std::string& path, int line, const std::string& text) {
  if (line < 1 || line > kPathLines) return {"No line " + std::to_string(line) + " in " + path};
  const FileRead read = ReadFileForChange(path);
  if (read.Failed()) return {read.message};
  auto lines = SplitLines(UpToEndMark(read.content));
  if (static_cast<int>(lines.size()) < kPathLines)
    lines = SplitLines(PathFileText(ReadPathLines(lines, path)));
  lines[static_cast<size_t>(line - 1)] = AsOneLine(text);
  return WriteDurableFile(path, JoinLines(lines));
}

FileOutcome RewritePathLine9(const std::string& path, long cpm6) {
  return RewritePathLine(path, 9, NumberField(static_cast<double>(cpm6)));
}

// ----------------------------------------------------------------- PNC.DAT

namespace {

constexpr int kPncChartLines = 13;   // lines 1..13: items 1..13
constexpr int kPncListLine = 15;     // line 14 is the header
constexpr int kPncPositionEnd = 22;  // lines 16..22: record number, two menu triples
constexpr int kPncTmmLine = 23;

long ClampRecord(long r) { return r < 1 ? 1 : (r > kMaxListRecords ? kMaxListRecords : r); }

std::vector<std::string> PositionLines(const ListPosition& pos) {
  std::vector<std::string> out{NormalListName(pos.listName), IntegerField(pos.recordNumber)};
  for (const MenuSpot& m : {pos.filePage, pos.chartPage})
    for (long v : {m.selection, m.x, m.y}) out.push_back(IntegerField(v));
  return out;
}

}  // namespace

// The first character is ignored and the name is rebuilt from the number alone, so no other text
// of the input survives: "X7" gives "N7". The negated test also sends a NaN to "N1", and the cast
// drops a fraction.
std::string NormalListName(const std::string& name) {
  const std::string rest = name.size() > 1 ? name.substr(1) : "";
  const double n = ParseLeadingNumber(rest);
  if (!(n >= 1 && n <= kListCount)) return "N1";
  return "N" + std::to_string(static_cast<long>(n));
}

int ListNumber(const std::string& listName) {
  return static_cast<int>(ParseLeadingNumber(NormalListName(listName).substr(1)));
}

// Subtracting 1 before the integer division keeps the tens on the page they close: 40 gives 39 /
// 10 * 10 = 30, while 41 gives 40.
int FilePageBase(const std::string& listName) { return (ListNumber(listName) - 1) / 10 * 10; }

PncStartup ReadPncFile(const std::string& path, ListPosition& pos) {
  PncStartup out;
  const auto lines = FileLines(path);
  if (static_cast<int>(lines.size()) >= kPncChartLines) {
    const std::string& label = lines[1];
    // Code 65 is "A", so a label that starts with a digit or a blank fails. The unsigned cast lets
    // bytes above 127 pass where char is signed.
    out.chartValid = !label.empty() && static_cast<unsigned char>(label[0]) > 64;
  }
  if (out.chartValid) {
    for (int k = 1; k <= kPncChartLines; ++k) out.chart[k] = lines[static_cast<size_t>(k - 1)];
    const NumberedLines in{lines, path};
    in.Text(kPncListLine, pos.listName);
    in.Integer(16, pos.recordNumber);
    in.Integer(17, pos.filePage.selection);
    in.Integer(18, pos.filePage.x);
    in.Integer(19, pos.filePage.y);
    in.Integer(20, pos.chartPage.selection);
    in.Integer(21, pos.chartPage.x);
    in.Integer(22, pos.chartPage.y);
  }
  // Done for a rejected file as well, so the caller gets back a list name and record number in
  // range whatever pos held before.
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
  // The limited count is both the number written and the loop bound, so the file holds as many
  // aspect blocks as it announces.
  const int n = aspects.count < 0 ? 0 : (aspects.count > kMaxAspects ? kMaxAspects : aspects.count);
  w.Number(n);
  for (int i = 1; i <= n; ++i) {
    const AspectEntry& a = aspects.entry[static_cast<size_t>(i)];
    w.Number(a.first).Number(a.kind).Number(a.second).Number(a.orb);
    w.Text("......" + NumberField(i));
  }
  w.Number(houses.HM);
  for (int k = 0; k < 4; ++k) w.Number(0);
  w.Number(static_cast<double>(houses.afterHM));
  // With HM 0 the text ends here, so a reader has to look at HM before expecting cusps.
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
  return static_cast<bool>(WriteDurableFile(path, PncFileText(chart, pos, TMM, computed, aspects, houses)));
}

FileOutcome SetPncCurrentChart(const std::string& path, const ChartRecord& chart,
                               const ListPosition& pos) {
  const FileRead read = ReadFileForChange(path);
  if (read.Failed()) return {read.message};
  auto lines = SplitLines(UpToEndMark(read.content));
  // A file must reach the TMM line, one past the last line replaced below; with 22 lines it is
  // still written afresh.
  if (static_cast<int>(lines.size()) < kPncTmmLine)
    return WriteDurableFile(path, PncFileText(chart, pos, 0, {}, {}, {}));
  for (int k = 1; k <= kPncChartLines; ++k)
    lines[static_cast<size_t>(k - 1)] = AsOneLine(chart[k]);
  const auto position = PositionLines(pos);
  for (size_t i = 0; i < position.size(); ++i) lines[kPncListLine - 1 + i] = position[i];
  // The 8 stands for the lines PositionLines returns: name, record number and two triples. Change
  // them together, or the loop above would run into the TMM line.
  static_assert(kPncListLine - 1 + 8 == kPncPositionEnd);
  return WriteDurableFile(path, JoinLines(lines));
}

}  // namespace hs
