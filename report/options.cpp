/*
 * Keeps the report's choices consistent and turns names and text into forms the report can use.
 * The sections string holds one flag character per position, '1' meaning on, and its first two
 * positions choose between text and HTML output. Those two flags, the HTML setting and the
 * extension of REP move together through the two Choose functions. PrepareReportOptions fills in
 * what is empty first and then applies the flags through them.
 */
#include <algorithm>
#include <cctype>

#include "report.h"
#include "textio.h"

namespace hs {

// Positions count from 1; one outside the string, even a string that is too short, reads as off.
bool SectionOn(std::string_view sections, int pos) noexcept {
  return pos >= 1 && static_cast<size_t>(pos) <= sections.size() && sections[static_cast<size_t>(pos - 1)] == '1';
}

void ToggleSection(std::string& sections, int pos) {
  if (pos < 1 || pos > kReportSectionsLength) return;
  // A short string is padded with '0' first, so the index below is always valid.
  if (sections.size() < static_cast<size_t>(kReportSectionsLength)) sections.resize(kReportSectionsLength, '0');
  char& c = sections[static_cast<size_t>(pos - 1)];
  c = c == '1' ? '0' : '1';
}

int MarginWidth(std::string_view margin) noexcept {
  const double v = ParseLeadingNumber(margin);
  // Clamping comes after rounding, so a negative entry gives 0.
  const long n = RoundHalfEven(v);
  return static_cast<int>(std::clamp<long>(n, 0, kMaxReportMargin));
}

namespace {

// True when the name ends in tail, letters in either case ("report.htm").
bool EndsWith(std::string_view text, std::string_view tail) {
  // Without this test the unsigned subtraction below would wrap.
  if (text.size() < tail.size()) return false;
  const std::string_view end = text.substr(text.size() - tail.size());
  return std::equal(end.begin(), end.end(), tail.begin(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

// Where the file's own name begins: after the last "/" (a typed path's
// folders, "..", keep their points).
size_t NameStart(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// The name cut before the first "." of the file's own name, with a new
// extension.
std::string WithExtension(const std::string& name, std::string_view ext) {
  // "../a.b/report.v1.txt" with ".HTM" gives "../a.b/report.HTM"; a name without a point just
  // gains the extension.
  const size_t dot = name.find('.', NameStart(name));
  return (dot == std::string::npos ? name : name.substr(0, dot)) + std::string(ext);
}

void SetDestination(std::string& sections, bool html) {
  if (sections.size() < 2) sections.resize(kReportSectionsLength, '0');
  sections[0] = html ? '0' : '1';
  sections[1] = html ? '1' : '0';
}

}  // namespace

void ChooseTextDestination(Settings& s, std::string& sections) {
  SetDestination(sections, false);
  // 3 remembers that HTML was on, so that ChooseHtmlDestination can restore 1; other values stay
  // as they are.
  if (s.HTML == 1) s.HTML = 3;
  if (EndsWith(s.REP, "HTM")) s.REP = WithExtension(s.REP, ".TXT");
}

void ChooseHtmlDestination(Settings& s, std::string& sections) {
  SetDestination(sections, true);
  if (s.HTML == 3) s.HTML = 1;
  if (s.HTML == 1 && EndsWith(s.REP, "TXT")) s.REP = WithExtension(s.REP, ".HTM");
}

void PrepareReportOptions(Settings& s, std::string& sections, std::string& margin) {
  if (sections.empty()) sections = std::string(kDefaultReportSections);
  if (margin.empty()) margin = std::string(kDefaultReportMargin);
  if (s.REP.empty()) {
    s.REP = std::string(s.HTML == 0 ? kTextReportName : kHtmlReportName);
  } else if (Trim(s.REP).empty()) {
    s.REP = std::string(s.HTML == 1 ? kHtmlReportName : kTextReportName);
  }
  // The extension must be there before the flags are applied, since they may swap it: "out" with
  // HTML 3 becomes "out.TXT", then "out.HTM" if the HTML flag is on.
  if (s.REP.find('.', NameStart(s.REP)) == std::string::npos) s.REP += s.HTML == 1 ? ".HTM" : ".TXT";
  if (SectionOn(sections, rs::kText)) ChooseTextDestination(s, sections);
  if (SectionOn(sections, rs::kHtml)) ChooseHtmlDestination(s, sections);
}

bool HtmlReport(const Settings& s) noexcept { return s.HTML == 1; }

std::string ReportTitle(const Settings& s, const std::string& previous) {
  if (s.TR == 0) return Trim(s.REPNN);
  if (s.TR == 1) return Trim(s.REPNT);
  // Any other TR leaves the title as it was.
  return previous;
}

// ------------------------------------------------------------ file places

std::string ReportFilePath(const std::string& folder, const std::string& name) {
  const std::string n = Trim(name);
  // An empty result means the name is unusable, here one of nothing but points and slashes.
  if (n.empty() || n.find_first_not_of("./") == std::string::npos) return "";
  if (n[0] == '/') return n;  // a path typed on purpose
  // A relative name stays inside the folder: ".." parts would climb out
  // of it, so such a name keeps only its last part.
  std::string rel = n;
  size_t from = 0;
  bool climbs = false;
  while (from <= rel.size()) {
    const size_t to = std::min(rel.find('/', from), rel.size());
    // Only a whole part counts: "a..b" does not climb, while "../x/report.txt" does and becomes
    // "report.txt".
    if (rel.substr(from, to - from) == "..") climbs = true;
    from = to + 1;
  }
  if (climbs) {
    rel = rel.substr(rel.rfind('/') + 1);
    if (rel.empty() || rel == "." || rel == "..") return "";
  }
  return InFolder(folder, rel);
}

std::string SafeFileStem(std::string_view text) {
  std::string out;
  for (char c : text) {
    // isalnum is undefined for negative char values, hence the cast.
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_') {
      // Runs of separators give one underscore and other characters vanish: "Chart 1 / a.b"
      // becomes "Chart_1_a_b".
      out += c;
    } else if ((c == '.' || c == ' ' || c == '/' || c == '\\') && (out.empty() || out.back() != '_')) {
      out += '_';
    }
  }
  while (!out.empty() && (out[0] == '_' || out[0] == '-')) out.erase(0, 1);
  if (out.size() > 64) out.resize(64);
  return out.empty() ? "CHART" : out;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the source, so the ampersands added here are not escaped again; text already
  // escaped is, "&lt;" becoming "&amp;lt;".
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string> ReportLines(std::string_view content) { return SplitLines(content); }

}  // namespace hs
