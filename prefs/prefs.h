// prefs: the preference screens: the tree of menus that change the saved
// settings, and the HTML options with their colour picker.
//
// Owns: every menu of the tree (PREFERENCES, CHARTWHEEL, CHART OPTIONS 2,
// DATA / DISPLAY, MENUS, CALCULATION, REPORT OPTIONS and its analysis and
// interpretation menus, PRN/SAVE OPTIONS, DEFAULTS, the nine HTML OPTIONS
// pages, the background menu and the colour picker), their items, marks and
// what choosing each does (Enter or the left button forward, Space or the
// right button backward), the information panel under the menus, the
// return codes that reopen a menu after a chart-screen command, the
// defaults files PREF-USR.DAT, REP-DEF.DAT, HTML-DEF.DAT, HTML-USR.DAT and
// the browser-search request FINDBROW.DAT, the help lines of NI-EX.DAT.
// Does not own: the settings file and its saving rules (settings.h), the
// chart-screen commands handed back (commands.h), the texture picker and
// the chart screen behind the menus (the caller passes them in), the
// browser finder (BRFIND).
// Depends on: run_state (Settings, PathState), menus, settings, textio.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run_state.h"
#include "screen_layer.h"

namespace hs {

// How the preference screens were left.
enum class PrefsLeave {
  kMainMenu,       // "Main Menu"
  kExit,           // "Exit" of the first menu: back to the menu that called
  kReportMenu,     // "Report Menu" (entered from the report menu)
  kChartCommand,   // a command for the chart screen, then reopen returnCode
  kBrowserSearch,  // FINDBROW.DAT written: the program hands over to BRFIND
};

struct PrefsResult {
  PrefsLeave leave = PrefsLeave::kExit;
  std::string command;     // kChartCommand: the chart-screen key ("2", "@", "W", "`")
  std::string returnCode;  // kChartCommand: "1.1", "1.2", "5.1" ...
};

struct PrefsHooks {
  // Draws what the menus stand on (the chart screen, or the main screen).
  std::function<void()> drawBackground;
  // The texture picker of the background menu; true when it chose.
  std::function<bool()> pickTexture;
};

// Runs the preference screens from the menu the return code names ("1.1"
// CHARTWHEEL, "1.2" CHART OPTIONS 2, "2.1" DATA / DISPLAY, "3.1" MENUS,
// "4.1" REPORT OPTIONS, "5.1" CALCULATION, "PSO" PRN/SAVE OPTIONS, any other
// PREFERENCES). From the report menu they open at REPORT OPTIONS and every
// "Main Menu" reads "Report Menu". The settings are saved (PREF-CHT.DAT,
// unless PATH.DAT line 23 says not to) when the screens are left.
PrefsResult RunPreferences(ScreenLayer& screen, RunState& state, const PrefsHooks& hooks,
                           const std::string& returnCode, bool fromReportMenu);

// The pixel row in the middle of item k of a preference menu of n items,
// and its column (for a pointer that chooses it).
int PrefsItemCentre(int n, int k) noexcept;
inline constexpr int kPrefsMenuCentreX = 560;

// ---------------------------------------------------------- files

inline constexpr const char* kUserSettingsFile = "PREF-USR.DAT";
inline constexpr const char* kReportDefaultsFile = "REP-DEF.DAT";
inline constexpr const char* kHtmlDefaultsFile = "HTML-DEF.DAT";
inline constexpr const char* kHtmlUserFile = "HTML-USR.DAT";
inline constexpr const char* kFindBrowserFile = "FINDBROW.DAT";
inline constexpr const char* kBrowserHelpFile = "NI-EX.DAT";
// NI-EX.DAT: 75-byte records; the help of an entry line is four of them
// from a byte position (1-based), the first 65 characters of each with
// trailing blanks removed; fewer lines where the file ends.
inline constexpr size_t kBrowserPathHelp = 2501;  // "BROWSER:"
inline constexpr size_t kReportPathHelp = 2876;   // "REPORT PATH:"
std::vector<std::string> BrowserHelpLines(std::string_view content, size_t at);

// The 45 values of HTML-USR.DAT / HTML-DEF.DAT, in file order. The italic
// switch lives only here.
inline constexpr int kHtmlValues = 45;
struct HtmlValues {
  std::array<std::string, kHtmlValues + 1> line{};  // 1..45 as read (numbers as text)
};
HtmlValues HtmlValuesOf(const Settings& s, int italic);
// Puts values first..last (1-based) into the settings; gives the italic
// switch when line 11 is among them (else `italic` unchanged).
void ApplyHtmlValues(Settings& s, const HtmlValues& v, int first, int last, int& italic);
// HTML-USR.DAT as written (45 CR LF lines, numbers in the numeric line form).
std::string FormatHtmlValues(const HtmlValues& v);
// Reads the 45 values after `skip` leading items; nullopt with `why` when
// the file is missing or short.
std::optional<HtmlValues> ReadHtmlValues(const std::string& path, int skip, std::string* why);

// REP-DEF.DAT into the report settings (items 3, 6..10, 12..15, 18, 19, 22,
// 23); false with `why` when the file is missing or short (nothing changed).
bool LoadReportDefaults(Settings& s, const std::string& path, std::string* why);

// The colour picker's named colours (CCN 1..18): 11-character names and texts.
struct NamedColour {
  const char* name;
  const char* text;
};
extern const NamedColour kNamedColours[18];
// True for "#" and six hexadecimal digits.
bool IsColourText(const std::string& text);

}  // namespace hs
