// Phase 1: the work file INTERP.DAT, the findings of each chosen section
// read back from the analysis files.
#include <algorithm>

#include "analysis.h"
#include "interp.h"
#include "interp_internal.h"
#include "textio.h"

namespace hs {

namespace {

using interp::Findings;

// A value of a table, "" outside it.
template <size_t N>
std::string Entry(const std::array<std::string, N>& table, long k) {
  // Tables here are 1-based: N counts the unused slot 0, so the last valid k is N - 1, and zero or
  // a negative k gives "" like one past the end.
  return k >= 1 && static_cast<size_t>(k) < N ? table[static_cast<size_t>(k)] : std::string();
}

// Two-character slot k (1-based) of a code text such as "FI EA AI WA".
std::string CodeSlot(std::string_view codes, long k) {
  // A code takes two characters and a blank follows it except after the last, hence the + 1: "FI
  // EA AI WA" has 11 characters, (11 + 1) / 3 = 4 codes. Slot 3 starts at offset 3 * 3 - 3 = 6,
  // "AI".
  const size_t count = (codes.size() + 1) / 3;
  // An unknown slot gives two blanks, not "", so the count after it stays in the same column.
  if (k < 1 || static_cast<size_t>(k) > count) return "  ";
  return std::string(codes.substr(static_cast<size_t>(3 * k - 3), 2));
}

// Turns the analysis results into the text of the work file, section by section. Section() asks
// FindingsOf() for the lines of a section, which reads them from the open analysis file, the
// pattern file or the aspect finder, and appends them to out_; Content() hands back what has
// gathered so far. Text comes out in the order of the Section() calls.
class WorkFileWriter {
 public:
  // Job, settings, tables and finder are kept by reference, so they must outlive the writer. The
  // analysis file is opened here, before any section is asked for.
  WorkFileWriter(const InterpretationJob& job, const Settings& settings, const SharedTables& tables,
                 const AspectFinder& findAspects)
      : job_(job),
        settings_(settings),
        tables_(tables),
        findAspects_(findAspects),
        file_(AnalysisFile::Open(InFolder(job.folder, "XD-DATA.DAT"))),
        patternPath_(InFolder(job.folder, "PATTERN.DAT")),
        as1Path_(InFolder(job.folder, "AS1.DAT")) {}

  // The heading goes out even when there are no findings; the empty text at the end closes the
  // section.
  void Section(const interp::Section& s) {
    out_.Text("*" + std::to_string(s.code)).Text(s.key).Text(s.heading);
    for (const std::string& line : FindingsOf(s.findings)) out_.Text(line);
    out_.Text("");
  }
  const std::string& Content() const { return out_.Content(); }

 private:
  // A ranking is a run of records kStride apart, place r counted from 1. A record holds the item's
  // number first and its count kRankCountOffset further on, which CountField() reads.
  long Item(long base, int r) const { return file_.ReadInt(base + xd::kStride * (r - 1), xd::kRankItemWidth); }
  std::string CountField(long base, int r) const {
    return file_.ReadText(base + xd::kStride * (r - 1) + xd::kRankCountOffset, xd::kRankCountWidth);
  }
  // The count is stored as text that may carry a fraction; it is rounded to a whole number, a half
  // going to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  long Count(long base, int r) const { return RoundHalfEven(ParseLeadingNumber(CountField(base, r))); }
  std::string CountText(long base, int r) const { return std::to_string(Count(base, r)); }

  // Element and quality lines: code, blank, the first two characters of
  // the count field, trimmed.
  std::vector<std::string> CodeLines(long base, int places, std::string_view codes) const {
    std::vector<std::string> lines;
    for (int r = 1; r <= places; ++r)
      lines.push_back(CodeSlot(codes, Item(base, r)) + " " + Trim(CountField(base, r).substr(0, 2)));
    return lines;
  }
  // "QR" + place's group number + " " + count.
  std::vector<std::string> NumberedLines(std::string_view prefix, long base, int places) const {
    std::vector<std::string> lines;
    for (int r = 1; r <= places; ++r)
      lines.push_back(std::string(prefix) + std::to_string(Item(base, r)) + " " + CountText(base, r));
    return lines;
  }
  // Code, blank, count for a ranking of codes (house types, element houses).
  std::vector<std::string> CodedCountLines(std::string_view codes, long base, int places) const {
    std::vector<std::string> lines;
    for (int r = 1; r <= places; ++r) lines.push_back(CodeSlot(codes, Item(base, r)) + " " + CountText(base, r));
    return lines;
  }
  // The first four ranked places (of five) with more than one planet.
  template <class Name>
  std::vector<std::string> CrowdedLines(long base, Name name) const {
    std::vector<std::string> lines;
    // Places with a count of 1 or less are passed over without ending the scan, and the scan stops
    // once four lines are found. Counts 3, 2, 2, 1, 1 give three lines; five counts of 2 give
    // four.
    for (int r = 1; r <= 5 && lines.size() < 4; ++r)
      if (Count(base, r) > 1) lines.push_back(name(r) + " " + CountText(base, r));
    return lines;
  }
  std::vector<std::string> AngularLines(long base) const {
    std::vector<std::string> lines;
    for (int k = 1; k <= 3; ++k) {
      // Three slots, spaced by their own step and not by kStride. A number of zero or less marks a
      // slot without a point; the scan goes on to the next one.
      const long p = file_.ReadInt(base + xd::kAngularPointStep * (k - 1), xd::kAngularPointWidth);
      if (p > 0) lines.push_back(Entry(tables_.PointNames, p));
    }
    return lines;
  }
  std::array<float, 15> Cusps() const {
    // Filled from index 1 to 12 to match the house numbers; the other slots stay 0.
    std::array<float, 15> cusps{};
    for (int i = 1; i <= 12; ++i)
      cusps[static_cast<size_t>(i)] =
          static_cast<float>(file_.ReadNumber(xd::kCusps + xd::kStride * (i - 1), xd::kCuspWidth));
    return cusps;
  }
  double Longitude(int point) const {
    return file_.ReadNumber(xd::kPointLongitudes + xd::kStride * (point - 1), xd::kLongitudeWidth);
  }
  std::string PointHead(int point) const { return Entry(tables_.PointNames, point).substr(0, 2); }

  std::vector<std::string> AspectLines(int ORB_SORT) const {
    std::vector<std::string> lines;
    // An empty finder is allowed and leaves the section with its heading alone.
    if (!findAspects_) return lines;
    const AspectList list = findAspects_(ORB_SORT);
    // The count is held to 0..kMaxAspects before it drives the 1-based index into the entries.
    const int n = std::clamp(list.count, 0, kMaxAspects);
    for (int i = 1; i <= n; ++i) {
      const AspectEntry& a = list.entry[static_cast<size_t>(i)];
      lines.push_back(Entry(tables_.PointNames, a.first) + " " + Entry(tables_.AspectMenuNames, a.kind) + " " +
                      Entry(tables_.PointNames, a.second));
    }
    return lines;
  }

  std::vector<std::string> PatternLines() const {
    std::array<std::string, kPatternCount + 1> names = tables_.PatternNames;
    // The first name stands for the whole table: if it is empty, the names are taken from AS1.DAT
    // instead.
    if (names[1].empty()) {
      // Loaded into a separate table, so a load that throws part of the way leaves names as it
      // was.
      SharedTables fromFile;
      try {
        LoadPatternNames(as1Path_, fromFile);
        names = fromFile.PatternNames;
      } catch (const FileError&) {
        // No AS1.DAT to name them: the patterns found cannot be looked up.
      }
    }
    // If the pattern file cannot be read, it is parsed as empty text. Below, a pattern needs both
    // a listing and a name to get a line.
    const auto content = ReadWholeFile(patternPath_);
    const auto patternLines = ParsePatternFile(content ? *content : std::string());
    std::vector<std::string> lines;
    for (int q = 1; q <= kPatterns; ++q)
      if (PatternListed(patternLines, q) && !names[static_cast<size_t>(q)].empty())
        lines.push_back(names[static_cast<size_t>(q)]);
    return lines;
  }

  std::vector<std::string> FindingsOf(Findings f) const {
    switch (f) {
      case Findings::kNone:
        return {};
      case Findings::kShape:
        return {file_.ReadText(xd::kShapeName, xd::kNameWidth), file_.ReadText(xd::kConcentration, xd::kNameWidth)};
      case Findings::kElements:
        return CodeLines(xd::kElements, 4, "FI EA AI WA");
      case Findings::kQualities:
        return CodeLines(xd::kQualities, 3, "CA FI MU");
      case Findings::kQuarters:
        return NumberedLines("QR", xd::kQuarters, 4);
      case Findings::kSigns:
        return CrowdedLines(xd::kSigns, [&](int r) { return SignCode(static_cast<int>(Item(xd::kSigns, r))); });
      case Findings::kHemisphere:
        // Just the first-ranked hemisphere is reported: item 1 is "LH", any other value "UH".
        return {std::string(Item(xd::kHemispheres, 1) == 1 ? "LH" : "UH") + " " + CountText(xd::kHemispheres, 1)};
      case Findings::kQuadrants:
        return NumberedLines("QD", xd::kQuadrants, 4);
      case Findings::kHouseTypes:
        return CodedCountLines("AN SU CA", xd::kHouseTypes, 3);
      case Findings::kElementHouses:
        // Four codes but three places: the item picks the code, and the fourth-ranked element is
        // left out.
        return CodedCountLines("FI EA AI WA", xd::kElementHouses, 3);
      case Findings::kHouses:
        return CrowdedLines(xd::kHouses, [&](int r) {
          return file_.ReadText(xd::kHouses + xd::kStride * (r - 1), xd::kRankItemWidth);
        });
      case Findings::kMajorHardSoft: {
        // The larger total comes first, and a tie puts soft first: 5 and 5 give "MS 5", then "MH
        // 5". The soft total lies three records after the hard one.
        const long hard = file_.ReadInt(xd::kGroupTotals, xd::kCountWidth);
        const long soft = file_.ReadInt(xd::kGroupTotals + xd::kStride * 3, xd::kCountWidth);
        const std::string h = "MH " + std::to_string(hard), s = "MS " + std::to_string(soft);
        if (hard > soft) return {h, s};
        return {s, h};
      }
      case Findings::kRising:
        return AngularLines(xd::kRisingPoints);
      case Findings::kMcPoints:
        return AngularLines(xd::kMcPoints);
      case Findings::kOriental:
        // A number outside the name table still yields one line, an empty one.
        return {Entry(tables_.PointNames, file_.ReadInt(xd::kOrientalPlanet, 2))};
      case Findings::kCutting:
        return {Entry(tables_.PointNames, file_.ReadInt(xd::kCuttingPlanet, 2))};
      case Findings::kAscendant:
        // Written only with the Ascendant known (see Written).
        return {Entry(tables_.SignNames, SignOf(job_.ascendant.value_or(0.0)))};
      case Findings::kPointSigns: {
        std::vector<std::string> lines;
        for (int i = 1; i <= 11; ++i) lines.push_back(PointHead(i) + " " + SignCode(SignOf(Longitude(i))));
        return lines;
      }
      case Findings::kPointHouses: {
        std::vector<std::string> lines;
        // Read once for all eleven points. House numbers are padded to two characters, so 7 lines
        // up under 10.
        const auto cusps = Cusps();
        for (int i = 1; i <= 11; ++i)
          lines.push_back(PointHead(i) + " " + PadLeft(std::to_string(HouseOf(Longitude(i), cusps)), 2));
        return lines;
      }
      case Findings::kAspectsByPlanet:
        return AspectLines(0);
      case Findings::kAspectsByOrb:
        return AspectLines(1);
      case Findings::kPatterns:
        return PatternLines();
    }
    // Reached just for a value that matches no case; it counts as no findings.
    return {};
  }

  const InterpretationJob& job_;
  const Settings& settings_;
  const SharedTables& tables_;
  const AspectFinder& findAspects_;
  AnalysisFile file_;
  std::string patternPath_;
  std::string as1Path_;
  LineWriter out_;
};

// A section is written when the chart has what it speaks of: the
// Ascendant section the Ascendant, the other house-based ones the houses.
bool Written(const interp::Section& s, const InterpretationJob& job) {
  // Tested before housesOnly, so a known Ascendant is enough for its section even when the chart
  // has no houses.
  if (s.findings == Findings::kAscendant) return job.ascendant.has_value();
  return !s.housesOnly || job.houses;
}

}  // namespace

// Walks the slots in order and returns the finished text; storing it is left to the caller.
std::string InterpretationWorkText(const InterpretationJob& job, const Settings& settings,
                                   const SharedTables& tables, const AspectFinder& findAspects,
                                   const DesignStep& designStep) {
  WorkFileWriter writer(job, settings, tables, findAspects);
  for (int t = 1; t <= interp::kSlots; ++t) {
    // Runs before the slot is looked up, so the step happens at these slots even if their section
    // is then skipped. It needs DESM at 1 and a callable designStep.
    if ((t == 1 || t == 14 || t == 28) && settings.DESM == 1 && designStep) designStep();
    // The INTP setting and the slot number together choose the section code; a code without a
    // section gives null and the slot adds nothing.
    const interp::Section* s = interp::SectionOf(interp::SlotCode(settings.INTP, t));
    if (s == nullptr || !Written(*s, job)) continue;
    writer.Section(*s);
  }
  return writer.Content();
}

}  // namespace hs
