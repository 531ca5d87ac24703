// PREF-CHT.DAT: one table of its 265 lines gives both the reader and the
// writer, so the two can never drift apart.
#include "settings.h"

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "orb_set_file.h"
#include "textio.h"

namespace hs {
namespace {

enum class LineKind {
  kFixed,      // header or separator line, written as it stands, skipped
  kInt,        // integer item
  kZeroInt,    // integer item whose value is not used: always written as 0
  kFloat,      // single-precision item
  kText,       // text item (quoted on writing when the reader would cut it)
  kWholeLine,  // text read and written as a whole line
};

struct LayoutLine {
  LineKind kind = LineKind::kFixed;
  std::string name;   // the item's name in the file ("CHWR(3)"), or the fixed text
  int* i = nullptr;
  float* f = nullptr;
  std::string* t = nullptr;
};

// The 36 groups in file order. Built over one Settings object so that the
// entries point at its fields.
class Layout {
 public:
  explicit Layout(Settings& s) {
    lines_.reserve(kSettingsLines);
    Fixed("------- HNM  HNMF  PDL  ADL  PPL ----");
    Int("HNM", s.HNM); Int("HNMF", s.HNMF); Int("PDL", s.PDL); Int("ADL", s.ADL);
    Int("PPL", s.PPL);
    Fixed("------- APL  HM  HOX  RISE  ASCR ----");
    Int("APL", s.APL); Int("HM", s.HM); Int("HOX", s.HOX); Int("RISE", s.RISE);
    Int("ASCR", s.ASCR);
    Fixed("------- HS  ARAM  ARA ----");
    Int("HS", s.HS); Int("ARAM", s.ARAM); Int("ARA", s.ARA);
    Fixed("------- CHWR(3)  CHWR(5)  TMM  HSN$  DG360 ----");
    Int("CHWR(3)", s.CHWR[3]); Int("CHWR(5)", s.CHWR[5]); Int("TMM", s.TMM);
    Text("HSN$", s.HSN); Int("DG360", s.DG360);
    Fixed("------- DG5  DG10  CUR.WLN$  TOT.WL ----");
    Int("DG5", s.DG5); Int("DG10", s.DG10); Text("CUR.WLN$", s.CUR_WLN);
    Int("TOT.WL", s.TOT_WL);
    Fixed("------- CHWM(1-5)  CHWC(1-5) ----");
    Ints("CHWM", s.CHWM, 1, 5);
    Fixed("");
    Ints("CHWC", s.CHWC, 1, 5);
    Fixed("------- DEGM(1-5) DEGR(N) DEGT(N) DEGL(N) DEGC(N)  ----");
    for (int k = 1; k <= 5; ++k) {
      Fixed("-------" + NumberField(k));
      const std::string n = "(" + std::to_string(k) + ")";
      Int("DEGM" + n, s.DEGM[k]); Int("DEGR" + n, s.DEGR[k]); Int("DEGT" + n, s.DEGT[k]);
      Int("DEGL" + n, s.DEGL[k]); Int("DEGC" + n, s.DEGC[k]);
    }
    Fixed("------- HCLC(1-6) ----");
    Ints("HCLC", s.HCLC, 1, 6);
    Fixed("------- HCLC(6-12) ----");
    Ints("HCLC", s.HCLC, 7, 12);
    Fixed("------- NCOLR  CUR.ZGLS$  TOT.ZGLS  ZGPM  ZGRA ----");
    Int("NCOLR", s.NCOLR); Text("CUR.ZGLS$", s.CUR_ZGLS); Int("TOT.ZGLS", s.TOT_ZGLS);
    Int("ZGPM", s.ZGPM); Int("ZGRA", s.ZGRA);
    Fixed("------- CUR.PGLS$  TOT.PGLS  PGPM  PGRA ----");
    Text("CUR.PGLS$", s.CUR_PGLS); Int("TOT.PGLS", s.TOT_PGLS); Int("PGPM", s.PGPM);
    Int("PGRA", s.PGRA);
    Fixed("------- ORBX  SCRNX  SCRNY----");
    Int("ORBX", s.ORBX); Int("SCRNX", s.SCRNX); Int("SCRNY", s.SCRNY);
    Fixed("------- PCOLR$  ZCOLR$  HTCOLR$  ASCOLR$  PLM$  TIMV----");
    Text("PCOLR$", s.PCOLR); Text("ZCOLR$", s.ZCOLR); Text("HTCOLR$", s.HTCOLR);
    Text("ASCOLR$", s.ASCOLR); Text("PLM$", s.PLM); Int("TIMV", s.TIMV);
    Fixed("------- ASPMX  ASPMXB  ASPMC$  VNC  LAHD$----");
    Int("ASPMX", s.ASPMX); Int("ASPMXB", s.ASPMXB); Text("ASPMC$", s.ASPMC);
    Int("VNC", s.VNC); Text("LAHD$", s.LAHD);
    Fixed("------- ORBX  ORB.SORT  ASPV  ASPVM  AD1----");
    Int("ORBX", s.ORBX); Int("ORB.SORT", s.ORB_SORT); Int("ASPV", s.ASPV);
    Int("ASPVM", s.ASPVM); Int("AD1", s.AD1);
    Fixed("------- EMPH  MEX$  PLC$  PLCX----");
    Int("EMPH", s.EMPH); Text("MEX$", s.MEX); Text("PLC$", s.PLC); Int("PLCX", s.PLCX);
    Fixed("------- CPM(1)  CPM(2)  CPM(3)  CPMX  QX$----");
    Ints("CPM", s.CPM, 1, 3);
    Int("CPMX", s.CPMX); Text("QX$", s.QX);
    Fixed("------- ASPCOLR(1-14) ----");
    Ints("ASPCOLR", s.ASPCOLR, 1, 6);
    Fixed("---------");
    Ints("ASPCOLR", s.ASPCOLR, 7, 14);
    Fixed("------- ASMC  ASPM2  ORBC  ORB.SEL  SZOD ----");
    Int("ASMC", s.ASMC); Int("ASPM2", s.ASPM2); Int("ORBC", s.ORBC);
    Int("ORB.SEL", s.ORB_SEL); Int("SZOD", s.SZOD);
    Fixed("------- PLAC  TSPC  TYPEC  HCUSP   ----");
    Int("PLAC", s.PLAC); ZeroInt("TSPC", s.TSPC); Int("TYPEC", s.TYPEC);
    Int("HCUSP", s.HCUSP);
    Fixed("------- FULL  XDAC ASMC2 ASMC3 SYM ----");
    Int("FULL", s.FULL); Int("XDAC", s.XDAC); Int("ASMC2", s.ASMC2); Int("ASMC3", s.ASMC3);
    Int("SYM", s.SYM);
    Fixed("------- W(1-5) ------------------------");
    for (int k = 1; k <= 5; ++k) Float("W(" + std::to_string(k) + ")", s.W[k]);
    Fixed("------- CORB  NORB  TORB ----");
    Int("CORB", s.CORB); Int("NORB", s.NORB); Int("TORB", s.TORB);
    Fixed("------- TLAT$  TLONG$  TTIMZ$  TDATE$  TTIME$  TAPM$ ----");
    WholeLine("TLAT$", s.TLAT); WholeLine("TLONG$", s.TLONG); WholeLine("TTIMZ$", s.TTIMZ);
    WholeLine("TDATE$", s.TDATE); WholeLine("TTIME$", s.TTIME); WholeLine("TAPM$", s.TAPM);
    Fixed("-------  REPC  CP  TR  SM  ----");
    Int("REPC", s.REPC); ZeroInt("CP", s.CP); Int("TR", s.TR); Int("SM", s.SM);
    Fixed("-------  SYM(2-3)  EDITM  INTRP INTP$  ----");
    Ints("SYM", s.SYMX, 2, 3);
    Int("EDITM", s.EDITM); Int("INTRP", s.INTRP); Text("INTP$", s.INTP);
    Fixed("-------  ANALDAT$  INTRO  INTROF  INTRPF  KEYW  KEYWF  ----");
    Text("ANALDAT$", s.ANALDAT); Int("INTRO", s.INTRO); Int("INTROF", s.INTROF);
    Int("INTRPF", s.INTRPF); Int("KEYW", s.KEYW); Int("KEYWF", s.KEYWF);
    Fixed("-------  EXPL  EXPLF  WARN  HTML  SCRNAME$  ----");
    Int("EXPL", s.EXPL); Int("EXPLF", s.EXPLF); Int("WARN", s.WARN); Int("HTML", s.HTML);
    Text("SCRNAME$", s.SCRNAME);
    Fixed("-------  SCRPIC  SYSPRN  SCRCOL  SCRFRM  WHLDAT  ----");
    Int("SCRPIC", s.SCRPIC); Int("SYSPRN", s.SYSPRN); Int("SCRCOL", s.SCRCOL);
    Int("SCRFRM", s.SCRFRM); Int("WHLDAT", s.WHLDAT);
    Fixed("-------  BORDER  TCOLR  CELSPC  HBOLD  TBOLD----");
    Int("BORDER", s.BORDER); ZeroInt("TCOLR", s.TCOLR); Int("CELSPC", s.CELSPC);
    Int("HBOLD", s.HBOLD); Int("TBOLD", s.TBOLD);
    Fixed("-------  HSIZE  TSIZE  HCENT  HTMBGC  BGCOLR$  TBCOLR$----");
    Int("HSIZE", s.HSIZE); Int("TSIZE", s.TSIZE); Int("HCENT", s.HCENT);
    Int("HTMBGC", s.HTMBGC); Text("BGCOLR$", s.BGCOLR); Text("TBCOLR$", s.TBCOLR);
    Fixed("-------  TEXTR$  REPNN$  REPNT$  HSPC$  SIMG  DIMG  HIMG----");
    Text("TEXTR$", s.TEXTR); Text("REPNN$", s.REPNN); Text("REPNT$", s.REPNT);
    Text("HSPC$", s.HSPC); Int("SIMG", s.SIMG); Int("DIMG", s.DIMG); Int("HIMG", s.HIMG);
    Fixed("-------  HDCOLR$  TXCOLR$  HEADC$  FONTC$  CCN  DTBOLD----");
    Text("HDCOLR$", s.HDCOLR); Text("TXCOLR$", s.TXCOLR); Text("HEADC$", s.HEADC);
    Text("FONTC$", s.FONTC); Int("CCN", s.CCN); Int("DTBOLD", s.DTBOLD);
    Fixed("-------  FCOLR$(14)----");
    for (int k = 1; k <= 14; ++k) Text("FCOLR$(" + std::to_string(k) + ")", s.FCOLR[k]);
    Fixed("-------  WBM  WB  REP$  REPP$  WBPATH$  WB1$  WB2$----");
    Int("WBM", s.WBM); Int("WB", s.WB); Text("REP$", s.REP); Text("REPP$", s.REPP);
    Text("WBPATH$", s.WBPATH); Text("WB1$", s.WB1); Text("WB2$", s.WB2);
    Fixed("-------  ZIMG  PING  AING  DESM----");
    Int("ZIMG", s.ZIMG); Int("PING", s.PING); Int("AING", s.AING); Int("DESM", s.DESM);
  }

  const std::vector<LayoutLine>& lines() const { return lines_; }

 private:
  void Fixed(std::string text) { lines_.push_back({LineKind::kFixed, std::move(text)}); }
  void Int(std::string name, int& v) {
    lines_.push_back({LineKind::kInt, std::move(name), &v});
  }
  void ZeroInt(std::string name, int& v) {
    lines_.push_back({LineKind::kZeroInt, std::move(name), &v});
  }
  template <size_t N>
  void Ints(const std::string& name, std::array<int, N>& a, int from, int to) {
    for (int k = from; k <= to; ++k) Int(name + "(" + std::to_string(k) + ")", a[k]);
  }
  void Float(std::string name, float& v) {
    lines_.push_back({LineKind::kFloat, std::move(name), nullptr, &v});
  }
  void Text(std::string name, std::string& v) {
    lines_.push_back({LineKind::kText, std::move(name), nullptr, nullptr, &v});
  }
  void WholeLine(std::string name, std::string& v) {
    lines_.push_back({LineKind::kWholeLine, std::move(name), nullptr, nullptr, &v});
  }

  std::vector<LayoutLine> lines_;
};

// A value read from a file as an int: rounded half to even and kept inside
// the int range (a junk "1E30" must not overflow).
int ToInt(double v) {
  constexpr double kLimit = 1e9;
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(RoundHalfEven(std::clamp(v, -kLimit, kLimit)));
}



std::string EncodeText(std::string_view text) { return ItemTextForm(text); }

}  // namespace

bool IsOneSettingsFile(std::string_view content) {
  // A DOS end-of-file mark after the last line is no line; after it only
  // further marks and line ends may stand, not another file's worth.
  const size_t mark = content.find('\x1a');
  if (mark != std::string_view::npos &&
      content.find_first_not_of("\x1a\r\n", mark) != std::string_view::npos)
    return false;
  return SplitLines(content.substr(0, mark)).size() == static_cast<size_t>(kSettingsLines);
}

namespace {


// A colour string: every character names a palette colour as 64 + number.
// Characters outside "@".."O" become fallback; a short string is filled up.
void SanitizeColourString(std::string& text, size_t length, char fallback) {
  for (char& c : text)
    if (c < '@' || c > 'O') c = fallback;
  if (text.size() < length) text.append(length - text.size(), fallback);
}

// Fills a short text up to length with the characters of fill at the same
// positions (so a short point mask keeps its digit pattern).
void FillUp(std::string& text, std::string_view fill) {
  if (text.size() < fill.size()) text.append(fill.substr(text.size()));
}

// The range an integer setting must keep: a value outside becomes the
// nearest end (kClamp) or the fallback (kFallback).
struct IntRule {
  int* value;
  int lo, hi;
  bool clamp;
  int fallback;
};

// The ranges other screens rely on: table indices, steps through ranges,
// palette numbers. One table gives the clamp at load and the test for a
// value far outside its range (damage, not a setting).
std::vector<IntRule> IntRules(Settings& s) {
  auto within = [](int& v, int lo, int hi, int fallback) { return IntRule{&v, lo, hi, false, fallback}; };
  auto clamp = [](int& v, int lo, int hi) { return IntRule{&v, lo, hi, true, 0}; };
  std::vector<IntRule> r = {
      // Screen size decides every radius of the wheel.
      within(s.SCRNX, 1, 640, 640), within(s.SCRNY, 1, 480, 480),
      within(s.HNMF, 0, 6, 0),
      clamp(s.PDL, 0, 18), clamp(s.ADL, 0, 18), clamp(s.PPL, 0, 14), clamp(s.APL, 0, 14),
      clamp(s.DG360, 0, 10), clamp(s.DG5, 0, 15), clamp(s.DG10, 0, 20),
      within(s.HM, 0, 11, 0), within(s.HOX, 0, 11, 0),
      within(s.ORBX, 1, kOrbSetCount, 1), within(s.CORB, 1, kOrbSetCount, 1),
      within(s.NORB, 1, kOrbSetCount, 1), within(s.TORB, 1, kOrbSetCount, 1),
      within(s.AD1, 1, 7, 1), within(s.TR, 0, 3, 0), within(s.TIMV, 1, 9, 5),
      within(s.EDITM, 0, 3, 0), within(s.REPC, 0, 4, 0), within(s.CCN, 1, 18, 1),
      within(s.HTMBGC, 10, 15, 15), within(s.HSIZE, 1, 3, 1), within(s.TSIZE, 0, 2, 0),
      within(s.BORDER, 0, 5, 0), within(s.CELSPC, 0, 20, 0),
  };
  for (int k = 1; k <= 5; ++k) r.push_back(within(s.DEGR[k], 1, 360, 360));
  for (int k = 1; k <= 5; ++k) r.push_back(clamp(s.CHWC[k], 0, 15));
  for (int k = 1; k <= 5; ++k) r.push_back(clamp(s.DEGC[k], 0, 15));
  for (int k = 1; k <= 12; ++k) r.push_back(clamp(s.HCLC[k], 0, 15));
  for (int k = 1; k <= kAspectKinds; ++k) r.push_back(clamp(s.ASPCOLR[k], 0, 15));
  return r;
}

// A value is far outside its range when it lies further from it than ten
// times the range's width: an edited or stepped value just past an end is
// a setting to keep inside the range; -99999 in a 0..18 inset is damage.
bool FarOutside(double v, double lo, double hi) {
  const double span = hi - lo;
  return !std::isfinite(v) || v < lo - 10 * span || v > hi + 10 * span;
}

// W[1] is the outer radius (0.649..0.95 of half the screen width), W[2..5]
// ring radii as fractions of it (0..1).
constexpr float kRingMin = 0.0f, kRingMax = 1.0f;

}  // namespace

SettingsFiles SettingsFiles::In(const std::string& dir) {
  SettingsFiles f;
  for (std::string* name : {&f.prefCht, &f.backup, &f.factory, &f.misc, &f.curPath,
                            &f.netsPath, &f.iePath, &f.orbs, &f.extra})
    *name = InFolder(dir, *name);
  return f;
}

std::string SettingsLineName(int line) {
  Settings scratch;
  Layout layout(scratch);
  if (line < 1 || line > static_cast<int>(layout.lines().size())) return std::string();
  return layout.lines()[static_cast<size_t>(line - 1)].name;
}

std::string FormatSettings(const Settings& s) {
  Settings copy = s;
  Layout layout(copy);
  LineWriter out;
  for (const LayoutLine& l : layout.lines()) {
    switch (l.kind) {
      case LineKind::kFixed: out.Text(l.name); break;
      case LineKind::kInt: out.Number(*l.i); break;
      case LineKind::kZeroInt: out.Number(0); break;
      case LineKind::kFloat: out.Number(*l.f); break;
      case LineKind::kText: out.Text(EncodeText(*l.t)); break;
      case LineKind::kWholeLine: out.Text(AsOneLine(*l.t)); break;
    }
  }
  return out.Content();
}

int ParseSettings(const std::string& content, const std::string& name, Settings& s) {
  const std::vector<std::string> lines = SplitLines(UpToEndMark(content));
  Layout layout(s);
  size_t n = 0;
  int firstBad = 0;
  auto damaged = [&] {
    if (firstBad == 0) firstBad = static_cast<int>(n);
  };
  for (const LayoutLine& l : layout.lines()) {
    if (n >= lines.size()) ThrowPastEnd(name);
    const std::string& line = lines[n++];
    switch (l.kind) {
      case LineKind::kFixed:
        // A header or separator line elsewhere means the lines have moved.
        if (TrimRight(line) != TrimRight(l.name)) damaged();
        break;
      case LineKind::kInt:
      case LineKind::kZeroInt: {
        const std::string item = ItemOfLine(line, name);
        const double v = ParseLeadingNumber(item);
        if (!HoldsNumber(item) || !std::isfinite(v) || std::fabs(v) > 1e9) damaged();
        *l.i = ToInt(v);
        break;
      }
      case LineKind::kFloat: {
        const std::string item = ItemOfLine(line, name);
        const double v = ParseLeadingNumber(item);
        if (!HoldsNumber(item) || !std::isfinite(v) || std::fabs(v) > 1e6) damaged();
        *l.f = std::isfinite(v) ? static_cast<float>(std::clamp(v, -1e6, 1e6)) : 0.0f;
        break;
      }
      case LineKind::kText: *l.t = ItemOfLine(line, name); break;
      case LineKind::kWholeLine: *l.t = line; break;
    }
  }
  return firstBad;
}

bool HasValueFarOutside(const Settings& settings) {
  Settings s = settings;
  for (const IntRule& r : IntRules(s))
    if (FarOutside(*r.value, r.lo, r.hi)) return true;
  if (FarOutside(s.W[1], kWheelSizeMin, kWheelSizeMax)) return true;
  for (int k = 2; k <= 5; ++k)
    if (FarOutside(s.W[k], kRingMin, kRingMax)) return true;
  return false;
}

void SanitizeSettings(Settings& s) {
  for (const IntRule& r : IntRules(s)) {
    if (r.clamp) {
      *r.value = std::clamp(*r.value, r.lo, r.hi);
    } else if (*r.value < r.lo || *r.value > r.hi) {
      *r.value = r.fallback;
    }
  }
  if (!std::isfinite(s.W[1])) s.W[1] = kWheelSizeMin;
  s.W[1] = std::clamp(s.W[1], kWheelSizeMin, kWheelSizeMax);
  for (int k = 2; k <= 5; ++k) {
    if (!std::isfinite(s.W[k])) s.W[k] = 0.0f;
    s.W[k] = std::clamp(s.W[k], kRingMin, kRingMax);
  }
  // Texts read character by character: never shorter than their layout.
  SanitizeColourString(s.PCOLR, kPointCount, 'O');
  SanitizeColourString(s.ZCOLR, kSignCount, 'O');
  SanitizeColourString(s.HTCOLR, kSignCount, 'O');
  SanitizeColourString(s.ASCOLR, kAspectKinds, 'O');
  FillUp(s.ASPMC, "12345678901234");
  FillUp(s.PLC, "1234567890123");
  FillUp(s.MEX, "1111111111111");
  FillUp(s.HSPC, "000000000");
  FillUp(s.HEADC, "0000000");
  FillUp(s.FONTC, "00000000");
  FillUp(s.ANALDAT, std::string(28, ' '));
  FillUp(s.INTP, std::string(30, ' '));
}

void ComputeDerivedSettings(Settings& s) {
  s.centreX = s.SCRNX / 2;
  s.centreY = s.SCRNY / 2;
  s.CUR_WLN = TrimLeft(s.CUR_WLN);
  // Single-precision products, as the proportions are stored.
  s.CHWR[1] = static_cast<int>(RoundHalfEven(static_cast<float>(s.centreX) * s.W[1]));
  for (int k = 2; k <= 5; ++k)
    s.CHWR[k] = static_cast<int>(RoundHalfEven(static_cast<float>(s.CHWR[1]) * s.W[k]));
  s.ARA = s.CHWR[3];
}

void LoadSettingsOrbs(Settings& s, const std::string& orbsPath) {
  s.ORB_SEL = s.ORBX;
  s.orbs = LoadOrbSet(orbsPath, s.ORB_SEL).orbs;
}

namespace {

// One settings file read into a copy of the settings: whether it has its
// 265 lines, and whether every line reads as what it holds.
struct SettingsCandidate {
  std::string content;
  Settings settings;
  bool whole = false;  // 265 lines
  bool clean = false;  // and no line damaged, no value far outside its range
};

SettingsCandidate ReadCandidate(const std::string& path, const Settings& start) {
  SettingsCandidate c;
  std::optional<std::string> content = ReadWholeFile(path);
  c.whole = content && IsOneSettingsFile(*content);
  if (!c.whole) return c;
  c.content = std::move(*content);
  c.settings = start;
  c.clean = ParseSettings(c.content, path, c.settings) == 0 && !HasValueFarOutside(c.settings);
  return c;
}

}  // namespace

namespace {
// data/PREFCHT3.DAT as the program was built with it (made by the build).
constexpr char kFactoryBytes[] = {
#include "factory_settings.inc"
};
}  // namespace

std::string_view BuiltInFactorySettings() { return {kFactoryBytes, sizeof kFactoryBytes}; }

std::optional<Settings> ReadCleanSettings(const std::string& content, const std::string& name,
                                          const Settings& start) {
  if (!IsOneSettingsFile(content)) return std::nullopt;
  Settings s = start;
  if (ParseSettings(content, name, s) != 0 || HasValueFarOutside(s)) return std::nullopt;
  return s;
}

namespace {

// The first text item of line n (1-based) of a small installation file;
// empty when the file is missing or has no such line. Each line is read on
// its own, so a comma in an earlier line (an installation directory such
// as "C:\APPS, TOOLS\HS") cannot shift the item taken.
std::string ItemOfFileLine(const std::string& path, int n) {
  const std::optional<std::string> content = ReadWholeFile(path);
  if (!content) return std::string();
  const std::vector<std::string> lines = SplitLines(UpToEndMark(*content));
  if (n < 1 || static_cast<size_t>(n) > lines.size()) return std::string();
  return ItemOfLine(lines[static_cast<size_t>(n - 1)], path);
}

// A browser path file counts when it holds more than 2 bytes.
std::optional<std::string> BrowserPath(const std::string& path) {
  if (FileSize(path) <= 2) return std::nullopt;
  std::string item = ItemOfFileLine(path, 1);
  if (item.empty()) return std::nullopt;
  return item;
}

void ImportInstallationPaths(Settings& s, const SettingsFiles& files) {
  // Line 2 is the report path. An empty one keeps the factory path: an
  // empty REPP$ would put the report at the root of the drive.
  const std::string reportPath = ItemOfFileLine(files.curPath, 2);
  if (!reportPath.empty()) s.REPP = reportPath;
  const std::optional<std::string> netscape = BrowserPath(files.netsPath);
  const std::optional<std::string> explorer = BrowserPath(files.iePath);
  if (netscape) {
    s.WB = 0;
    s.WB1 = *netscape;
    s.WBPATH = *netscape;
  } else if (explorer) {
    s.WB = 1;
    s.WB2 = *explorer;
    s.WBPATH = *explorer;
  }
}

}  // namespace

SettingsLoadResult LoadSettings(Settings& s, const SettingsFiles& files, int& nonPermanent) {
  SettingsLoadResult result;
  // PREF-CHT.DAT when it reads cleanly; else the backup, else the factory
  // settings, put in its place. When none reads cleanly, the first whole
  // one is used inside the safe ranges, and saving it is held back (see
  // SaveSettings) so that the backup is not replaced by damaged values.
  std::optional<SettingsCandidate> chosen, firstWhole;
  const std::string* chosenPath = nullptr;
  const std::string* firstWholePath = nullptr;
  for (const std::string* path : {&files.prefCht, &files.backup, &files.factory}) {
    SettingsCandidate c = ReadCandidate(*path, s);
    if (c.whole && !firstWhole) {
      firstWhole = c;
      firstWholePath = path;
    }
    if (c.clean) {
      chosen = std::move(c);
      chosenPath = path;
      break;
    }
  }
  if (!chosen && firstWhole) {
    chosen = std::move(firstWhole);
    chosenPath = firstWholePath;
  }
  if (!chosen) {
    // None of the three is a settings file at all: the factory settings
    // built into the program, saved over the files at the next saving point.
    const std::string factory(BuiltInFactorySettings());
    std::optional<Settings> built = ReadCleanSettings(factory, "PREFCHT3.DAT", s);
    if (!built) ThrowPastEnd(files.factory);  // a program built without them
    chosen = SettingsCandidate{factory, *built, true, true};
    result.factory = true;
  } else if (chosenPath != &files.prefCht) {
    // A failed write leaves the damaged file; the good copy is still used.
    WriteDurableFile(files.prefCht, chosen->content);
    result.restored = true;
  }
  s = chosen->settings;
  s.readCleanly = chosen->clean;
  if (const auto extra = ReadWholeFile(files.extra)) {
    s.extraFileFound = true;
    s.extraProblem = ParseExtraSettings(*extra, std::filesystem::path(files.extra).filename().string(), s);
  }
  result.readCleanly = chosen->clean;
  SanitizeSettings(s);
  ComputeDerivedSettings(s);
  LoadSettingsOrbs(s, files.orbs);
  if (s.PLCX >= 1 && s.PLCX <= static_cast<int>(s.PLC.size()))
    s.PLC[static_cast<size_t>(s.PLCX - 1)] = '-';
  MarkSettingsLoaded(s);

  MiscValues misc = ReadMisc(files.misc);
  if (misc.firstRun() > 0) return result;

  result.firstRun = true;
  misc.firstRun() = 1;
  WriteMisc(files.misc, misc);
  ImportInstallationPaths(s, files);
  nonPermanent = 0;
  result.saved = SaveSettings(s, files, nonPermanent);
  return result;
}

void MarkSettingsLoaded(Settings& s) { s.imageAtLoad = ComparableImage(s); }

std::string ComparableImage(const Settings& s) {
  // The chart mode code is the program's own state between two screens,
  // not a preference: a run that only moved through screens changed none.
  Settings copy = s;
  copy.QX.clear();
  return FormatSettings(copy);
}

std::vector<std::pair<std::string, std::string>> SettingsFileImages(const Settings& s,
                                                                    const SettingsFiles& files,
                                                                    int nonPermanent) {
  if (nonPermanent == 1) return {};
  if (!s.readCleanly && ComparableImage(s) == s.imageAtLoad) return {};
  // The backup is a byte-for-byte copy of what PREF-CHT.DAT receives.
  const std::string image = FormatSettings(s);
  std::vector<std::pair<std::string, std::string>> out = {{files.prefCht, image}, {files.backup, image}};
  // An installation that never used them gets no file of its own.
  if (s.extraFileFound || !ExtraSettingsAtDefaults(s)) out.emplace_back(files.extra, FormatExtraSettings(s));
  return out;
}

bool SaveSettings(const Settings& s, const SettingsFiles& files, int nonPermanent) {
  FileBatch batch;
  for (auto& [path, content] : SettingsFileImages(s, files, nonPermanent)) batch.Add(path, content);
  return static_cast<bool>(batch.Commit());
}

}  // namespace hs
