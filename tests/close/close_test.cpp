// Closing the programs from outside under SDL's dummy video driver: the
// window's close request (SDL_QUIT, as the close button, a window-manager
// close or SIGTERM give it) on the chart screen and in its menus ends the
// chart program through the exit routine, as Quit does; the built HSTEL,
// HSLOGO and CHARTIN end cleanly on SIGTERM.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "main_loop.h"
#include "scratch_folder.h"
#include "screen_sdl.h"
#include "textio.h"

namespace hs {
namespace {

namespace fs = std::filesystem;
using testing_common::ChildProcess;
using testing_common::CopyFilesInto;
using testing_common::ScratchFolder;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const fs::path& p) { return SplitLines(Slurp(p)); }

// The files of one run: the installation files, the glyphs, the suite on.
void PrepareFolder(const ScratchFolder& folder) {
  CopyFilesInto(folder.Fs(), {HS_DATA_DIR, HS_GLYPH_DIR});
  std::ofstream(folder.File("MISC.DAT"), std::ios::binary) << " 1 \r\n 7 \r\n 9 \r\n 1 \r\n";
}

// What Quit leaves: the suite token 0 (lines 1..3 kept), CPM(6) 1 in
// PATH.DAT and the chart mode code of a Quit, the settings saved (the
// wheel size the script changed), the current chart in PNC.DAT.
void ExpectWrittenAsQuitWritesThem(const fs::path& dir, const std::string& wheelSize) {
  EXPECT_EQ(Slurp(dir / "MISC.DAT"), " 1 \r\n 7 \r\n 9 \r\n 0 \r\n");
  const std::vector<std::string> path = Lines(dir / "PATH.DAT");
  ASSERT_GE(path.size(), 18u);
  EXPECT_EQ(path[8], " 1 ");
  EXPECT_EQ(path[17], "EX");
  const std::vector<std::string> prefs = Lines(dir / "PREF-CHT.DAT");
  bool found = false;
  for (size_t i = 0; i + 1 < prefs.size(); ++i)
    if (prefs[i].find("W(1-5)") != std::string::npos) {
      EXPECT_EQ(prefs[i + 1], wheelSize);
      found = true;
    }
  EXPECT_TRUE(found);
  EXPECT_GT(Lines(dir / "PNC.DAT").size(), 13u);
}

// The window backend with a script of window events, each sent once the
// program has waited a while for input after the one before (so that no
// menu discards a key typed ahead).
class ScriptedWindow : public SdlScreen {
 public:
  static constexpr double kGap = 0.3;  // seconds between events
  ScriptedWindow() : SdlScreen("test", 1) {}

  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = WindowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    script_.push_back(e);
  }
  void Close() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    script_.push_back(e);
  }
  // SIGTERM to this process: SDL turns it into the same close request.
  void Terminate() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    script_.push_back(e);
  }
  bool ScriptDone() const { return script_.empty(); }

  std::string ReadKey() override {
    if (!script_.empty() && Seconds() - last_ >= kGap) {
      SDL_Event e = script_.front();
      script_.pop_front();
      last_ = Seconds();
      if (e.type == SDL_USEREVENT) std::raise(SIGTERM);
      else SDL_PushEvent(&e);
    }
    return SdlScreen::ReadKey();
  }

 private:
  std::deque<SDL_Event> script_;
  double last_ = 0;
};

struct WindowCase {
  const char* where;
  std::vector<SDL_Keycode> keys;  // after "w" on the chart screen
  bool bySignal;
};

TEST(WindowClose, OnTheChartScreenAndInMenusTheFilesAreWrittenAsQuitWritesThem) {
  const WindowCase cases[] = {
      {"the chart screen", {}, false},
      {"the house-system menu", {SDLK_m, SDLK_h}, false},
      {"the main menu", {SDLK_x}, false},
      {"the chart screen, by SIGTERM", {}, true},
      {"the main menu, by SIGTERM", {SDLK_x}, true},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.where);
    const ScratchFolder folder("hs_close");
    PrepareFolder(folder);
    std::unique_ptr<ScriptedWindow> window;
    try {
      window = std::make_unique<ScriptedWindow>();
    } catch (const NoDisplay& e) {
      GTEST_SKIP() << "no dummy video driver: " << e.what();
    }
    window->Key(SDLK_w);  // wheel size .7 -> .75, kept by the settings
    for (SDL_Keycode k : c.keys) window->Key(k);
    if (c.bySignal) window->Terminate();
    else window->Close();
    RunState state;
    state.dataDir = folder.Path();
    std::string handedOver;
    state.runProgram = [&](const std::string&, const std::string& program) { handedOver = program; };
    EXPECT_EQ(RunChartProgramLoop(*window, state), 0);
    EXPECT_TRUE(window->ScriptDone());
    EXPECT_EQ(handedOver, "");
    window.reset();
    ExpectWrittenAsQuitWritesThem(folder.Fs(), " .75 ");
  }
}

// ----------------------------------------------------- the built programs

// Waits until the program's log holds `text`.
bool LogShows(const fs::path& log, const std::string& text, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (Slurp(log).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(ProgramClose, HstelOnSigtermEndsThroughTheExitRoutine) {
  const ScratchFolder folder("hs_close_hstel");
  PrepareFolder(folder);
  ChildProcess hstel(std::string(HS_BIN_DIR) + "/HSTEL", folder.Fs(), {"HORISTELL_TIMING=1"});
  ASSERT_TRUE(hstel.Started());
  ASSERT_TRUE(LogShows(folder.Fs() / "child.log", "first chart screen", 20)) << Slurp(folder.Fs() / "child.log");
  hstel.Signal(SIGTERM);
  EXPECT_EQ(hstel.WaitForEnd(10), 0);
  ExpectWrittenAsQuitWritesThem(folder.Fs(), " .7 ");
}

TEST(ProgramClose, HslogoOnSigtermEndsWithoutStartingTheChartProgram) {
  const ScratchFolder folder("hs_close_logo");
  PrepareFolder(folder);
  std::ofstream(folder.File("MISC.DAT"), std::ios::binary) << " 1 \r\n 7 \r\n 9 \r\n 0 \r\n";
  // No HSTEL in the folder: a hand-over would end with "File not found".
  ChildProcess logo(std::string(HS_BIN_DIR) + "/HSLOGO", folder.Fs());
  ASSERT_TRUE(logo.Started());
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // in the animation
  logo.Signal(SIGTERM);
  EXPECT_EQ(logo.WaitForEnd(10), 0);
  EXPECT_EQ(Slurp(folder.Fs() / "child.log"), "");
  EXPECT_EQ(Slurp(folder.Fs() / "MISC.DAT"), " 1 \r\n 7 \r\n 9 \r\n 0 \r\n");  // the suite not started
}

TEST(ProgramClose, ChartinOnSigtermEndsWithoutChangesOrAHandOver) {
  const ScratchFolder folder("hs_close_chartin");
  PrepareFolder(folder);
  const std::string pnc = Slurp(folder.Fs() / "PNC.DAT"), list = Slurp(folder.Fs() / "N1.TXT");
  ChildProcess chartin(std::string(HS_BIN_DIR) + "/CHARTIN", folder.Fs());
  ASSERT_TRUE(chartin.Started());
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // on its list page
  chartin.Signal(SIGTERM);
  EXPECT_EQ(chartin.WaitForEnd(10), 0);
  EXPECT_EQ(Slurp(folder.Fs() / "PNC.DAT"), pnc);
  EXPECT_EQ(Slurp(folder.Fs() / "N1.TXT"), list);
  EXPECT_EQ(Slurp(folder.Fs() / "child.log"), "");
}

}  // namespace
}  // namespace hs
