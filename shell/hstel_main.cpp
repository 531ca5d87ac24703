// HSTEL, the chart program: a window on the display, data files in the
// current directory, the start-up and then the main loop until the exit
// routine ends the program or hands over to another program of the suite.
#include <iostream>
#include <memory>

#include "main_loop.h"
#include "screen_sdl.h"
#include "textio.h"

int main() {
  std::unique_ptr<hs::ScreenLayer> screen =
      hs::OpenScreen([] { return std::make_unique<hs::SdlScreen>("HORISTELL"); }, std::cerr);
  if (!screen) return 1;
  hs::RunState state;
  try {
    return hs::RunChartProgramLoop(*screen, state);
  } catch (const hs::FileError& e) {
    // "File not found: CHARTIN" and the other fatal file errors end the
    // program with their one line, after the window is gone.
    screen.reset();
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const hs::InputEnded&) {
    return 0;  // the window was closed
  }
}
