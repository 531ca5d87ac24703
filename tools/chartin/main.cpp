// CHARTIN: adds a chart to a chart list file or chooses one of its charts,
// then runs the chart program HSTEL in its place.
#include <iostream>

#include "entry.h"
#include "run_program.h"
#include "textio.h"

int main() {
  hs::chartin::RunEntry(".", std::cin, std::cout);
  try {
    hs::RunInPlace("", "HSTEL");
  } catch (const hs::FileError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
