// What the help viewer shows of a help line, for the tests: the bar's
// text, the line without its colour marks, cut to the window's width.
#pragma once

#include <string>
#include <vector>

#include "help.h"
#include "textio.h"

namespace hs::testing {

inline std::string ShownText(const std::string& line) {
  std::string out;
  size_t i = 0;
  if (!line.empty() && line[0] == kMarkBar) {
    const size_t t = line.find(kMarkText);
    i = t == std::string::npos ? 1 : t + 1;
  }
  while (i < line.size()) {
    if (line[i] == kMarkColour) {
      i += 4;
      continue;
    }
    out += line[i++];
  }
  return PadRight(out.substr(0, 76), 76);
}

// The first text row of the viewer window for a page of n lines.
inline int ViewerTop(int n) { return n > 15 ? 2 : 4; }

// The first text row of the viewer on the screen: 2 when its buttons
// stand on row 23, else 4.
inline int ViewerTopOn(const ScreenLayer& screen) {
  return screen.RowText(2 + 21, 1, 80).find(" DOWN ") != std::string::npos ? 2 : 4;
}

// The help file's lines first..last (1-based, CR LF ends).
inline std::vector<std::string> HelpLines(const std::string& path) {
  return SplitLines(ReadWholeFile(path).value_or(""));
}

}  // namespace hs::testing
