// logo: the logo program HSLOGO, the animated title that marks the suite
// as active (MISC.DAT line 4 := 1) and hands over to the chart program.
//
// Owns: the animation, the beam picture STELBEAM.DAT (its format and the
// picture itself), the date and time line.
// Does not own: MISC.DAT's format (tables.h), the screen (screen_layer.h),
// running HSTEL in its place (run_program.h).
// Depends on: screen_layer, tables, run_program.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "screen_layer.h"

namespace hs {

// The timed waits of the animation, in seconds.
inline constexpr double kFadeStepSeconds = 1.5 / 25;   // 25 fade steps, about 1.5 s
inline constexpr double kBoxStepSeconds = 1.0 / 50;    // 50 opening-box steps, about 1 s
inline constexpr double kSweepStepSeconds = 1.0 / 50;  // each of the 44 beam steps
inline constexpr double kPassSeconds = 1.0 / 60;       // display passes, 60 a second
inline constexpr int kSweepPass = 300;                 // the pass that sweeps the beam
inline constexpr double kDisplaySeconds = 10;          // the display loop's length
inline constexpr size_t kBeamBufferBytes = 1200;       // the picture buffer

struct LogoContext {
  std::string dataDir;                  // "" = the current directory
  std::function<std::tm()> localTime;   // the system date and time
  uint32_t seed = 1;                    // the random numbers of the stars
  // Runs the chart program in place of the logo (RunInPlace normally).
  std::function<void(const std::string& dir, const std::string& program)> runInPlace;
};
// The real system: local time, a fresh seed, RunInPlace.
LogoContext SystemLogoContext();

// "12:05 PM": the 12-hour clock, hours and minutes two digits each.
std::string ClockTime12(int hour, int minute);
// Three blanks, "JAN-05-2024", two blanks and ClockTime12.
std::string DateTimeLine(const std::tm& t);

// STELBEAM.DAT: byte 253, two unused 16-bit words, the 16-bit length of
// the data, then the data: a planar image (screen_layer.h).
std::string BeamFileContent(const PlanarImage& image);
// The image in a beam file, nullopt when the file is missing, damaged or
// larger than the picture buffer.
std::optional<PlanarImage> LoadBeamPicture(const std::string& path);
// The beam itself: a cone of light, brightest along its axis.
PlanarImage MakeBeamPicture();

// A raised panel: filled box, t + 1 bevel lines light at the top and left,
// dark at the bottom and right, optional outline (colour >= 1).
void RaisedPanel(ScreenLayer& s, int x, int y, int w, int h, int t, int topLeft, int bottomRight, int fill,
                 bool filled, int outline);

struct LogoResult {
  bool beamLoaded = false;
  int passes = 0;           // display passes run
  bool swept = false;       // the beam sweep was shown
  bool keyPressed = false;  // a key ended the display loop
  bool miscWritten = false;
};

// The animation and the MISC.DAT rewrite, on an open screen.
LogoResult RunLogo(ScreenLayer& screen, const LogoContext& context);

// The whole program: opens the screen, runs the logo, closes the screen,
// runs HSTEL in its place. Returns only on failure (or when the window was
// closed, 0): "no display: <reason>" or the file error on err, exit code 1.
int LogoMain(const ScreenFactory& openScreen, const LogoContext& context, std::ostream& err);

}  // namespace hs
