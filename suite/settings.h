// settings: the user's preferences (the Settings) and their files.
//
// Owns: every item of PREF-CHT.DAT (36 groups, 265 lines) as a named field,
// the values derived from them at load (wheel centre, ring radii CHWR[1..5],
// ARA), the orb set in use (ORB_SEL and its 14 orbs), loading PREF-CHT.DAT
// with its restore from PREFCHT2.DAT, saving it with the byte-for-byte
// backup, and the one-time import of installation paths (CURPATH.DAT,
// NETSPATH.DAT, IEPATH.DAT) on the first run.
// Does not own: PATH.DAT (path_state; its line 23, the non-permanent save
// flag, is passed in here), the preference screens that change the values,
// the format of PS-ORBS.DAT (aspects).
// Depends on: textio, tables (MISC.DAT), orb_set_file (LoadOrbSet).
//
// Names: the preference file's own short names, with "." -> "_" and "$"
// dropped; an index in parentheses is a subscript into a 1-based array
// (entry 0 unused). One clash: the file holds both a single `SYM` and the
// pair `SYM(2)`, `SYM(3)`; the single one is `SYM`, the pair is
// `SYMX[2]`, `SYMX[3]`.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tables.h"

namespace hs {

inline constexpr int kSettingsLines = 265;  // lines of PREF-CHT.DAT

// Ranges the rest of the program relies on (load clamps into them).
inline constexpr float kWheelSizeMin = 0.649f;  // W[1], the range the settings keep
inline constexpr float kWheelSizeMax = 0.95f;
inline constexpr float kWheelDrawMax = 0.949f;  // W[1] as the wheel is drawn
inline constexpr int kOrbSetCount = 50;         // ORBX 1..50

struct Settings {
  // ---- lines 1..6: house numbers and wheel insets
  int HNM = 0;   // house numbers shown in the wheel (0/1)
  int HNMF = 0;  // house-number style 0..6
  int PDL = 0;   // wheel insets, 0..18 step 2
  int ADL = 0;
  int PPL = 0;   // wheel insets, 0..14 step 2
  // ---- lines 7..12
  int APL = 0;
  int HM = 0;    // house system, 0 = no houses
  int HOX = 0;   // house system restored when houses go on again
  int RISE = 0;  // 3 = Ascendant on the left, 4 = 0 Aries on the left
  int ASCR = 0;  // 1 = wheel rotated to the Ascendant
  // ---- lines 13..16
  int HS = 0;    // houses switched on
  int ARAM = 0;
  int ARA = 0;   // derived at load: CHWR[3]
  // ---- lines 17..22 (CHWR[3] and CHWR[5] are stored; all five are
  // recomputed at load from W[] and the wheel centre)
  std::array<int, 6> CHWR{};  // ring radii in pixels, 1..5
  int TMM = 0;                // 1 = a chart at exactly 12:00 PM has no houses
  std::string HSN;            // house system name
  int DG360 = 0;              // tick lengths: 1-degree 0..10
  // ---- lines 23..27
  int DG5 = 0;                // 5-degree ticks 0..15
  int DG10 = 0;               // 10-degree ticks 0..20
  std::string CUR_WLN;        // wheel layout name (leading blanks removed)
  int TOT_WL = 0;             // number of wheel layouts
  // ---- lines 28..39 (an empty line between CHWM and CHWC)
  std::array<int, 6> CHWM{};  // ring switches 1..5
  std::array<int, 6> CHWC{};  // ring colours 1..5
  // ---- lines 40..70: five tick sets, each "-------", its number, then
  std::array<int, 6> DEGM{};  // 1..5
  std::array<int, 6> DEGR{};
  std::array<int, 6> DEGT{};
  std::array<int, 6> DEGL{};
  std::array<int, 6> DEGC{};
  // ---- lines 71..84
  std::array<int, 13> HCLC{};  // cusp colours 1..12
  // ---- lines 85..95: glyph sets
  int NCOLR = 0;
  std::string CUR_ZGLS;
  int TOT_ZGLS = 0;
  int ZGPM = 0;
  int ZGRA = 0;
  std::string CUR_PGLS;
  int TOT_PGLS = 0;
  int PGPM = 0;
  int PGRA = 0;
  // ---- lines 96..99 (ORBX is written twice, lines 97 and 114; the later
  // reading wins)
  int ORBX = 1;      // orb set in use, 1..50
  int SCRNX = 640;   // screen width in pixels
  int SCRNY = 480;   // screen height in pixels
  // ---- lines 100..106: colour strings, character k = palette number + 64
  std::string PCOLR;   // points 1..14
  std::string ZCOLR;   // signs 1..12
  std::string HTCOLR;  // house texts
  std::string ASCOLR;  // aspect lines, kinds 1..14
  std::string PLM;     // planet marks of the wheel, one character per point
  int TIMV = 0;
  // ---- lines 107..112: aspect selection
  int ASPMX = 0;       // selection number
  int ASPMXB = 0;      // its previous value
  std::string ASPMC;   // aspect mask text, 14 characters, "-" = in force
  int VNC = 0;
  std::string LAHD;    // title of the aspect selection in force
  // ---- lines 113..118 (ORBX again)
  int ORB_SORT = 0;    // aspect list sorted by orb
  int ASPV = 0;
  int ASPVM = 0;
  int AD1 = 1;         // aspect-list mode 1..7, letter of "stbpoai "
  // ---- lines 119..123
  int EMPH = 0;
  std::string MEX;     // second point text of "By Planet": "0" = never first
  std::string PLC;     // point-selection text; character PLCX marked "-"
  int PLCX = 1;
  // ---- lines 124..129. CPM[1..3] are stored here (and in PATH.DAT);
  // CPM[4..6] are start-up states of PATH.DAT kept beside them.
  std::array<int, 7> CPM{};
  int CPMX = 0;
  std::string QX;      // chart mode code
  // ---- lines 130..145 (a "---------" line after ASPCOLR[6])
  std::array<int, 15> ASPCOLR{};  // aspect colours 1..14, palette numbers
  // ---- lines 146..151
  int ASMC = 0;        // node, AS and MC take part in aspects
  int ASPM2 = 0;
  int ORBC = 0;
  int ORB_SEL = 1;     // orb set last read (set to ORBX at load)
  int SZOD = 0;        // southern-hemisphere mode
  // ---- lines 152..156
  int PLAC = 0;        // "By Planet"
  int TSPC = 0;        // written as 0
  int TYPEC = 0;
  int HCUSP = 0;
  // ---- lines 157..162
  int FULL = 0;        // full aspect list
  int XDAC = 0;
  int ASMC2 = 0;
  int ASMC3 = 0;
  int SYM = 0;         // symbol display in the aspect list
  // ---- lines 163..168: wheel proportions. W[1] is the outer radius as a
  // fraction of half the screen width (0.649..0.949); W[2..5] are ring
  // radii as fractions of the outer radius.
  std::array<float, 6> W{};
  // ---- lines 169..172: orb set numbers per kind of chart
  int CORB = 1;        // current-time charts
  int NORB = 1;        // natal charts
  int TORB = 1;        // transits
  // ---- lines 173..179: last transit / new-time entry, whole lines
  std::string TLAT;
  std::string TLONG;
  std::string TTIMZ;
  std::string TDATE;
  std::string TTIME;
  std::string TAPM;
  // ---- lines 180..184
  int REPC = 0;
  int CP = 0;          // written as 0
  int TR = 0;          // transit state 0..3
  int SM = 0;
  // ---- lines 185..190
  std::array<int, 4> SYMX{};  // SYM(2), SYM(3) of the file: 2..3
  int EDITM = 0;
  int INTRP = 0;
  std::string INTP;
  // ---- lines 191..197
  std::string ANALDAT;
  int INTRO = 0;
  int INTROF = 0;
  int INTRPF = 0;
  int KEYW = 0;
  int KEYWF = 0;
  // ---- lines 198..203
  int EXPL = 0;
  int EXPLF = 0;
  int WARN = 0;
  int HTML = 0;
  std::string SCRNAME;
  // ---- lines 204..209
  int SCRPIC = 0;
  int SYSPRN = 0;
  int SCRCOL = 0;
  int SCRFRM = 0;
  int WHLDAT = 0;
  // ---- lines 210..215: HTML report options
  int BORDER = 0;
  int TCOLR = 0;       // written as 0
  int CELSPC = 0;
  int HBOLD = 0;
  int TBOLD = 0;
  // ---- lines 216..222
  int HSIZE = 0;
  int TSIZE = 0;
  int HCENT = 0;
  int HTMBGC = 0;
  std::string BGCOLR;
  std::string TBCOLR;
  // ---- lines 223..230
  std::string TEXTR;
  std::string REPNN;
  std::string REPNT;
  std::string HSPC;
  int SIMG = 0;
  int DIMG = 0;
  int HIMG = 0;
  // ---- lines 231..237
  std::string HDCOLR;
  std::string TXCOLR;
  std::string HEADC;
  std::string FONTC;
  int CCN = 0;
  int DTBOLD = 0;
  // ---- lines 238..252
  std::array<std::string, 15> FCOLR{};  // 1..14
  // ---- lines 253..260: browser and report file
  int WBM = 0;
  int WB = 0;          // 0 Netscape, 1 Internet Explorer
  std::string REP;     // report file name
  std::string REPP;    // report path
  std::string WBPATH;  // browser in use
  std::string WB1;     // Netscape path
  std::string WB2;     // Internet Explorer path
  // ---- lines 261..265
  int ZIMG = 0;
  int PING = 0;
  int AING = 0;
  int DESM = 0;

  // ---- kept in HSEXTRA.DAT beside PREF-CHT.DAT, whose 265 fixed lines
  // cannot grow without every copy of it (the backup, the factory and user
  // defaults, the files of the earlier program) reading as damaged: the
  // settings of what the earlier program did not have. A missing file, or
  // a missing line, is the value below (so an old installation is Classic).
  int EPH = 0;  // ephemeris: 0 Classic, 1 Precise
  // The second chart round the natal one besides transits (TR): 0 none,
  // 1 a second person's chart (synastry), 2 the progressed chart, 3 the
  // solar return round the natal chart, 4 the solar return as a chart of its
  // own; with what each is cast from.
  int W2 = 0;
  std::string PARTNER;   // synastry: the second person's record, list-file form
  int SYNORB = 0;        // synastry's orb set (0: the natal set NORB)
  std::string PROGDATE;  // progressions: the date progressed to, MM-DD-YYYY
  int RETYEAR = 0;       // solar return: its year
  std::string RETPLACE;  // solar return: the place it is cast at as typed ("": the birthplace)
  bool extraFileFound = false;  // HSEXTRA.DAT was there at load
  std::string extraProblem;     // the load's one-line message about it, or ""

  // ---- derived at load, not stored in the file. ComputeDerivedSettings
  // also sets CHWR[1] = round(centreX x W[1]) and CHWR[k] = round(CHWR[1] x
  // W[k]) for k = 2..5 (halves to even, single precision) and ARA =
  // CHWR[3]; with SCRNX 640 and W[1] 0.75, CHWR[1] is 240.
  int centreX = 320;   // wheel centre: SCRNX \ 2
  int centreY = 240;   // SCRNY \ 2
  std::array<int, kAspectKinds + 1> orbs{};  // orb set ORB_SEL, hundredths
  // How the settings were had: readCleanly is false when no settings file
  // read without damage (the values are then the safe ranges' guesses);
  // imageAtLoad is ComparableImage at the start of the run, to tell
  // whether the user has changed anything since.
  bool readCleanly = true;
  std::string imageAtLoad;
};

// Where the files live; names are the fixed installation names.
struct SettingsFiles {
  std::string prefCht = "PREF-CHT.DAT";
  std::string backup = "PREFCHT2.DAT";   // PREFCHT2.DAT
  std::string factory = "PREFCHT3.DAT";  // used only when the backup is bad
  std::string misc = "MISC.DAT";
  std::string curPath = "CURPATH.DAT";
  std::string netsPath = "NETSPATH.DAT";
  std::string iePath = "IEPATH.DAT";
  std::string orbs = "PS-ORBS.DAT";
  std::string extra = "HSEXTRA.DAT";     // the settings the 265 lines do not hold
  // All of the above inside folder dir ("" or "." = current directory).
  static SettingsFiles In(const std::string& dir);
};

struct SettingsLoadResult {
  bool restored = false;  // PREF-CHT.DAT was damaged (line count, a line
                          // that does not read as what it holds, a value
                          // far outside its range) and was replaced from
                          // the backup or the factory settings
  bool readCleanly = true;  // some settings file read without damage
  bool firstRun = false;  // the first-run import ran
  bool saved = false;     // the load ended with a save
  bool factory = false;   // none of the three files had its 265 lines: the
                          // factory settings built into the program are in
                          // use (FactorySettingsLine), saved at the next
                          // saving point
};

// The one line the chart screen shows when the factory settings built into
// the program are in use.
inline constexpr char kFactorySettingsLine[] = "PREF-CHT.DAT and its copies damaged: factory settings used";
// The factory settings as built into the program: the bytes of the
// installed PREFCHT3.DAT the program was built with.
std::string_view BuiltInFactorySettings();

// Loads PREF-CHT.DAT into s: damage test (265 lines, each header and
// separator in its place, every number line a number not far outside its
// range) and restore from the backup (PREFCHT2.DAT, or PREFCHT3.DAT when
// the backup is damaged too; when all three are, the first of 265 lines is
// used inside the safe ranges and s.readCleanly is false; when none has its
// 265 lines, the factory settings built into the program), the 265 lines,
// the safe ranges (W[1] 0.649..0.949, SCRNX/SCRNY defaults when not
// positive, ...), the derived values, ORB_SEL := ORBX with its orbs, the
// PLCX mark, and on the first run (MISC.DAT value 1 not above 0) the import
// of installation paths, MISC.DAT value 1 := 1, nonPermanent := 0 and a
// save. nonPermanent is PATH.DAT line 23.
// Throws FileError when MISC.DAT is missing.
SettingsLoadResult LoadSettings(Settings& s, const SettingsFiles& files, int& nonPermanent);

// Writes PREF-CHT.DAT and its byte-for-byte copy PREFCHT2.DAT together
// (FileBatch: both or, when a write fails, neither). Writes nothing (and
// returns true) when nonPermanent is 1, or when the settings were not read
// cleanly and the user has changed nothing since the load, so that values
// guessed from a damaged file never replace the backup. Returns false when
// a write failed (the old files are kept).
//
// Texts are written as they are, except that a text the item reader would
// not give back whole (one holding a comma, or with leading or trailing
// blanks, or starting with a quote) is written in double quotes; a double
// quote inside such a text is written as an apostrophe. Line ends inside a
// text become blanks. TLAT..TAPM are whole lines and never quoted.
bool SaveSettings(const Settings& s, const SettingsFiles& files, int nonPermanent);
// The files SaveSettings writes, as (path, content), for a caller that
// writes them with others in one batch (the exit routine); none when
// nothing is to be written.
std::vector<std::pair<std::string, std::string>> SettingsFileImages(const Settings& s,
                                                                    const SettingsFiles& files,
                                                                    int nonPermanent);
// Takes the image the run starts from (imageAtLoad); the load does this,
// and the start-up again after it has put in the run's start states.
void MarkSettingsLoaded(Settings& s);
// FormatSettings without the chart mode code QX.
std::string ComparableImage(const Settings& s);

// The file image of s (265 CR LF lines), and reading one back into s
// (items only; no restore, derived values or orb set). ParseSettings throws
// FileError("Input past end of file: <name>") when content is short, and
// gives the number of the first line that does not read as what it holds
// (a header or separator not in its place, a number line without a number
// or beyond 1E9, 1E6 for a proportion), 0 when all do.
std::string FormatSettings(const Settings& s);
int ParseSettings(const std::string& content, const std::string& name, Settings& s);
// True when content is exactly one settings file: its 265 lines, up to a
// DOS end mark after which only further marks and line ends stand (a file
// twice, or with anything appended, is not).
bool IsOneSettingsFile(std::string_view content);
// The settings of a file taken whole (the factory or the user's defaults)
// read over a copy of start: nullopt unless it is exactly one settings file
// whose every line reads as what it holds, with no value far outside its
// range. What is taken is written with FormatSettings, never as its bytes.
std::optional<Settings> ReadCleanSettings(const std::string& content, const std::string& name,
                                          const Settings& start);
// True when a value lies far outside its range (further from it than ten
// times the range's width): damage, not a setting.
bool HasValueFarOutside(const Settings& s);

// HSEXTRA.DAT: one setting a line, its name, a blank and its value
// ("EPHEMERIS Precise"), CR LF. FormatExtraSettings gives the image;
// ParseExtraSettings reads one into s, taking the default for a line it
// does not know or whose value it cannot read, and gives a one-line message
// naming the file and the first such line ("" when all were read).
std::string FormatExtraSettings(const Settings& s);
std::string ParseExtraSettings(const std::string& content, const std::string& name, Settings& s);
// True when the extra settings are all at their defaults (nothing to keep).
bool ExtraSettingsAtDefaults(const Settings& s);

// Values computed from the stored ones (step 3 of the load): wheel centre,
// CHWR[1..5], ARA; and the clamp of out-of-range values into safe ones.
void SanitizeSettings(Settings& s);
void ComputeDerivedSettings(Settings& s);

// ORB_SEL := ORBX and its 14 orbs from PS-ORBS.DAT.
void LoadSettingsOrbs(Settings& s, const std::string& orbsPath);

// The name of line n (1..265) of PREF-CHT.DAT: an item name as the file
// spells it ("ORBX", "CHWR(3)", "TLAT$") or the fixed text of a header or
// separator line; empty outside 1..265.
std::string SettingsLineName(int line);

}  // namespace hs
