// The files of the preference screens: HTML-USR.DAT / HTML-DEF.DAT
// (READER 0), REP-DEF.DAT (READER 1) and the help lines of NI-EX.DAT drawn
// as the entry lines show them (READER 2).
#include "fuzz_support.h"
#include "prefs.h"
#include "screen_memory.h"
#include "settings.h"
#include "textio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  const std::string_view bytes = hs::fuzz::Bytes(data, size);
  hs::Settings s;
#if HS_FUZZ_READER == 0
  // The same bytes are read under both names, each with its own skip: 0 for HTML-USR.DAT, 2 for
  // HTML-DEF.DAT.
  for (int skip : {0, 2}) {
    const std::string path = hs::fuzz::Put(skip == 0 ? "HTML-USR.DAT" : "HTML-DEF.DAT", bytes);
    std::string why;
    if (const auto v = hs::ReadHtmlValues(path, skip, &why)) {
      int italic = 0;
      hs::ApplyHtmlValues(s, *v, 1, hs::kHtmlValues, italic);
      // What the screens write reads back as the same settings.
      const std::string written = hs::FormatHtmlValues(hs::HtmlValuesOf(s, italic));
      // Skip is 0 in both rounds, since the formatted text is put in the file with nothing before
      // it.
      const auto back = hs::ReadHtmlValues(hs::fuzz::Put("BACK.DAT", written), 0, &why);
      if (!back) __builtin_trap();
      // A fresh Settings, so that what matches below came through the file and not from s.
      hs::Settings t;
      int italic2 = 0;
      hs::ApplyHtmlValues(t, *back, 1, hs::kHtmlValues, italic2);
      if (hs::FormatHtmlValues(hs::HtmlValuesOf(t, italic2)) != written) __builtin_trap();
    } else if (why.empty()) {
      __builtin_trap();
    }
  }
#elif HS_FUZZ_READER == 2
  static hs::MemoryScreen screen;
  for (const size_t at : {hs::kBrowserPathHelp, hs::kReportPathHelp, size_t{1}}) {
    const std::vector<std::string> lines = hs::BrowserHelpLines(bytes, at);
    if (lines.size() > 4) __builtin_trap();
    // Rows are 16 apart, so four lines, the most let through above, are drawn at 16, 32, 48 and
    // 64.
    int y = 16;
    for (const std::string& line : lines) {
      if (line.size() > 65) __builtin_trap();
      screen.DrawText(y, 3, hs::PadRight(line, 65), 15);
      y += 16;
    }
  }
#else
  std::string why;
  // The load ends before why is looked at; a file may be refused, but not without a reason.
  if (!hs::LoadReportDefaults(s, hs::fuzz::Put("REP-DEF.DAT", bytes), &why) && why.empty()) __builtin_trap();
  // Checked after a refused file too, so a failed load must also leave these in range.
  if (s.REPC < 0 || s.REPC > 4 || s.EDITM < 0 || s.EDITM > 3) __builtin_trap();
#endif
  return 0;
}
