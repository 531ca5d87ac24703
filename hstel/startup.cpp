#include "startup.h"

#include <ostream>

#include "menus.h"
#include "tables.h"
#include "textio.h"

namespace hs {

StartResult StartUp(ScreenLayer& screen, RunState& state) {
  // 1. The graphics mode and the 80 x 30 text grid are the screen itself.
  // 2. Caps Lock off (the other lock states stay as they are).
  screen.CapsLockOff();
  // 3., 4.
  screen.ClearScreen();
  ApplyStartupPalette(screen);
  // 5.
  LoadAs1(DataPath(state, "AS1.DAT"), state.tables);
  // 6. A closed suite ends the program here, before anything is drawn.
  state.misc = ReadMisc(DataPath(state, "MISC.DAT"));
  if (state.misc.suiteToken() == 0) {
    state.suiteClosed = true;
    return StartResult::SuiteClosed;
  }
  // 7. The code strings (PointCodes .. MonthCodes) are constants.
  // 8., 9. The mouse, twice, as the program always did.
  for (int i = 0; i < 2; ++i) {
    state.mousePresent = screen.MouseReset();
    screen.MouseMoveTo(kPointerHomeX, kPointerHomeY);
  }
  return StartResult::Started;
}

void DrawMainBackground(ScreenLayer& screen) {
  screen.MouseHide();
  screen.ClearScreen();
  // A raised frame round the screen and the program's name at the top.
  for (int i = 0; i < 3; ++i) {
    screen.DrawLine(i, i, 639 - i, i, 10);
    screen.DrawLine(i, i, i, 479 - i, 10);
    screen.DrawLine(i + 1, 479 - i, 639 - i, 479 - i, 7);
    screen.DrawLine(639 - i, 479 - i, 639 - i, i + 1, 7);
  }
  const std::string title = "HORISTELL";
  screen.DrawText(16, 41 - static_cast<int>(title.size()) / 2, title, 11);
  screen.MouseShow();
}

int ChartProgramMain(const ScreenFactory& openScreen, const std::string& dataDir, std::ostream& err,
                     const ChartProgramBody& body) {
  std::unique_ptr<ScreenLayer> screen = OpenScreen(openScreen, err);
  if (!screen) return 1;
  RunState state;
  state.dataDir = dataDir;
  try {
    const int code = body(*screen, state);
    if (state.suiteClosed) {
      // Nothing was drawn; the one line says how the suite is started.
      screen.reset();
      err << kSuiteClosedLine << "\n";
    }
    return code;
  } catch (const FileError& e) {
    // "File not found: CHARTIN" and the other fatal file errors end the
    // program with their one line, after the window is gone.
    screen.reset();
    err << e.what() << "\n";
    return 1;
  } catch (const InputEnded&) {
    return 0;
  }
}

}  // namespace hs
