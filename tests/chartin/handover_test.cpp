// The real hand-over: the built HSTEL and CHARTIN in a scratch run folder
// under SDL's dummy video driver, each typing the line of the key script
// that is its own (HORISTELL_KEYS). HSTEL's New Chart runs CHARTIN, the
// form takes a chart and CHARTIN hands back; HSTEL shows that chart on its
// chart screen and quits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chart_list.h"
#include "child_process.h"
#include "path_state.h"
#include "scratch_folder.h"
#include "screen_sdl.h"
#include "textio.h"

namespace hs::chartin {
namespace {

namespace fs = std::filesystem;
using testing_common::ChildProcess;
using testing_common::CopyFilesInto;
using testing_common::ScratchFolder;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(HandOver, KeyScriptLinesAreTakenOneAProgram) {
  EXPECT_EQ(ParseKeyScript("a\\r\\e\\b\\\\\\k68x"),
            (std::vector<std::string>{"a", "\r", "\x1b", "\b", "\\", std::string("\0\x44", 2), "x"}));
  const ScratchFolder folder("hs_chartin_script");
  ASSERT_TRUE(WriteRemadeFile(folder.File("K.TXT"), "ab\r\nc\n"));
  EXPECT_EQ(TakeKeyScriptLine(folder.File("K.TXT")), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ReadWholeFile(folder.File("K.TXT")).value_or(""), "c\n");
  EXPECT_EQ(TakeKeyScriptLine(folder.File("K.TXT")), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(TakeKeyScriptLine(folder.File("K.TXT")).empty());
  EXPECT_TRUE(TakeKeyScriptLine(folder.File("NONE.TXT")).empty());
}

TEST(HandOver, NewChartRunsChartinAndHstelComesBackWithTheChart) {
  const ScratchFolder folder("hs_chartin_handover");
  ASSERT_FALSE(folder.Path().empty());
  CopyFilesInto(folder.Fs(), {HS_DATA_DIR, HS_GLYPH_DIR});
  ASSERT_TRUE(WriteRemadeFile(folder.File("MISC.DAT"), " 1 \r\n 0 \r\n 0 \r\n 1 \r\n"));  // the suite is on
  for (const char* program : {"HSTEL", "CHARTIN"})
    fs::create_symlink(fs::path(HS_BIN_DIR) / program, folder.Fs() / program);
  // HSTEL: New Chart. CHARTIN (on the form, as HSTEL asked for a new
  // chart): the chart, the town from the atlas, F10. HSTEL again: leave the
  // options, Quit.
  const std::string script =
      "d\n"
      "Ann\\rLee\\r1962\\r9\\r3\\r9:45\\rPM\\rSydney\\k80\\r\\k68\n"
      "\\eq\n";
  ASSERT_TRUE(WriteRemadeFile(folder.File("KEYS.TXT"), script));
  ChildProcess run(folder.File("HSTEL"), folder.Fs(),
                   {"HORISTELL_KEYS=" + folder.File("KEYS.TXT"), "HORISTELL_TIMING=1"});
  ASSERT_TRUE(run.Started());
  const int code = run.WaitForEnd(60);
  const std::string log = ReadWholeFile(folder.File("child.log")).value_or("");
  ASSERT_EQ(code, 0) << log;
  EXPECT_EQ(Count(log, "HSTEL: first chart screen"), 1u) << log;  // before New Chart
  const ChartList n1 = ChartList::Numbered(folder.Path(), 1);
  ASSERT_EQ(n1.Count(), 13);
  EXPECT_EQ(n1.ReadLine(13)->substr(0, 30), "Lee            Ann            ");
  EXPECT_EQ(n1.ReadLine(13)->substr(50), "SYDNEY                        AUSTRALIA      33S52   151E12  -10    ");
  // Quit, on the chart screen HSTEL came back to, wrote the chart shown
  // back as the current chart with its computed positions.
  EXPECT_GT(SplitLines(ReadWholeFile(folder.File("PNC.DAT")).value_or("")).size(), 13u);
  EXPECT_EQ(SplitLines(ReadWholeFile(folder.File("PATH.DAT")).value_or("")).at(17), "EX");
  ListPosition pos;
  const PncStartup pnc = ReadPncFile(folder.File("PNC.DAT"), pos);
  ASSERT_TRUE(pnc.chartValid);
  EXPECT_EQ(pnc.chart[2], "Lee");
  EXPECT_EQ(pnc.chart[11], "-33.52");
  EXPECT_EQ(pos.recordNumber, 13);
  EXPECT_EQ(ReadWholeFile(folder.File("KEYS.TXT")).value_or("?"), "");  // every line was typed
}

}  // namespace
}  // namespace hs::chartin
