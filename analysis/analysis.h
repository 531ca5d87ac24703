// analysis: the chart analysis and its result files.
//
// Owns: the analysis run (report mode: every item in its fixed order;
// screen mode: one item at a time), the chart header of XD-DATA.DAT, the
// RankedList ranking, the LongitudeRing with its gaps and window counts,
// the nine distributions, the aspect statistics, the aspect patterns and
// PATTERN.DAT, the chart shape and concentration, the rising, MC, oriental
// and cutting planets, the rulers and own-sign planets, reading the label
// groups of XD-LIST.DAT.
// Does not own: drawing (the analysis screen shows what each item returns),
// finding the aspect list (aspects.h), the Settings (the caller copies the
// few values the rules read into AnalysisInput), the file layout constants
// (analysis_file.h).
// Depends on: textio and SortTexts (hs_textio), the chart record, the
// computed chart and the aspect list records.
//
// Longitudes and cusps are degrees; distances, gaps and orbs are integers in
// hundredths of a degree. Points are ChartPoints 1..14 (SU .. PL are 1..10),
// signs 1..12, houses 1..12, aspect kinds 1..14; tables are 1-based.
// Every rule is a function over plain data that returns its findings; the
// writer of each item puts them at the byte positions of analysis_file.h.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis_file.h"
#include "aspect_list.h"
#include "chart_record.h"
#include "computed_chart.h"

namespace hs {

enum class AnalysisMode {
  kScreen,  // the analysis screen runs one item at a time
  kReport,  // the report runs every item in one pass, nothing is drawn
};

// What one run reads; the main loop fills it from its state.
struct AnalysisInput {
  ChartRecord chart;         // the current chart slot, items 1..13
  std::string listName;      // current chart list ("N1" .. "N100")
  int listRecord = 0;        // record number of the chart in that list
  ComputedChart computed;    // pointLongitudes 1..13 (12 AS, 13 MC), cusps 1..12
  // The aspect list found with ORB_SORT 1 (smallest orb first): the run
  // reads it in its stored order. count may exceed 50; only entries 1..50
  // are read.
  AspectList aspects;
  int ORB_SORT = 1;  // aspect-list order setting, as it stands for the run
  int ASPMX = 1;     // number of the aspect-type selection in force
  int ORBX = 1;      // number of the orb set in use
  int HM = 0;        // house system: 0 none, 1 "4 Angles", 2 "Octo", 3..11
  int ASMC = 0;      // 1: AS and MC count in the elements and qualities
};

// The three files of a run; the defaults are the fixed names in the
// current folder.
struct AnalysisPaths {
  std::string dataFile = "XD-DATA.DAT";
  std::string patternFile = "PATTERN.DAT";
  std::string labelFile = "XD-LIST.DAT";
};
AnalysisPaths AnalysisPathsIn(const std::string& folder);

// ------------------------------------------------------------- lookups

// Sign 1..12 of a longitude (degrees; taken modulo 360).
int SignOf(double longitude) noexcept;
// House 1..12 holding a longitude: cusp i <= L < cusp i+1 (i = 1..11, a
// house whose cusp i exceeds cusp i+1 runs through 0 degrees), else house
// 12 from cusp 12 up to cusp 1. 0 when no house holds it (for example all
// cusps 0, as without a house system).
int HouseOf(double longitude, const std::array<float, 15>& cusps) noexcept;
// Ruler of sign s (Scorpio PL, Aquarius UR); 0 outside 1..12.
int SignRuler(int sign) noexcept;
// True when planet m (1..10) is at home in sign s (Scorpio also MA,
// Aquarius also SA).
bool RulesSign(int planet, int sign) noexcept;

// ---------------------------------------------------------- RankedList

// A ranked item: item number and its count (or distance, or gap).
struct RankEntry {
  int item = 0;
  long count = 0;
};
// Up to 14 entries, places 1..size.
struct Ranking {
  int size = 0;
  std::array<RankEntry, 15> place{};
};
inline constexpr int kRankWidth = 3;      // most lists
inline constexpr int kSignRankWidth = 2;  // the sign list
inline constexpr int kDistanceWidth = 7;  // distances and gaps

// The RankKey: the count right-aligned in width blanks, "-", the letter
// with code 64 + item.
std::string RankKey(long count, int width, int item);
// The entries sorted ascending by RankKey (shell sort of the keys), so by
// count and, for equal counts, by item number.
Ranking RankAscending(std::span<const RankEntry> items, int width);
// Items 1..N with counts[1..N] (counts[0] unused): descending count, equal
// counts with the higher item number first.
Ranking RankedList(std::span<const int> counts, int width);

// ---------------------------------------------- LongitudeRing and gaps

struct LongitudeRing {
  std::array<int, 11> X{};   // X[1..10]: SU .. PL by ascending longitude
  std::array<long, 11> G{};  // G[i]: gap from X[i] to X[i+1] (G[10]: X[10]
                             // round to X[1]), folded to at most 18000
};
// Sort key: the longitude in hundredths; equal keys keep the lower point
// number first.
LongitudeRing BuildLongitudeRing(const std::array<float, 15>& longitudes) noexcept;

struct WindowResult {
  int count = 0;     // windows with lo <= sum < hi (1 at once for window 1)
  long lastSum = 0;  // sum of the window examined last
};
// Windows s = 1..10 of k consecutive gaps from G[s] round the ring.
WindowResult WindowCount(const LongitudeRing& ring, int k, long lo, long hi) noexcept;
// Gaps with lo <= G[i] < hi.
int GapCount(const LongitudeRing& ring, long lo, long hi) noexcept;

// A rule of blocks of consecutive gaps, each block's sum bounded by a pair
// (low, high), inclusive. Blocks 2 and 3 of a 3-block group string, and 2
// and 4 of a 4-block one, whose low bound is 0 are adaptive: the first time
// one is examined its pair becomes low = (36000 - S1 - width) / 2 (rounded
// half to even), high = low + width (block 4 then takes low 6000), S1 the
// sum of block 1; the new pair holds until the rule is loaded again.
class BlockRule {
 public:
  struct Pair {
    long low = 0;   // degrees
    long high = 0;
  };
  // pairs in degrees; width in hundredths (10000 see-saw, 6000 otherwise).
  BlockRule(std::initializer_list<Pair> pairs, long width) noexcept;
  // Starts p = 1..19 round the ring; for each start every group string in
  // turn (digits = gaps per block, adding up to 10). True at the first
  // start and group string whose blocks all lie within their pairs.
  bool Matches(const LongitudeRing& ring, std::initializer_list<std::string_view> groups) noexcept;
  long Low(int block) const noexcept { return low_[static_cast<size_t>(block)]; }
  long High(int block) const noexcept { return high_[static_cast<size_t>(block)]; }

 private:
  bool MatchesAt(const LongitudeRing& ring, int start, std::string_view group) noexcept;
  int blocks_ = 0;
  long width_ = 0;
  std::array<long, 5> low_{};   // hundredths, blocks 1..4
  std::array<long, 5> high_{};
  std::array<bool, 5> replaced_{};
};

// ---------------------------------------------------- step 2: basics

inline constexpr int kGroupTotals = 10;
// Counted once at the start of a run (and again when the analysis screen
// is drawn afresh).
struct ChartBasics {
  std::array<int, 15> kindCounts{};                 // N(k), kinds 1..14
  std::array<int, kGroupTotals + 1> groupTotals{};  // AspectGroupTotals 1..10
  std::array<int, 13> signCounts{};                 // SU .. PL per sign 1..12
  LongitudeRing ring;
};
ChartBasics ComputeChartBasics(const AnalysisInput& in) noexcept;
// Kind counts at 3601.. and group totals at 3921.. (2 bytes each).
void WriteAspectTotals(AnalysisFile& file, const ChartBasics& basics);

// Writes the rows of the chart header: the chart items, the list name and
// record, longitudes 1..11, ORB_SORT, the selection, the orb set, HM, the
// cusps, the aspect count (at most 50), all 50 aspect slots blanked and
// the first min(count, 50) aspects.
void WriteChartHeader(AnalysisFile& file, const AnalysisInput& in);

// ------------------------------------------------------- distributions

enum class Distribution {
  kElements,       // 1 fire, 2 earth, 3 air, 4 water (with ASMC 1 also AS, MC)
  kQualities,      // 1 cardinal, 2 fixed, 3 mutable (with ASMC 1 also AS, MC)
  kQuarters,       // signs 1-3, 4-6, 7-9, 10-12
  kSigns,          // the five most occupied signs
  kQuadrants,      // houses 1-3, 4-6, 7-9, 10-12
  kHouseTypes,     // 1 angular, 2 succedent, 3 cadent
  kElementHouses,  // 1 fire houses 1-5-9 .. 4 water houses 4-8-12
  kHouses,         // the five most occupied houses
};
// The places written (all groups, or five for signs and houses).
struct DistributionResult {
  Distribution which = Distribution::kElements;
  Ranking ranking;
};
DistributionResult FindDistribution(Distribution which, const AnalysisInput& in,
                                    const ChartBasics& basics);
void WriteDistribution(AnalysisFile& file, const DistributionResult& result);

// Hemispheres: 1 lower (houses 1-6), 2 upper; upper comes first only with
// more than 5 planets, so a 5 - 5 split lists lower first.
struct HemisphereSplit {
  RankEntry first;   // the dominant hemisphere
  RankEntry second;
};
HemisphereSplit FindHemispheres(const AnalysisInput& in) noexcept;
void WriteHemispheres(AnalysisFile& file, const HemisphereSplit& split);

// --------------------------------------------------- aspect statistics

enum class AspectClass { kNeither, kPersonal, kCollective };
// Personal: first point SU .. MA, or JU .. PL with NO, AS, MC or VX;
// collective: JU .. PL with a second point below 11; else neither.
AspectClass ClassOf(const AspectEntry& aspect) noexcept;
struct PersonalCollective {
  int personal = 0;
  int collective = 0;
};
PersonalCollective CountPersonalCollective(const AspectList& list) noexcept;
void WritePersonalCollective(AnalysisFile& file, const PersonalCollective& counts);

// The screen's list (a stricter reading): personal = first point SU .. MA,
// collective = both points among JU .. PL; entries as list indices 1..50.
struct PersonalCollectiveList {
  std::vector<int> personal;
  std::vector<int> collective;
};
PersonalCollectiveList ListPersonalCollective(const AspectList& list);

// The 14 kinds by frequency (ties to the higher kind).
Ranking RankAspectKinds(const ChartBasics& basics);
void WriteAspectFrequency(AnalysisFile& file, const Ranking& ranking);

// The first five aspects of the list (in its order) of a major kind
// (conjunction, sextile, square, trine, opposition). Screen mode only.
struct SmallestMajor {
  int size = 0;
  std::array<AspectEntry, 6> entry{};  // 1..size
};
bool IsMajorKind(int kind) noexcept;
SmallestMajor FindSmallestMajor(const AspectList& list) noexcept;
void WriteSmallestMajor(AnalysisFile& file, const SmallestMajor& found);

// ----------------------------------------------------- aspect patterns

inline constexpr int kPatterns = 11;
struct PatternInfo {
  int angleCount = 0;               // n further points
  std::array<int, 4> angle{};       // angle[1..n], degrees forward from the reference
  int orb = 0;                      // degrees
  std::string_view kinds;           // aspect letters (64 + kind)
  int colour = 0;                   // palette number
  bool apex = false;                // the reference point is shown as apex
  std::string_view requiredEdges;   // EdgeCode digits
};
const PatternInfo& PatternTable(int pattern) noexcept;  // 1..11
// EdgeCode of positions (a, b), 1..6; 0 for a pair that has none.
int EdgeCode(int a, int b) noexcept;

// One occurrence: position 1 is the reference point D, position e+1 the
// point found at angle e. code is its text in PATTERN.DAT (D as 64 + D,
// each further point F as 63 + D + F).
struct PatternOccurrence {
  std::string code;
  int size = 0;
  std::array<int, 5> point{};  // point[1..size]
};
PatternOccurrence DecodeOccurrence(std::string_view code);

struct PatternFindings {
  std::array<std::vector<PatternOccurrence>, kPatterns + 1> found;  // 1..11
};
// Points SU .. PL only.
PatternFindings FindPatterns(const AnalysisInput& in);
// The 11 lines of PATTERN.DAT ("6-BFB " holds one T-square), CR LF ends.
std::string PatternFileText(const PatternFindings& findings);
// Lines 1..11 of a PATTERN.DAT as read back (missing lines empty).
std::array<std::string, kPatterns + 1> ParsePatternFile(std::string_view content);
// The occurrences held by a line (each n+1 characters and a blank); an
// entry whose codes name a point outside SU .. PL (a damaged file) is left out.
std::vector<PatternOccurrence> OccurrencesOfLine(int pattern, std::string_view line);
// True when line q holds an occurrence and is to be listed: "YOD" (8) is
// not listed when "SPLIT YOD" (4) holds one.
bool PatternListed(const std::array<std::string, kPatterns + 1>& lines, int pattern) noexcept;
// Indices (1..50) of the aspects of the list that join two points of the
// occurrence with a kind among the pattern's kinds (drawn on the wheel).
std::vector<int> OccurrenceAspects(int pattern, const PatternOccurrence& occurrence,
                                   const AspectList& list);
// Quality (patterns 3 and 6: 1 cardinal, 2 fixed, 3 mutable) or element
// (pattern 7: 1 fire .. 4 water) of an occurrence: the digit of the first
// point whose digit occurs at least twice, else the last point's digit.
// 0 for the other patterns.
int OccurrenceQuality(int pattern, const PatternOccurrence& occurrence,
                      const std::array<float, 15>& longitudes) noexcept;

// --------------------------------------------------------- chart shapes

enum class ConcentrationKind { kNone, kStellium, kClusters, kTriples };
struct Concentration {
  ConcentrationKind kind = ConcentrationKind::kNone;
  int count = 0;         // clusters or triples found
  std::string text;      // "STELLIUM", " CLUSTER", " 2 CLUSTERS", "TRIPLE", ...
  // The stellium test: windows found by the deciding (or last) window size
  // and the sum of the window it examined last.
  int stelliumWindows = 0;
  long stelliumLastSum = 0;
};
Concentration FindConcentration(const LongitudeRing& ring);

inline constexpr int kShapeCodes = 15;
// Name of shape code 1..15 as stored (" BOWL" keeps its leading blank).
std::string_view ChartShapeName(int code) noexcept;
struct ChartShape {
  int code = 15;  // 1 SEE-SAW .. 15 UNEVEN
  Concentration concentration;
};
ChartShape FindChartShape(const LongitudeRing& ring);
void WriteChartShape(AnalysisFile& file, const ChartShape& shape);

// ------------------------------------ angular, oriental, cutting, rulers

// Rising points: house 1 or 12 and less than 20 degrees from the
// Ascendant (cusp 1); MC points: house 10 or 9 and near cusp 10. Nearest
// first (item = point, count = distance in hundredths).
struct AngularPoints {
  Ranking rising;
  Ranking mc;
};
AngularPoints FindAngularPoints(const AnalysisInput& in);
void WriteAngularPoints(AnalysisFile& file, const AngularPoints& points);

// Oriental: the planet before the Sun in the ring; cutting: the planet
// after the largest gap (equal gaps: the gap of the higher point number).
struct OrientalCutting {
  int oriental = 0;
  int cutting = 0;
};
OrientalCutting FindOrientalCutting(const LongitudeRing& ring);
void WriteOrientalCutting(AnalysisFile& file, const OrientalCutting& found);

struct OwnSign {
  int planet = 0;
  int sign = 0;
};
struct Rulers {
  int sunSign = 0;
  int sunRuler = 0;
  bool withHouses = false;  // the Ascendant ruler is found and written
  int ascSign = 0;
  int ascRuler = 0;
  int ownCount = 0;
  std::array<OwnSign, 11> own{};  // 1..ownCount
};
Rulers FindRulers(const AnalysisInput& in) noexcept;
void WriteRulers(AnalysisFile& file, const Rulers& rulers);

// ------------------------------------------------------------ label file

inline constexpr int kLabelRecordBytes = 30;
struct LabelEntry {
  int row = 0;        // text row
  int colour = 0;     // palette number
  std::string text;   // trailing blanks removed
};
// Group n of XD-LIST.DAT (its bytes): from record n while the records'
// group field reads n. A missing or short file gives fewer or no labels.
std::vector<LabelEntry> ReadLabelGroup(std::string_view labelFile, int n);

// ----------------------------------------------------------------- run

enum class AnalysisStatus {
  kWritten,      // the findings are in the files
  kNotRun,       // house system "4 Angles" or "Octo": nothing written
  kWriteFailed,  // a file could not be written (the old one is kept)
};

// One analysis run. Start writes the chart header and the aspect totals;
// each item computes its findings, writes them and returns them. In screen
// mode every item is written through at once; in report mode XD-DATA.DAT is
// written by Close (PATTERN.DAT by RunPatterns in both modes). The input
// must outlive the run; the screen finds the aspect list again (by orb)
// and starts a new run when the chart or the list changes.
class AnalysisRun {
 public:
  // nullopt (nothing written) when HM is 1 or 2.
  static std::optional<AnalysisRun> Start(AnalysisMode mode, const AnalysisInput& in,
                                          const AnalysisPaths& paths);

  // Counts again and rewrites the aspect totals (the screen drawn afresh).
  const ChartBasics& RefreshBasics();
  DistributionResult RunDistribution(Distribution which);
  HemisphereSplit RunHemispheres();
  AngularPoints RunAngularPoints();
  OrientalCutting RunOrientalCutting();
  PersonalCollective RunPersonalCollective();
  Ranking RunAspectFrequency();
  SmallestMajor RunSmallestMajor();
  PatternFindings RunPatterns();  // rewrites PATTERN.DAT
  ChartShape RunChartShape();
  Rulers RunRulers();
  // Label group n of XD-LIST.DAT (screen mode; empty in report mode).
  std::vector<LabelEntry> LabelGroup(int n) const;

  // Writes what is pending; kWritten unless a write failed during the run.
  AnalysisStatus Close();

  const AnalysisFile& File() const { return file_; }
  const ChartBasics& Basics() const { return basics_; }
  const AnalysisInput& Input() const { return *in_; }
  AnalysisMode Mode() const { return mode_; }

 private:
  AnalysisRun(AnalysisMode mode, const AnalysisInput& in, const AnalysisPaths& paths);
  void ItemWritten();
  // Writes an item's findings (at once in screen mode) and hands them on.
  template <class Findings>
  Findings Written(Findings found, void (*write)(AnalysisFile&, const Findings&));
  AnalysisMode mode_;
  const AnalysisInput* in_;
  AnalysisPaths paths_;
  AnalysisFile file_;
  std::string labels_;
  ChartBasics basics_;
  bool failed_ = false;
};

// Report mode: every item in its fixed order (distributions, hemispheres
// and houses, angular and oriental planets, personal and collective
// aspects and their frequency, patterns, shape, rulers), then the files
// are closed. Screen mode runs the same items and also the smallest major
// aspects.
AnalysisStatus RunAnalysis(AnalysisMode mode, const AnalysisInput& in,
                           const AnalysisPaths& paths = {});

}  // namespace hs
