// hscalc's lines: the reading of one input line (month day year clockTime
// amPm latitude longitude zone houseSystem) and the line answered for it.
//
// Owns: the input line's fields and checks, the output line's form.
// Does not own: the calculation (astro), standard input and output (main).
// Depends on: astro.
#pragma once

#include <optional>
#include <string>

namespace hs {
struct ChartMoment;
}

namespace hs::hscalc {

struct LineAnswer {
  bool ok = false;
  std::string text;  // the results line, or why the line is malformed
};

// nullopt for a blank line (it is skipped). precise: the Precise ephemeris,
// every longitude and cusp printed to four decimals from its doubles.
std::optional<LineAnswer> AnswerLine(const std::string& line, bool precise = false);
// The results line of a moment (or why the Precise ephemeris gives none).
LineAnswer AnswerMoment(const ChartMoment& moment, bool precise = false);

}  // namespace hs::hscalc
