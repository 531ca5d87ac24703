// interp: the interpretation of the current chart, for the report.
//
// Owns: the section table (marker, key, heading, findings of each section
// code 1..28) and the INTP$ slots; the work file INTERP.DAT (phase 1: the
// findings read back from XD-DATA.DAT and PATTERN.DAT, the aspect lists
// found again by planet and by orb); the text building (phase 2: headings,
// general explanations, the entries of the section text files with their
// interpretation and keyword parts, the element and quality balance rules,
// the left margin, the HTML frame, heading and text tags and the picture
// tags); the three optional output files EXPL.TXT, INTERP.TXT and
// KEYWORDS.TXT; the section text files kept parsed for the run (read
// again when a file changes).
// Does not own: the analysis (run before, in report mode, by the report),
// the report file, its own sections and its closing HTML line (report), how
// the aspect list is found (the caller's AspectFinder), any drawing (the
// preparing screen's design steps come through the DesignStep call-back).
// Depends on: textio (hs_textio), tables (hs_tables), the Settings (hs_settings),
// the analysis file layout and PATTERN.DAT reader (hs_analysis), the
// aspect list record.
//
// Section text files (data/, one per key: key + ".TXT", e.g. PLA-SIGN.TXT)
// ------------------------------------------------------------------------
// Plain ASCII (codes 32..126, no tabs), HTML-safe: no "<", ">" or "&" (the
// lines go into HTML pages as they stand). CR LF line ends. Lines are read
// whole and printed as they stand, so the file is wrapped by its writer:
// at most 70 characters a line (the report's left margin of 10 comes in
// front). A line "beginning with the end mark" is one whose first
// character is "@"; the end-mark line itself is never printed.
//
//   (empty line)                     lines 1-3: the section title; text
//   PLANETS IN THE SIGNS             output prints all three, HTML the lines
//   (empty line)                     up to the first non-empty one
//   General explanation, any number of lines; an empty line is a paragraph
//   break (HTML: "<BR><BR>").
//   @                                end of the general explanation
//   *SU AR                           an entry: "*" + entry code
//   SUN IN ARIES                     title lines (one or more)
//   @
//   *I                               interpretation: one paragraph of 60 to
//   The Sun in Aries ...             150 words (several lines)
//   @
//   *K                               keywords: one line (or a few)
//   Initiative, courage, ...
//   @
//   *SU TA                           the next entry ...
//
// The part lines are "*I" and "*K" alone (an entry code may begin with I
// or K: "*KITE" opens an entry). An entry ends with its keywords part.
// The code after "*", blanks at both ends removed, is compared with the
// finding's code with its trailing blanks removed, character by character.
// Entry codes by section (PointNames, SignNames, AspectMenuNames and
// PatternNames are the AS1.DAT tables; SignCodes "AR" .. "PI"):
//   CHAR-TYP  the shape name: SEE-SAW FUNNEL FUNNEL-2PH FUNNEL-3PH LADLE
//             BUCKET BUCKET-2PH BUCKET-3PH SPLAY LOCOMOTIVE BOWL FAN WEDGE
//             UNEVEN
//   ELEMENTS  BA (balanced), FI-NO EA-NO AI-NO WA-NO (balanced, and
//             this element holds no planet: 4-4-4-0), FI-EM EA-EM AI-EM
//             WA-EM (an emphasis)
//   QUALITY   BA, CA-EM FI-EM MU-EM
//   ASCENDNT  the sign name: ARIES .. PISCES
//   PLA-SIGN  point + blank + sign code, SU .. NO: "SU AR", "NO PI"
//   PLA-HOUS  point + blank + house right-aligned in 2: "SU  1", "NO 12"
//   ASPECTS   first point, blank, kind, blank, second point: "SU Cnj MO";
//             the first point has the lower number (SU .. PL, NO, AS, MC)
//   ASP-PAT   the pattern name: RECTANGLE KITE "GRAND SQUARE" ...
// The sections QUARTERS .. CUT-PLAN, whose findings print no entries,
// hold their general explanation and, for reference, entries under the
// codes of their findings lines ("QR1", "LH", "AN", "MH", "SU" ...).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aspect_list.h"
#include "settings.h"
#include "tables.h"

namespace hs {

// The aspect list of the current chart found again, ordered by planet
// (ORB_SORT 0) or by orb (ORB_SORT 1), under the selection and orb set in
// force. The report supplies it (the main loop owns the finding).
using AspectFinder = std::function<AspectList(int ORB_SORT)>;
// Draws one further step of the preparing screen's design (DESM 1). Called
// in phase 1 before slots 1, 14 and 28, in phase 2 at the start of each
// section and every few entries of the long sections. May be empty.
using DesignStep = std::function<void()>;

struct InterpretationJob {
  // Folder of the data files ("" = the current directory): XD-DATA.DAT,
  // PATTERN.DAT, AS1.DAT, the section text files; INTERP.DAT, EXPL.TXT,
  // INTERP.TXT and KEYWORDS.TXT are written there.
  std::string folder;
  // Blanks in front of every line of text output (ReportMargin's value);
  // HTML output takes none.
  int margin = 0;
  // What was computed for the chart, and nothing else is told: the twelve
  // houses (the house-based sections, HM 3..11 cast for the place) and
  // the Ascendant (degrees; known when the house system cast cusp 1, so
  // also with "4 Angles" and "Octo"). Without them their sections are
  // left out.
  bool houses = false;
  std::optional<double> ascendant = std::nullopt;
};

enum class InterpretationStatus {
  kWritten,        // the text is built, INTERP.DAT and the output files written
  kWorkFileFailed, // INTERP.DAT or an output file could not be written
};

struct InterpretationResult {
  InterpretationStatus status = InterpretationStatus::kWritten;
  std::string message;  // the failed write, naming its file ("" when written)
  std::string report;   // the text that goes into the report (CR LF lines)
  int sections = 0;     // sections that produced text
  int entries = 0;      // entries found in their section files
};

// The interpretation of the current chart for the report: phase 1 writes
// INTERP.DAT from the analysis files (run the analysis in report mode
// first), phase 2 builds the text, writes EXPL.TXT, INTERP.TXT and
// KEYWORDS.TXT as EXPLF, INTRPF and KEYWF say and returns what goes into
// the report; the report writes it with the rest of its file, whole. HTML
// output when settings.HTML is 1, else plain text. Reads INTP$, EXPL,
// INTRP, KEYW and their file switches, ASMC, DESM and the HTML layout
// settings; the house-based sections and the Ascendant follow job.houses
// and job.ascendant, not HM. A section's heading block and general
// explanation print only with EXPL 1; in text output an empty line comes
// before each entry. The aspect lists come from findAspects; ORB_SORT is
// left as the caller has it. Never throws for damaged or missing data
// files: a missing section file prints nothing for its section, a missing
// entry prints nothing.
InterpretationResult BuildInterpretation(const InterpretationJob& job, const Settings& settings,
                                         const SharedTables& tables, const AspectFinder& findAspects,
                                         const DesignStep& designStep = {});

// Phase 1 alone: the text of INTERP.DAT (CR LF lines) for the sections of
// settings.INTP. Pattern names come from tables.PatternNames, read from
// AS1.DAT in the folder when empty.
std::string InterpretationWorkText(const InterpretationJob& job, const Settings& settings,
                                   const SharedTables& tables, const AspectFinder& findAspects,
                                   const DesignStep& designStep = {});

// Phase 2 alone: the interpretation text built from a work file's text,
// nothing written: what goes to the report and to the three output files
// (CR LF lines; a file's text is empty when its setting is 0).
struct InterpretationText {
  std::string report;           // appended to the report file
  std::string explanations;     // EXPL.TXT (EXPLF 1)
  std::string interpretations;  // INTERP.TXT (INTRPF 1)
  std::string keywords;         // KEYWORDS.TXT (KEYWF 1)
  int sections = 0;
  int entries = 0;
};
InterpretationText BuildInterpretationText(std::string_view workText, const InterpretationJob& job,
                                           const Settings& settings,
                                           const DesignStep& designStep = {});

// Every entry code section code can look up (shape names, balance codes,
// sign names, point-in-sign and point-in-house lines, aspect lines of any
// kind between points 1..13, pattern names), from the AS1.DAT tables.
std::vector<std::string> PossibleEntryCodes(int sectionCode, const SharedTables& tables);
// Every picture name the HTML interpretation can write (lower case), the
// section pictures first; each once.
std::vector<std::string> InterpretationPictures(const SharedTables& tables);

// Looks an entry code up in a section text file's content (the comparison
// above): true when the file holds the entry "*" + code.
bool SectionHasEntry(std::string_view sectionText, std::string_view code);

}  // namespace hs
