// Phase 2: the interpretation text built from the work file and the section
// text files; and the whole interpretation appended to the report.
#include <map>

#include "interp.h"
#include "interp_internal.h"
#include "textio.h"

namespace hs {

namespace {

using interp::Entries;
using interp::EntryParts;
using interp::Section;
using interp::SectionFile;

// Applies only to sections marked longSection, and counts the codes looked up, whether or not the
// file holds them.
inline constexpr int kDesignEvery = 4;  // entries between design steps
inline constexpr size_t kTextHeadingLines = 3;
inline constexpr char kOn = '1';

// One section as read from the work file.
struct WorkSection {
  int code = 0;
  std::string key;
  std::vector<std::string> findings;
};

// A section is its "*" line with the code, the key, the heading, then findings up to an empty line
// or the next "*" line. The lines "*2", "CHAR-TYP", "CHART TYPE", "BOWL" give code 2 with the one
// finding "BOWL". Lines outside a section are skipped.
std::vector<WorkSection> ParseWork(std::string_view work) {
  std::vector<WorkSection> out;
  const std::vector<std::string> lines = interp::FileLines(std::string(work));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] != '*') continue;
    WorkSection s;
    s.code = static_cast<int>(RoundHalfEven(ParseLeadingNumber(std::string_view(lines[i]).substr(1))));
    size_t j = i + 1;
    // An empty line is accepted as key or heading, but a "*" line is not, so a section cut short
    // does not take the start of the next one as its own.
    if (j < lines.size() && (lines[j].empty() || lines[j][0] != '*')) s.key = Trim(lines[j++]);
    if (j < lines.size() && (lines[j].empty() || lines[j][0] != '*')) ++j;  // the heading
    for (; j < lines.size() && !lines[j].empty() && lines[j][0] != '*'; ++j) s.findings.push_back(lines[j]);
    out.push_back(std::move(s));
    // The loop's own step brings i back to j, the line that ended the findings, so a following "*"
    // line is not missed.
    i = j - 1;
  }
  return out;
}

// Beyond the end the answer is a blank, so a switch missing from a short setting reads as off.
char CharAt(std::string_view text, size_t position) {  // 1-based
  return position >= 1 && position <= text.size() ? text[position - 1] : ' ';
}

// The callers here pass 6 and 7 for headings and 12 to 14 for text parts, so FCOLR must reach at
// least index 14.
std::string FColour(const Settings& s, int k) { return s.FCOLR[static_cast<size_t>(k)]; }

// Good for one Build, which moves the result out. It keeps references to the job, the settings and
// the design step, so these must outlive it.
class Builder {
 public:
  // A negative margin is raised to 0, since converting it to size_t would ask for an enormous
  // string.
  Builder(const InterpretationJob& job, const Settings& settings, const DesignStep& designStep)
      : job_(job), s_(settings), design_(designStep), html_(settings.HTML == 1),
        margin_(html_ ? std::string() : std::string(static_cast<size_t>(std::max(job.margin, 0)), ' ')) {}

  InterpretationText Build(std::string_view work) {
    if (html_) Frame(true);
    for (const WorkSection& w : ParseWork(work)) SectionText(w);
    if (html_) Frame(false);
    out_.report = report_.Content();
    if (s_.EXPLF == 1) out_.explanations = expl_.Content();
    // Both switches are needed: INTRPF 1 with INTRP 0 leaves the text empty, because no
    // interpretation part is printed at all.
    if (s_.INTRPF == 1 && s_.INTRP == 1) out_.interpretations = interp_.Content();
    if (s_.KEYWF == 1 && s_.KEYW == 1) out_.keywords = keys_.Content();
    return std::move(out_);
  }

 private:
  // ---- lines
  void Tag(std::string_view tag) { report_.Text(tag); }
  // A line of a section file: the margin in text output; in HTML an empty
  // line is followed by a paragraph break. The output files hold the text
  // alone.
  void Line(LineWriter& to, std::string_view text) {
    to.Text(margin_ + std::string(text));
    // The address comparison limits the paragraph break to the report, so the three output files
    // stay free of tags in HTML mode too.
    if (html_ && &to == &report_ && Trim(text).empty()) to.Text("<BR><BR>");
  }

  void Frame(bool start) {
    if (!start) {
      Tag("</CENTER></TD></TR></TABLE>");
      return;
    }
    // Character 9 of HSPC$ is a digit giving the number of line breaks before the frame; anything
    // else counts as 0.
    const char c = CharAt(s_.HSPC, 9);
    const int n = c >= '0' && c <= '9' ? c - '0' : 0;
    if (n > 0) {
      std::string brs;
      for (int i = 0; i < n; ++i) brs += "<BR>";
      Tag(brs);
    }
    Tag("<CENTER>");
    Tag("<TABLE BORDER=0 CELLSPACING=5 CELLPADDING=25 WIDTH=480>");
    Tag("<TR ALIGN=LEFT VALIGN=TOP>");
    Tag("<TD>");
  }

  std::string Picture(std::string_view name) const {
    return "<IMG SRC=\"" + std::string(name) + (s_.WB == 1 ? "\"HSPACE=2 >" : "\">");
  }
  void Pictures(const std::vector<std::string>& names) {
    if (s_.HIMG != 1 || names.empty()) return;
    std::string line;
    for (const std::string& n : names) line += Picture(n);
    Tag(line);
    // With centred headings the pictures come before the title, so the breaks put the title
    // beneath them.
    if (s_.HCENT == 1) Tag("<BR><BR>");
  }

  // A title line in HTML: the heading tags round it, the pictures before
  // it (centred headings) or after it. headColour is character 6 (section)
  // or 7 (entry) of HEADC$.
  void HtmlTitle(std::string_view title, int headColour, const std::vector<std::string>& pictures) {
    // The same number picks the switch in HEADC$ and the colour in FCOLR, so the two settings must
    // keep matching positions.
    const bool colour = CharAt(s_.HEADC, static_cast<size_t>(headColour)) == kOn;
    const bool sized = s_.HSIZE >= 1 && s_.HSIZE <= 3;
    if (s_.HCENT == 1) Tag("<CENTER>");
    // HSIZE 1 to 3 becomes +0 to +2; any other value writes no size tag, and the same flag decides
    // the closing tag below.
    if (sized) Tag("<FONT SIZE=+" + std::to_string(s_.HSIZE - 1) + ">");
    if (s_.HBOLD == 1) Tag("<B>");
    Tag("<FONT COLOR=" + s_.HDCOLR + ">");
    // Nested inside the HDCOLR tag, so this colour takes effect for the title while HDCOLR remains
    // the fallback when the switch is off.
    if (colour) Tag("<FONT COLOR=" + FColour(s_, headColour) + ">");
    if (s_.HCENT == 1) Pictures(pictures);
    Tag(title);
    if (s_.HCENT != 1) Pictures(pictures);
    if (colour) Tag("</FONT>");
    Tag("</FONT>");
    if (s_.HBOLD == 1) Tag("</B>");
    if (sized) Tag("</FONT>");
    if (s_.HCENT == 1) Tag("</CENTER>");
  }

  // Title lines of a heading or an entry.
  void Titles(const std::vector<std::string>& lines, int headColour, const std::vector<std::string>& pictures,
              LineWriter* alsoA = nullptr, LineWriter* alsoB = nullptr) {
    for (const std::string& line : lines) {
      // The title goes to each output file in use as well as to the report, so the entries in
      // those files keep their names.
      if (alsoA) Line(*alsoA, line);
      if (alsoB) Line(*alsoB, line);
      if (html_ && !Trim(line).empty()) HtmlTitle(line, headColour, pictures);
      else Line(report_, line);
    }
  }

  // A text part (explanation 6, interpretation 7, keywords 8 of FONTC$),
  // to its own file or to the report with the HTML text tags.
  void TextPart(const std::vector<std::string>& lines, int fontSwitch, bool toFile, LineWriter& file,
                bool preformatted) {
    // The part goes to its file instead of the report, not to both, and without any tags.
    if (toFile) {
      for (const std::string& line : lines) Line(file, line);
      return;
    }
    const bool colour = html_ && CharAt(s_.FONTC, static_cast<size_t>(fontSwitch)) == kOn;
    const bool sized = html_ && (s_.TSIZE == 1 || s_.TSIZE == 2);
    if (html_ && s_.TBOLD == 1) Tag("<B>");
    if (sized) Tag(s_.TSIZE == 1 ? "<FONT SIZE=+0>" : "<FONT SIZE=+1>");
    // The switches 6, 7 and 8 use the colours 12, 13 and 14.
    if (colour) Tag("<FONT COLOR=" + FColour(s_, fontSwitch + 6) + ">");
    // PRE keeps the line ends of the keywords, which a browser would otherwise run together.
    if (html_ && preformatted) Tag("<PRE>");
    for (const std::string& line : lines) Line(report_, line);
    if (html_ && preformatted) Tag("</PRE>");
    if (colour) Tag("</FONT>");
    if (sized) Tag("</FONT>");
    if (html_ && s_.TBOLD == 1) Tag("</B>");
  }

  void Step() {
    // The second test is needed because calling an empty std::function throws.
    if (s_.DESM == 1 && design_) design_();
  }

  std::vector<std::string> EntryCodes(const Section& section, const WorkSection& w) const {
    switch (section.entries) {
      case Entries::kShape:
        if (w.findings.empty()) return {};
        return {Trim(w.findings[0])};
      case Entries::kElements:
        return interp::ElementEntries(w.findings, s_.ASMC);
      case Entries::kQualities:
        return interp::QualityEntries(w.findings, s_.ASMC);
      case Entries::kEachLine:
      case Entries::kPatterns: {
        // Only trailing blanks go, as Find expects; the blanks inside a code such as "SU  1" are
        // part of it.
        std::vector<std::string> codes;
        for (const std::string& f : w.findings) codes.push_back(TrimRight(f));
        return codes;
      }
      case Entries::kNone:
      case Entries::kNoText:
        return {};
    }
    return {};
  }

  // Splits the explanation into a heading block and the rest. For a file that starts with an empty
  // line, the title and another empty line, text output takes all three as heading, while HTML
  // takes two and leaves the third to the text part, where it becomes a paragraph break.
  void Heading(const Section& section, const SectionFile& file) {
    std::vector<std::string> sectionPictures;
    for (std::string_view p : section.pictures)
      if (!p.empty()) sectionPictures.emplace_back(p);
    std::vector<std::string> explanation = file.Explanation();
    size_t headLines = kTextHeadingLines;
    if (html_) {
      headLines = 0;
      while (headLines < explanation.size() && Trim(explanation[headLines]).empty()) ++headLines;
      // Includes the title line itself. If all the lines are blank there is no title, and the
      // count must stay at the size.
      if (headLines < explanation.size()) ++headLines;
      for (size_t i = 0; i < headLines; ++i) {
        if (Trim(explanation[i]).empty()) Tag("<BR>");
        else HtmlTitle(explanation[i], 6, sectionPictures);
      }
      Tag(std::string(55, '_'));
    } else {
      // A file with fewer than three lines would otherwise be read, and erased, past its end.
      headLines = std::min(headLines, explanation.size());
      for (size_t i = 0; i < headLines; ++i) Line(report_, explanation[i]);
    }
    // The heading goes to EXPL.TXT in addition to the report, while the explanation after it goes
    // only to the file when EXPLF is 1.
    if (s_.EXPLF == 1)
      for (size_t i = 0; i < headLines; ++i) Line(expl_, explanation[i]);
    // Without this the heading lines would be printed again as part of the explanation.
    explanation.erase(explanation.begin(), explanation.begin() + static_cast<long>(headLines));
    TextPart(explanation, 6, s_.EXPLF == 1, expl_, false);
  }

  // A section file as the run keeps it, taken once for this
  // interpretation (the two aspect sections share one); a missing file
  // reads as empty.
  const SectionFile& FileOf(std::string_view key) {
    // Holding the shared pointer in files_ keeps the returned reference valid even if the run's
    // cache replaces the file meanwhile, and makes both aspect sections use the same content.
    auto at = files_.find(key);
    if (at == files_.end())
      at = files_.emplace(std::string(key), interp::LoadSectionFile(InFolder(job_.folder, std::string(key) + ".TXT")))
               .first;
    return *at->second;
  }

  void SectionText(const WorkSection& w) {
    const Section* section = interp::SectionOf(w.code);
    if (section == nullptr || section->entries == Entries::kNoText) return;
    // Without a pattern even the heading is left out. The test stands before Step, so a skipped
    // section draws nothing.
    if (section->entries == Entries::kPatterns && w.findings.empty()) return;
    Step();
    const SectionFile& file = FileOf(section->key);
    ++out_.sections;
    if (section->code == 1 && !html_ && s_.EXPL == 1)
      for (int i = 0; i < 5; ++i) Line(report_, "");
    if (s_.EXPL == 1) Heading(*section, file);
    int done = 0;
    for (const std::string& code : EntryCodes(*section, w)) {
      // Falls before the 5th, 9th, 13th code and so on; done > 0 avoids a second step right after
      // the one at the section's start.
      if (section->longSection && done > 0 && done % kDesignEvery == 0) Step();
      ++done;
      const EntryParts parts = file.Find(code);
      if (!parts.found) continue;
      ++out_.entries;
      // Text output keeps the entries apart by an empty line; in HTML the
      // title's heading block does that.
      if (!html_) Line(report_, "");
      const bool interpFile = s_.INTRP == 1 && s_.INTRPF == 1;
      const bool keyFile = s_.KEYW == 1 && s_.KEYWF == 1;
      // The title is printed in the report whenever the entry is found, even when its parts go to
      // files or are switched off.
      Titles(parts.title, 7, interp::EntryPictures(section->code, code), interpFile ? &interp_ : nullptr,
             keyFile ? &keys_ : nullptr);
      if (s_.INTRP == 1) TextPart(parts.text, 7, s_.INTRPF == 1, interp_, false);
      if (s_.KEYW == 1) TextPart(parts.keywords, 8, s_.KEYWF == 1, keys_, true);
    }
  }

  const InterpretationJob& job_;
  const Settings& s_;
  const DesignStep& design_;
  // Must stay declared before margin_, whose initialiser reads it; members are initialised in the
  // order of their declaration.
  bool html_;
  std::string margin_;
  LineWriter report_, expl_, interp_, keys_;
  InterpretationText out_;
  std::map<std::string, std::shared_ptr<const SectionFile>, std::less<>> files_;
};

}  // namespace

InterpretationText BuildInterpretationText(std::string_view workText, const InterpretationJob& job,
                                           const Settings& settings, const DesignStep& designStep) {
  return Builder(job, settings, designStep).Build(workText);
}

// Phase 2 works from the text in memory, not from INTERP.DAT read back, so a failed write still
// returns the full report text along with the failure status.
InterpretationResult BuildInterpretation(const InterpretationJob& job, const Settings& settings,
                                         const SharedTables& tables, const AspectFinder& findAspects,
                                         const DesignStep& designStep) {
  InterpretationResult result;
  const std::string work = InterpretationWorkText(job, settings, tables, findAspects, designStep);
  FileOutcome written = WriteRemadeFile(InFolder(job.folder, "INTERP.DAT"), work);
  InterpretationText text = BuildInterpretationText(work, job, settings, designStep);
  result.sections = text.sections;
  result.entries = text.entries;
  // The pointers lead into text, so it must stay unchanged until the loop is done; only its report
  // is moved out afterwards.
  const struct {
    int on;
    const char* name;
    const std::string* content;
  } files[] = {{settings.EXPLF, "EXPL.TXT", &text.explanations},
               {settings.INTRPF, "INTERP.TXT", &text.interpretations},
               {settings.KEYWF, "KEYWORDS.TXT", &text.keywords}};
  for (const auto& f : files)
    if (f.on == 1 && written) written = WriteRemadeFile(InFolder(job.folder, f.name), *f.content);
  if (!written) {
    result.status = InterpretationStatus::kWorkFileFailed;
    result.message = written.message;
  }
  result.report = std::move(text.report);
  return result;
}

}  // namespace hs
