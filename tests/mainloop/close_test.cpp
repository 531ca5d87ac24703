// A close request from outside (the window's close button, a logout,
// SIGTERM) ends the chart program through its exit routine on any screen:
// the state files come out as Quit writes them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exit_routine.h"
#include "menus.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

const std::string kEsc = "\x1b";

struct CloseCase {
  const char* where;
  std::function<void(TypingScreen&)> keys;  // from the chart screen, after "w"
  std::function<void(TypingScreen&)> quit;  // from there to Quit
};

void MainMenuItem(TypingScreen& s, int item) {
  s.TypeExtended(scan::kHome);
  for (int i = 1; i < item; ++i) s.TypeExtended(scan::kDown);
  s.Type("\r");
}

void Nothing(TypingScreen&) {}
void QuitKey(TypingScreen& s) { s.Type("q"); }
void OutOfMenuThenQuit(TypingScreen& s) {
  s.Type(kEsc);
  s.Type("q");
}

const std::vector<CloseCase>& Cases() {
  static const std::vector<CloseCase> cases = {
      {"the chart screen", Nothing, QuitKey},
      {"the orb-set view", [](TypingScreen& s) { s.Type("o"); }, QuitKey},
      {"the full aspect list", [](TypingScreen& s) { s.Type("="); }, QuitKey},
      {"after the m prefix", [](TypingScreen& s) { s.Type("m"); },
       [](TypingScreen& s) {
         s.Type(" ");
         s.Type("q");
       }},
      {"the house-system menu", [](TypingScreen& s) { s.TypeKeys("mh"); }, OutOfMenuThenQuit},
      {"the main menu", [](TypingScreen& s) { s.Type("x"); }, QuitKey},
      {"the options menu",
       [](TypingScreen& s) {
         s.Type("x");
         MainMenuItem(s, 6);
       },
       OutOfMenuThenQuit},
      {"the aspect types menu",
       [](TypingScreen& s) {
         s.Type("x");
         MainMenuItem(s, 6);
         MainMenuItem(s, 1);
       },
       [](TypingScreen& s) {
         s.Type(kEsc);
         OutOfMenuThenQuit(s);
       }},
      {"the house-system menu of the main menu",
       [](TypingScreen& s) {
         s.Type("x");
         MainMenuItem(s, 5);
       },
       OutOfMenuThenQuit},
  };
  return cases;
}

// The four files the exit routine writes, with the chart mode code blanked
// where it stands (PATH.DAT line 18, QX$ of PREF-CHT.DAT): a close is a
// Quit request ("EX") wherever it comes, while Quit from the main menu
// leaves the code empty.
struct ExitFiles {
  std::string misc, path, settings, pnc;
  bool operator==(const ExitFiles&) const = default;
};

class CloseRun : public ChartRun {
 protected:
  std::string WithoutCode(const std::string& name, int line) const {
    std::vector<std::string> lines = FileLinesOf(File(name));
    if (line >= 1 && line <= static_cast<int>(lines.size())) lines[static_cast<size_t>(line - 1)] = "<QX>";
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }
  ExitFiles Files() const {
    const std::vector<std::string> prefs = FileLinesOf(File("PREF-CHT.DAT"));
    int qx = 0;
    for (size_t i = 0; i < prefs.size(); ++i)
      if (prefs[i].find("QX$") != std::string::npos) qx = static_cast<int>(i) + 6;
    return {ReadFile(File("MISC.DAT")), WithoutCode("PATH.DAT", 18), WithoutCode("PREF-CHT.DAT", qx),
            ReadFile(File("PNC.DAT"))};
  }
  void Fresh() {
    TearDown();
    SetUp();
    screen_ = TypingScreen();
    Restart();
    handedOverTo_.clear();
    ended_ = false;
  }
};

TEST_F(CloseRun, CloseOnAnyScreenWritesTheFilesAsQuitDoes) {
  for (const CloseCase& c : Cases()) {
    SCOPED_TRACE(c.where);
    // Quit from there after one change of the wheel size, which the
    // settings file keeps.
    Fresh();
    screen_.Type("w");
    c.keys(screen_);
    c.quit(screen_);
    ASSERT_EQ(Run(), 0);
    const ExitFiles quit = Files();
    EXPECT_EQ(FileLinesOf(File("MISC.DAT")).at(3), " 0 ");
    EXPECT_EQ(FileLinesOf(File("PATH.DAT")).at(8), " 1 ");  // CPM(6): the run ended with Quit
    EXPECT_NE(ReadFile(File("PREF-CHT.DAT")), ReadFile(fs::path(HS_DATA_DIR) / "PREF-CHT.DAT"));

    // The same keys, then a close instead.
    Fresh();
    screen_.Type("w");
    c.keys(screen_);
    screen_.Close();
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(ended_);  // ended by the close, not by the end of the script
    EXPECT_EQ(handedOverTo_, "");
    const ExitFiles closed = Files();
    EXPECT_EQ(closed.misc, quit.misc);
    EXPECT_EQ(closed.path, quit.path);
    EXPECT_EQ(closed.settings, quit.settings);
    EXPECT_EQ(closed.pnc, quit.pnc);
    EXPECT_EQ(FileLinesOf(File("PATH.DAT")).at(17), "EX");
  }
}

// A close whose save fails does not lose the changes without a word: the
// window stays open with the file named and Retry / Leave, as after q.
TEST_F(CloseRun, CloseWhoseSaveFailsAsksRetryOrLeave) {
  struct Case {
    const char* answer;
    int code;
  } const cases[] = {{"l", kExitUnsaved}, {"r", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Fresh();
    fs::create_directory(File("PNC.DAT.tmp"));
    screen_.Type("w");
    screen_.Close();
    screen_.Check([&] {
      EXPECT_EQ(screen_.RowText(28, 2, 41), "Not saved: Retry, or Leave without saving");
      EXPECT_EQ(Trim(screen_.RowText(29, 2, 58)), "Cannot write PNC.DAT: Is a directory");
      EXPECT_NE(screen_.RowText(28, 61, 20).find("Retry"), std::string::npos);
      if (c.code == 0) fs::remove(File("PNC.DAT.tmp"));
    });
    screen_.Type(c.answer);
    EXPECT_EQ(Run(), c.code);
    EXPECT_FALSE(ended_);
    EXPECT_EQ(FileLinesOf(File("MISC.DAT")).at(3), c.code == 0 ? " 0 " : " 1 ");
  }
}

}  // namespace
}  // namespace hs::testing
