// HSTEL, the chart program: a window on the display, data files in the
// current directory, the start-up and then the main loop until the exit
// routine ends the program or hands over to another program of the suite.
#include <iostream>
#include <memory>

#include "main_loop.h"
#include "screen_sdl.h"
#include "startup.h"

int main() {
  return hs::ChartProgramMain([] { return std::make_unique<hs::SdlScreen>("HORISTELL"); }, "", std::cerr,
                              hs::RunChartProgramLoop);
}
