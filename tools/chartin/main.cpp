// CHARTIN: adds a chart to a chart list file, then runs the chart program
// HSTEL in its place.
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "entry.h"

int main() {
  hs::chartin::RunEntry(".", std::cin, std::cout);
  std::cout.flush();
  char name[] = "HSTEL";
  char* const args[] = {name, nullptr};
  ::execv("./HSTEL", args);
  std::fprintf(stderr, "File not found: HSTEL\n");
  return 1;
}
