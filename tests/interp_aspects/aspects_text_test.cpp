// The aspect section text file ASPECTS.TXT as it ships: its layout (general
// explanation up to the first end mark, then "*" code, title, "*I" text and
// "*K" keywords, each part closed by an "@" line), its character rules and
// the presence of every major aspect of every pair of the thirteen points.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tables.h"
#include "textio.h"

namespace hs {
namespace {

constexpr size_t kLineWidth = 70;
constexpr int kMinWords = 60;
constexpr int kMaxWords = 150;
constexpr int kAspectPoints = 13;  // SU .. MC

// The major aspects by their short menu names and the verb of a title.
struct MajorAspect {
  const char* code;
  const char* verb;
};
constexpr MajorAspect kMajor[] = {{"Cnj", "Conjunct"}, {"Sxt", "Sextile"},
                                  {"Sqr", "Square"},   {"Tri", "Trine"},
                                  {"Opp", "Opposite"}};

// The names a title gives the points 1..13.
const char* const kTitleNames[kAspectPoints + 1] = {
    "",        "Sun",    "Moon",   "Mercury", "Venus",      "Mars",      "Jupiter",
    "Saturn",  "Uranus", "Neptune", "Pluto",  "North Node", "Ascendant", "Midheaven"};

struct Entry {
  std::vector<std::string> title, text, keywords;
};

struct SectionFile {
  std::vector<std::string> explanation;
  std::vector<std::pair<std::string, Entry>> entries;  // in file order
  std::vector<std::string> faults;
};

const std::string& RawFile() {
  static const std::string raw =
      ReadWholeFile(std::string(HS_DATA_DIR) + "/ASPECTS.TXT").value_or("");
  return raw;
}

bool IsEndMark(const std::string& line) { return !line.empty() && line[0] == '@'; }

int WordCount(const std::vector<std::string>& lines) {
  int n = 0;
  for (const auto& line : lines) {
    std::istringstream words(line);
    std::string w;
    while (words >> w) ++n;
  }
  return n;
}

// Reads the file the way the interpretation does: the explanation up to the
// first end mark, then entries whose parts run up to the next end mark.
SectionFile Parse(const std::string& raw) {
  SectionFile f;
  const std::vector<std::string> lines = SplitLines(raw);
  size_t i = 0;
  auto part = [&](std::vector<std::string>& into, const std::string& where) {
    while (i < lines.size() && !IsEndMark(lines[i])) into.push_back(lines[i++]);
    if (i == lines.size()) f.faults.push_back(where + ": no end mark");
    ++i;
  };
  part(f.explanation, "explanation");
  while (i < lines.size()) {
    const std::string line = lines[i++];
    if (Trim(line).empty()) continue;
    if (line[0] != '*' || line.starts_with("*I") || line.starts_with("*K")) {
      f.faults.push_back("stray line between entries: " + line);
      continue;
    }
    const std::string code = Trim(line.substr(1));
    Entry e;
    part(e.title, code + " title");
    for (auto [marker, into] : {std::pair{"*I", &e.text}, std::pair{"*K", &e.keywords}}) {
      if (i < lines.size() && lines[i].starts_with(marker)) {
        ++i;
        part(*into, code + " " + marker);
      } else {
        f.faults.push_back(code + ": " + marker + " does not follow");
      }
    }
    f.entries.emplace_back(code, e);
  }
  return f;
}

const SectionFile& Parsed() {
  static const SectionFile f = Parse(RawFile());
  return f;
}

// "SU Cnj MO" .. "AS Opp MC": the first point always the earlier one.
std::map<std::string, std::string> ExpectedTitles() {
  std::map<std::string, std::string> out;
  for (int a = 1; a <= kAspectPoints; ++a)
    for (int b = a + 1; b <= kAspectPoints; ++b)
      for (const MajorAspect& m : kMajor)
        out[PointCode(a) + " " + m.code + " " + PointCode(b)] =
            std::string(kTitleNames[a]) + " " + m.verb + " " + kTitleNames[b];
  return out;
}

TEST(AspectsText, PlainAsciiLinesWithCrLfWithinTheWidth) {
  const std::string& raw = RawFile();
  ASSERT_FALSE(raw.empty()) << "ASPECTS.TXT missing or empty";
  ASSERT_TRUE(raw.ends_with("\r\n"));
  size_t start = 0, number = 1;
  while (start < raw.size()) {
    const size_t lf = raw.find('\n', start);
    ASSERT_NE(lf, std::string::npos) << "line " << number;
    ASSERT_GT(lf, start) << "line " << number << " ends in LF alone";
    ASSERT_EQ(raw[lf - 1], '\r') << "line " << number << " ends in LF alone";
    const std::string line = raw.substr(start, lf - 1 - start);
    EXPECT_LE(line.size(), kLineWidth) << "line " << number << ": " << line;
    for (char c : line) {
      const bool plain = c >= 32 && c <= 126 && c != '<' && c != '>' && c != '&';
      EXPECT_TRUE(plain) << "line " << number << " holds character code "
                         << int(static_cast<unsigned char>(c));
    }
    start = lf + 1;
    ++number;
  }
}

TEST(AspectsText, ExplanationHeadsTheFile) {
  const SectionFile& f = Parsed();
  ASSERT_GE(f.explanation.size(), 3u);
  // The first three lines are the section's title block.
  EXPECT_TRUE(Trim(f.explanation[0]).empty());
  EXPECT_FALSE(Trim(f.explanation[1]).empty());
  EXPECT_TRUE(Trim(f.explanation[2]).empty());
  EXPECT_GE(WordCount(f.explanation), 200);
  for (const auto& line : f.explanation) EXPECT_FALSE(line.starts_with("*")) << line;
}

TEST(AspectsText, EveryEntryHasTitleTextAndKeywords) {
  const SectionFile& f = Parsed();
  EXPECT_TRUE(f.faults.empty()) << f.faults.front();
  const auto titles = ExpectedTitles();
  for (const auto& [code, e] : f.entries) {
    SCOPED_TRACE(code);
    const auto known = titles.find(code);
    ASSERT_NE(known, titles.end()) << "not a major aspect of two points";
    ASSERT_EQ(e.title.size(), 1u);
    EXPECT_EQ(e.title[0], known->second);
    const int words = WordCount(e.text);
    EXPECT_GE(words, kMinWords);
    EXPECT_LE(words, kMaxWords);
    // One paragraph: no empty line inside the text.
    for (const auto& line : e.text) EXPECT_FALSE(Trim(line).empty());
    EXPECT_GT(WordCount(e.keywords), 0);
    for (const auto* part : {&e.text, &e.keywords})
      for (const auto& line : *part) EXPECT_FALSE(line.starts_with("*")) << line;
  }
}

TEST(AspectsText, NoCodeTwice) {
  const SectionFile& f = Parsed();
  std::map<std::string, int> seen;
  for (const auto& [code, e] : f.entries) ++seen[code];
  for (const auto& [code, n] : seen) EXPECT_EQ(n, 1) << code;
}

// The reading above must see the damage it is there to catch.
TEST(AspectsText, ReadingReportsBrokenEntries) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"no *I", "head\r\n@\r\n*SU Cnj MO\r\nSun Conjunct Moon\r\n@\r\n*K\r\nk\r\n@\r\n"},
      {"no end mark", "head\r\n@\r\n*SU Cnj MO\r\nSun Conjunct Moon\r\n@\r\n*I\r\ntext\r\n"},
      {"stray line", "head\r\n@\r\nstray\r\n"},
      {"no explanation end", "head\r\n"},
  };
  for (const auto& c : cases) EXPECT_FALSE(Parse(c.file).faults.empty()) << c.name;
  EXPECT_TRUE(Parse("head\r\n@\r\n*SU Cnj MO\r\nt\r\n@\r\n*I\r\nx\r\n@\r\n*K\r\nk\r\n@\r\n")
                  .faults.empty());
}

}  // namespace
}  // namespace hs
