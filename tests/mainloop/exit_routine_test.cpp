// The exit routine: which program runs next, and the state files written
// before it, on the installation files.
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>

#include "exit_routine.h"
#include "run_fixture.h"
#include "unreadable.h"

namespace hs::testing {
namespace {

// Walks all eight combinations of the three flags, which fixes their precedence: the browser
// search wins over quit, quit wins over restart, and with no flag set the answer is CHARTIN. An
// empty name means that nothing runs next.
TEST(HandOver, ProgramByFlags) {
  struct Case {
    bool quit, browser, restart;
    const char* program;
  };
  const Case cases[] = {
      {false, false, false, "CHARTIN"}, {true, false, false, ""},      {false, true, false, "BRFIND"},
      {true, true, false, "BRFIND"},    {false, false, true, "HSTEL"}, {true, false, true, ""},
      {false, true, true, "BRFIND"},    {true, true, true, "BRFIND"},
  };
  for (const Case& c : cases) {
    RunState state;
    state.quitFlag = c.quit;
    state.browserSearchFlag = c.browser;
    state.restartFlag = c.restart;
    EXPECT_EQ(HandOverProgram(state), c.program) << "quit " << c.quit << " browser " << c.browser << " restart "
                                                  << c.restart;
  }
}

using ExitRun = ChartRun;

TEST_F(ExitRun, RestartRunsTheChartProgramOnceAndKeepsTheSuiteActive) {
  Prepare();
  state_.restartFlag = true;
  EXPECT_EQ(RunExitRoutine(state_), 0);
  EXPECT_EQ(handedOverTo_, "HSTEL");
  // The routine clears the flag itself, so a later exit from the same state would not restart
  // again.
  EXPECT_FALSE(state_.restartFlag);
  EXPECT_EQ(FileLinesOf(File("MISC.DAT"))[3], " 1 ");
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[8], " 0 ");
}

TEST_F(ExitRun, BrowserSearchRunsTheFinderEvenOnQuit) {
  Prepare();
  state_.browserSearchFlag = true;
  state_.quitFlag = true;
  RunExitRoutine(state_);
  EXPECT_EQ(handedOverTo_, "BRFIND");
  // Quit still closes the suite run and marks the next start.
  EXPECT_EQ(FileLinesOf(File("MISC.DAT"))[3], " 0 ");
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[8], " 1 ");
}

TEST_F(ExitRun, QuitEndsWithoutAHandOver) {
  Prepare();
  state_.quitFlag = true;
  EXPECT_EQ(RunExitRoutine(state_), 0);
  EXPECT_EQ(handedOverTo_, "");
}

TEST_F(ExitRun, MissingFinderIsOneLineAfterTheFiles) {
  Prepare();
  state_.runProgram = nullptr;
  state_.browserSearchFlag = true;
  state_.settings.ADL = 14;
  try {
    RunExitRoutine(state_);
    ADD_FAILURE() << "the hand-over returned";
  } catch (const FileError& e) {
    EXPECT_STREQ(e.what(), "File not found: BRFIND");
  }
  // The changed ADL is on disk although the hand-over threw, so the files are written before the
  // program is looked for.
  EXPECT_EQ(FileLinesOf(File("PREF-CHT.DAT"))[4], " 14 ");
}

// The real hand-over: ./CHARTIN of the current directory replaces the
// process once the files are written (run in a child process).
TEST_F(ExitRun, NewChartRunsChartinInPlace) {
  WriteFile(File("CHARTIN"), "#!/bin/sh\necho \"$0 $#\" > ran.txt\nsed -n 18p PATH.DAT >> ran.txt\nexit 5\n");
  fs::permissions(File("CHARTIN"), fs::perms::owner_all);
  Prepare();
  state_.runProgram = nullptr;
  state_.settings.QX = "DN";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir_.c_str()) != 0) ::_exit(120);
    // Set in the child only, so the state files resolve against the directory just entered; the
    // parent's state_ keeps its path after the fork.
    state_.dataDir = "";
    try {
      RunExitRoutine(state_);
    } catch (...) {
    }
    ::_exit(121);  // the hand-over came back
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
  // "0" means CHARTIN got no arguments, and "DN" with its CR LF shows that PATH.DAT already held
  // the new QX when the script started.
  EXPECT_EQ(ReadFile(File("ran.txt")), "./CHARTIN 0\nDN\r\n");
}

TEST_F(ExitRun, PathCarriesTheLiveValues) {
  Prepare();
  state_.settings.QX = "DN";
  state_.settings.CPM[1] = 1;
  state_.settings.CPM[4] = 0;
  state_.menus.positions[15].x = 600;
  state_.menus.positions[15].y = 120;
  const PathState p = PathForExit(state_);
  EXPECT_EQ(p.QX, "DN");
  EXPECT_EQ(p.CPM[1], 1);
  EXPECT_EQ(p.CPM[4], 0);
  EXPECT_EQ(p.CPM[6], state_.settings.CPM[6]);
  EXPECT_EQ(p.menu15X, 600);
  EXPECT_EQ(p.menu15Y, 120);
  // Only the quit flag changes between the two calls: CPM[6] is copied from the settings until
  // quit forces it to 1.
  state_.quitFlag = true;
  EXPECT_EQ(PathForExit(state_).CPM[6], 1);
}

TEST_F(ExitRun, NoCurrentChartLeavesPncAsItIs) {
  // Must come before Prepare(), which then leaves chartValid false.
  WriteFile(File("PNC.DAT"), "\r\n\r\n");  // damaged: no chart
  const std::string before = ReadFile(File("PNC.DAT"));
  Prepare();
  ASSERT_FALSE(state_.chartValid);
  // The second call, for the message, is evaluated only if the expectation fails.
  EXPECT_TRUE(WriteExitFiles(state_)) << WriteExitFiles(state_).message;
  EXPECT_EQ(ReadFile(File("PNC.DAT")), before);
  EXPECT_EQ(FileLinesOf(File("PATH.DAT")).size(), 24u);
}

TEST_F(ExitRun, HousesThatWereNotDrawnAreNotWritten) {
  Prepare();
  state_.settings.HM = 4;
  // HM stays 4 in the settings, yet 0 is what gets written until the houses have been shown.
  state_.housesShown = false;
  EXPECT_EQ(HousesForExit(state_).HM, 0);
  state_.housesShown = true;
  state_.settings.HNM = 1;
  state_.wheelAngle = 101.5f;
  const PncHouses h = HousesForExit(state_);
  EXPECT_EQ(h.HM, 4);
  EXPECT_EQ(h.HNM, 1);
  EXPECT_EQ(h.wheelAngle, 101.5f);
}

// ------------------------------------------------ a save that fails

// The state files as they stand.
std::map<std::string, std::string> StateFiles(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const char* name : {"MISC.DAT", "PATH.DAT", "PREF-CHT.DAT", "PREFCHT2.DAT", "PNC.DAT"})
    out[name] = ReadFile(dir / name);
  return out;
}

class FailedSave : public ChartRun {
 protected:
  // Quit on the chart screen while the folder cannot be written to.
  void QuitInAReadOnlyFolder(const std::function<void()>& atPrompt, const std::string& answer) {
    screen_.Check([] {});
    screen_.Type("q");
    // Keys and checks are queued here and played back inside Run(), after this helper has
    // returned, so atPrompt is captured by value.
    screen_.Check([this, atPrompt] {
      EXPECT_EQ(screen_.RowText(29, 2, 58), PadRight("Cannot write MISC.DAT: Permission denied", 58));
      EXPECT_EQ(screen_.RowText(28, 2, 41), "Not saved: Retry, or Leave without saving");
      EXPECT_NE(screen_.RowText(28, 61, 20).find("Retry"), std::string::npos);
      atPrompt();
    });
    screen_.TypeKeys(answer);
  }
};

TEST_F(FailedSave, ShowsTheFileAndLeavesWithoutSavingWithANonZeroCode) {
  SetLine("PREF-CHT.DAT", 3, " 1 ");  // some change the exit would save
  const auto before = StateFiles(dir_);
  int code = -1;
  {
    // Both guards have to outlive Run(), because the queued keys are handled there; the block ends
    // them before the files are compared.
    testing_common::ModeFor readOnly(dir_.string(), 0555);
    testing_common::PermissionsHonoured honoured;
    QuitInAReadOnlyFolder([] {}, "l");
    code = Run();
  }
  EXPECT_EQ(code, kExitUnsaved);
  EXPECT_EQ(StateFiles(dir_), before);
  EXPECT_EQ(handedOverTo_, "");
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(FailedSave, RetrySavesOnceTheFolderCanBeWritten) {
  // Held in optionals so that a check can end them in the middle of the run, between two attempts
  // to save.
  std::optional<testing_common::ModeFor> readOnly(std::in_place, dir_.string(), 0555);
  std::optional<testing_common::PermissionsHonoured> honoured(std::in_place);
  // Escape retries too: it fails again and asks again.
  QuitInAReadOnlyFolder([] {}, "\x1b");
  screen_.Check([&] {
    EXPECT_EQ(screen_.RowText(29, 2, 40), "Cannot write MISC.DAT: Permission denied");
    honoured.reset();
    readOnly.reset();
  });
  screen_.Type("\r");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(FileLinesOf(File("MISC.DAT"))[3], " 0 ");  // the suite is closed
  EXPECT_EQ(FileLinesOf(File("PATH.DAT"))[8], " 1 ");
}

TEST_F(FailedSave, OneFileThatCannotBeWrittenKeepsAllAsTheyWere) {
  Prepare();
  state_.quitFlag = true;
  state_.settings.HNM = 1 - state_.settings.HNM;
  const auto before = StateFiles(dir_);
  // A directory under the temporary name makes opening that file fail. Since PNC.DAT comes last,
  // the unchanged snapshot below also shows that no earlier file was replaced.
  fs::create_directory(File("PNC.DAT.tmp"));  // the last file of the exit
  std::vector<std::string> asked;
  const int code = RunExitRoutine(state_, [&](const std::string& message) {
    asked.push_back(message);
    // The message is already counted here, so the first two failures answer Retry and the third
    // leaves.
    return asked.size() < 3 ? SaveChoice::kRetry : SaveChoice::kLeaveUnsaved;
  });
  EXPECT_EQ(code, kExitUnsaved);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], "Cannot write " + File("PNC.DAT").string() + ": Is a directory");
  EXPECT_EQ(StateFiles(dir_), before);
}

TEST_F(FailedSave, WithoutAScreenTheRoutineLeavesUnsaved) {
  Prepare();
  const auto before = StateFiles(dir_);
  fs::create_directory(File("PATH.DAT.tmp"));
  // With no callback to ask, a failed save counts as leaving unsaved. No flag is set, so a
  // successful save would have gone on to CHARTIN; the empty name below shows that the failure
  // stops the hand-over.
  EXPECT_EQ(RunExitRoutine(state_), kExitUnsaved);
  EXPECT_EQ(StateFiles(dir_), before);
  EXPECT_EQ(handedOverTo_, "");
}

}  // namespace
}  // namespace hs::testing
