// BRFIND: looks for the browser the HTML options asked for (FINDBROW.DAT),
// writes its path to NETSPATH.DAT or IEPATH.DAT, then runs the chart
// program HSTEL again in its place.
#include <cstdlib>
#include <iostream>
#include <string>

#include "finder.h"
#include "run_program.h"
#include "textio.h"

int main() {
  const char* env = std::getenv("PATH");
  std::string searchPath = env ? env : "/usr/local/bin:/usr/bin:/bin";
  searchPath += ":/usr/lib/firefox-esr:/usr/lib/firefox:/usr/lib/chromium:/snap/bin";
  hs::brfind::RunFinder("", searchPath, std::cout);
  try {
    hs::RunInPlace("", "HSTEL");
  } catch (const hs::FileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
