#include "pictures.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "gif_file.h"
#include "menus.h"
#include "run_program.h"
#include "textio.h"

namespace hs {

namespace {

constexpr const char* kOriginalPicture = "ORIG.PCX";
constexpr const char* kDefaultPictureName = "SCRN";
constexpr const char* kPrintPicture = "PRINT.PNG";

// The largest W[1] of a picture: of the wheel alone, and of the whole screen.
constexpr double kPictureWheelMax = 0.969;
constexpr double kFullScreenWheelMax = 0.889;
constexpr double kNatalRaise = 0.05;

struct PictureFlags {
  bool fullScreen, frame, makeGif, viewInWindows, printColours;
};
PictureFlags FlagsOf(const Settings& s) {
  return {s.WHLDAT == 1, s.SCRFRM == 1, s.SCRPIC == 1, s.SYSPRN == 1, s.SCRCOL == 1};
}

// A program of the suite in the data folder, as it is started.
std::string SuiteProgram(const RunState& state, const char* name) {
  return state.dataDir.empty() ? std::string("./") + name : state.dataDir + "/" + name;
}

// The palette entries the picture layout changes, to put back after it.
struct KeptColours {
  std::array<std::array<uint8_t, 3>, 16> entries{};
};
KeptColours KeepColours(const ScreenLayer& screen) {
  KeptColours k;
  for (int a = 0; a < 16; ++a) k.entries[static_cast<size_t>(a)] = screen.PaletteEntry(a);
  return k;
}

// A chart screen view drawn with the picture's own Settings.
ChartView PictureView(const ChartView& v, const Settings& s) {
  ChartView p(s, v.tables, v.chart, v.aspects);
  p.wheelRotation = v.wheelRotation;
  p.outer = v.outer;
  p.titleLines = v.titleLines;
  p.houseTitle = v.houseTitle;
  p.selectionTitle = v.selectionTitle;
  p.listFirst = v.listFirst;
  p.pictureMode = true;
  return p;
}

// Step 1 and the area of step 2: the chart screen drawn in the picture
// layout; gives the area to write. The wheel is raised for a natal chart.
PictureArea DrawPictureLayout(ScreenLayer& screen, GlyphLibrary& glyphs, RunState& state, const ChartView& chartScreen,
                              const PictureFlags& flags) {
  if (flags.printColours) {
    screen.SetPalette(0, 63, 63, 63);
    screen.SetPalette(13, 54, 25, 53);
    screen.SetPalette(14, 52, 39, 0);
  }
  screen.FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 7);
  // Colour 1 is black in every picture: the frame and the titles.
  screen.SetPalette(1, 0, 0, 0);
  Settings s = state.settings;
  double w1 = s.W[1];
  if (chartScreen.outer == nullptr) w1 += kNatalRaise;
  w1 = std::min(w1, flags.fullScreen ? kFullScreenWheelMax : kPictureWheelMax);
  s.W[1] = static_cast<float>(w1);
  ChartView view = PictureView(chartScreen, s);
  view.wheelSizeMax = kPictureWheelMax;
  const bool preview = state.menus.panel.printPreview;
  state.menus.panel.printPreview = flags.printColours;
  if (flags.fullScreen) {
    DrawChartScreen(screen, state.menus, glyphs, view);
  } else {
    view.centreX = kScreenWidth / 2;
    DrawWheel(screen, state.menus, glyphs, view);
  }
  state.menus.panel.printPreview = preview;
  const PictureArea area = ChoosePictureArea(s.W[1], flags.fullScreen);
  if (flags.frame) {
    // The frame of the wheel side runs round its edge, clear of the titles.
    if (flags.fullScreen)
      screen.DrawBox(0, 0, layout::kColumnX - 1, kScreenHeight - 1, 1);
    else
      screen.DrawBox(area.x1, area.y1, area.x2 - 1, area.y2 - 1, 1);
  }
  return area;
}

// Step 5: the colours back (colour 1 too, which the frame made black), and
// the chart screen's wheel side from ORIG.PCX.
void RestoreChartScreen(ScreenLayer& screen, RunState& state, const KeptColours& kept, bool fromOriginal) {
  for (int a = 0; a < 16; ++a) {
    const auto& e = kept.entries[static_cast<size_t>(a)];
    screen.SetPalette(a, e[0], e[1], e[2]);
  }
  if (fromOriginal) {
    screen.ClearScreen();
    DrawPcxFile(screen, DataPath(state, kOriginalPicture), kOriginalPicture);
  }
  screen.DrawLine(0, 479, kScreenWidth - 1, 479, 1);
}

// Step 2's files: NAME.PCX, and beside it NAME.PNG and NAME-2X.PNG. The
// user's three are replaced together (each flushed to the disk, then all
// renamed, then the folder flushed once); a report's are files made again,
// the PCX first. True when the PCX was written; `message` is the line that
// names a file that could not be.
bool WritePictureFiles(const RunState& state, const IndexedPicture& picture, const std::string& pictureName,
                       bool reportRun, std::string& message) {
  const std::string pcx = DataPath(state, pictureName + (reportRun ? ".pcx" : ".PCX"));
  const std::string png1 = DataPath(state, pictureName + (reportRun ? ".png" : ".PNG"));
  const std::string png2 = DataPath(state, pictureName + (reportRun ? "-2x.png" : "-2X.PNG"));
  std::vector<std::pair<std::string, std::optional<std::string>>> files = {
      {pcx, EncodePcx(picture)}, {png1, EncodePng(picture, 1, true)}, {png2, EncodePng(picture, 2, true)}};
  // A PNG that cannot be made (libpng failed) leaves the PCX written alone.
  std::string unmade;
  for (size_t i = 1; i < files.size(); ++i)
    if (!files[i].second && unmade.empty()) unmade = "Cannot write " + files[i].first;
  FileOutcome written;
  if (reportRun) {
    for (size_t i = 0; i < files.size() && written; ++i)
      if (files[i].second) {
        const FileOutcome one = WriteRemadeFile(files[i].first, *files[i].second);
        if (!one && i == 0) return message = one.message, false;
        written = one;
      }
  } else {
    FileBatch batch;
    for (auto& [path, bytes] : files)
      if (bytes) batch.Add(path, std::move(*bytes));
    written = batch.Commit();
    if (!written) return message = written.message, false;
  }
  if (!written) message = written.message;
  else if (!unmade.empty()) message = unmade;
  return true;
}

}  // namespace

PictureArea ChoosePictureArea(double f, bool fullScreen) noexcept {
  if (fullScreen) return {0, 0, 635, 480};
  struct Line {
    double low, high;
    PictureArea area;
  };
  // f > 0.90 has no upper bound.
  constexpr Line kLines[] = {
      {0.90, 99.0, {80, 0, 560, 480}},    {0.84, 0.90, {90, 10, 550, 470}},  {0.79, 0.85, {100, 20, 540, 460}},
      {0.74, 0.80, {115, 35, 525, 445}},  {0.69, 0.75, {130, 50, 510, 430}}, {0.64, 0.70, {140, 60, 500, 420}},
  };
  // Below every line the smallest wheel's area serves.
  PictureArea chosen = kLines[std::size(kLines) - 1].area;
  bool matched = false;
  for (const Line& l : kLines)
    if (f > l.low && f < l.high) {
      chosen = l.area;
      matched = true;
    }
  if (!matched && f >= 0.90) chosen = kLines[0].area;
  return chosen;
}

std::string PictureNameProblem(const std::string& name) {
  if (name.size() > kPictureNameLength)
    return "A picture name has at most " + std::to_string(kPictureNameLength) + " characters";
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
      return "A picture name holds only letters, digits, - and _";
  return "";
}

std::string ShowPicture(ScreenLayer& screen, RunState& state, const std::string& pictureName) {
  const PictureFlags flags = FlagsOf(state.settings);
  const std::string file = pictureName + ".PCX";
  if (!flags.fullScreen) screen.FillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 7);
  const std::string problem = DrawPcxFile(screen, DataPath(state, file), file);
  if (!flags.viewInWindows) WaitKeyOrClick(screen, state.menus);
  screen.ClearScreen();
  if (!problem.empty()) return problem;
  if (!flags.viewInWindows) return "";
  // What the viewer says when it refuses the picture comes to the chart
  // screen's message line, not to a terminal the user may not see.
  std::FILE* said = std::tmpfile();
  RunPlace place;
  place.stderrFd = said ? fileno(said) : -1;
  const RunOutcome run = RunAndWait(SuiteProgram(state, "WINGIF"), {DataPath(state, file)}, place);
  std::string line;
  if (said) {
    std::rewind(said);
    char buf[256] = {};
    if (std::fgets(buf, sizeof buf, said)) line = buf;
    std::erase_if(line, [](char c) { return static_cast<unsigned char>(c) < 32; });
    std::fclose(said);
  }
  if (!run.started) return "File not found: WINGIF";
  if (run.exitCode != 0)
    return line.empty() ? "WINGIF could not show " + file + " (status " + std::to_string(run.exitCode) + ")"
                        : AsUserKnowsIt(state, line);
  return "";
}

PictureOutcome SavePicture(ScreenLayer& screen, GlyphLibrary& glyphs, RunState& state, const ChartView& chartScreen,
                           std::string pictureName, bool reportRun) {
  PictureOutcome outcome;
  if (pictureName.empty()) pictureName = kDefaultPictureName;
  if (const std::string problem = PictureNameProblem(pictureName); !problem.empty()) {
    outcome.message = problem;
    return outcome;
  }
  if (reportRun)
    std::transform(pictureName.begin(), pictureName.end(), pictureName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const PictureFlags flags = FlagsOf(state.settings);
  PointerHidden hidden(screen);
  const KeptColours kept = KeepColours(screen);

  // 1. Keep the wheel side of the chart screen, then the picture layout.
  bool original = false;
  if (!reportRun)
    original = static_cast<bool>(WriteRemadeFile(DataPath(state, kOriginalPicture),
                                                 EncodePcx(CaptureScreenArea(screen, {0, 0, 480, 480}))));
  const PictureArea area = DrawPictureLayout(screen, glyphs, state, chartScreen, flags);

  // 2. The picture, and its PNGs beside it: a saved picture is the user's
  // own; a report's is made again with it.
  const std::string pcx = pictureName + (reportRun ? ".pcx" : ".PCX");
  const IndexedPicture picture = CaptureScreenArea(screen, area);
  outcome.written = WritePictureFiles(state, picture, pictureName, reportRun, outcome.message);

  // 3. The GIF.
  if (outcome.written && (flags.makeGif || reportRun)) {
    const RunOutcome r = RunAndWait(SuiteProgram(state, "CVTGIF"), {DataPath(state, pcx)});
    if (!r.started)
      outcome.message = "File not found: CVTGIF";
    else if (r.exitCode != 0)
      outcome.message = "CVTGIF could not convert " + pcx;
  }

  // 4. Show it.
  if (outcome.written && !reportRun && (!flags.makeGif || flags.viewInWindows)) {
    const std::string shown = ShowPicture(screen, state, pictureName);
    if (outcome.message.empty()) outcome.message = shown;
  }

  // 5. Back to the chart screen.
  RestoreChartScreen(screen, state, kept, original);
  if (outcome.written && outcome.message.empty())
    outcome.message = "Saved " + pcx + (flags.makeGif || reportRun ? ", GIF" : "") + " and PNG";
  return outcome;
}

std::string PrintChartPicture(ScreenLayer& screen, GlyphLibrary& glyphs, RunState& state,
                              const ChartView& chartScreen) {
  const std::string lp = FindInPath("lp");
  if (lp.empty()) return "No printer: the print queue (lp) is not installed";
  const PictureFlags flags = FlagsOf(state.settings);
  PointerHidden hidden(screen);
  const KeptColours kept = KeepColours(screen);
  const bool original = static_cast<bool>(
      WriteRemadeFile(DataPath(state, kOriginalPicture), EncodePcx(CaptureScreenArea(screen, {0, 0, 480, 480}))));
  const PictureArea area = DrawPictureLayout(screen, glyphs, state, chartScreen, flags);
  const IndexedPicture picture = CaptureScreenArea(screen, area);
  RestoreChartScreen(screen, state, kept, original);
  const std::string file = DataPath(state, kPrintPicture);
  if (!WritePicturePng(picture, file, 2, true, Durability::kRemade)) return std::string("Cannot write ") + kPrintPicture;
  const RunOutcome r = RunAndWait(lp, {"-t", "HORISTELL chart", file});
  if (!r.started) return "No printer: the print queue (lp) could not be started";
  if (r.exitCode != 0) return "No printer is set up (lp ended with " + std::to_string(r.exitCode) + ")";
  return "Chart sent to the printer";
}

}  // namespace hs
