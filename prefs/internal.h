// The preference screens' shared machinery: the menus as tables of item
// texts and choice functions, walked by one loop (prefs.cpp); the HTML
// options and the colour picker (html_options.cpp) add their menus to it.
#pragma once

#include <string>
#include <vector>

#include "menus.h"
#include "prefs.h"

namespace hs::prefs {

enum class Id {
  kPreferences, kChartWheel, kChartOptions2, kDataDisplay, kMenus, kCalculation,
  kReportOptions, kAnalysisData, kUserAnal1, kUserAnal2, kInterpretation,
  kUserInterp1, kUserInterp2, kUserInterp3, kPrnSave, kDefaults,
  kHtml1, kHtml2, kHtml3, kHtml4, kHtml5, kHtml6, kHtml7, kHtml8, kHtml9, kBackground,
  kCount
};

struct Ctx {
  ScreenLayer& screen;
  RunState& st;
  const PrefsHooks& hooks;
  bool fromReport = false;
  int italic = 0;  // the italic-text switch of the HTML options
  std::string MainMenuText() const { return fromReport ? "Report Menu" : "Main Menu"; }
};

// What a choice leads to.
struct Go {
  enum Kind { kStay, kTo, kLeave } kind = kStay;
  Id to = Id::kPreferences;
  PrefsResult result;
};
inline Go Stay() { return {}; }
inline Go To(Id id) { return {Go::kTo, id, {}}; }
inline Go Leave(PrefsLeave how) { return {Go::kLeave, Id::kPreferences, {how, "", ""}}; }
inline Go LeaveToMainMenu(const Ctx& c) { return Leave(c.fromReport ? PrefsLeave::kReportMenu : PrefsLeave::kMainMenu); }
inline Go Command(std::string command, std::string code) {
  return {Go::kLeave, Id::kPreferences, {PrefsLeave::kChartCommand, std::move(command), std::move(code)}};
}

struct MenuDef {
  Id id;
  const char* title;
  std::vector<std::string> (*items)(const Ctx&);
  Go (*choose)(Ctx&, int item, bool forward);
  Id back;  // where Escape goes
};
// The menus of the HTML options (html_options.cpp).
const MenuDef* HtmlMenuDef(Id id);

// A menu of the screens with its items (slot: its place in the menu
// position table), and the screen it is run on: the background, the panel
// behind the menu and the information panel.
Menu PrefsMenu(int slot, const std::string& title, const std::vector<std::string>& items);
void ShowMenuScreen(Ctx& c, const Menu& m, const std::string& first, const std::string& second);

// Shared steps of the screens.
std::string Mark(std::string_view text, bool on);  // text + character 17
// The two lines of the information panel under the menus.
void ShowInfo(Ctx& c, const std::string& first, const std::string& second);
// The colour picker's sample of the colour being edited: palette entry 2,
// the one least seen behind the picker (given back when the picker ends), in a box right of "Color: #RRGGBB" on
// the information panel.
inline constexpr int kColourSampleEntry = 2;
inline constexpr int kColourSampleX = 8 * 76 - 2, kColourSampleY = 16 * 28 + 1;
// After a defaults action: its two lines and a one-item "CONTINUE" menu.
void ShowDone(Ctx& c, const std::string& first, const std::string& second);
// A one-line entry under a title line; false when Escape left it.
bool EnterLine(Ctx& c, const std::string& title, std::string& text, int maxLength,
               const std::vector<std::string>& help = {});
// Steps v by +1 / -1 within lo..hi, wrapping to the other end.
int StepWrap(int v, bool forward, int lo, int hi, int step = 1) noexcept;
inline int Flip(int v) noexcept { return v == 1 ? 0 : 1; }
std::string DataFile(const Ctx& c, const char* name);

}  // namespace hs::prefs
