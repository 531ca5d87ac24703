// Pieces shared by the files of the report library (not a public header).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "report.h"

namespace hs::report_internal {

inline constexpr size_t kWorkWidth = 55;

// A line of blanks into which texts are put at fixed columns (1-based);
// a text never lengthens the line: what falls beyond its end is dropped.
class WorkLine {
 public:
  explicit WorkLine(size_t width = kWorkWidth);
  WorkLine& Put(int column, std::string_view piece);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// First character as stored, the rest in lower case.
std::string Capitalised(std::string_view text);
// The number right-aligned in 2 (" 7", "12").
std::string Right2(long value);

// Sign, whole degrees within it and minutes (60 can appear) of a
// longitude, as the report prints them.
struct DegreeParts {
  int sign = 1;
  int degrees = 0;
  int minutes = 0;
};
DegreeParts PartsOf(double longitude);

// The report file being built: CR LF lines; text lines get the margin and,
// in an HTML page, their characters escaped; tag lines are written as
// they stand.
class Writer {
 public:
  explicit Writer(const ReportInput& in);
  bool Html() const { return html_; }
  const std::string& Margin() const { return margin_; }
  void Raw(std::string_view line);   // a tag line, or exact blanks
  void Empty();                      // an empty line
  void Text(std::string_view line);  // margin + the line
  // margin + pieces joined end to end; tag pieces only in HTML.
  struct Piece {
    std::string text;
    bool tag = false;
  };
  void Pieces(std::initializer_list<Piece> pieces);
  std::string Take() { return std::move(out_); }

 private:
  const ReportInput& in_;
  bool html_;
  std::string margin_;
  std::string out_;
};

}  // namespace hs::report_internal
