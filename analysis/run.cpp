// The analysis run: the chart header, the items in report order, the files.
#include "analysis.h"
#include "internal.h"
#include "textio.h"

namespace hs {

namespace analysis_internal {

// Blanks the entry before the four numbers go in at offsets 0, 3, 6 and 9, so no characters from
// an earlier entry survive between or after them.
void WriteAspectEntry(AnalysisFile& file, long pos, const AspectEntry& aspect) {
  file.Blank(pos, xd::kAspectEntryWidth);
  file.WriteInt(pos, xd::kAspectFieldWidth, aspect.first);
  file.WriteInt(pos + 3, xd::kAspectFieldWidth, aspect.kind);
  file.WriteInt(pos + 6, xd::kAspectFieldWidth, aspect.second);
  file.WriteInt(pos + 9, xd::kAspectFieldWidth, aspect.orb);
}

// Only places 1 to ranking.size are written; any later places keep what the file already held.
void WriteRanking(AnalysisFile& file, long position, const Ranking& ranking) {
  for (int r = 1; r <= ranking.size; ++r) {
    const long pos = position + xd::kStride * (r - 1);
    file.WriteInt(pos, xd::kRankItemWidth, ranking.place[r].item);
    file.WriteInt(pos + xd::kRankCountOffset, xd::kRankCountWidth, ranking.place[r].count);
  }
}

}  // namespace analysis_internal

using analysis_internal::AspectsInList;

AnalysisPaths AnalysisPathsIn(const std::string& folder) {
  AnalysisPaths p;
  p.dataFile = InFolder(folder, p.dataFile);
  p.patternFile = InFolder(folder, p.patternFile);
  p.labelFile = InFolder(folder, p.labelFile);
  return p;
}

void WriteChartHeader(AnalysisFile& file, const AnalysisInput& in) {
  for (int f = 1; f <= 13; ++f)
    file.WriteName(xd::kChartItems + xd::kStride * (f - 1), xd::kChartItemWidth, in.chart[f]);
  file.WriteName(xd::kListName, 4, in.listName);
  file.WriteInt(xd::kListRecord, 3, in.listRecord);
  for (int i = 1; i <= 11; ++i)
    file.WriteReal(xd::kPointLongitudes + xd::kStride * (i - 1), xd::kLongitudeWidth,
                   in.computed.pointLongitudes[i]);
  file.WriteInt(xd::kOrbSort, xd::kSettingWidth, in.ORB_SORT);
  file.WriteInt(xd::kSelection, xd::kSettingWidth, in.ASPMX);
  file.WriteInt(xd::kOrbSet, xd::kSettingWidth, in.ORBX);
  file.WriteInt(xd::kHouseSystem, xd::kSettingWidth, in.HM);
  for (int i = 1; i <= 12; ++i)
    file.WriteReal(xd::kCusps + xd::kStride * (i - 1), xd::kCuspWidth, in.computed.cusps[i]);
  const int count = AspectsInList(in.aspects);
  file.WriteInt(xd::kAspectCount, 3, count);
  // All slots are blanked before the list goes in, because the file can still hold the previous
  // chart: after 30 aspects, a chart with 12 would otherwise leave entries 13 to 30 standing.
  for (int i = 1; i <= xd::kAspectSlots; ++i)
    file.Blank(xd::kAspects + xd::kStride * (i - 1), xd::kAspectEntryWidth);
  for (int i = 1; i <= count; ++i)
    analysis_internal::WriteAspectEntry(file, xd::kAspects + xd::kStride * (i - 1), in.aspects.entry[i]);
}

// ----------------------------------------------------------- label file

std::vector<LabelEntry> ReadLabelGroup(std::string_view labelFile, int n) {
  std::vector<LabelEntry> out;
  // For n = 0 the offset below would wrap round to a huge size_t, so such numbers must leave here.
  if (n < 1) return out;
  // Group n is looked for at record n, so n = 3 starts at byte 2 * kLabelRecordBytes. Records are
  // then taken while their first three characters read as n; another number or the end of the text
  // closes the group, and a mismatch at once gives an empty list.
  for (size_t start = static_cast<size_t>(n - 1) * kLabelRecordBytes;; start += kLabelRecordBytes) {
    // A record past the end of the file carries no group number.
    if (start + 3 > labelFile.size()) break;
    std::string record(labelFile.substr(start, kLabelRecordBytes));
    // A last record cut short is filled with blanks, since substr(10, 12) below throws on a string
    // of fewer than 10 characters.
    record.resize(kLabelRecordBytes, ' ');
    if (RoundHalfEven(ParseLeadingNumber(record.substr(0, 3))) != n) break;
    LabelEntry e;
    e.row = static_cast<int>(RoundHalfEven(ParseLeadingNumber(record.substr(3, 3))));
    e.colour = static_cast<int>(RoundHalfEven(ParseLeadingNumber(record.substr(6, 3))));
    e.text = TrimRight(record.substr(10, 12));
    out.push_back(std::move(e));
  }
  return out;
}

// ------------------------------------------------------------------ run

AnalysisRun::AnalysisRun(AnalysisMode mode, const AnalysisInput& in, const AnalysisPaths& paths)
    : mode_(mode), in_(&in), paths_(paths), file_(AnalysisFile::Open(paths.dataFile)) {}

// For HM 1 and 2 it returns before the run is built, so the data file is not opened at all.
// Otherwise the run keeps a pointer to in, not a copy, and in must outlive it.
std::optional<AnalysisRun> AnalysisRun::Start(AnalysisMode mode, const AnalysisInput& in,
                                              const AnalysisPaths& paths) {
  // "4 Angles" and "Octo" charts are not analysed; the file keeps the
  // previous chart's figures.
  if (in.HM == 1 || in.HM == 2) return std::nullopt;
  AnalysisRun run(mode, in, paths);
  if (mode == AnalysisMode::kScreen) {
    // An unreadable label file is not counted as a failure; labels_ is just left unfilled.
    auto labels = ReadWholeFile(paths.labelFile);
    if (labels) run.labels_ = std::move(*labels);
  }
  WriteChartHeader(run.file_, in);
  // Must come before the first Run method, as several of them read basics_. In screen mode its
  // commit also carries the header written just above.
  run.RefreshBasics();
  return run;
}

// failed_ is set here but not cleared by a later success, so one failed commit is enough for Close
// to report kWriteFailed. Outside screen mode the data file is committed only in Close.
void AnalysisRun::ItemWritten() {
  // The analysis screen shows each item as it is written.
  if (mode_ == AnalysisMode::kScreen && !file_.Commit()) failed_ = true;
}

// Distributions, oriental and cutting planet, aspect frequency and chart shape use the stored
// basics_, while the other items read the input directly. If the input changes during a run, call
// this again first, or the two groups will describe different charts.
const ChartBasics& AnalysisRun::RefreshBasics() {
  basics_ = ComputeChartBasics(*in_);
  WriteAspectTotals(file_, basics_);
  ItemWritten();
  return basics_;
}

// Writes findings that the caller has already computed, commits them in screen mode and hands them
// back. They are returned even when the commit fails; that shows only in the status from Close.
template <class Findings>
Findings AnalysisRun::Written(Findings found, void (*write)(AnalysisFile&, const Findings&)) {
  write(file_, found);
  ItemWritten();
  return found;
}

DistributionResult AnalysisRun::RunDistribution(Distribution which) {
  return Written(FindDistribution(which, *in_, basics_), WriteDistribution);
}
HemisphereSplit AnalysisRun::RunHemispheres() { return Written(FindHemispheres(*in_), WriteHemispheres); }
AngularPoints AnalysisRun::RunAngularPoints() { return Written(FindAngularPoints(*in_), WriteAngularPoints); }
OrientalCutting AnalysisRun::RunOrientalCutting() {
  return Written(FindOrientalCutting(basics_.ring), WriteOrientalCutting);
}
PersonalCollective AnalysisRun::RunPersonalCollective() {
  return Written(CountPersonalCollective(in_->aspects), WritePersonalCollective);
}
Ranking AnalysisRun::RunAspectFrequency() { return Written(RankAspectKinds(basics_), WriteAspectFrequency); }
SmallestMajor AnalysisRun::RunSmallestMajor() {
  return Written(FindSmallestMajor(in_->aspects), WriteSmallestMajor);
}
ChartShape AnalysisRun::RunChartShape() { return Written(FindChartShape(basics_.ring), WriteChartShape); }
Rulers AnalysisRun::RunRulers() { return Written(FindRulers(*in_), WriteRulers); }

// Bypasses Written because the findings go to a file of their own, written at once in both modes.
// A failure there still reaches Close through failed_.
PatternFindings AnalysisRun::RunPatterns() {
  PatternFindings r = FindPatterns(*in_);
  if (!WriteRemadeFile(paths_.patternFile, PatternFileText(r))) failed_ = true;
  return r;
}

std::vector<LabelEntry> AnalysisRun::LabelGroup(int n) const { return ReadLabelGroup(labels_, n); }

AnalysisStatus AnalysisRun::Close() {
  if (!file_.Commit()) failed_ = true;
  return failed_ ? AnalysisStatus::kWriteFailed : AnalysisStatus::kWritten;
}

// ------------------------------------------------------- report order

namespace {

struct AnalysisItem {
  const char* name;
  void (*run)(AnalysisRun&);
  bool screenOnly;
};

// The items run in table order, so moving a row changes the order in which results appear on the
// screen.
constexpr AnalysisItem kItems[] = {
    {"elements", [](AnalysisRun& r) { r.RunDistribution(Distribution::kElements); }, false},
    {"qualities", [](AnalysisRun& r) { r.RunDistribution(Distribution::kQualities); }, false},
    {"quarters", [](AnalysisRun& r) { r.RunDistribution(Distribution::kQuarters); }, false},
    {"signs", [](AnalysisRun& r) { r.RunDistribution(Distribution::kSigns); }, false},
    {"hemispheres", [](AnalysisRun& r) { r.RunHemispheres(); }, false},
    {"quadrants", [](AnalysisRun& r) { r.RunDistribution(Distribution::kQuadrants); }, false},
    {"house types", [](AnalysisRun& r) { r.RunDistribution(Distribution::kHouseTypes); }, false},
    {"element houses", [](AnalysisRun& r) { r.RunDistribution(Distribution::kElementHouses); }, false},
    {"houses", [](AnalysisRun& r) { r.RunDistribution(Distribution::kHouses); }, false},
    {"rising and MC points", [](AnalysisRun& r) { r.RunAngularPoints(); }, false},
    {"oriental and cutting planet", [](AnalysisRun& r) { r.RunOrientalCutting(); }, false},
    {"personal and collective", [](AnalysisRun& r) { r.RunPersonalCollective(); }, false},
    {"aspect frequency", [](AnalysisRun& r) { r.RunAspectFrequency(); }, false},
    {"smallest major orbs", [](AnalysisRun& r) { r.RunSmallestMajor(); }, true},
    {"aspect patterns", [](AnalysisRun& r) { r.RunPatterns(); }, false},
    {"chart shape", [](AnalysisRun& r) { r.RunChartShape(); }, false},
    {"rulers and own signs", [](AnalysisRun& r) { r.RunRulers(); }, false},
};

}  // namespace

// A failed write does not stop the loop: the remaining items still run, and the failure is
// reported once, by Close.
AnalysisStatus RunAnalysis(AnalysisMode mode, const AnalysisInput& in, const AnalysisPaths& paths) {
  auto run = AnalysisRun::Start(mode, in, paths);
  if (!run) return AnalysisStatus::kNotRun;
  for (const AnalysisItem& item : kItems)
    if (!item.screenOnly || mode == AnalysisMode::kScreen) item.run(*run);
  return run->Close();
}

}  // namespace hs
