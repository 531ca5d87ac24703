// A run of the real chart program on the in-memory screen: a temporary
// folder with the installation files and the glyph files, a screen that
// types one key at a time (each key waits until the program has polled for
// a while, so the menu machinery's "discard pending keys" does not eat the
// script), checks that run at given points of the script, and a recorder
// in place of the hand-over to another program.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "main_loop.h"
#include "typing_screen.h"
#include "screen_memory.h"
#include "tables.h"
#include "textio.h"

namespace hs::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const fs::path& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary);
  out << content;
}

// The lines of a text file (CR LF ends).
inline std::vector<std::string> FileLinesOf(const fs::path& p) { return SplitLines(ReadFile(p)); }

class ChartRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("hs-mainloop-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    fs::create_directories(dir_);
    for (const char* from : {HS_DATA_DIR, HS_GLYPH_DIR})
      for (const auto& e : fs::directory_iterator(from))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
    // The suite is active, as after the logo program.
    SetMiscLine(4, " 1 ");
    state_.dataDir = dir_.string();
    state_.runProgram = [this](const std::string& folder, const std::string& program) {
      handedOverIn_ = folder;
      handedOverTo_ = program;
    };
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path File(const std::string& name) const { return dir_ / name; }

  void SetMiscLine(int line, const std::string& text) { SetLine("MISC.DAT", line, text); }
  // Replaces line `line` (1-based) of a CR LF text file of the folder.
  void SetLine(const std::string& name, int line, const std::string& text) {
    auto lines = FileLinesOf(File(name));
    ASSERT_GE(static_cast<int>(lines.size()), line) << name;
    lines[static_cast<size_t>(line - 1)] = text;
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    WriteFile(File(name), out);
  }
  // Replaces items 1..13 of PNC.DAT (the current chart).
  void SetCurrentChart(const std::vector<std::string>& items) {
    for (size_t k = 0; k < items.size(); ++k) SetLine("PNC.DAT", static_cast<int>(k + 1), items[k]);
  }

  // A fresh run state for the next start of the program in the same folder.
  void Restart() {
    RunState fresh;
    fresh.dataDir = state_.dataDir;
    fresh.runProgram = state_.runProgram;
    state_ = fresh;
  }

  // The state after start-up steps 1..14 without the screen: AS1.DAT, then
  // PATH.DAT, the Settings, the menu positions and PNC.DAT.
  void Prepare() {
    LoadAs1(File("AS1.DAT").string(), state_.tables);
    ContinueStartUp(state_);
  }

  // Runs the whole program (start-up, main loop, exit routine) on the
  // typing screen; returns its exit code. The script should end the run
  // (q); a script that runs out ends it with ScriptEnded.
  int Run() {
    int code = -1;
    try {
      code = RunChartProgramLoop(screen_, state_);
    } catch (const ScriptEnded&) {
      ended_ = true;
    }
    EXPECT_TRUE(screen_.ScriptDone()) << "the program stopped before the script was done";
    return code;
  }

  // From the chart screen: the main menu, Options, Preferences.
  void OpenPreferences() {
    screen_.Type("x");
    screen_.TypeExtended(scan::kHome);
    for (int i = 1; i < 6; ++i) screen_.TypeExtended(scan::kDown);
    screen_.Type("\r");
    screen_.TypeExtended(scan::kHome);
    screen_.TypeExtended(scan::kDown);
    screen_.TypeExtended(scan::kDown);
    screen_.Type("\r");
  }

  // Text of the right-hand column, rows from..to, columns 61..80.
  std::string Column(int from, int to) const {
    std::string t;
    for (int r = from; r <= to; ++r) t += screen_.RowText(r, 61, 20) + "\n";
    return t;
  }

  fs::path dir_;
  TypingScreen screen_;
  RunState state_;
  std::string handedOverTo_;
  std::string handedOverIn_;
  bool ended_ = false;
};

}  // namespace hs::testing
