// pictures: saving the chart screen as a picture, showing it, printing it.
//
// Owns: the picture layout of the chart screen (the wheel raised and moved
// to the middle, or the whole screen with its data), the picture area
// table, the print colours and their restore, the files of one saved
// picture (NAME.PCX, and beside it NAME.PNG at the screen's size and
// NAME-2X.PNG at twice that; NAME.GIF through CVTGIF), ORIG.PCX, showing a
// picture (in the program or through WINGIF), printing through the
// system's print queue, and the PRN/SAVE OPTIONS switches.
// Does not own: the PCX / PNG formats (picture.h), GIF (CVTGIF), the wheel
// (wheel.h), the menus of the chart screen (main_loop, commands).
// Depends on: run_state (Settings SCRPIC, SYSPRN, SCRCOL, SCRFRM, WHLDAT,
// SCRNAME), wheel, picture, run_program.
//
// Settings: SCRPIC 1 makes a GIF of every picture; SCRCOL 1 draws it in
// the print colours (black on white); SCRFRM 1 frames it; WHLDAT 1 takes
// the whole screen with its data panels instead of the wheel alone;
// SYSPRN 1 shows the picture with the viewer WINGIF in a window of its own.
#pragma once

#include <string>

#include "picture.h"
#include "run_state.h"
#include "wheel.h"

namespace hs {

// The picture area for wheel proportion f (W[1] as the picture is drawn):
// the table is tested line by line and a later matching line wins; the
// whole-screen layout is (0, 0)-(635, 480). Areas are half-open.
PictureArea ChoosePictureArea(double f, bool fullScreen) noexcept;

// "" when `name` may be used as a picture name (letters, digits, "-" and
// "_", at most kPictureNameLength; "" stands for "SCRN"), else the line that
// says why not.
inline constexpr size_t kPictureNameLength = 8;
std::string PictureNameProblem(const std::string& name);

// What a picture run did, for the line shown on the chart screen after it.
struct PictureOutcome {
  bool written = false;   // NAME.PCX was written
  std::string message;    // "" or one line ("Cannot write WHEEL.PCX" ...)
};

// Saves the chart screen as picture `pictureName` ("" = "SCRN"): prepare
// the picture layout, write NAME.PCX (and its PNGs), have CVTGIF make the
// GIF when SCRPIC is 1 or `reportRun` asks for it, show the picture when no
// GIF is made or SYSPRN is 1, and restore the screen. In a report run the
// name is taken in small letters (the HTML report names its pictures so),
// ORIG.PCX is not used and the picture is not shown: the report puts its
// own screen back. The caller draws the chart screen again afterwards.
PictureOutcome SavePicture(ScreenLayer& screen, GlyphLibrary& glyphs, RunState& state, const ChartView& chartScreen,
                           std::string pictureName, bool reportRun = false);

// Shows NAME.PCX: on a screen of colour 7 unless WHLDAT is 1; waits for a
// key or a click when SYSPRN is 0, else clears the screen and runs
// "WINGIF NAME.PCX". "" or the one line that says what went wrong.
std::string ShowPicture(ScreenLayer& screen, RunState& state, const std::string& pictureName);

// Draws the chart screen in the picture layout and sends it to the
// system's print queue (lp) as a PNG; the screen is restored. The line to
// show: sent, or why not ("No printer: ...").
std::string PrintChartPicture(ScreenLayer& screen, GlyphLibrary& glyphs, RunState& state,
                              const ChartView& chartScreen);

}  // namespace hs
