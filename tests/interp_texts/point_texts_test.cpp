// The point-in-sign, point-in-house and aspect text files: every code the findings
// lines can produce has exactly one entry, each entry has its title, an
// interpretation of 60 to 150 words and a keyword part, and every line keeps
// to the file rules (printable ASCII with nothing HTML would read as markup,
// at most 70 characters, CR LF ends).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tables.h"
#include "textio.h"

namespace {

constexpr size_t kLineWidth = 70;
constexpr int kMinWords = 60;
constexpr int kMaxWords = 150;
constexpr int kTextPoints = 11;    // SU .. NO: signs and houses
constexpr int kAspectPoints = 13;  // SU .. MC: aspects

const char* const kPointTitles[kAspectPoints + 1] = {
    "",        "Sun",    "Moon",   "Mercury", "Venus",      "Mars",      "Jupiter",
    "Saturn",  "Uranus", "Neptune", "Pluto",  "North Node", "Ascendant", "Midheaven"};
const char* const kSignTitles[hs::kSignCount + 1] = {
    "",      "Aries", "Taurus",      "Gemini",    "Cancer",   "Leo",
    "Virgo", "Libra", "Scorpio",     "Sagittarius", "Capricorn", "Aquarius",
    "Pisces"};

std::string Ordinal(int n) {
  const char* suffix = (n == 1) ? "st" : (n == 2) ? "nd" : (n == 3) ? "rd" : "th";
  return std::to_string(n) + suffix;
}

struct Entry {
  std::vector<std::string> title, text, keywords;
};

struct SectionFile {
  std::vector<std::string> explanation;
  std::map<std::string, Entry> entries;
  std::vector<std::string> problems;  // layout faults, each naming its line
};

// Reads the lines of one file part up to its end-mark line.
bool ReadPart(const std::vector<std::string>& lines, size_t& i, std::vector<std::string>& part) {
  for (; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == '@') {
      ++i;
      return true;
    }
    part.push_back(lines[i]);
  }
  return false;
}

SectionFile Parse(const std::vector<std::string>& lines) {
  SectionFile f;
  size_t i = 0;
  if (!ReadPart(lines, i, f.explanation)) f.problems.push_back("no end mark after the explanation");
  while (i < lines.size()) {
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    if (lines[i].empty() || lines[i][0] != '*') {
      f.problems.push_back(where + "an entry line \"*\" + code expected");
      ++i;
      continue;
    }
    const std::string code = hs::Trim(lines[i].substr(1));
    ++i;
    Entry e;
    bool ok = ReadPart(lines, i, e.title);
    ok = ok && i < lines.size() && lines[i].rfind("*I", 0) == 0 && ReadPart(lines, ++i, e.text);
    ok = ok && i < lines.size() && lines[i].rfind("*K", 0) == 0 && ReadPart(lines, ++i, e.keywords);
    if (!ok) f.problems.push_back(where + code + ": title, *I and *K parts expected");
    if (!f.entries.emplace(code, e).second) f.problems.push_back(where + code + " appears twice");
  }
  return f;
}

int WordCount(const std::vector<std::string>& lines) {
  int n = 0;
  for (const auto& line : lines) {
    std::istringstream words(line);
    std::string w;
    while (words >> w) ++n;
  }
  return n;
}

// Every code of the file with the title its entry must carry.
using CodeTitles = std::vector<std::pair<std::string, std::string>>;

CodeTitles SignCodes() {
  CodeTitles out;
  for (int p = 1; p <= kTextPoints; ++p)
    for (int s = 1; s <= hs::kSignCount; ++s)
      out.emplace_back(hs::PointCode(p) + " " + hs::SignCode(s),
                       std::string(kPointTitles[p]) + " in " + kSignTitles[s]);
  return out;
}

CodeTitles HouseCodes() {
  CodeTitles out;
  for (int p = 1; p <= kTextPoints; ++p)
    for (int h = 1; h <= 12; ++h)
      out.emplace_back(hs::PointCode(p) + " " + hs::PadLeft(std::to_string(h), 2),
                       std::string(kPointTitles[p]) + " in the " + Ordinal(h) + " House");
  return out;
}

// The major aspects of every pair as the aspect lines name them, from the
// PointNames and AspectMenuNames of the installed AS1.DAT, the first point
// always the earlier one: "SU Cnj MO" .. "AS Opp MC".
CodeTitles AspectCodes() {
  const struct {
    int angle;  // hundredths of a degree
    const char* verb;
  } major[] = {{0, "Conjunct"}, {6000, "Sextile"}, {9000, "Square"},
               {12000, "Trine"}, {18000, "Opposite"}};
  hs::SharedTables t;
  hs::LoadAs1(std::string(HS_DATA_DIR) + "/AS1.DAT", t);
  CodeTitles out;
  for (int a = 1; a <= kAspectPoints; ++a)
    for (int b = a + 1; b <= kAspectPoints; ++b)
      for (const auto& m : major)
        for (int k = 1; k <= hs::kAspectKinds; ++k)
          if (t.AspectAngles[k] == m.angle)
            out.emplace_back(t.PointNames[a] + " " + t.AspectMenuNames[k] + " " + t.PointNames[b],
                             std::string(kPointTitles[a]) + " " + m.verb + " " + kPointTitles[b]);
  return out;
}

struct FileCase {
  const char* name;
  CodeTitles (*codes)();
};

std::string CaseName(const ::testing::TestParamInfo<FileCase>& info) {
  return info.param.codes == SignCodes ? "Signs" : info.param.codes == HouseCodes ? "Houses" : "Aspects";
}

class PointTextFile : public ::testing::TestWithParam<FileCase> {
 protected:
  std::string Path() const { return std::string(HS_DATA_DIR) + "/" + GetParam().name; }
  SectionFile Read() const {
    const auto content = hs::ReadWholeFile(Path());
    EXPECT_TRUE(content.has_value()) << Path();
    return Parse(hs::SplitLines(content.value_or("")));
  }
};

TEST_P(PointTextFile, EveryLineIsPrintableAsciiWithinTheWidthAndEndsInCrLf) {
  const auto content = hs::ReadWholeFile(Path());
  ASSERT_TRUE(content.has_value()) << Path();
  ASSERT_FALSE(content->empty());
  EXPECT_EQ(content->substr(content->size() - 2), "\r\n") << "last line without CR LF";
  int line = 1;
  size_t start = 0;
  for (size_t i = 0; i < content->size(); ++i) {
    const char c = (*content)[i];
    if (c == '\r') {
      EXPECT_TRUE(i + 1 < content->size() && (*content)[i + 1] == '\n') << "bare CR, line " << line;
      continue;
    }
    if (c == '\n') {
      EXPECT_TRUE(i > 0 && (*content)[i - 1] == '\r') << "bare LF, line " << line;
      EXPECT_LE(i - 1 - start, kLineWidth) << "line " << line << " too wide";
      start = i + 1;
      ++line;
      continue;
    }
    EXPECT_TRUE(c >= 32 && c < 127 && c != '<' && c != '>' && c != '&')
        << "character " << static_cast<int>(static_cast<unsigned char>(c)) << ", line " << line;
  }
}

TEST_P(PointTextFile, HasAnExplanationAndOneFullEntryPerCode) {
  const SectionFile f = Read();
  for (const auto& p : f.problems) ADD_FAILURE() << GetParam().name << ": " << p;
  EXPECT_GE(WordCount(f.explanation), 100) << "general explanation too short";

  std::map<std::string, std::string> titles;
  for (const auto& [code, title] : GetParam().codes()) titles[code] = title;
  for (const auto& [code, e] : f.entries) {
    SCOPED_TRACE(code);
    const auto it = titles.find(code);
    if (it == titles.end()) {
      ADD_FAILURE() << "not a code the findings lines produce";
      continue;
    }
    EXPECT_EQ(e.title, std::vector<std::string>{it->second});
    const int words = WordCount(e.text);
    EXPECT_GE(words, kMinWords);
    EXPECT_LE(words, kMaxWords);
    for (const auto& line : e.text) EXPECT_FALSE(hs::Trim(line).empty()) << "one paragraph";
    EXPECT_EQ(e.keywords.size(), 1u) << "one keyword line";
    EXPECT_GE(WordCount(e.keywords), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PointTextFile,
                         ::testing::Values(FileCase{"PLA-SIGN.TXT", SignCodes},
                                           FileCase{"PLA-HOUS.TXT", HouseCodes},
                                           FileCase{"ASPECTS.TXT", AspectCodes}),
                         CaseName);

// A file whose writing is finished holds every code (the files above may
// still be growing; each joins this list once it is whole).
class FinishedTextFile : public PointTextFile {};

TEST_P(FinishedTextFile, HoldsAnEntryForEveryCode) {
  const SectionFile f = Read();
  for (const auto& [code, title] : GetParam().codes()) EXPECT_EQ(f.entries.count(code), 1u) << "no entry " << code;
}

INSTANTIATE_TEST_SUITE_P(Files, FinishedTextFile,
                         ::testing::Values(FileCase{"PLA-SIGN.TXT", SignCodes},
                                           FileCase{"PLA-HOUS.TXT", HouseCodes}),
                         CaseName);

// Every major aspect of every pair of the thirteen points has its entry.
TEST(AspectTextFile, EveryMajorAspectOfEveryPairHasAnEntry) {
  const auto content = hs::ReadWholeFile(std::string(HS_DATA_DIR) + "/ASPECTS.TXT");
  ASSERT_TRUE(content.has_value());
  const SectionFile f = Parse(hs::SplitLines(*content));
  const CodeTitles codes = AspectCodes();
  EXPECT_EQ(codes.size(), 78u * 5u);
  for (const auto& [code, title] : codes) EXPECT_EQ(f.entries.count(code), 1u) << code;
  EXPECT_EQ(f.entries.size(), codes.size());
}

}  // namespace
