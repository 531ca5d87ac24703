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

WorkLine& WorkLine::Put(int column, std::string_view piece) {
  if (column < 1) return *this;
  const size_t at = static_cast<size_t>(column - 1);
  for (size_t i = 0; i < piece.size() && at + i < text_.size(); ++i) text_[at + i] = piece[i];
  return *this;
}

std::string Capitalised(std::string_view text) {
  std::string out(text);
  for (size_t i = 1; i < out.size(); ++i)
    out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
  return out;
}

std::string Right2(long value) { return PadLeft(std::to_string(value), 2); }

DegreeParts PartsOf(double longitude) {
  DegreeParts p;
  const double L = static_cast<float>(longitude);
  p.sign = static_cast<int>(L / 30.0) + 1;
  const double within = L - 30.0 * (p.sign - 1);
  p.degrees = static_cast<int>(within);
  p.minutes = static_cast<int>((within - p.degrees) * 60.0 + 0.5);
  if (p.sign < 1 || p.sign > 12) p.sign = std::clamp(p.sign, 1, 12);
  return p;
}

// --------------------------------------------------------------- writer

Writer::Writer(const ReportInput& in) : in_(in), html_(HtmlReport(in.settings)) {
  margin_ = std::string(static_cast<size_t>(MarginWidth(in.margin)), ' ');
}

void Writer::Raw(std::string_view line) {
  out_.append(line);
  out_ += "\r\n";
}

void Writer::Empty() { out_ += "\r\n"; }

void Writer::Text(std::string_view line) {
  out_ += margin_;
  if (html_) {
    out_ += EscapeHtml(line);
  } else {
    out_.append(line);
  }
  out_ += "\r\n";
}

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

constexpr std::string_view kMonths = "Jan. Feb. Mar. Apr. May. Jun. Jul. Aug. Sep. Oct. Nov. Dec.";

std::string Quote(std::string_view text) { return "\"" + EscapeHtml(text) + "\""; }

// ------------------------------------------------------- HTML pieces

struct HtmlTags {
  const ReportInput& in;
  Writer& w;

  const Settings& S() const { return in.settings; }
  static bool On(std::string_view flags, int p) {
    return p >= 1 && static_cast<size_t>(p) <= flags.size() && flags[static_cast<size_t>(p - 1)] == '1';
  }
  std::string Colour(int k) const {
    return k >= 1 && k <= 14 ? EscapeHtml(S().FCOLR[static_cast<size_t>(k)]) : std::string();
  }

  // "<BR>" x the digit at position n of HSPC (a non-digit counts 0).
  void Breaks(int n) {
    const std::string& h = S().HSPC;
    if (n < 1 || static_cast<size_t>(n) > h.size()) return;
    const char c = h[static_cast<size_t>(n - 1)];
    if (c < '1' || c > '9') return;
    std::string line;
    for (int i = 0; i < c - '0'; ++i) line += "<BR>";
    w.Raw(line);
  }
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
    if (S().HCENT == 1) w.Raw("<CENTER>");
    if (S().HBOLD == 1) w.Raw("<B>");
    w.Raw("<FONT COLOR=" + EscapeHtml(S().HDCOLR) + ">");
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
    if (On(S().FONTC, p)) w.Raw("<FONT COLOR=" + Colour(p + 6) + ">");
  }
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
      if (SectionOn(in_.sections, rs::kWheel) && in_.wheelPicture) WheelSection();
    }
    const bool positions = SectionOn(in_.sections, rs::kPositions);
    BirthData(positions);
    if (positions) Positions();
    if (SectionOn(in_.sections, rs::kCusps) && houses_) Cusps();
    if (SectionOn(in_.sections, rs::kAnalysis)) Analysis();
    if (SectionOn(in_.sections, rs::kByPlanet)) AspectSection(6, byPlanet_);
    if (SectionOn(in_.sections, rs::kByOrb)) AspectSection(7, byOrb_);
    if (SectionOn(in_.sections, rs::kPerPlanet)) PerPlanet();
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
    std::string picture = Trim(s_.SCRNAME) + ".gif";
    for (char& c : picture) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    w_.Raw("<IMG SRC=\"" + EscapeHtml(picture) + "\" ALIGN=CENTER  >");
    w_.Raw("</TD></TR></TABLE>");
    w_.Raw("</CENTER>");
  }

  // A heading placed in a work line of 55 (sections 2, 6, 7, 8) or bare.
  void HeadingLine(std::string_view text, bool padded) {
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
    const std::string first = in_.chart[1];
    if (Trim(first).empty()) return in_.chart[2];
    return ToUpper(first) + " " + ToUpper(in_.chart[2]);
  }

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
    if (Html()) h_.Breaks(3);
    Heading(2, "POSITIONS IN TROPICAL ZODIAC", false);
    w_.Empty();
    if (Html()) {
      h_.TextOpen(2);
      w_.Raw("<BR><PRE>");
    }
    const bool houseColumn = houses_;
    for (int k = 1; k <= 11; ++k) {
      if (in_.designStep) in_.designStep();
      const double L = in_.computed.pointLongitudes[static_cast<size_t>(k)];
      const DegreeParts p = PartsOf(L);
      WorkLine left(28);
      left.Put(1, t_.PointLabels[static_cast<size_t>(k)]);
      left.Put(12, Right2(p.degrees) + " deg");
      left.Put(19, Right2(p.minutes) + " min");
      if (k >= 3 && k <= 10) {
        const std::string& r = in_.computed.retroFlags;
        left.Put(26, std::string(1, static_cast<size_t>(k - 1) < r.size() && r[static_cast<size_t>(k - 1)] == 'R' ? 'R' : ' '));
      }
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
    const int orb = std::max(a.orb, 0);
    second.Put(11, NumberText(orb / 100) + " dg");
    const int minutes = static_cast<int>((orb % 100) / 100.0 * 60.0 + 0.5);
    second.Put(17, Right2(minutes));
    const std::string colour =
        a.kind >= 1 && a.kind <= kAspectKinds ? std::string(kAspectColours[static_cast<size_t>(a.kind)]) : "";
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
    for (int i = 1; i <= std::min(list.count, kMaxAspects); ++i) AspectLine(i, list.entry[static_cast<size_t>(i)]);
    AspectSectionEnd();
  }

  void PerPlanet() {
    AspectSectionStart(8, "ASPECTS PER PLANET");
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
    if (count == 0) w_.Text(WorkLine().Put(1, "No aspects within the orbs in use").Text());
    AspectSectionEnd();
  }

  const ReportInput& in_;
  const Settings& s_;
  const SharedTables& t_;
  Writer w_;
  HtmlTags h_;
  const AspectList& byPlanet_;
  const AspectList& byOrb_;
  std::string title_;
  bool houses_;
  ChartRecord display_;
};

// ------------------------------------------------------------ section 5

// Two entries of an item line: text and value at 21/34 and 41/54.
struct Entry {
  std::string text;
  std::string value;
  bool shown = false;
};

std::string PointName(const SharedTables& t, long point, size_t cut = std::string::npos) {
  if (point < 1 || point > kPointCount) return "";
  return Capitalised(t.PointLabels[static_cast<size_t>(point)].substr(0, cut));
}

std::string SignName(const SharedTables& t, long sign, size_t cut = std::string::npos) {
  if (sign < 1 || sign > kSignCount) return "";
  return Capitalised(t.SignNames[static_cast<size_t>(sign)].substr(0, cut));
}

// Characters from..to (1-based) of a fixed text.
std::string Chars(std::string_view text, long from, long to) {
  if (from < 1 || to > static_cast<long>(text.size()) || to < from) return "";
  return std::string(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
}

}  // namespace

namespace {

// The analysis section reads the findings back through these helpers.
struct Findings {
  const AnalysisFile& f;
  // Ranking place r at position base: the item field (2) and count (3).
  long Item(long base, int r) const { return f.ReadInt(base + xd::kStride * (r - 1), xd::kRankItemWidth); }
  std::string ItemText(long base, int r) const { return f.ReadText(base + xd::kStride * (r - 1), xd::kRankItemWidth); }
  std::string Count(long base, int r) const {
    return f.ReadText(base + xd::kStride * (r - 1) + xd::kRankCountOffset, xd::kRankCountWidth);
  }
  long CountValue(long base, int r) const {
    return f.ReadInt(base + xd::kStride * (r - 1) + xd::kRankCountOffset, xd::kRankCountWidth);
  }
  std::string Total(int j) const { return f.ReadText(xd::kGroupTotals + xd::kStride * (j - 1), xd::kCountWidth); }
  long TotalValue(int j) const { return f.ReadInt(xd::kGroupTotals + xd::kStride * (j - 1), xd::kCountWidth); }
  AspectEntry Aspect(int i) const {
    const long pos = xd::kAspects + xd::kStride * (i - 1);
    AspectEntry a;
    a.first = static_cast<int>(f.ReadInt(pos, xd::kAspectFieldWidth));
    a.kind = static_cast<int>(f.ReadInt(pos + 3, xd::kAspectFieldWidth));
    a.second = static_cast<int>(f.ReadInt(pos + 6, xd::kAspectFieldWidth));
    a.orb = static_cast<int>(f.ReadInt(pos + 9, xd::kAspectFieldWidth));
    return a;
  }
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
  const AnalysisFile file = AnalysisFile::Open(AnalysisPathsIn(in_.dataDir).dataFile);
  const std::string& order = s_.ANALDAT;
  for (int n = 1; n <= 22; ++n) {
    if ((n == 1 || n == 14) && in_.designStep) in_.designStep();
    const char c = static_cast<size_t>(n) < order.size() ? order[static_cast<size_t>(n)] : ' ';
    if (c < 'A' || c > 'V') continue;
    AnalysisItem(c - 'A' + 1, file);
  }
  if (Html()) {
    w_.Raw("</PRE>");
    h_.TextClose(4);
    h_.BoxClose();
  }
}

void Builder::AnalysisItem(int item, const AnalysisFile& file) {
  const Findings F{file};
  // One item line: the label and up to two entries.
  const auto line = [&](std::string_view label, const Entry& a, const Entry& b) {
    WorkLine l;
    l.Put(1, label);
    if (a.shown) l.Put(21, a.text).Put(34, a.value);
    if (b.shown) l.Put(41, b.text).Put(54, b.value);
    w_.Text(l.Text());
  };
  const auto ranked = [&](long base, int r, const std::function<std::string(long item, const std::string& stored)>& text,
                          bool onlyAboveOne) {
    Entry e;
    e.shown = !onlyAboveOne || F.CountValue(base, r) > 1;
    e.text = text(F.Item(base, r), F.ItemText(base, r));
    e.value = F.Count(base, r);
    return e;
  };
  const auto rankedLine = [&](std::string_view label, long base, int first,
                              const std::function<std::string(long, const std::string&)>& text, bool onlyAboveOne) {
    line(label, ranked(base, first, text, onlyAboveOne), ranked(base, first + 1, text, onlyAboveOne));
  };
  // Two group totals, the larger first; equal: `secondFirst` decides.
  const auto totals = [&](std::string_view label, int j1, std::string_view t1, int j2, std::string_view t2,
                          bool secondFirstWhenEqual) {
    Entry a{std::string(t1), F.Total(j1), true};
    Entry b{std::string(t2), F.Total(j2), true};
    const long v1 = F.TotalValue(j1), v2 = F.TotalValue(j2);
    if (v2 > v1 || (v2 == v1 && secondFirstWhenEqual)) std::swap(a, b);
    line(label, a, b);
  };
  const auto aspectText = [&](const AspectEntry& a) {
    const std::string kind =
        a.kind >= 1 && a.kind <= kAspectKinds ? Capitalised(t_.AspectMenuNames[static_cast<size_t>(a.kind)]) : "";
    return PointName(t_, a.first, 3) + " " + kind + " " + PointName(t_, a.second, 3);
  };
  const auto pointEntry = [&](long point) { return Entry{PointName(t_, point), "", point > 0}; };

  switch (item) {
    case 1: {  // Triplicities
      const auto text = [](long e, const std::string&) { return Chars("Fire:  Earth: Air:   Water: ", 7 * e - 6, 7 * e - 1) + "  "; };
      rankedLine("Triplicities", xd::kElements, 1, text, false);
      rankedLine("             ", xd::kElements, 3, text, false);
      w_.Empty();
      break;
    }
    case 2: {
      const auto text = [](long q, const std::string&) {
        return TrimRight(Chars("Cardinal: Fixed:    Mutuable  ", 10 * q - 9, 10 * q - 1));
      };
      rankedLine("Quadruplicities", xd::kQualities, 1, text, false);
      w_.Empty();
      break;
    }
    case 3:
      rankedLine("Planet/Quarter", xd::kQuarters, 1,
                 [](long, const std::string& stored) { return "Quarter " + TrimRight(stored) + ":  "; }, false);
      break;
    case 4:
      rankedLine("Planet/Sign", xd::kSigns, 1,
                 [&](long sign, const std::string&) { return SignName(t_, sign) + ":"; }, true);
      break;
    case 5: {
      if (!houses_) {
        AnalysisItem(10, file);
        break;
      }
      const long first = F.Item(xd::kHemispheres, 1);
      const auto hemi = [](long h) { return std::string(h == 1 ? "Lower Hemi:" : h == 2 ? "Upper Hemi:" : ""); };
      const Entry a{hemi(first), F.Count(xd::kHemispheres, 1), true};
      const Entry b{hemi(first == 1 ? 2 : first == 2 ? 1 : 0),
                    ShortDecimal(static_cast<double>(10 - F.CountValue(xd::kHemispheres, 1))), true};
      line("Planet/Hemisphere", a, b);
      break;
    }
    case 6:
      if (!houses_) break;
      rankedLine("Planet/Quadrant", xd::kQuadrants, 1,
                 [](long, const std::string& stored) { return "Quadrant " + TrimRight(stored) + ":"; }, true);
      break;
    case 7:
      if (!houses_) break;
      rankedLine("Planet/Hous.Type", xd::kHouseTypes, 1,
                 [](long t, const std::string&) {
                   return TrimRight(Chars("Angular H    Succedent H  Cadent H     ", 13 * t - 12, 13 * t - 1)) + ":";
                 },
                 false);
      break;
    case 8:
      if (!houses_) break;
      rankedLine("Planet/Elem.House", xd::kElementHouses, 1,
                 [](long e, const std::string&) {
                   return TrimRight(Chars("Fire H.:   Earth H:   Air H:     Water H:   ", 11 * e - 10, 11 * e - 2));
                 },
                 false);
      break;
    case 9:
      if (!houses_) break;
      rankedLine("Planet/House", xd::kHouses, 1, [](long, const std::string& stored) { return "House " + stored + ":"; },
                 false);
      w_.Empty();
      break;
    case 10:
      rankedLine("Frequent Aspects", xd::kKindFrequency, 1,
                 [&](long k, const std::string&) {
                   if (k < 1 || k > kAspectKinds) return std::string(":");
                   return Capitalised(t_.AspectNames[static_cast<size_t>(k)].substr(0, 11) + ":");
                 },
                 true);
      break;
    case 11: totals("Major Aspects", 1, "Major Hard:", 4, "Major Soft:", true); break;
    case 12: totals("Tot.Aspect Type", 3, "Total Hard:", 6, "Total Soft:", true); break;
    case 13: totals("Esoteric Aspects", 8, "Maj Esoter:", 9, "Min Esoter:", true); break;
    case 14:
      line("Per/Col Aspects", Entry{"Personal:", file.ReadText(xd::kPersonalCount, xd::kCountWidth), true},
           Entry{"Collective:", file.ReadText(xd::kCollectiveCount, xd::kCountWidth), true});
      break;
    case 15:
    case 16: {
      std::array<Entry, 2> found{};
      int n = 0;
      for (int i = 1; i <= F.AspectCount() && n < 2; ++i) {
        const AspectEntry a = F.Aspect(i);
        if (item == 16 && !IsMajorKind(a.kind)) continue;
        found[static_cast<size_t>(n++)] = Entry{aspectText(a), "", true};
      }
      line(item == 15 ? "Intense Aspects" : "Int.Maj.Aspects", found[0], found[1]);
      if (item == 16) w_.Empty();
      break;
    }
    case 17:
    case 18: {
      if (!houses_) {
        if (item == 17) AnalysisItem(19, file);
        break;
      }
      const long base = item == 17 ? xd::kRisingPoints : xd::kMcPoints;
      std::array<long, 4> points{};
      for (int k = 1; k <= 3; ++k)
        points[static_cast<size_t>(k)] = file.ReadInt(base + xd::kAngularPointStep * (k - 1), xd::kAngularPointWidth);
      line(item == 17 ? "Rising Planets" : "Mid-Heaven Planets", pointEntry(points[1]), pointEntry(points[2]));
      if (item == 17 && points[3] > 0) line("", pointEntry(points[3]), Entry{});
      break;
    }
    case 19:
      line("Ori.Cut.Planets", pointEntry(file.ReadInt(xd::kOrientalPlanet, 2)),
           pointEntry(file.ReadInt(xd::kCuttingPlanet, 2)));
      w_.Empty();
      break;
    case 20: {
      const auto rulerLine = [&](long labelPos, long rulerPos) {
        WorkLine l;
        l.Put(1, file.ReadText(labelPos, xd::kLabelWidth));
        l.Put(21, PointName(t_, file.ReadInt(rulerPos, xd::kLabelWidth)));
        w_.Text(l.Text());
      };
      rulerLine(xd::kSunRulerLabel, xd::kSunRuler);
      if (houses_) rulerLine(xd::kAscRulerLabel, xd::kAscRuler);
      WorkLine l;
      const std::string label = file.ReadText(xd::kOwnSignLabel, xd::kLabelWidth);
      l.Put(1, label);
      bool holds = !Trim(label).empty();
      for (int k = 1; k <= xd::kOwnSignSlots; ++k) {
        const long pos = xd::kOwnSigns + xd::kStride * (k - 1);
        if (Trim(file.ReadText(pos, xd::kLabelWidth)).empty()) break;
        const int column = k % 2 == 1 ? 21 : 41;
        l.Put(column, PointName(t_, file.ReadInt(pos, 3), 3));
        l.Put(column + 4, "Rules");
        l.Put(column + 10, SignName(t_, file.ReadInt(pos + xd::kOwnSignSignOffset, 3), 3));
        holds = true;
        if (k % 2 == 0) {
          w_.Text(l.Text());
          l = WorkLine();
          holds = false;
        }
      }
      if (holds) w_.Text(l.Text());
      w_.Empty();
      break;
    }
    case 21:
      line("Chart Type", Entry{Capitalised(file.ReadText(xd::kShapeName, 10)), "", true},
           Entry{Capitalised(file.ReadText(xd::kConcentration, 15)), "", true});
      w_.Empty();
      break;
    case 22: {
      std::vector<std::string> found;
      const auto content = ReadWholeFile(AnalysisPathsIn(in_.dataDir).patternFile);
      std::array<std::string, kPatterns + 1> items{};
      if (content) {
        ItemReader r(*content, "PATTERN.DAT");
        for (int p = 1; p <= kPatterns && !r.AtEnd(); ++p) items[static_cast<size_t>(p)] = r.Text();
      }
      const bool splitYod = items[4].size() > 3;
      for (int p = 1; p <= kPatterns; ++p) {
        if (items[static_cast<size_t>(p)].size() <= 3) continue;
        if (p == 8 && splitYod) continue;
        found.push_back(Capitalised(t_.PatternNames[static_cast<size_t>(p)]));
      }
      const size_t n = found.size();
      const auto nameAt = [&](size_t i) { return i < n ? Entry{found[i], "", true} : Entry{}; };
      if (n >= 1) line("Aspect Patterns", nameAt(0), nameAt(1));
      if (n > 2) line("", nameAt(2), nameAt(3));
      if (n > 4) line("", nameAt(4), nameAt(5));
      if (n == 1 || n == 2) w_.Raw(w_.Margin() + w_.Margin());
      if (n == 3 || n == 4) w_.Raw(w_.Margin());
      if (s_.HTML == 0) w_.Empty();
      break;
    }
    default: break;
  }
}

bool ReportHouses(const ReportInput& in) noexcept {
  return in.housesCast && in.settings.HM >= 3 && in.settings.HM <= kHouseSystemCount;
}

std::string BuildReportContent(const ReportInput& given, const AspectList& byPlanet, const AspectList& byOrb,
                               const std::string& title) {
  if (!given.sections.empty()) return Builder(given, byPlanet, byOrb, title).Build();
  ReportInput in = given;
  in.sections = std::string(kDefaultReportSections);
  return Builder(in, byPlanet, byOrb, title).Build();
}

}  // namespace hs
