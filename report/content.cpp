// The sections of a report, line by line, for a text file and for the
// HTML page that wraps the same lines.
#include <algorithm>
#include <array>

#include "analysis.h"
#include "analysis_file.h"
#include "astro.h"
#include "chart_list.h"
#include "internal.h"
#include "report.h"
#include "textio.h"

namespace hs {

namespace report_internal {

// ------------------------------------------------------------ work lines

WorkLine::WorkLine(size_t width) : text_(width, ' ') {}

// Lays a piece over the line from a 1-based column, so Put(26, "R") fills index 25. A column below
// 1 changes nothing, and whatever runs past the line's width is cut, so the width stays fixed. A
// later piece overwrites an earlier one where they meet, its blanks included.
WorkLine& WorkLine::Put(int column, std::string_view piece) {
  if (column < 1) return *this;
  const size_t at = static_cast<size_t>(column - 1);
  for (size_t i = 0; i < piece.size() && at + i < text_.size(); ++i) text_[at + i] = piece[i];
  return *this;
}

// Lowers the letters from the second one on and leaves the first as it is: "JUPITER" becomes
// "Jupiter". Words after a blank are lowered too. An empty text comes back empty, since the loop
// starts at index 1.
std::string Capitalised(std::string_view text) {
  std::string out(text);
  for (size_t i = 1; i < out.size(); ++i)
    out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
  return out;
}

std::string Right2(long value) { return PadLeft(std::to_string(value), 2); }

DegreeParts PartsOf(double longitude) {
  DegreeParts p;
  // The detour through single precision decides cases at a sign's edge: 29.99999999 rounds to 30.0
  // as a float and so falls in sign 2, where the double would still give sign 1.
  const double L = static_cast<float>(longitude);
  p.sign = static_cast<int>(L / 30.0) + 1;
  const double within = L - 30.0 * (p.sign - 1);
  p.degrees = static_cast<int>(within);
  p.minutes = static_cast<int>((within - p.degrees) * 60.0 + 0.5);
  // Callers index the sign names with this number, so it has to stay within 1 to 12. A longitude
  // that reaches 360.0 would otherwise give 13.
  if (p.sign < 1 || p.sign > 12) p.sign = std::clamp(p.sign, 1, 12);
  return p;
}

// --------------------------------------------------------------- writer

Writer::Writer(const ReportInput& in) : in_(in), html_(HtmlReport(in.settings)) {
  margin_ = std::string(static_cast<size_t>(MarginWidth(in.margin)), ' ');
}

// Writes the line as given, without margin or escaping. A caller that puts chart or settings text
// into a tag has to escape it first. Lines end in CR LF in both kinds of report.
void Writer::Raw(std::string_view line) {
  out_.append(line);
  out_ += "\r\n";
}

void Writer::Empty() { out_ += "\r\n"; }

// Escaping comes last, after the caller has laid out the columns. A "&" therefore counts as one
// column in the work line, as it does on the page, although it takes more characters in the HTML
// source.
void Writer::Text(std::string_view line) {
  out_ += margin_;
  if (html_) {
    out_ += EscapeHtml(line);
  } else {
    out_.append(line);
  }
  out_ += "\r\n";
}

// Builds one output line from pieces that are either tags or text. Tags are dropped in a text
// report and go out unescaped in HTML, while text is escaped in HTML. One call thus serves both
// reports, and callers need not test which one is being written.
void Writer::Pieces(std::initializer_list<Piece> pieces) {
  out_ += margin_;
  for (const Piece& p : pieces) {
    if (p.tag) {
      if (html_) out_.append(p.text);
    } else if (html_) {
      out_ += EscapeHtml(p.text);
    } else {
      out_.append(p.text);
    }
  }
  out_ += "\r\n";
}

}  // namespace report_internal

using namespace report_internal;

namespace {

// Each month takes five characters with its blank, so month m starts at 5 * m - 5 and is four
// long: for m = 3 that is offset 10, "Mar.".
constexpr std::string_view kMonths = "Jan. Feb. Mar. Apr. May. Jun. Jul. Aug. Sep. Oct. Nov. Dec.";

std::string Quote(std::string_view text) { return "\"" + EscapeHtml(text) + "\""; }

// ------------------------------------------------------- HTML pieces

struct HtmlTags {
  const ReportInput& in;
  Writer& w;

  const Settings& S() const { return in.settings; }
  // Reads a string of switches by 1-based position. A position outside the string counts as off,
  // so a short setting is allowed.
  static bool On(std::string_view flags, int p) {
    return p >= 1 && static_cast<size_t>(p) <= flags.size() && flags[static_cast<size_t>(p - 1)] == '1';
  }
  // Slots 1 to 14 of FCOLR are used by their own number, slot 0 being left out. Headings ask for
  // slot p and section text for slot p + 6.
  std::string Colour(int k) const {
    return k >= 1 && k <= 14 ? EscapeHtml(S().FCOLR[static_cast<size_t>(k)]) : std::string();
  }

  // "<BR>" x the digit at position n of HSPC (a non-digit counts 0).
  void Breaks(int n) {
    const std::string& h = S().HSPC;
    // A position outside HSPC, or a digit of 0 there, writes no line at all. Otherwise the breaks
    // share one line: "3" gives three tags in a row.
    if (n < 1 || static_cast<size_t>(n) > h.size()) return;
    const char c = h[static_cast<size_t>(n - 1)];
    if (c < '1' || c > '9') return;
    std::string line;
    for (int i = 0; i < c - '0'; ++i) line += "<BR>";
    w.Raw(line);
  }
  // Leaves CENTER, TABLE, TR and TD open, which BoxClose closes again. The two calls need not be
  // in the same method: the birth data opens the box that the positions close.
  void BoxOpen() {
    w.Raw("<CENTER><BR>");
    w.Raw("<TABLE BORDER=" + std::to_string(S().BORDER) + " CELLSPACING=" + std::to_string(S().CELSPC) +
          " CELLPADDING=25 WIDTH=490>");
    w.Raw("<TR ALIGN=LEFT VALIGN=TOP>");
    w.Raw("<TD BGCOLOR=" + Quote(S().TBCOLR) + ">");
  }
  void BoxClose() {
    w.Raw("</TD></TR></TABLE>");
    w.Raw("</CENTER>");
  }
  // The heading line of Part-of-report colour index p between its tags.
  void Heading(int p, const std::function<void()>& line) {
    // The callback writes the heading between the opening and closing tags. The closing tags
    // follow in reverse order under the same conditions, so a change to one half needs the
    // matching change in the other.
    if (S().HCENT == 1) w.Raw("<CENTER>");
    if (S().HBOLD == 1) w.Raw("<B>");
    w.Raw("<FONT COLOR=" + EscapeHtml(S().HDCOLR) + ">");
    // The section's own colour is nested inside the general heading colour, so it wins where it is
    // switched on, and the general one applies elsewhere.
    const bool own = On(S().HEADC, p);
    if (own) w.Raw("<FONT COLOR=" + Colour(p) + ">");
    line();
    if (own) w.Raw("</FONT>");
    w.Raw("</FONT>");
    if (S().HBOLD == 1) w.Raw("</B>");
    if (S().HCENT == 1) w.Raw("</CENTER>");
  }
  void TextOpen(int p) {
    if (S().DTBOLD == 1) w.Raw("<B>");
    // Section text takes its colour from six slots further on than its heading: for p = 2 the
    // heading uses slot 2 and the text slot 8.
    if (On(S().FONTC, p)) w.Raw("<FONT COLOR=" + Colour(p + 6) + ">");
  }
  // Has to be given the same p as TextOpen, because p decides whether there is a FONT tag to
  // close. The order is the reverse of the opening.
  void TextClose(int p) {
    if (On(S().FONTC, p)) w.Raw("</FONT>");
    if (S().DTBOLD == 1) w.Raw("</B>");
  }
  // "<IMG SRC="name"> " (planet) or without the blank (sign); with WB 1
  // the part after the closing quote is "HSPACE=2 >" for both.
  std::string Picture(std::string name, bool planet) const {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string tag = "<IMG SRC=\"" + EscapeHtml(name) + "\"";
    if (S().WB == 1) return tag + "HSPACE=2 >";
    return tag + (planet ? "> " : ">");
  }
  std::string PlanetPicture(int point) const { return Picture("P" + PointCode(point) + "1.gif", true); }
  std::string SignPicture(int sign) const { return Picture("Z" + SignCode(sign) + "1.gif", false); }
};

// Fixed aspect colours of the HTML report by kind.
constexpr std::array<std::string_view, 15> kAspectColours = {
    "",        "#5555CC", "#00AA33", "#BB66BB", "#5555CC", "#BB66BB", "#00AA33", "#BB66BB",
    "#5555CC", "#BB66BB", "#00AA33", "#5555CC", "#BB66BB", "#888888", "#5555CC"};

// The chart wheel picture's width from W(1): later matches replace
// earlier ones; bounds in single precision.
std::string WheelWidth(float w1) {
  // The ranges overlap on purpose of the order: 0.845 first matches 460 and then 440, and 440
  // stays. Turning this into an else-if chain or reordering the lines would change the widths.
  std::string w;
  if (w1 > 0.9f) w = "480";
  if (w1 > 0.84f && w1 < 0.9f) w = "460";
  if (w1 > 0.79f && w1 < 0.85f) w = "440";
  if (w1 > 0.74f && w1 < 0.8f) w = "410";
  if (w1 > 0.69f && w1 < 0.75f) w = "380";
  if (w1 > 0.64f && w1 < 0.7f) w = "360";
  return w;
}

// --------------------------------------------------------- the builder

// Two entries of an item line: text and value at 21/34 and 41/54.
struct Entry {
  std::string text;
  std::string value;
  bool shown = false;
};

// Assembles one report: Build runs the sections in a fixed order, and they all append to the same
// writer. The text report and the HTML page go through the same methods, which add tags where
// Html() says so. The input and both aspect lists are held by reference and must outlive the
// object.
class Builder {
 public:
  Builder(const ReportInput& in, const AspectList& byPlanet, const AspectList& byOrb, const std::string& title)
      : in_(in), s_(in.settings), t_(in.tables), w_(in), h_{in, w_}, byPlanet_(byPlanet), byOrb_(byOrb),
        title_(title), houses_(ReportHouses(in)), display_(ToListForm(in.chart)) {}

  std::string Build() {
    const bool html = w_.Html();
    if (html) {
      w_.Raw("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
      w_.Raw("<HTML>");
      w_.Empty();
    }
    w_.Empty();
    if (html) {
      w_.Raw("<HEAD>");
      w_.Raw("   <TITLE>");
      w_.Raw(EscapeHtml(title_));
      w_.Raw("   </TITLE>");
      w_.Raw("</HEAD>");
      w_.Raw("<BODY TEXT=" + Quote(s_.TXCOLR) + " BGCOLOR=" + Quote(s_.BGCOLR) + " BACKGROUND=" +
             Quote(s_.TEXTR) + " >");
      w_.Raw("<BODY>");
      w_.Raw("<!-- ---------------------------------------------- -->");
      h_.Breaks(1);
      // The wheel is a picture, so it belongs to the HTML page alone, and it also needs the
      // caller's word that a picture exists.
      if (SectionOn(in_.sections, rs::kWheel) && in_.wheelPicture) WheelSection();
    }
    const bool positions = SectionOn(in_.sections, rs::kPositions);
    // The birth data is written whatever sections are chosen. It has to know whether positions
    // follow, because the two then share one HTML box.
    BirthData(positions);
    if (positions) Positions();
    // Asking for the cusps is not enough: a chart without houses leaves this section out silently.
    if (SectionOn(in_.sections, rs::kCusps) && houses_) Cusps();
    if (SectionOn(in_.sections, rs::kAnalysis)) Analysis();
    if (SectionOn(in_.sections, rs::kByPlanet)) AspectSection(6, byPlanet_);
    if (SectionOn(in_.sections, rs::kByOrb)) AspectSection(7, byOrb_);
    if (SectionOn(in_.sections, rs::kPerPlanet)) PerPlanet();
    // This part has no section switch of its own; a non-empty second title turns it on.
    if (!in_.secondTitle.empty()) BetweenCharts();
    return w_.Take();
  }

 private:
  bool Html() const { return w_.Html(); }

  void WheelSection() {
    w_.Raw("<CENTER>");
    w_.Raw("<TABLE BORDER=" + std::to_string(s_.BORDER) + " CELLSPACING=" + std::to_string(s_.CELSPC) +
           " CELLPADDING=0 WIDTH=" + WheelWidth(s_.W[1]) + " >");
    w_.Raw("<TR ALIGN=CENTER VALIGN=MIDDLE>");
    w_.Raw("<TD>");
    // The page names the picture in lower case with ".gif" added. Where file names tell case
    // apart, the picture has to be stored under exactly that name.
    std::string picture = Trim(s_.SCRNAME) + ".gif";
    for (char& c : picture) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    w_.Raw("<IMG SRC=\"" + EscapeHtml(picture) + "\" ALIGN=CENTER  >");
    w_.Raw("</TD></TR></TABLE>");
    w_.Raw("</CENTER>");
  }

  // A heading placed in a work line of 55 (sections 2, 6, 7, 8) or bare.
  void HeadingLine(std::string_view text, bool padded) {
    // A padded heading goes through a work line, which fills it with blanks and cuts what is too
    // long. A bare heading keeps its own length.
    if (padded) {
      w_.Text(WorkLine().Put(1, text).Text());
    } else {
      w_.Text(text);
    }
  }
  // The heading with its HTML tags (colour index p).
  void Heading(int p, std::string_view text, bool padded) {
    if (Html()) {
      h_.Heading(p, [&] { HeadingLine(text, padded); });
    } else {
      HeadingLine(text, padded);
    }
  }

  // ------------------------------------------------------- section 2
  std::string Name() const {
    // With a first name, both parts are put in capitals. When the first field is blank, the second
    // is returned just as it is stored, without a leading blank.
    const std::string first = in_.chart[1];
    if (Trim(first).empty()) return in_.chart[2];
    return ToUpper(first) + " " + ToUpper(in_.chart[2]);
  }

  // Writes name, birth moment and place. In HTML it opens a box and closes it again only if no
  // positions follow; otherwise Positions must run next and close it.
  void BirthData(bool positionsFollow) {
    if (Html()) {
      h_.Breaks(2);
      h_.BoxOpen();
    }
    if (!title_.empty()) Heading(1, title_, true);
    if (Html()) h_.TextOpen(1);
    if (!Html()) w_.Empty();
    if (Html()) w_.Raw("<PRE>");
    const auto m = static_cast<long>(ParseLeadingNumber(in_.chart[4]));
    // A month number outside 1 to 12 gives four blanks, the length of a month's name, so the rest
    // of the line keeps its columns and the table of names is not read out of range.
    const std::string month =
        m >= 1 && m <= 12 ? std::string(kMonths.substr(static_cast<size_t>(5 * m - 5), 4)) : std::string("    ");
    w_.Text(WorkLine().Put(1, "Name:        " + Name()).Text());
    // The Born line is never cut: the zone at its end ("-.667") is read
    // whole, also when the line runs past the work line.
    const std::string born = "Born:        " + month + " " + in_.chart[5] + ", " + in_.chart[3] + "   at " +
                             display_[6] + " " + in_.chart[7] + " (-DST)" + "  TZ: " + in_.chart[13];
    w_.Text(WorkLine(std::max(report_internal::kWorkWidth, born.size())).Put(1, born).Text());
    w_.Text(WorkLine().Put(1, "Longitude:   " + display_[12] + "    Latitude:  " + display_[11]).Text());
    // The built-in model's charts read as they always have; a chart of the
    // Precise ephemeris says where its positions come from.
    if (in_.computed.precise) w_.Text(WorkLine().Put(1, "Ephemeris:   Precise (Swiss Ephemeris, Moshier)").Text());
    if (Html()) w_.Raw("</PRE>");
    w_.Empty();
    if (Html()) {
      h_.TextClose(1);
      if (!positionsFollow) h_.BoxClose();
    }
  }

  // ------------------------------------------------------- section 3
  void Positions() {
    // No BoxOpen here: the box is still open from BirthData, and this method closes it at its end.
    if (Html()) h_.Breaks(3);
    Heading(2, "POSITIONS IN TROPICAL ZODIAC", false);
    w_.Empty();
    if (Html()) {
      h_.TextOpen(2);
      w_.Raw("<BR><PRE>");
    }
    const bool houseColumn = houses_;
    for (int k = 1; k <= 11; ++k) {
      // An optional hook, called once before each of the 11 points; it may be unset.
      if (in_.designStep) in_.designStep();
      const double L = in_.computed.pointLongitudes[static_cast<size_t>(k)];
      const DegreeParts p = PartsOf(L);
      // The left part is a fixed 28 wide, so the sign names line up below each other whatever the
      // label's length. Degrees stand at 12 to 17, minutes at 19 to 24 and the retrograde mark at
      // 26.
      WorkLine left(28);
      left.Put(1, t_.PointLabels[static_cast<size_t>(k)]);
      left.Put(12, Right2(p.degrees) + " deg");
      left.Put(19, Right2(p.minutes) + " min");
      // Points 1, 2 and 11 get no retrograde mark. The flags string counts from 0, so point k is
      // at k - 1, and a string that is too short reads as not retrograde.
      if (k >= 3 && k <= 10) {
        const std::string& r = in_.computed.retroFlags;
        left.Put(26, std::string(1, static_cast<size_t>(k - 1) < r.size() && r[static_cast<size_t>(k - 1)] == 'R' ? 'R' : ' '));
      }
      // "House 12" put at 15 ends at column 22, exactly the width. A longer text there would be
      // cut.
      WorkLine right(22);
      right.Put(2, t_.SignNames[static_cast<size_t>(p.sign)]);
      if (houseColumn) right.Put(15, "House " + Right2(HouseOf(L, in_.computed.cusps)));
      w_.Pieces({{h_.PlanetPicture(k), true}, {left.Text(), false}, {h_.SignPicture(p.sign), true}, {right.Text(), false}});
    }
    if (Html()) {
      w_.Raw("</PRE>");
      h_.TextClose(2);
      h_.BoxClose();
    }
  }

  // ------------------------------------------------------- section 4
  void CuspPart(WorkLine& line, int k, int column) {
    // Writes one cusp into half a line, starting at the given column. The four angles go by name,
    // the others by number.
    std::string label;
    if (k == 1) {
      label = "Ascendant";
    } else if (k == 4) {
      label = "I.C.";
    } else if (k == 7) {
      label = "Descendant";
    } else if (k == 10) {
      label = "Midheaven";
    } else {
      label = "House " + Right2(k);
    }
    const DegreeParts p = PartsOf(in_.computed.cusps[static_cast<size_t>(k)]);
    // The offsets are chosen to fit two cusps in one work line: from column 31 the label stands at
    // 31, the degrees at 45, the sign's three letters at 48 and the minutes at 52 and 53.
    line.Put(column, label);
    line.Put(column + 14, Right2(p.degrees));
    line.Put(column + 17, t_.SignNames[static_cast<size_t>(p.sign)].substr(0, 3));
    line.Put(column + 21, Right2(p.minutes));
  }

  void Cusps() {
    if (Html()) {
      h_.Breaks(4);
      h_.BoxOpen();
    }
    w_.Empty();
    Heading(3, "HOUSE CUSPS: " + s_.HSN, false);
    w_.Empty();
    if (Html()) {
      h_.TextOpen(3);
      w_.Raw("<BR><PRE>");
    }
    for (int k = 1; k <= 6; ++k) {
      WorkLine line;
      CuspPart(line, k, 1);
      CuspPart(line, k + 6, 31);
      w_.Text(line.Text());
    }
    if (Html()) {
      w_.Raw("</PRE>");
      h_.TextClose(3);
      h_.BoxClose();
    }
    if (s_.HTML == 0) {
      w_.Text(" ");
      w_.Text(" ");
    }
  }

  // ------------------------------------------------------- section 5
  void Analysis();
  void AnalysisItem(int item, const AnalysisFile& f);

  // The text of a ranked entry: its item number and its item field as
  // stored.
  using RankText = std::string (*)(const SharedTables& t, long item, const std::string& stored);
  // A line of two places of a ranking (from place `first`): with
  // onlyAboveOne, a place counting 1 or less is left out.
  struct Ranked {
    // A label that is not null marks this part of a row as used; AnalysisItem tests it to choose
    // how to write the row. A blank label still counts as one.
    const char* label = nullptr;
    // The position in the findings file where the ranking's first place begins; further places
    // follow at a fixed stride.
    long base = 0;
    RankText text = nullptr;
    bool onlyAboveOne = false;
  };
  // A line of two group totals, the larger first (the second when equal).
  struct Totals {
    const char* label = nullptr;
    // The numbers of the two group totals, counted from 1 as Findings::Total expects them.
    int first = 0;
    const char* firstText = "";
    int second = 0;
    const char* secondText = "";
  };
  // How item 1..22 (letters A..V of ANALDAT) is written: one ranked line,
  // one totals line, or a function of its own; then an empty line when
  // asked. A house-based item is written only with houses cast; without,
  // the item `withoutHouses` takes its place (0: nothing).
  struct ItemRow {
    bool housesOnly = false;
    int withoutHouses = 0;
    Ranked ranked = {};
    Totals totals = {};
    // Used when neither a ranked nor a totals label is set. The item number is passed along so
    // that one function can serve two rows, as with items 15 and 16.
    void (Builder::*write)(int item, const AnalysisFile& file) = nullptr;
    bool emptyAfter = false;
  };
  // Row i holds item i + 1, so the rows have to stay in letter order A to V.
  static const ItemRow kItemRows[22];

  void ItemLine(std::string_view label, const Entry& a, const Entry& b);
  void RankedLine(const AnalysisFile& file, const Ranked& r, int first);
  void TotalsLine(const AnalysisFile& file, const Totals& t);
  std::string AspectText(const AspectEntry& a) const;
  Entry PointEntry(long point) const;
  void Triplicities(int item, const AnalysisFile& file);
  void Hemispheres(int item, const AnalysisFile& file);
  void PersonalCollective(int item, const AnalysisFile& file);
  void IntenseAspects(int item, const AnalysisFile& file);
  void AngularPoints(int item, const AnalysisFile& file);
  void OrientalCutting(int item, const AnalysisFile& file);
  void Rulers(int item, const AnalysisFile& file);
  void ChartType(int item, const AnalysisFile& file);
  void Patterns(int item, const AnalysisFile& file);

  // ---------------------------------------------------- sections 6-8
  void AspectLine(int number, const AspectEntry& a) {
    const auto label = [&](int point) -> std::string {
      return point >= 1 && point <= kPointCount ? t_.PointLabels[static_cast<size_t>(point)] : std::string();
    };
    const std::string name = a.kind >= 1 && a.kind <= kAspectKinds ? t_.AspectNames[static_cast<size_t>(a.kind)] : "";
    WorkLine num(4);
    num.Put(1, Right2(number));
    WorkLine first(9);
    first.Put(1, label(a.first));
    WorkLine kind(15);
    kind.Put(1, name);
    WorkLine second(20);
    second.Put(1, label(a.second));
    // The orb is held in hundredths of a degree, and a negative one is shown as 0. An orb of 275
    // becomes 2 degrees, and its remainder of 75 becomes 45 minutes.
    const int orb = std::max(a.orb, 0);
    second.Put(11, NumberText(orb / 100) + " dg");
    // The remainder is at most 99, which gives int(59.4 + 0.5) = 59, so rounding cannot reach 60
    // minutes and no carry into the degrees is needed.
    const int minutes = static_cast<int>((orb % 100) / 100.0 * 60.0 + 0.5);
    second.Put(17, Right2(minutes));
    const std::string colour =
        a.kind >= 1 && a.kind <= kAspectKinds ? std::string(kAspectColours[static_cast<size_t>(a.kind)]) : "";
    // The fixed widths of 4, 9, 15 and 20 keep the columns aligned in both reports. A point number
    // out of range gets neither picture nor label, and the line is still written.
    w_.Pieces({{num.Text(), false},
               {a.first >= 1 && a.first <= kPointCount ? h_.PlanetPicture(a.first) : "", true},
               {first.Text(), false},
               {"<B><FONT COLOR=\"" + colour + "\">", true},
               {kind.Text(), false},
               {"</FONT></B>", true},
               {a.second >= 1 && a.second <= kPointCount ? h_.PlanetPicture(a.second) : "", true},
               {second.Text(), false}});
  }
  // The number text with its leading blank (" 3", "-1").
  static std::string NumberText(long v) { return (v < 0 ? "" : " ") + std::to_string(v); }

  // Opens any of the aspect lists: n picks the breaks and the spacing above the heading, while all
  // of them share colour index 5. AspectSectionEnd must follow, as it closes the PRE, text and box
  // tags opened here.
  void AspectSectionStart(int n, std::string_view heading) {
    if (Html()) {
      h_.Breaks(n);
      h_.BoxOpen();
    }
    if (n == 7) {
      w_.Raw(w_.Margin());
    } else {
      w_.Empty();
      w_.Empty();
    }
    // The heading is already laid out in a work line here, hence the false: padding it again would
    // add nothing. A heading longer than the work line, such as one with a long second title, is
    // cut.
    Heading(5, WorkLine().Put(1, heading).Text(), false);
    w_.Empty();
    if (Html()) {
      if (n != 8) w_.Raw("<BR>");
      h_.TextOpen(5);
      w_.Raw("<PRE>");
    }
  }
  void AspectSectionEnd() {
    if (!Html()) return;
    w_.Raw("</PRE>");
    h_.TextClose(5);
    h_.BoxClose();
  }

  void AspectSection(int n, const AspectList& list) {
    AspectSectionStart(n, n == 6 ? "PLANETARY ASPECTS - SORTED BY PLANET " : "PLANETARY ASPECTS - SORTED BY ORB ");
    // Entries count from 1, and slot 0 is not read. The cap keeps a count that is too large from
    // running past the entries.
    for (int i = 1; i <= std::min(list.count, kMaxAspects); ++i) AspectLine(i, list.entry[static_cast<size_t>(i)]);
    AspectSectionEnd();
  }

  // Walks the list sorted by orb once for each point, so every block keeps that order. An aspect
  // appears under both of its points if both are within the range, and the numbering starts again
  // at 1 in each block.
  void PerPlanet() {
    AspectSectionStart(8, "ASPECTS PER PLANET");
    // With ASMC at 0 the points 11 to 13 get no block of their own, but an aspect between point 3
    // and point 12 is still listed under point 3.
    const int last = s_.ASMC == 0 ? 10 : 13;
    const int count = std::min(byOrb_.count, kMaxAspects);
    for (int p = 1; p <= last; ++p) {
      int number = 0;
      for (int i = 1; i <= count; ++i) {
        const AspectEntry& a = byOrb_.entry[static_cast<size_t>(i)];
        if (a.first == p || a.second == p) AspectLine(++number, a);
      }
      w_.Empty();
    }
    AspectSectionEnd();
  }

  // The aspects of a second chart's points (first) to the natal points.
  void BetweenCharts() {
    AspectSectionStart(8, in_.secondTitle + ": ASPECTS TO THE NATAL CHART");
    const int count = std::min(in_.betweenCharts.count, kMaxAspects);
    for (int i = 1; i <= count; ++i) AspectLine(i, in_.betweenCharts.entry[static_cast<size_t>(i)]);
    // An empty list gets a line saying so; otherwise the heading would stand above nothing.
    if (count == 0) w_.Text(WorkLine().Put(1, "No aspects within the orbs in use").Text());
    AspectSectionEnd();
  }

  const ReportInput& in_;
  const Settings& s_;
  const SharedTables& t_;
  // Must be declared before h_, which is initialised with a reference to it. That reference is
  // also why a Builder should not be copied: the copy's tags would go to the first object's
  // writer.
  Writer w_;
  HtmlTags h_;
  const AspectList& byPlanet_;
  const AspectList& byOrb_;
  std::string title_;
  // Settled once in the constructor, so the house column, the cusps and the house-based items all
  // agree on whether there are houses.
  bool houses_;
  // The chart record in list form. The birth data takes the time, longitude and latitude from here
  // and the other fields from the record as given.
  ChartRecord display_;
};

// ------------------------------------------------------------ section 5

std::string PointName(const SharedTables& t, long point, size_t cut = std::string::npos) {
  // An item without a point gives an empty name instead of reading outside the labels. The cut is
  // made before the letters are lowered: "JUPITER" with a cut of 3 gives "Jup".
  if (point < 1 || point > kPointCount) return "";
  return Capitalised(t.PointLabels[static_cast<size_t>(point)].substr(0, cut));
}

std::string SignName(const SharedTables& t, long sign, size_t cut = std::string::npos) {
  if (sign < 1 || sign > kSignCount) return "";
  return Capitalised(t.SignNames[static_cast<size_t>(sign)].substr(0, cut));
}

// Characters from..to (1-based) of a fixed text.
std::string Chars(std::string_view text, long from, long to) {
  // A range outside the text gives an empty string. The fixed-width tables below rely on this: a
  // ranking item of 0 prints as blank where substr could throw.
  if (from < 1 || to > static_cast<long>(text.size()) || to < from) return "";
  return std::string(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
}

}  // namespace

namespace {

// The analysis section reads the findings back through these helpers.
struct Findings {
  // Reads fields by position: place r of a ranking lies at base + stride * (r - 1), with the item
  // first and its count at a fixed offset behind it. The struct keeps a reference, so the file
  // must outlive it.
  const AnalysisFile& f;
  // Ranking place r at position base: the item field (2) and count (3).
  long Item(long base, int r) const { return f.ReadInt(base + xd::kStride * (r - 1), xd::kRankItemWidth); }
  // The same field as Item, but as stored text, for labels that print the number itself, such as
  // the quarters and houses.
  std::string ItemText(long base, int r) const { return f.ReadText(base + xd::kStride * (r - 1), xd::kRankItemWidth); }
  // Counts are printed as stored text; CountValue reads the same field as a number where it has to
  // be compared or subtracted.
  std::string Count(long base, int r) const {
    return f.ReadText(base + xd::kStride * (r - 1) + xd::kRankCountOffset, xd::kRankCountWidth);
  }
  long CountValue(long base, int r) const {
    return f.ReadInt(base + xd::kStride * (r - 1) + xd::kRankCountOffset, xd::kRankCountWidth);
  }
  std::string Total(int j) const { return f.ReadText(xd::kGroupTotals + xd::kStride * (j - 1), xd::kCountWidth); }
  long TotalValue(int j) const { return f.ReadInt(xd::kGroupTotals + xd::kStride * (j - 1), xd::kCountWidth); }
  // An aspect is four fields set three characters apart: first point, kind, second point and orb.
  // Nothing is checked here, so the users of the entry test the ranges.
  AspectEntry Aspect(int i) const {
    const long pos = xd::kAspects + xd::kStride * (i - 1);
    AspectEntry a;
    a.first = static_cast<int>(f.ReadInt(pos, xd::kAspectFieldWidth));
    a.kind = static_cast<int>(f.ReadInt(pos + 3, xd::kAspectFieldWidth));
    a.second = static_cast<int>(f.ReadInt(pos + 6, xd::kAspectFieldWidth));
    a.orb = static_cast<int>(f.ReadInt(pos + 9, xd::kAspectFieldWidth));
    return a;
  }
  // The clamp keeps loops over the aspects within the file's slots, whatever count the file holds.
  int AspectCount() const {
    return static_cast<int>(std::clamp<long>(f.ReadInt(xd::kAspectCount, 3), 0, xd::kAspectSlots));
  }
};

}  // namespace

void Builder::Analysis() {
  if (Html()) {
    h_.Breaks(5);
    h_.BoxOpen();
  }
  w_.Empty();
  Heading(4, "CHART ANALYSIS ", false);
  w_.Empty();
  if (Html()) {
    w_.Raw("<BR>");
    h_.TextOpen(4);
    w_.Raw("<PRE>");
  }
  // The findings come from the data file in dataDir and not from the input in memory, so they must
  // have been written for this chart before the report is built.
  const AnalysisFile file = AnalysisFile::Open(AnalysisPathsIn(in_.dataDir).dataFile);
  const std::string& order = s_.ANALDAT;
  for (int n = 1; n <= 22; ++n) {
    if ((n == 1 || n == 14) && in_.designStep) in_.designStep();
    // Positions 1 to 22 of ANALDAT give the items in the order they are printed: a "C" there
    // writes item 3. Index 0 is not used, and a short string reads as blanks.
    const char c = static_cast<size_t>(n) < order.size() ? order[static_cast<size_t>(n)] : ' ';
    // Anything but A to V skips the place, which is how an item is left out. A letter that occurs
    // twice is written twice.
    if (c < 'A' || c > 'V') continue;
    AnalysisItem(c - 'A' + 1, file);
  }
  if (Html()) {
    w_.Raw("</PRE>");
    h_.TextClose(4);
    h_.BoxClose();
  }
}

// ------------------------------------------------------ the items

void Builder::ItemLine(std::string_view label, const Entry& a, const Entry& b) {
  // Values are laid over the line after the texts, so a text at 21 has 13 columns before the value
  // at 34 overwrites it. An entry that is not shown leaves its columns blank, but the label is
  // written all the same.
  WorkLine l;
  l.Put(1, label);
  if (a.shown) l.Put(21, a.text).Put(34, a.value);
  if (b.shown) l.Put(41, b.text).Put(54, b.value);
  w_.Text(l.Text());
}

// Looks up two neighbouring places of a ranking and prints them side by side. The row's text
// function turns the item into words, from its number or from its stored text.
void Builder::RankedLine(const AnalysisFile& file, const Ranked& r, int first) {
  const Findings F{file};
  const auto place = [&](int p) {
    Entry e;
    e.shown = !r.onlyAboveOne || F.CountValue(r.base, p) > 1;
    e.text = r.text(t_, F.Item(r.base, p), F.ItemText(r.base, p));
    e.value = F.Count(r.base, p);
    return e;
  };
  ItemLine(r.label, place(first), place(first + 1));
}

void Builder::TotalsLine(const AnalysisFile& file, const Totals& t) {
  const Findings F{file};
  Entry a{t.firstText, F.Total(t.first), true};
  Entry b{t.secondText, F.Total(t.second), true};
  // Compares the numbers but swaps whole entries, so that text and value stay together. With 3
  // against 3 the second group comes first.
  if (F.TotalValue(t.second) >= F.TotalValue(t.first)) std::swap(a, b);
  ItemLine(t.label, a, b);
}

std::string Builder::AspectText(const AspectEntry& a) const {
  const std::string kind =
      a.kind >= 1 && a.kind <= kAspectKinds ? Capitalised(t_.AspectMenuNames[static_cast<size_t>(a.kind)]) : "";
  return PointName(t_, a.first, 3) + " " + kind + " " + PointName(t_, a.second, 3);
}

// A point of 0 means none was found and leaves the place blank.
Entry Builder::PointEntry(long point) const { return Entry{PointName(t_, point), "", point > 0}; }

namespace {

std::string ElementText(const SharedTables&, long e, const std::string&) {
  // Entries are 7 wide and six characters are taken: e = 2 reads 8 to 13, "Earth:".
  return Chars("Fire:  Earth: Air:   Water: ", 7 * e - 6, 7 * e - 1) + "  ";
}
std::string QualityText(const SharedTables&, long q, const std::string&) {
  // Entries are 10 wide: q = 2 reads 11 to 19 and trims to "Fixed:". Changing a word in the table
  // must keep the width, or the later entries shift.
  return TrimRight(Chars("Cardinal: Fixed:    Mutuable  ", 10 * q - 9, 10 * q - 1));
}
std::string QuarterText(const SharedTables&, long, const std::string& stored) {
  return "Quarter " + TrimRight(stored) + ":  ";
}
std::string SignText(const SharedTables& t, long sign, const std::string&) { return SignName(t, sign) + ":"; }
std::string QuadrantText(const SharedTables&, long, const std::string& stored) {
  return "Quadrant " + TrimRight(stored) + ":";
}
std::string HouseTypeText(const SharedTables&, long h, const std::string&) {
  // Entries are 13 wide: h = 2 reads 14 to 25, which trims to "Succedent H" before the colon is
  // added.
  return TrimRight(Chars("Angular H    Succedent H  Cadent H     ", 13 * h - 12, 13 * h - 1)) + ":";
}
std::string ElementHouseText(const SharedTables&, long e, const std::string&) {
  // Entries are 11 wide and bring their own colon: e = 3 reads 23 to 31, trimmed to "Air H:".
  return TrimRight(Chars("Fire H.:   Earth H:   Air H:     Water H:   ", 11 * e - 10, 11 * e - 2));
}
std::string HouseText(const SharedTables&, long, const std::string& stored) { return "House " + stored + ":"; }
std::string KindText(const SharedTables& t, long k, const std::string&) {
  if (k < 1 || k > kAspectKinds) return ":";
  // Eleven letters and the colon starting at column 21 end at 32, clear of the value at 34.
  return Capitalised(t.AspectNames[static_cast<size_t>(k)].substr(0, 11) + ":");
}

}  // namespace

// All four elements are wanted, and a line holds two, so places 3 and 4 go on a second line under
// a blank label.
void Builder::Triplicities(int, const AnalysisFile& file) {
  const Ranked elements{.label = "Triplicities", .base = xd::kElements, .text = ElementText};
  RankedLine(file, elements, 1);
  Ranked rest = elements;
  rest.label = "             ";
  RankedLine(file, rest, 3);
}

void Builder::Hemispheres(int, const AnalysisFile& file) {
  const Findings F{file};
  const long first = F.Item(xd::kHemispheres, 1);
  const auto hemi = [](long h) { return std::string(h == 1 ? "Lower Hemi:" : h == 2 ? "Upper Hemi:" : ""); };
  const Entry a{hemi(first), F.Count(xd::kHemispheres, 1), true};
  // The file is asked only for the leading hemisphere; the other one is derived. Its name is the
  // opposite of the first and its count is what is left of 10, so 7 in the lower gives 3 in the
  // upper.
  const Entry b{hemi(first == 1 ? 2 : first == 2 ? 1 : 0),
                ShortDecimal(static_cast<double>(10 - F.CountValue(xd::kHemispheres, 1))), true};
  ItemLine("Planet/Hemisphere", a, b);
}

void Builder::PersonalCollective(int, const AnalysisFile& file) {
  ItemLine("Per/Col Aspects", Entry{"Personal:", file.ReadText(xd::kPersonalCount, xd::kCountWidth), true},
           Entry{"Collective:", file.ReadText(xd::kCollectiveCount, xd::kCountWidth), true});
}

// Items 15 and 16: the two closest aspects, of every kind or major only.
void Builder::IntenseAspects(int item, const AnalysisFile& file) {
  const Findings F{file};
  std::array<Entry, 2> found{};
  int n = 0;
  // Takes the first entries that qualify and does not sort, so the closest two come out only if
  // the file lists the aspects by orb. With fewer than two, the remaining place stays blank.
  for (int i = 1; i <= F.AspectCount() && n < 2; ++i) {
    const AspectEntry a = F.Aspect(i);
    if (item == 16 && !IsMajorKind(a.kind)) continue;
    found[static_cast<size_t>(n++)] = Entry{AspectText(a), "", true};
  }
  ItemLine(item == 15 ? "Intense Aspects" : "Int.Maj.Aspects", found[0], found[1]);
}

// Items 17 and 18: the points near the Ascendant or the MC.
void Builder::AngularPoints(int item, const AnalysisFile& file) {
  const long base = item == 17 ? xd::kRisingPoints : xd::kMcPoints;
  // Slot 0 is unused so that the indexes match k.
  std::array<long, 4> points{};
  for (int k = 1; k <= 3; ++k)
    points[static_cast<size_t>(k)] = file.ReadInt(base + xd::kAngularPointStep * (k - 1), xd::kAngularPointWidth);
  ItemLine(item == 17 ? "Rising Planets" : "Mid-Heaven Planets", PointEntry(points[1]), PointEntry(points[2]));
  // A third point gets a line of its own for item 17; for item 18 it is read but not printed.
  if (item == 17 && points[3] > 0) ItemLine("", PointEntry(points[3]), Entry{});
}

void Builder::OrientalCutting(int, const AnalysisFile& file) {
  ItemLine("Ori.Cut.Planets", PointEntry(file.ReadInt(xd::kOrientalPlanet, 2)),
           PointEntry(file.ReadInt(xd::kCuttingPlanet, 2)));
}

void Builder::Rulers(int, const AnalysisFile& file) {
  const auto rulerLine = [&](long labelPos, long rulerPos) {
    WorkLine l;
    l.Put(1, file.ReadText(labelPos, xd::kLabelWidth));
    l.Put(21, PointName(t_, file.ReadInt(rulerPos, xd::kLabelWidth)));
    w_.Text(l.Text());
  };
  rulerLine(xd::kSunRulerLabel, xd::kSunRuler);
  // The Ascendant's ruler needs a chart with houses; the Sun's ruler line above is written either
  // way.
  if (houses_) rulerLine(xd::kAscRulerLabel, xd::kAscRuler);
  WorkLine l;
  const std::string label = file.ReadText(xd::kOwnSignLabel, xd::kLabelWidth);
  l.Put(1, label);
  // Tells whether the current line still has something to write. The label alone counts, so it is
  // printed even when no planet follows.
  bool holds = !Trim(label).empty();
  for (int k = 1; k <= xd::kOwnSignSlots; ++k) {
    const long pos = xd::kOwnSigns + xd::kStride * (k - 1);
    // The first blank slot ends the list, so entries behind a gap would not be seen.
    if (Trim(file.ReadText(pos, xd::kLabelWidth)).empty()) break;
    // Odd entries go in the left half and even ones in the right. For the right half that means
    // the planet at 41, "Rules" at 45 and the sign at 51 to 53.
    const int column = k % 2 == 1 ? 21 : 41;
    l.Put(column, PointName(t_, file.ReadInt(pos, 3), 3));
    l.Put(column + 4, "Rules");
    l.Put(column + 10, SignName(t_, file.ReadInt(pos + xd::kOwnSignSignOffset, 3), 3));
    holds = true;
    // A pair is complete: write the line and start a fresh one without the label. With three
    // entries, the third waits in the new line and is written after the loop.
    if (k % 2 == 0) {
      w_.Text(l.Text());
      l = WorkLine();
      holds = false;
    }
  }
  if (holds) w_.Text(l.Text());
}

void Builder::ChartType(int, const AnalysisFile& file) {
  ItemLine("Chart Type", Entry{Capitalised(file.ReadText(xd::kShapeName, 10)), "", true},
           Entry{Capitalised(file.ReadText(xd::kConcentration, 15)), "", true});
}

void Builder::Patterns(int, const AnalysisFile&) {
  std::vector<std::string> found;
  const auto content = ReadWholeFile(AnalysisPathsIn(in_.dataDir).patternFile);
  std::array<std::string, kPatterns + 1> items{};
  // A pattern file that cannot be read leaves all items empty, so no pattern is printed and the
  // report goes on.
  if (content) {
    ItemReader r(*content, "PATTERN.DAT");
    for (int p = 1; p <= kPatterns && !r.AtEnd(); ++p) items[static_cast<size_t>(p)] = r.Text();
  }
  const bool splitYod = items[4].size() > 3;
  for (int p = 1; p <= kPatterns; ++p) {
    // An item of more than three characters counts as a pattern found; shorter ones are passed
    // over.
    if (items[static_cast<size_t>(p)].size() <= 3) continue;
    // Pattern 8 is left out when pattern 4 was found, so the two are not listed together.
    if (p == 8 && splitYod) continue;
    found.push_back(Capitalised(t_.PatternNames[static_cast<size_t>(p)]));
  }
  const size_t n = found.size();
  const auto nameAt = [&](size_t i) { return i < n ? Entry{found[i], "", true} : Entry{}; };
  // Names go two to a line under a single label, on at most three lines; names after the sixth are
  // not printed.
  if (n >= 1) ItemLine("Aspect Patterns", nameAt(0), nameAt(1));
  if (n > 2) ItemLine("", nameAt(2), nameAt(3));
  if (n > 4) ItemLine("", nameAt(4), nameAt(5));
  // One line of blanks follows when there are one to four names, two margins wide for one or two
  // names and one margin wide for three or four. With none, or with five and more, there is no
  // such line.
  if (n == 1 || n == 2) w_.Raw(w_.Margin() + w_.Margin());
  if (n == 3 || n == 4) w_.Raw(w_.Margin());
  if (s_.HTML == 0) w_.Empty();
}

// The table that AnalysisItem works from. IntenseAspects and AngularPoints compare the item number
// with 15, 16 and 17, so moving their rows means changing those tests too. Items E and Q name a
// substitute for charts without houses; the other house-based items are simply dropped then.
const Builder::ItemRow Builder::kItemRows[22] = {
    /* 1 A */ {.write = &Builder::Triplicities, .emptyAfter = true},
    /* 2 B */ {.ranked = {.label = "Quadruplicities", .base = xd::kQualities, .text = QualityText}, .emptyAfter = true},
    /* 3 C */ {.ranked = {.label = "Planet/Quarter", .base = xd::kQuarters, .text = QuarterText}},
    /* 4 D */ {.ranked = {.label = "Planet/Sign", .base = xd::kSigns, .text = SignText, .onlyAboveOne = true}},
    /* 5 E */ {.housesOnly = true, .withoutHouses = 10, .write = &Builder::Hemispheres},
    /* 6 F */
    {.housesOnly = true,
     .ranked = {.label = "Planet/Quadrant", .base = xd::kQuadrants, .text = QuadrantText, .onlyAboveOne = true}},
    /* 7 G */
    {.housesOnly = true, .ranked = {.label = "Planet/Hous.Type", .base = xd::kHouseTypes, .text = HouseTypeText}},
    /* 8 H */
    {.housesOnly = true,
     .ranked = {.label = "Planet/Elem.House", .base = xd::kElementHouses, .text = ElementHouseText}},
    /* 9 I */
    {.housesOnly = true,
     .ranked = {.label = "Planet/House", .base = xd::kHouses, .text = HouseText},
     .emptyAfter = true},
    /* 10 J */
    {.ranked = {.label = "Frequent Aspects", .base = xd::kKindFrequency, .text = KindText, .onlyAboveOne = true}},
    /* 11 K */ {.totals = {"Major Aspects", 1, "Major Hard:", 4, "Major Soft:"}},
    /* 12 L */ {.totals = {"Tot.Aspect Type", 3, "Total Hard:", 6, "Total Soft:"}},
    /* 13 M */ {.totals = {"Esoteric Aspects", 8, "Maj Esoter:", 9, "Min Esoter:"}},
    /* 14 N */ {.write = &Builder::PersonalCollective},
    /* 15 O */ {.write = &Builder::IntenseAspects},
    /* 16 P */ {.write = &Builder::IntenseAspects, .emptyAfter = true},
    /* 17 Q */ {.housesOnly = true, .withoutHouses = 19, .write = &Builder::AngularPoints},
    /* 18 R */ {.housesOnly = true, .write = &Builder::AngularPoints},
    /* 19 S */ {.write = &Builder::OrientalCutting, .emptyAfter = true},
    /* 20 T */ {.write = &Builder::Rulers, .emptyAfter = true},
    /* 21 U */ {.write = &Builder::ChartType, .emptyAfter = true},
    /* 22 V */ {.write = &Builder::Patterns},
};

void Builder::AnalysisItem(int item, const AnalysisFile& file) {
  if (item < 1 || item > static_cast<int>(std::size(kItemRows))) return;
  const ItemRow& row = kItemRows[item - 1];
  if (row.housesOnly && !houses_) {
    // The substitutes, items 10 and 19, do not need houses themselves, so this goes one level
    // deep. The substitute's own empty line applies, not that of the row it replaces.
    if (row.withoutHouses != 0) AnalysisItem(row.withoutHouses, file);
    return;
  }
  // A ranked row prints its first two places; a ranking that needs more lines has a function of
  // its own, as the elements do.
  if (row.ranked.label) {
    RankedLine(file, row.ranked, 1);
  } else if (row.totals.label) {
    TotalsLine(file, row.totals);
  } else if (row.write) {
    (this->*row.write)(item, file);
  }
  if (row.emptyAfter) w_.Empty();
}

bool ReportHouses(const ReportInput& in) noexcept {
  // Both are needed: houses were cast, and the house system number lies between 3 and the number
  // of systems.
  return in.housesCast && in.settings.HM >= 3 && in.settings.HM <= kHouseSystemCount;
}

std::string BuildReportContent(const ReportInput& given, const AspectList& byPlanet, const AspectList& byOrb,
                               const std::string& title) {
  if (!given.sections.empty()) return Builder(given, byPlanet, byOrb, title).Build();
  // The caller's input is constant, so the default sections go into a copy. The copy lives until
  // Build has returned, which the Builder's references require. Input that already names its
  // sections is used directly, without copying.
  ReportInput in = given;
  in.sections = std::string(kDefaultReportSections);
  return Builder(in, byPlanet, byOrb, title).Build();
}

}  // namespace hs
