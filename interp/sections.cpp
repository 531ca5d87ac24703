// The section table, the balance rules, the picture names and the reading
// of the section text files.
#include <algorithm>
#include <cctype>

#include "analysis.h"
#include "interp.h"
#include "interp_internal.h"
#include "textio.h"

namespace hs::interp {

namespace {

using F = Findings;
using E = Entries;

// The codes run in ascending order and leave out 12, 14 to 17 and 24, for which SectionOf answers
// nullptr. Rows 26 and 27 carry the same key, so both aspect orders read one text file,
// ASPECTS.TXT. A row with E::kNoText is still a valid section, but phase 2 passes over it, so its
// pictures stay empty.
const std::vector<Section> kSections = {
    {1, "INTRO1", "INTRODUCTION", F::kNone, false, E::kNone, {"zw-colr2.gif", ""}, false},
    {2, "CHAR-TYP", "CHART TYPE", F::kShape, false, E::kShape, {"chtype3.gif", ""}, false},
    {3, "ELEMENTS", "ELEMENTS - TRIPLICITIES", F::kElements, false, E::kElements, {"elem.gif", ""}, false},
    {4, "QUALITY", "QUALITIES - QUADRUPLICITIES", F::kQualities, false, E::kQualities, {"qual.gif", ""}, false},
    {5, "QUARTERS", "PLANETS PER QUARTER", F::kQuarters, false, E::kNoText, {}, false},
    {6, "TPL-SIGN", "TOTAL PLANETS PER SIGN", F::kSigns, false, E::kNoText, {}, false},
    {7, "PLA-HEMI", "PLANETS IN HEMISPHERE", F::kHemisphere, true, E::kNoText, {}, false},
    {8, "PLA-QUAD", "PLANETS IN QUADRANTS", F::kQuadrants, true, E::kNoText, {}, false},
    {9, "HOUS-TYP", "PLANETS IN HOUSE TYPE", F::kHouseTypes, true, E::kNoText, {}, false},
    {10, "ELEM.HOUS", "PLANETS IN ELEMENT HOUSES", F::kElementHouses, true, E::kNoText, {}, false},
    {11, "TPL-HOUS", "TOTAL PLANETS PER HOUSE", F::kHouses, true, E::kNoText, {}, false},
    {13, "MAJ-H-S", "MAJOR HARD VS SOFT ASPECTS", F::kMajorHardSoft, false, E::kNoText, {}, false},
    {18, "RIS-PLAN", "RISING PLANETS", F::kRising, true, E::kNoText, {}, false},
    {19, "MC-PLAN", "MC PLANETS", F::kMcPoints, true, E::kNoText, {}, false},
    {20, "ORI-PLAN", "ORIENTAL PLANET", F::kOriental, false, E::kNoText, {}, false},
    {21, "CUT-PLAN", "CUTTING PLANET", F::kCutting, false, E::kNoText, {}, false},
    {22, "ASCENDNT", "ASCENDANT", F::kAscendant, true, E::kEachLine, {"ascend.gif", "rising.gif"}, false},
    {23, "PLA-SIGN", "PLANETS IN SIGNS", F::kPointSigns, false, E::kEachLine, {"halfzod.gif", ""}, true},
    {25, "PLA-HOUS", "PLANETS IN HOUSES", F::kPointHouses, true, E::kEachLine, {"pla-hous.gif", ""}, true},
    {26, "ASPECTS", "ASPECTS SORTED BY PLANET", F::kAspectsByPlanet, false, E::kEachLine, {"aspects.gif", ""}, true},
    {27, "ASPECTS", "ASPECTS SORTED BY ORB", F::kAspectsByOrb, false, E::kEachLine, {"aspects.gif", ""}, true},
    {28, "ASP-PAT", "ASPECT PATTERNS", F::kPatterns, false, E::kPatterns, {"pattern.gif", ""}, false},
};

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a byte
// above 127 can be.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The first n characters, trailing blanks removed.
std::string Head(std::string_view text, size_t n) { return TrimRight(text.substr(0, std::min(n, text.size()))); }

// The guard keeps a short code from throwing: substr throws when its start lies beyond the end. A
// code of only "SU" asked for its characters from position 3 yields an empty piece.
std::string_view Piece(std::string_view text, size_t from, size_t n) {
  if (from >= text.size()) return {};
  return text.substr(from, n);
}

// A prefix test: {4, 4} looks at the first two counts and ignores the rest, while {4, 4, 4, 0}
// fixes all four. The counts are compared in the order of the lines, so the patterns match only
// when the highest count comes first: 2-3-3-2 does not match {3, 3, 2, 2}.
bool Is(const std::vector<int>& n, std::initializer_list<int> want) {
  size_t i = 0;
  for (int w : want) {
    if (i >= n.size() || n[i] != w) return false;
    ++i;
  }
  return true;
}

// The result has n counts however many lines there are, a missing line counting 0, so the rules
// may index it freely. The lines themselves still need a size check before they are read.
std::vector<int> Counts(const std::vector<std::string>& lines, size_t n) {
  std::vector<int> out;
  for (size_t i = 0; i < n; ++i) out.push_back(i < lines.size() ? LineCount(lines[i]) : 0);
  return out;
}

std::string Emphasis(std::string_view line) { return Head(line, 2) + "-EM"; }

bool StartsWithMark(std::string_view line) { return !line.empty() && line[0] == '@'; }
bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, std::min(line.size(), prefix.size())) == prefix;
}
// The line that opens an entry's interpretation ("*I") or keywords ("*K")
// part: "*" and the letter alone, so that an entry code beginning with the
// letter ("*KITE") still opens an entry.
bool IsPartLine(std::string_view line, char letter) {
  // Trimming lets "*I" followed by blanks still count as a part line.
  return StartsWith(line, "*") && Trim(line.substr(1)) == std::string(1, letter);
}
// A "*" line that is no part line opens an entry, so a new kind of part would have to be excluded
// here or it would end the entry it belongs to.
bool IsEntryLine(std::string_view line) {
  return StartsWith(line, "*") && !IsPartLine(line, 'I') && !IsPartLine(line, 'K');
}

}  // namespace

// The pointer leads into the constant table and stays valid for the run. Callers must test it,
// since a slot code may be in range and still have no section.
const Section* SectionOf(int code) noexcept {
  for (const Section& s : kSections)
    if (s.code == code) return &s;
  return nullptr;
}

const std::vector<Section>& AllSections() { return kSections; }

// The 0-based index t is character t+1, so the first character of INTP$ is never read as a slot.
// "A" (65) gives code 1 and character 92 gives code 28.
int SlotCode(std::string_view INTP, int t) noexcept {
  if (t < 1 || t > kSlots || static_cast<size_t>(t) >= INTP.size()) return 0;
  const int c = static_cast<unsigned char>(INTP[static_cast<size_t>(t)]);
  return c >= 65 && c <= 92 ? c - 64 : 0;
}

// Only the last two characters count, so a findings line must end with its number in a field of
// two: a line ending in " 4" gives 4, one ending in "12" gives 12. A line shorter than two
// characters is taken whole.
int LineCount(std::string_view line) {
  const std::string_view tail = line.size() >= 2 ? line.substr(line.size() - 2) : line;
  return static_cast<int>(RoundHalfEven(ParseLeadingNumber(tail)));
}

// The four lines must come with the highest count first, because the balance patterns and the
// emphasis test both rely on that order. A balanced chart returns "BA" and never an emphasis.
std::vector<std::string> ElementEntries(const std::vector<std::string>& lines, int ASMC) {
  const std::vector<int> n = Counts(lines, 4);
  int balance = 0;
  if ((Is(n, {4, 4}) && n[2] < 3) || Is(n, {5, 5}) || Is(n, {6, 6})) balance = 1;
  if (Is(n, {3, 3, 2, 2}) || Is(n, {3, 3, 3, 3})) balance = 2;
  // 4-4-3-1 gives "BA" alone, as no count is 0. 4-4-4-0 with the last line beginning "WA" gives
  // "BA" and "WA-NO".
  if (Is(n, {3, 3, 3, 1}) || Is(n, {4, 4, 4, 0}) || Is(n, {4, 4, 3, 1})) balance = 3;
  if (balance >= 2) {
    // Balanced, and an element that holds no planet (4-4-4-0) is named
    // after it: "WA-NO".
    std::vector<std::string> out = {"BA"};
    // The size check is needed besides the count: a missing fourth line also counts 0, and there
    // would be no text to take the element's two letters from.
    for (size_t i = 0; i < lines.size() && i < 4; ++i)
      if (n[i] == 0) out.push_back(Head(lines[i], 2) + "-NO");
    return out;
  }
  // With ASMC 1 an element needs at least 5 to be emphasised, otherwise 4. So 5-4-2-1 gives one
  // entry with ASMC 1 and two without it.
  const int above = ASMC == 1 ? 4 : 3;
  std::vector<std::string> out;
  // With the highest counts first, only the two leading lines are candidates, which limits the
  // result to two entries.
  for (size_t i = 0; i < 2 && i < lines.size(); ++i)
    if (n[i] > above) out.push_back(Emphasis(lines[i]));
  return out;
}

// Works like the element rule, but a second emphasis needs a tie. As there, the highest count must
// come first.
std::vector<std::string> QualityEntries(const std::vector<std::string>& lines, int ASMC) {
  const std::vector<int> n = Counts(lines, 3);
  int balance = 0;
  if (Is(n, {4, 4}) || Is(n, {5, 5}) || Is(n, {6, 6})) balance = 1;
  if (Is(n, {4, 3, 3}) || Is(n, {5, 4, 3})) balance = 2;
  if (balance == 2) return {"BA"};
  const int above = ASMC == 1 ? 4 : 3;
  std::vector<std::string> out;
  // Two lines are considered only when the first two tie at 4, 5 or 6. With the limit at 3, 6-4-2
  // gives only the first line's emphasis although 4 is above the limit too, while 5-5-2 gives
  // both.
  const size_t considered = balance == 1 ? 2 : 1;
  for (size_t i = 0; i < considered && i < lines.size(); ++i)
    if (n[i] > above) out.push_back(Emphasis(lines[i]));
  return out;
}

// The names are cut from fixed character positions of the code, so a change in how phase 1 lays
// out its findings lines, or in the entry codes, changes the picture names too.
std::vector<std::string> EntryPictures(int sectionCode, std::string_view code) {
  const std::string c = TrimRight(code);
  switch (sectionCode) {
    case 2: {
      const std::string name = Trim(c);
      if (name == "FAN") return {"fan0.gif"};
      if (name == "SPLAY") return {"splay.gif"};
      // Four letters are enough because variants share a picture: FUNNEL, FUNNEL-2PH and
      // FUNNEL-3PH all give "funn.gif".
      return {Lower(Head(name, 4)) + ".gif"};
    }
    case 3:
      // The first two letters name the element, so "FI-EM" and "FI-NO" show the same
      // "fi-elem.gif".
      return {c == "BA" ? "ba-elem.gif" : Lower(Head(c, 2)) + "-elem.gif"};
    case 4:
      return {c == "BA" ? "ba-qual.gif" : Lower(Head(c, 2)) + "-qual.gif"};
    case 22: {
      // CANCER and CAPRICORN both begin with "CA", so Capricorn is caught first by three letters;
      // Cancer goes on to "zca2.gif".
      const std::string sign = StartsWith(c, "CAP") ? "pcp2.gif" : "z" + Lower(Head(c, 2)) + "2.gif";
      return {sign, "asc.gif"};
    }
    case 23:
      return {"p" + Lower(Head(c, 2)) + "2.gif", "z" + Lower(Piece(c, 3, 2)) + "2.gif"};
    case 25:
      // The house number is right-aligned in two characters, and the trim takes its blank away:
      // "SU  1" gives "psu2.gif" and "h1.gif", "NO 12" gives "h12.gif".
      return {"p" + Lower(Head(c, 2)) + "2.gif", "h" + Trim(Piece(c, 3, 2)) + ".gif"};
    case 26:
    case 27: {
      // Counted from 0, the kind stands at 3 to 5 and the second point at 7 and 8: "SU Cnj MO"
      // gives "psu2.gif", "cnj.gif" and "pmo2.gif".
      std::string kind = Lower(Piece(c, 3, 3));
      if (kind == "con") kind = "cnj";
      return {"p" + Lower(Head(c, 2)) + "2.gif", kind + ".gif", "p" + Lower(Piece(c, 7, 2)) + "2.gif"};
    }
    case 28: {
      // These names cannot rely on their first four letters: GRAND SQUARE and GRAND TRINE would
      // both become "gran.gif", and PENTAGON PART and PENTAGRAM PART both "pent.gif". Names not
      // listed use the four letters, as KITE gives "kite.gif".
      static const std::array<std::pair<std::string_view, std::string_view>, 7> kNamed = {{
          {"RECTANGLE", "rect.gif"}, {"GRAND SQUARE", "gsqr.gif"}, {"GRAND TRINE", "gtri.gif"},
          {"HALF-HEXAGON", "hhex.gif"}, {"HEXAGON PART", "hpar.gif"}, {"PENTAGON PART", "pent.gif"},
          {"PENTAGRAM PART", "pgra.gif"}}};
      for (const auto& [name, picture] : kNamed)
        if (c == name) return {std::string(picture)};
      return {Lower(Head(c, 4)) + ".gif"};
    }
    default:
      return {};
  }
}

std::vector<std::string> FileLines(std::string content) {
  content = UpToEndMark(std::move(content));
  std::vector<std::string> lines;
  const size_t n = content.size();
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = content[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(content, start, i - start);
    // Steps over the LF of a CR LF pair, which would otherwise add an empty line after each line
    // and so false paragraph breaks.
    if (c == '\r' && i + 1 < n && content[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A last line without a line end is kept, while a text that ends with a line end gets no extra
  // empty line.
  if (start < n) lines.emplace_back(content, start, n - start);
  return lines;
}

// The loop must read lines_, as the parameter has been moved from by then. emplace leaves an
// existing key alone, so the first of two entries with the same code wins.
SectionFile::SectionFile(std::vector<std::string> lines) : lines_(std::move(lines)) {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (StartsWith(lines_[i], "*")) entries_.emplace(Trim(std::string_view(lines_[i]).substr(1)), i);
}

std::vector<std::string> SectionFile::HeadLines(size_t n) const {
  std::vector<std::string> out;
  // Stops at an entry line as well as at the end mark, so a file with a short head gives fewer
  // than n lines instead of lines of its first entry.
  for (size_t i = 0; i < lines_.size() && out.size() < n && !StartsWithMark(lines_[i]) && !IsEntryLine(lines_[i]); ++i)
    out.push_back(lines_[i]);
  return out;
}

std::vector<std::string> SectionFile::Explanation() const {
  std::vector<std::string> out;
  for (const std::string& line : lines_) {
    if (StartsWithMark(line) || IsEntryLine(line)) break;
    out.push_back(line);
  }
  return out;
}

EntryParts SectionFile::Find(std::string_view code) const {
  EntryParts parts;
  // Only trailing blanks are removed from the code, while the index keys are trimmed at both ends,
  // so a code with a leading blank is not found. Inner blanks count: "SU  1" needs both of its
  // blanks in the file.
  const auto at = entries_.find(TrimRight(code));
  if (at == entries_.end()) return parts;
  size_t i = at->second;
  const size_t n = lines_.size();
  parts.found = true;
  // Title lines up to the end mark (or the start of the next entry, so a
  // damaged entry cannot swallow the one after it).
  for (++i; i < n && !StartsWithMark(lines_[i]) && !IsEntryLine(lines_[i]); ++i) parts.title.push_back(lines_[i]);
  // The "*I" and "*K" parts, each up to its end mark; the entry ends with
  // its keywords, and the search for its parts ends at the next entry.
  for (; i < n && !IsEntryLine(lines_[i]); ++i) {
    const bool text = IsPartLine(lines_[i], 'I');
    const bool keywords = IsPartLine(lines_[i], 'K');
    // Passes over the end marks and any stray lines between the parts.
    if (!text && !keywords) continue;
    std::vector<std::string>& into = text ? parts.text : parts.keywords;
    (text ? parts.hasText : parts.hasKeywords) = true;
    // Stops on the end mark, which the outer loop's own step then passes.
    for (++i; i < n && !StartsWithMark(lines_[i]) && !IsEntryLine(lines_[i]); ++i) into.push_back(lines_[i]);
    // The second test prevents an overrun: if the part ran into the next entry's line, the outer
    // loop would step past that line and collect the next entry's parts for this one.
    if (keywords || (i < n && IsEntryLine(lines_[i]))) break;
  }
  return parts;
}

}  // namespace hs::interp

namespace hs {

// The tables are read from index 1. Sections that look up no entries give an empty list, which
// InterpretationPictures relies on.
std::vector<std::string> PossibleEntryCodes(int sectionCode, const SharedTables& t) {
  std::vector<std::string> out;
  auto point = [&](int p) { return t.PointNames[static_cast<size_t>(p)].substr(0, 2); };
  auto emphases = [&](std::string_view codes) {
    out.push_back("BA");
    // Steps through two-letter codes separated by single blanks: "FI EA AI WA" gives FI-EM, EA-EM,
    // AI-EM and WA-EM after "BA".
    for (size_t i = 0; i + 1 < codes.size(); i += 3) out.push_back(std::string(codes.substr(i, 2)) + "-EM");
  };
  switch (sectionCode) {
    case 2:
      for (int c = 1; c <= kShapeCodes; ++c)
        if (std::find(out.begin(), out.end(), Trim(ChartShapeName(c))) == out.end()) out.push_back(Trim(ChartShapeName(c)));
      break;
    case 3:
      emphases("FI EA AI WA");
      for (const char* code : {"FI-NO", "EA-NO", "AI-NO", "WA-NO"}) out.push_back(code);
      break;
    case 4:
      emphases("CA FI MU");
      break;
    case 22:
      for (int s = 1; s <= kSignCount; ++s) out.push_back(t.SignNames[static_cast<size_t>(s)]);
      break;
    case 23:
      for (int p = 1; p <= 11; ++p)
        for (int s = 1; s <= kSignCount; ++s) out.push_back(point(p) + " " + SignCode(s));
      break;
    case 25:
      for (int p = 1; p <= 11; ++p)
        for (int h = 1; h <= 12; ++h) out.push_back(point(p) + " " + PadLeft(std::to_string(h), 2));
      break;
    case 26:
    case 27:
      // Starting b at a + 1 keeps the lower-numbered point first and gives 78 pairs, each with
      // every aspect kind.
      for (int a = 1; a <= 13; ++a)
        for (int b = a + 1; b <= 13; ++b)
          for (int k = 1; k <= kAspectKinds; ++k)
            out.push_back(t.PointNames[static_cast<size_t>(a)] + " " + t.AspectMenuNames[static_cast<size_t>(k)] +
                          " " + t.PointNames[static_cast<size_t>(b)]);
      break;
    case 28:
      for (int q = 1; q <= kPatternCount; ++q) out.push_back(t.PatternNames[static_cast<size_t>(q)]);
      break;
    default:
      break;
  }
  return out;
}

std::vector<std::string> InterpretationPictures(const SharedTables& tables) {
  std::vector<std::string> out;
  auto add = [&](std::string_view name) {
    // Drops the empty second picture of a table row and keeps the first occurrence of a repeated
    // name, so the order of the calls decides the order of the list.
    if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.emplace_back(name);
  };
  for (const interp::Section& s : interp::AllSections())
    if (s.entries != interp::Entries::kNoText)
      for (std::string_view p : s.pictures) add(p);
  for (const interp::Section& s : interp::AllSections())
    for (const std::string& code : PossibleEntryCodes(s.code, tables))
      for (const std::string& p : interp::EntryPictures(s.code, code)) add(p);
  return out;
}

// Splits and indexes the whole text on each call; for many look-ups in one text, build a
// SectionFile once and call Find on it.
bool SectionHasEntry(std::string_view sectionText, std::string_view code) {
  return interp::SectionFile(interp::FileLines(std::string(sectionText))).Find(code).found;
}

}  // namespace hs
