// One report run: the aspect tables, the analysis in report mode, the
// sections, the interpretation, the file.
#include <filesystem>

#include "analysis.h"
#include "aspects.h"
#include "internal.h"
#include "interp.h"
#include "report.h"
#include "textio.h"

namespace hs {

namespace {

constexpr std::string_view kHtmlEnd = "</B></CENTER></BODY></HTML>";

// The folder a report file goes into must exist: a missing one is named
// in the message rather than reported as a failed write.
bool FolderOf(const std::string& path, std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path parent = fs::path(path).parent_path();
  folder = parent.empty() ? "." : parent.string();
  std::error_code ec;
  return fs::is_directory(parent.empty() ? fs::path(".") : parent, ec);
}

}  // namespace

AspectList ReportAspects(const ReportInput& in, int ORB_SORT) {
  const Settings& s = in.settings;
  AspectOptions o;
  o.mode = AspectMode::kNatal;
  o.ASMC = s.ASMC;
  o.HM = ReportHouses(in) ? s.HM : 0;
  o.PLAC = 0;
  o.ORB_SORT = ORB_SORT;
  o.AspectMask = in.aspectMask;
  AspectList list;
  FindAspects(in.computed.pointLongitudes, in.tables.AspectAngles, s.orbs, o, list);
  return list;
}

AnalysisInput AnalysisInputOf(const ReportInput& in) {
  const Settings& s = in.settings;
  const bool houses = ReportHouses(in);
  AnalysisInput a;
  a.chart = in.chart;
  a.listName = in.listName;
  a.listRecord = in.listRecord;
  a.computed = in.computed;
  // "4 Angles", "Octo" and houses that could not be cast have no twelve
  // houses: the chart is analysed as one without houses, and no cusp of an
  // earlier chart is left to be read.
  if (!houses) a.computed.cusps.fill(0.0f);
  a.aspects = ReportAspects(in, 1);
  a.ORB_SORT = 1;
  a.ASPMX = s.ASPMX;
  a.ORBX = s.ORBX;
  a.HM = houses ? s.HM : 0;
  a.ASMC = s.ASMC;
  return a;
}

ReportResult WriteReport(const ReportInput& given, const std::string& path, const std::string& previousTitle) {
  ReportInput in = given;
  if (in.sections.empty()) in.sections = std::string(kDefaultReportSections);
  // Without cast houses no cusp of an earlier chart may leak into the
  // house-based findings.
  if (!ReportHouses(in)) in.computed.cusps.fill(0.0f);
  ReportResult result;
  result.path = path;
  result.title = ReportTitle(in.settings, previousTitle);
  const AspectList byPlanet = ReportAspects(in, 0);
  const AspectList byOrb = ReportAspects(in, 1);
  result.aspects = byOrb;
  const auto fail = [&result](ReportStatus status, std::string message) {
    result.status = status;
    result.message = std::move(message);
    result.content.clear();
    return result;
  };
  std::string folder;
  if (!FolderOf(path, folder)) return fail(ReportStatus::kFolderMissing, "Report folder not found: " + folder);

  const Settings& s = in.settings;
  const bool interpretation = SectionOn(in.sections, rs::kInterpretation);
  if (SectionOn(in.sections, rs::kAnalysis) || interpretation) {
    // The report reads its findings back from the files: a run that could
    // not write them would print an earlier chart's.
    if (RunAnalysis(AnalysisMode::kReport, AnalysisInputOf(in), AnalysisPathsIn(in.dataDir)) ==
        AnalysisStatus::kWriteFailed)
      return fail(ReportStatus::kAnalysisFailed, "Cannot write the analysis: XD-DATA.DAT or PATTERN.DAT");
  }
  // The whole file is built first (the interpretation and an HTML page's
  // closing line included) and then put in place at once: an interrupted or
  // failed report leaves the old file, never a part of the new one.
  std::string content = BuildReportContent(in, byPlanet, byOrb, result.title);
  if (interpretation) {
    InterpretationJob job;
    job.folder = in.dataDir;
    job.margin = MarginWidth(in.margin);
    job.houses = ReportHouses(in);
    // "4 Angles" and "Octo" cast cusp 1 too: the Ascendant is the chart's
    // own; without a cast house system the chart has none to speak of.
    if (given.housesCast && s.HM > 0) job.ascendant = given.computed.pointLongitudes[12];
    InterpretationResult text = BuildInterpretation(
        job, s, in.tables, [&in](int ORB_SORT) { return ReportAspects(in, ORB_SORT); }, in.designStep);
    if (text.status != InterpretationStatus::kWritten) return fail(ReportStatus::kWriteFailed, text.message);
    content += text.report;
  }
  if (HtmlReport(s)) content += std::string(kHtmlEnd) + "\r\n";
  if (const FileOutcome written = WriteRemadeFile(path, content); !written)
    return fail(ReportStatus::kWriteFailed, written.message);
  result.content = std::move(content);
  return result;
}

}  // namespace hs
