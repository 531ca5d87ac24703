// The chart program's start-up on the memory backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen_memory.h"
#include "main_loop.h"
#include "run_program.h"
#include "startup.h"
#include "textio.h"
#include "scratch_folder.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own with the installed AS1.DAT in it. MISC.DAT is left to the
// test, because its fourth value, the suite token, decides whether start-up goes on. A test then
// either calls StartUp with state_, to look at the loaded values, or runs the whole program
// through RunMain, to look at the exit code and the messages.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    fs::copy_file(fs::path(HS_DATA_DIR) / "AS1.DAT", dir_ / "AS1.DAT");
    state_.dataDir = dir_.string();
  }
  // A failed ASSERT_TRUE leaves only this helper; the test that called it goes on.
  void WriteMiscFile(const std::string& content) { ASSERT_TRUE(WriteRemadeFile((dir_ / "MISC.DAT").string(), content)); }
  // Runs the whole program on a memory screen that the test keeps.
  int RunMain(std::string& err, MemoryScreen** keep = nullptr) {
    std::ostringstream out;
    const int rc = ChartProgramMain(
        [&] {
          auto s = std::make_unique<MemoryScreen>();
          if (keep) *keep = s.get();
          return s;
        },
        dir_.string(), out, RunChartProgramLoop);
    // Whatever the program wrote to its message stream comes back in err, so an empty err means
    // that it ended without a word.
    err = out.str();
    return rc;
  }

  // Built before dir_, which takes its path from it, and so declared first.
  testing_common::ScratchFolder folder_{"hs_startup"};
  fs::path dir_ = folder_.Fs();
  RunState state_;
};

// Colour 0 counts as blank; the first pixel of another colour settles the answer.
bool FrameIsBlank(const ScreenLayer& s) {
  for (uint8_t p : s.Frame())
    if (p) return false;
  return true;
}

TEST(StartPalette, ColourValuesMatchTheLevels) {
  struct Row {
    int attribute, red, green, blue;
  };
  // The rows hold attributes that the start-up palette changes. Attributes 9 and 15 have no row,
  // because they must keep their default colours; they are checked after the loop.
  const Row rows[] = {{1, 21, 21, 21}, {2, 5, 39, 5},    {3, 30, 45, 45},  {4, 22, 33, 33},
                      {5, 33, 33, 33}, {6, 28, 28, 28},  {7, 39, 39, 39},  {8, 45, 45, 45},
                      {10, 50, 50, 50}, {11, 30, 61, 56}, {13, 40, 27, 51}, {14, 52, 44, 0}};
  MemoryScreen s;
  ApplyStartupPalette(s);
  for (const Row& r : rows)
    EXPECT_EQ(s.PaletteEntry(r.attribute), (std::array<uint8_t, 3>{static_cast<uint8_t>(r.red), static_cast<uint8_t>(r.green),
                                                                   static_cast<uint8_t>(r.blue)}))
        << "attribute " << r.attribute;
  // The adapter defaults stay.
  EXPECT_EQ(s.PaletteEntry(9), (std::array<uint8_t, 3>{21, 21, 63}));
  EXPECT_EQ(s.PaletteEntry(15), (std::array<uint8_t, 3>{63, 63, 63}));
}

TEST_F(StartupTest, SuiteTokenZeroEndsAtOnceBeforeDrawing) {
  // The first value is the first-run flag and the fourth the token, so the 1 in front does not
  // keep the suite open.
  WriteMiscFile(" 1 \r\n 0 \r\n 0 \r\n 0 \r\n");
  MemoryScreen s;
  // Caps Lock and the filled box give start-up something to undo; on a fresh screen the two checks
  // below could pass without any work done.
  s.SetCapsLock(true);
  s.FillBox(0, 0, 639, 479, 9);  // whatever was there: step 3 clears it
  EXPECT_EQ(StartUp(s, state_), StartResult::SuiteClosed);
  EXPECT_TRUE(FrameIsBlank(s));
  EXPECT_FALSE(s.CapsLock());
  EXPECT_EQ(s.PaletteEntry(14), (std::array<uint8_t, 3>{52, 44, 0}));  // step 4 done
  EXPECT_EQ(state_.tables.PointNames[1], "SU");                          // step 5 done
  EXPECT_EQ(s.MouseResetCount(), 0);                                      // step 8 not reached
  EXPECT_EQ(s.Seconds(), 0);                                              // no waiting
}

// Started alone after a Quit, the program ends with 0 before it draws;
// one line on standard error says how the suite is started.
TEST_F(StartupTest, SuiteTokenZeroProgramExitsWithZeroAndOneLine) {
  WriteMiscFile(" 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
  std::string err;
  MemoryScreen* s = nullptr;
  EXPECT_EQ(RunMain(err, &s), 0);
  EXPECT_EQ(err, std::string(kSuiteClosedLine) + "\n");
  // The comparison above follows the constant wherever it goes; this one requires that its text
  // names HSLOGO.
  EXPECT_NE(err.find("HSLOGO"), std::string::npos);
}

TEST_F(StartupTest, ActiveSuiteSetsUpTheMouseAndKeepsTheValues) {
  WriteMiscFile(" 1 \r\n 7 \r\n 9 \r\n 1 \r\n");
  MemoryScreen s;
  // Puts the pointer away from where start-up leaves it, so that 639 and 60 below must come from
  // StartUp.
  s.MouseMoveTo(5, 5);
  ASSERT_EQ(StartUp(s, state_), StartResult::Started);
  EXPECT_EQ(s.MouseResetCount(), 2);
  EXPECT_EQ(s.MousePosition().x, 639);
  EXPECT_EQ(s.MousePosition().y, 60);
  EXPECT_EQ(state_.mousePresent, 1);
  // The values are counted from 1, v[1] to v[4] for the four lines of the file. 7 and 9 differ
  // from each other and from the flags, so swapped lines would show.
  EXPECT_EQ(state_.misc.v[1], 1);
  EXPECT_EQ(state_.misc.v[2], 7);
  EXPECT_EQ(state_.misc.v[3], 9);
  EXPECT_EQ(state_.misc.v[4], 1);
  EXPECT_EQ(state_.tables.AspectAngles[5], 5143);
  EXPECT_EQ(state_.tables.SignNames[12], "PISCES");
  // Start-up reads MISC.DAT, it does not rewrite it.
  EXPECT_EQ(*ReadWholeFile((dir_ / "MISC.DAT").string()), " 1 \r\n 7 \r\n 9 \r\n 1 \r\n");
}

TEST_F(StartupTest, CapsLockGoesOffAndTheOtherLocksStay) {
  WriteMiscFile(" 1 \r\n 0 \r\n 0 \r\n 1 \r\n");
  // The sets mix Caps Lock with other bits. 0x70 has three bits set, and a start-up that simply
  // cleared the whole byte would fail on it.
  for (const uint8_t flags : {0x70, 0x40, 0x50, 0x30, 0x00}) {
    // A new screen for each set, so that no flag is left over from the turn before.
    MemoryScreen s;
    s.SetKeyboardFlags(flags);
    ASSERT_EQ(StartUp(s, state_), StartResult::Started);
    EXPECT_EQ(s.KeyboardFlags(), flags & ~MemoryScreen::kCapsLockBit) << static_cast<int>(flags);
  }
}

// The copy loop passes over names that are already in the folder: SetUp has put AS1.DAT there, and
// copy_file throws when its target exists.
TEST_F(StartupTest, CarriedMiscValuesSurviveTheWholeProgram) {
  // The installation files, a first run: the Settings rewrite MISC.DAT,
  // and the values 7 and 9 (and large ones) come back as they were.
  for (const auto& e : fs::directory_iterator(HS_DATA_DIR))
    if (e.is_regular_file() && !fs::exists(dir_ / e.path().filename())) fs::copy_file(e.path(), dir_ / e.path().filename());
  // The second pair has eight digits each. Written as a seven-digit number field, 12345678 would
  // come back as 1.234568E+07.
  for (const std::string& carried : {std::string(" 7 \r\n 9 \r\n"), std::string(" 12345678 \r\n-99999999 \r\n")}) {
    // The leading 0 asks for a first run and the closing 1 is an active suite token; without that
    // token the program would end before it came to the Settings.
    WriteMiscFile(" 0 \r\n" + carried + " 1 \r\n");
    std::string err;
    EXPECT_EQ(RunMain(err), 0);
    const std::string misc = *ReadWholeFile((dir_ / "MISC.DAT").string());
    // The first line is five bytes long (blank, 1, blank, CR, LF), so the carried lines start at
    // offset 5.
    EXPECT_EQ(misc.substr(0, 5), " 1 \r\n") << "the first run rewrote the file";
    EXPECT_EQ(misc.substr(5, carried.size()), carried) << misc;
  }
}

TEST_F(StartupTest, NoMouseIsRemembered) {
  WriteMiscFile(" 0 \r\n 0 \r\n 0 \r\n 1 \r\n");
  MemoryScreen s;
  // A missing mouse is no error: start-up still returns Started and only notes the 0.
  s.SetMousePresent(false);
  ASSERT_EQ(StartUp(s, state_), StartResult::Started);
  EXPECT_EQ(state_.mousePresent, 0);
}

TEST_F(StartupTest, InputRunningOutEndsQuietly) {
  // The installation files: the program comes up on the current chart and
  // waits for keys that never come.
  for (const auto& e : fs::directory_iterator(HS_DATA_DIR))
    if (e.is_regular_file() && !fs::exists(dir_ / e.path().filename())) fs::copy_file(e.path(), dir_ / e.path().filename());
  // Written after the copy, so that it takes the place of a MISC.DAT that came with the
  // installation files.
  WriteMiscFile(" 0 \r\n 0 \r\n 0 \r\n 1 \r\n");
  std::string err;
  EXPECT_EQ(RunMain(err), 0);
  EXPECT_EQ(err, "");
}

TEST_F(StartupTest, FatalFileErrorsNameTheFile) {
  struct Case {
    const char* what;
    // Brings the folder into the state that must fail. It is called with AS1.DAT present and
    // MISC.DAT removed, which is why the first case has nothing to do.
    std::function<void(const fs::path&)> prepare;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no MISC.DAT", [](const fs::path&) {}, "File not found: "},
      {"short MISC.DAT", [](const fs::path& d) { WriteRemadeFile((d / "MISC.DAT").string(), " 0 \r\n 0 \r\n"); },
       "Input past end of file: "},
      {"no AS1.DAT",
       [](const fs::path& d) {
         fs::remove(d / "AS1.DAT");
         // A complete MISC.DAT with an active token leaves AS1.DAT as the one thing wrong.
         WriteRemadeFile((d / "MISC.DAT").string(), " 0 \r\n 0 \r\n 0 \r\n 1 \r\n");
       },
       "File not found: "},
      {"short AS1.DAT",
       [](const fs::path& d) {
         WriteRemadeFile((d / "AS1.DAT").string(), "Sun\r\nMoon\r\n");
         WriteRemadeFile((d / "MISC.DAT").string(), " 0 \r\n 0 \r\n 0 \r\n 1 \r\n");
       },
       "Input past end of file: "},
  };
  for (const auto& c : cases) {
    // Each case starts from the same folder. Removing a file that is not there is no error, but
    // copy_file needs the old AS1.DAT out of the way.
    fs::remove(dir_ / "MISC.DAT");
    fs::remove(dir_ / "AS1.DAT");
    fs::copy_file(fs::path(HS_DATA_DIR) / "AS1.DAT", dir_ / "AS1.DAT");
    c.prepare(dir_);
    std::string err;
    EXPECT_EQ(RunMain(err), 1) << c.what;
    // The expected file is taken from the label: a label with AS1 in it means AS1.DAT, any other
    // means MISC.DAT. A new case has to be labelled to match.
    const std::string file = std::string(c.what).find("AS1") != std::string::npos ? "AS1.DAT" : "MISC.DAT";
    EXPECT_EQ(err, c.message + (dir_ / file).string() + "\n") << c.what;
  }
}

TEST(ChartProgramMain, NoDisplayIsOneLine) {
  std::ostringstream err;
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void and would not fit as a screen factory.
  const int rc = ChartProgramMain([]() -> std::unique_ptr<ScreenLayer> { throw NoDisplay("DISPLAY is not set"); }, "",
                                  err, RunChartProgramLoop);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(err.str(), "no display: DISPLAY is not set\n");
}

TEST(DataPath, BareNameInTheCurrentDirectory) {
  RunState st;
  // With no data folder set the name stays bare, without a slash or a dot in front, so messages
  // show just the file name.
  EXPECT_EQ(DataPath(st, "AS1.DAT"), "AS1.DAT");
  st.dataDir = "/x/y";
  EXPECT_EQ(DataPath(st, "AS1.DAT"), "/x/y/AS1.DAT");
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

TEST(RunAndWait, ArgumentVectorsAndOutcomes) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
    bool started;
    // -1 goes with a program that was not started and so has no exit code of its own.
    int exitCode;
  };
  // The test command exits with 0 for equal strings and 1 for different ones, so its code tells
  // which words arrived. Had the text with blanks been split, test would have been given too many
  // arguments and would have ended with a code above 1.
  const Case cases[] = {
      {"true", {}, true, 0},
      {"false", {}, true, 1},
      {"/usr/bin/test", {"a", "=", "a"}, true, 0},
      {"/usr/bin/test", {"a", "=", "b"}, true, 1},
      // Words reach the program as they are: nothing is a shell's.
      {"/usr/bin/test", {"x; rm -rf y", "=", "x; rm -rf y"}, true, 0},
      {"/usr/bin/test", {"$HOME", "=", "$HOME"}, true, 0},
      {"no-such-program-here", {}, false, -1},
      {"./NO-SUCH-PROGRAM", {}, false, -1},
  };
  for (const Case& c : cases) {
    const RunOutcome r = RunAndWait(c.program, c.args);
    EXPECT_EQ(r.started, c.started) << c.program;
    EXPECT_EQ(r.exitCode, c.exitCode) << c.program;
  }
  EXPECT_NE(FindInPath("true"), "");
  EXPECT_EQ(FindInPath("no-such-program-here"), "");
  // Joined to the PATH folder that holds true, ./true would still name an existing program. The
  // empty result therefore shows that a name with a slash is not looked up there.
  EXPECT_EQ(FindInPath("./true"), "");
}

}  // namespace
}  // namespace hs
