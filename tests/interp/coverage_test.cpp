// The installed section text files against the codes the program produces:
// every code a chart can give finds its entry, every entry is one a chart
// can give, and every file keeps to the layout its reader expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "interp_internal.h"
#include "interp_fixture.h"
#include "textio.h"

namespace hs::test {
namespace {

using Codes = std::set<std::string>;

std::string ToLowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const SharedTables& Tables() {
  static const SharedTables tables = [] {
    SharedTables t;
    LoadAs1(std::string(HS_DATA_DIR) + "/AS1.DAT", t);
    LoadPatternNames(std::string(HS_DATA_DIR) + "/AS1.DAT", t);
    return t;
  }();
  return tables;
}

std::string Point(int p) { return Tables().PointNames[static_cast<size_t>(p)].substr(0, 2); }

// The entries of the balance rules over every ranked distribution of n
// points over the codes, each ordering of the codes.
Codes BalanceCodes(std::vector<std::string> codes, bool elements) {
  Codes out;
  std::sort(codes.begin(), codes.end());
  const size_t k = codes.size();
  std::function<void(std::vector<int>&, int, int)> counts = [&](std::vector<int>& c, int left, int most) {
    if (c.size() == k) {
      if (left != 0) return;
      std::vector<std::string> order = codes;
      do {
        std::vector<std::string> lines;
        for (size_t i = 0; i < k; ++i) lines.push_back(order[i] + " " + std::to_string(c[i]));
        for (int ASMC : {0, 1}) {
          const auto e = elements ? interp::ElementEntries(lines, ASMC) : interp::QualityEntries(lines, ASMC);
          out.insert(e.begin(), e.end());
        }
      } while (std::next_permutation(order.begin(), order.end()));
      return;
    }
    for (int n = std::min(left, most); n >= 0; --n) {
      c.push_back(n);
      counts(c, left - n, n);
      c.pop_back();
    }
  };
  for (int total : {10, 12}) {
    std::vector<int> c;
    counts(c, total, total);
  }
  return out;
}

Codes ShapeCodes() {
  Codes out;
  for (int code = 1; code <= kShapeCodes; ++code) out.insert(Trim(ChartShapeName(code)));
  return out;
}
Codes SignNameCodes() {
  Codes out;
  for (int s = 1; s <= kSignCount; ++s) out.insert(Tables().SignNames[static_cast<size_t>(s)]);
  return out;
}
Codes PointSignCodes() {
  Codes out;
  for (int p = 1; p <= 11; ++p)
    for (int s = 1; s <= kSignCount; ++s) out.insert(Point(p) + " " + SignCode(s));
  return out;
}
Codes PointHouseCodes() {
  Codes out;
  for (int p = 1; p <= 11; ++p)
    for (int h = 1; h <= 12; ++h) out.insert(Point(p) + " " + PadLeft(std::to_string(h), 2));
  return out;
}
Codes PatternCodes() {
  Codes out;
  for (int q = 1; q <= kPatternCount; ++q) out.insert(Tables().PatternNames[static_cast<size_t>(q)]);
  return out;
}
// The aspect lines the work file writes for every pair of SU .. PL, NO, AS
// and MC (first point the lower) in the five major aspects, fed through
// the aspect finder 50 at a time.
Codes AspectCodes() {
  std::vector<AspectEntry> all;
  for (int a = 1; a <= 13; ++a)
    for (int b = a + 1; b <= 13; ++b)
      for (int kind : {1, 6, 8, 10, 14}) all.push_back({a, kind, b, 0});
  Codes out;
  InterpFolder f;
  f.settings.INTP = "-Z";
  for (size_t from = 0; from < all.size(); from += kMaxAspects) {
    const AspectFinder finder = [&](int) {
      AspectList list;
      for (size_t i = from; i < all.size() && list.count < kMaxAspects; ++i) list.entry[++list.count] = all[i];
      return list;
    };
    const auto lines = SplitLines(InterpretationWorkText(f.job, f.settings, Tables(), finder));
    for (size_t i = 3; i < lines.size() && !lines[i].empty(); ++i) out.insert(TrimRight(lines[i]));
  }
  return out;
}
Codes List(std::initializer_list<const char*> codes) { return Codes(codes.begin(), codes.end()); }
Codes SignCodeList() {
  Codes out;
  for (int s = 1; s <= kSignCount; ++s) out.insert(SignCode(s));
  return out;
}
Codes Planets(int from) {
  Codes out;
  for (int p = from; p <= 10; ++p) out.insert(Point(p));
  return out;
}
Codes Houses() {
  Codes out;
  for (int h = 1; h <= 12; ++h) out.insert(std::to_string(h));
  return out;
}

struct FileCase {
  const char* key;
  std::function<Codes()> codes;  // the codes a chart can give
  int minWords;                  // of each interpretation part
  int section;                   // its section code; 0: entries never printed
  // Entries the file may hold: every code the section can look up, or for
  // a section whose entries are not printed the codes above.
  Codes Allowed() const {
    if (section == 0) return codes();
    const auto all = PossibleEntryCodes(section, Tables());
    return Codes(all.begin(), all.end());
  }
};

const std::vector<FileCase>& Files() {
  static const std::vector<FileCase> files = {
      {"INTRO1", [] { return Codes(); }, 60, 1},
      {"CHAR-TYP", ShapeCodes, 60, 2},
      {"ELEMENTS", [] { return BalanceCodes({"FI", "EA", "AI", "WA"}, true); }, 60, 3},
      {"QUALITY", [] { return BalanceCodes({"CA", "FI", "MU"}, false); }, 60, 4},
      {"ASCENDNT", SignNameCodes, 60, 22},
      {"PLA-SIGN", PointSignCodes, 60, 23},
      {"PLA-HOUS", PointHouseCodes, 60, 25},
      {"ASPECTS", AspectCodes, 60, 26},
      {"ASP-PAT", PatternCodes, 60, 28},
      // Sections whose findings print no entries keep reference entries
      // under the codes of their findings lines.
      {"QUARTERS", [] { return List({"QR1", "QR2", "QR3", "QR4"}); }, 35, 0},
      {"TPL-SIGN", SignCodeList, 35, 0},
      {"PLA-HEMI", [] { return List({"LH", "UH"}); }, 35, 0},
      {"PLA-QUAD", [] { return List({"QD1", "QD2", "QD3", "QD4"}); }, 35, 0},
      {"HOUS-TYP", [] { return List({"AN", "SU", "CA"}); }, 35, 0},
      {"ELEM.HOUS", [] { return List({"FI", "EA", "AI", "WA"}); }, 35, 0},
      {"TPL-HOUS", Houses, 35, 0},
      {"MAJ-H-S", [] { return List({"MH", "MS"}); }, 35, 0},
      {"RIS-PLAN", [] { return Planets(1); }, 35, 0},
      {"MC-PLAN", [] { return Planets(1); }, 35, 0},
      {"ORI-PLAN", [] { return Planets(2); }, 35, 0},  // never the Sun itself
      {"CUT-PLAN", [] { return Planets(1); }, 35, 0},
  };
  return files;
}

int Words(const std::vector<std::string>& lines) {
  int n = 0;
  for (const auto& l : lines) {
    std::istringstream in(l);
    std::string w;
    while (in >> w) ++n;
  }
  return n;
}

// The codes of the entry lines of a file, in order.
std::vector<std::string> EntryCodesOf(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.size() > 1 && l[0] == '*' && l.rfind("*I", 0) != 0 && l.rfind("*K", 0) != 0) out.push_back(Trim(l.substr(1)));
  return out;
}

TEST(SectionFiles, EveryGeneratedCodeFindsItsEntryAndEveryEntryIsGenerated) {
  for (const FileCase& c : Files()) {
    SCOPED_TRACE(c.key);
    const std::string content = InstalledFile(std::string(c.key) + ".TXT");
    ASSERT_FALSE(content.empty());
    const Codes codes = c.codes();
    for (const std::string& code : codes) EXPECT_TRUE(SectionHasEntry(content, code)) << "no entry " << code;
    const auto entries = EntryCodesOf(interp::FileLines(content));
    const Codes allowed = c.Allowed();
    for (const std::string& e : entries) EXPECT_TRUE(allowed.count(e)) << "entry " << e << " is never looked up";
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()).size(), entries.size()) << "an entry twice";
  }
}

TEST(SectionFiles, AspectCodesAreEveryPairInTheFiveMajorAspects) {
  const Codes codes = AspectCodes();
  EXPECT_EQ(codes.size(), 78u * 5u);
  EXPECT_TRUE(codes.count(Point(1) + " " + Tables().AspectMenuNames[1] + " " + Point(2)));
  EXPECT_TRUE(codes.count(Point(12) + " " + Tables().AspectMenuNames[14] + " " + Point(13)));
}

TEST(SectionFiles, EntriesHaveTitleTextAndKeywordsOfTheirLength) {
  for (const FileCase& c : Files()) {
    SCOPED_TRACE(c.key);
    const interp::SectionFile file(interp::FileLines(InstalledFile(std::string(c.key) + ".TXT")));
    EXPECT_GE(Words(file.Explanation()), 40) << "general explanation";
    const auto head = file.HeadLines(3);
    ASSERT_EQ(head.size(), 3u);
    EXPECT_TRUE(head[0].empty() && !head[1].empty() && head[2].empty()) << "title block";
    for (const std::string& code : c.codes()) {
      const interp::EntryParts e = file.Find(code);
      if (!e.found) continue;  // reported by the coverage test
      SCOPED_TRACE(code);
      ASSERT_EQ(e.title.size(), 1u);
      EXPECT_FALSE(Trim(e.title[0]).empty());
      EXPECT_TRUE(e.hasText && e.hasKeywords);
      EXPECT_GE(Words(e.text), c.minWords);
      EXPECT_LE(Words(e.text), 150);
      for (const auto& l : e.text) EXPECT_FALSE(Trim(l).empty()) << "one paragraph";
      EXPECT_EQ(e.keywords.size(), 1u);
    }
  }
}

// Every picture the interpretation can name is drawn at build time, as a
// GIF89a with a transparent ground, small enough for a line of text.
TEST(Pictures, EveryNamedPictureIsAGeneratedGif) {
  const std::vector<std::string> names = InterpretationPictures(Tables());
  EXPECT_EQ(names.front(), "zw-colr2.gif");
  for (const char* name : {"ba-elem.gif", "pcp2.gif", "zcp2.gif", "h12.gif", "cnj.gif", "opp.gif", "pas2.gif",
                                  "pmc2.gif", "fan0.gif", "splay.gif", "gsqr.gif", "t-sq.gif", "asc.gif"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  for (const std::string& name : names) {
    EXPECT_EQ(name, ToLowerCase(name));
    const std::string gif = ReadOrEmpty(std::string(HS_GLYPH_DIR) + "/" + name);
    ASSERT_GE(gif.size(), 13u) << name;
    EXPECT_EQ(gif.substr(0, 6), "GIF89a") << name;
    const int w = static_cast<unsigned char>(gif[6]) | static_cast<unsigned char>(gif[7]) << 8;
    const int h = static_cast<unsigned char>(gif[8]) | static_cast<unsigned char>(gif[9]) << 8;
    EXPECT_TRUE(w >= 16 && w <= 128 && h >= 16 && h <= 128) << name << " " << w << "x" << h;
    EXPECT_NE(gif.find(std::string("\x21\xF9\x04\x01", 4)), std::string::npos) << name << ": no transparent ground";
  }
}

TEST(SectionFiles, LinesArePlainAsciiWithinTheWidthWithCrLf) {
  for (const FileCase& c : Files()) {
    const std::string content = InstalledFile(std::string(c.key) + ".TXT");
    ASSERT_GE(content.size(), 2u) << c.key;
    EXPECT_EQ(content.substr(content.size() - 2), "\r\n") << c.key;
    size_t line = 1, width = 0;
    for (size_t i = 0; i < content.size(); ++i) {
      const char ch = content[i];
      if (ch == '\r') {
        EXPECT_TRUE(i + 1 < content.size() && content[i + 1] == '\n') << c.key << " bare CR, line " << line;
        continue;
      }
      if (ch == '\n') {
        EXPECT_LE(width, 70u) << c.key << " line " << line;
        width = 0;
        ++line;
        continue;
      }
      ++width;
      EXPECT_TRUE(ch >= 32 && ch < 127 && ch != '<' && ch != '>' && ch != '&')
          << c.key << " character " << static_cast<int>(static_cast<unsigned char>(ch)) << ", line " << line;
    }
  }
}

}  // namespace
}  // namespace hs::test
