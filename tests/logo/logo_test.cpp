// The logo program on the memory backend with its virtual clock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "logo.h"
#include "run_program.h"
#include "screen_memory.h"
#include "textio.h"
#include "scratch_folder.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

TEST(ClockTime12, TwelveHourClock) {
  struct Case {
    int hour, minute;
    const char* expected;
  };
  // Hours 0 and 12 are the edges: both print as 12, and only AM or PM tells them apart. 13 becomes
  // 01 and 22 becomes 10, with two digits throughout.
  const Case cases[] = {{12, 5, "12:05 PM"}, {13, 5, "01:05 PM"}, {0, 30, "12:30 AM"}, {11, 59, "11:59 AM"},
                        {23, 0, "11:00 PM"}, {9, 7, "09:07 AM"},  {22, 45, "10:45 PM"}};
  for (const auto& c : cases) EXPECT_EQ(ClockTime12(c.hour, c.minute), c.expected) << c.hour << ":" << c.minute;
}

TEST(DateTimeLine, MonthDayYearAndTime) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 124 and 0 stand for January 2024.
  t.tm_year = 2024 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 12;
  t.tm_min = 5;
  EXPECT_EQ(DateTimeLine(t), "   JAN-05-2024  12:05 PM");
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 0;
  t.tm_min = 30;
  EXPECT_EQ(DateTimeLine(t), "   DEC-31-2024  12:30 AM");
  // The day stays 31 from the case before, giving a date that does not exist. The line is built
  // from the fields as they stand, without normalising them to October 1.
  t.tm_mon = 8;
  t.tm_hour = 13;
  EXPECT_EQ(DateTimeLine(t), "   SEP-31-2024  01:30 PM");
}

TEST(BeamPicture, FileRoundTrip) {
  const PlanarImage beam = MakeBeamPicture();
  const std::string content = BeamFileContent(beam);
  // Seven header bytes come before the picture; only what follows them has to fit the buffer.
  ASSERT_LE(content.size() - 7, kBeamBufferBytes);
  EXPECT_EQ(static_cast<uint8_t>(content[0]), 253);
  // The length is stored low byte first. The casts to uint8_t come before the shift because char
  // may be signed, and a byte of 0x80 or more would otherwise spread its sign bits over the
  // result.
  EXPECT_EQ(static_cast<size_t>(static_cast<uint8_t>(content[5]) | static_cast<uint8_t>(content[6]) << 8), beam.size());
  const testing_common::ScratchFolder folder("hs_beam");
  const auto dir = folder.Fs();
  const std::string path = (dir / "STELBEAM.DAT").string();
  ASSERT_TRUE(WriteRemadeFile(path, content));
  const auto loaded = LoadBeamPicture(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, beam);
  // A real picture: lit pixels in several colours, white along the axis.
  MemoryScreen s;
  s.RestoreRect(0, 0, beam);
  EXPECT_EQ(s.GetPixel(10, 30), 15);
  EXPECT_EQ(s.GetPixel(0, 2), 0);
  std::set<int> colours;
  for (int y = 0; y < 46; ++y)
    for (int x = 0; x < 20; ++x) colours.insert(s.GetPixel(x, y));
  EXPECT_GE(colours.size(), 4u);

  // Damaged files are refused.
  struct Damage {
    const char* what;
    std::string content;
  };
  // Each damaged copy breaks one thing, so a refusal can be traced to one rule. The cut copy is 10
  // bytes shorter than its header says.
  std::string wrongMark = content, tooLong = content, cut = content.substr(0, content.size() - 10);
  wrongMark[0] = 'x';
  // 0x04B1 is 4 * 256 + 177 = 1201. The file is resized to hold all the bytes it announces, so it
  // cannot be refused merely for being short.
  tooLong[5] = static_cast<char>(0xB1);  // 1201 bytes
  tooLong[6] = static_cast<char>(0x04);
  tooLong.resize(7 + 1201, '\0');
  // Here the length of 4 agrees with the 4 bytes kept, so a length comparison alone would pass;
  // the rows themselves are what is missing.
  std::string tiny = content.substr(0, 7 + 4);
  tiny[5] = 4;
  tiny[6] = 0;
  for (const Damage& d : {Damage{"mark", wrongMark}, Damage{"over the buffer", tooLong}, Damage{"cut", cut},
                          Damage{"rows missing", tiny}, Damage{"empty", ""}}) {
    ASSERT_TRUE(WriteRemadeFile(path, d.content));
    EXPECT_FALSE(LoadBeamPicture(path).has_value()) << d.what;
  }
  EXPECT_FALSE(LoadBeamPicture((dir / "none").string()).has_value());
}

TEST(BeamPicture, InstalledFileIsTheBeam) {
  // Compares the generated data file with the picture built in code, so a file left behind after a
  // change to MakeBeamPicture fails here.
  const auto loaded = LoadBeamPicture(std::string(HS_GENERATED_DATA) + "/STELBEAM.DAT");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, MakeBeamPicture());
}

TEST(RaisedPanel, BevelColours) {
  MemoryScreen s;
  // Width and height are offsets to the last pixel: 100 + 50 and 100 + 30 put the far corner at
  // (150, 130), and (151, 131) stays untouched. A bevel of 2 covers three lines, offsets 0 to 2,
  // so the fill starts at x = 103.
  RaisedPanel(s, 100, 100, 50, 30, 2, 10, 7, 8, true, 0);
  EXPECT_EQ(s.GetPixel(100, 100), 10);  // top-left corner
  EXPECT_EQ(s.GetPixel(102, 115), 10);  // left edge, third line
  EXPECT_EQ(s.GetPixel(103, 115), 8);   // fill
  EXPECT_EQ(s.GetPixel(150, 130), 7);   // bottom-right corner
  EXPECT_EQ(s.GetPixel(125, 128), 7);   // bottom edge
  EXPECT_EQ(s.GetPixel(151, 131), 0);
  // With a last argument of 12 the left edge shows 12 instead of the light colour 10; the panel
  // above passed 0 and kept its 10.
  RaisedPanel(s, 200, 200, 20, 20, 0, 10, 7, 8, false, 12);
  EXPECT_EQ(s.GetPixel(200, 210), 12);
  EXPECT_EQ(s.GetPixel(210, 210), 0);  // not filled
}

// Shared set-up for runs of the whole logo: a private folder holding a good beam file, and a
// context whose outside effects are fixed or recorded. Tests add or remove files before they start
// the run.
class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    WriteRemadeFile((dir_ / "STELBEAM.DAT").string(), BeamFileContent(MakeBeamPicture()));
    ctx_.dataDir = dir_.string();
    ctx_.seed = 42;
    // A constant time, March 9, 2024 at 13:05, makes the date line on the screen predictable.
    ctx_.localTime = [] {
      std::tm t{};
      t.tm_year = 2024 - 1900;
      t.tm_mon = 2;
      t.tm_mday = 9;
      t.tm_hour = 13;
      t.tm_min = 5;
      return t;
    };
    // The real hand-over would replace the test process, so this one only notes folder and
    // program, joined by a bar.
    ctx_.runInPlace = [this](const std::string& dir, const std::string& program) {
      handedTo_ = dir + "|" + program;
    };
  }
  std::string Misc() const { return ReadWholeFile((dir_ / "MISC.DAT").string()).value_or("<none>"); }

  // The folder must be declared before dir_, since members are initialised in order of declaration
  // and dir_ is taken from it.
  testing_common::ScratchFolder folder_{"hs_logo"};
  fs::path dir_ = folder_.Fs();
  LogoContext ctx_;
  std::string handedTo_;
};

TEST_F(LogoTest, WholeRunSweepsTheBeamAndMarksTheSuiteActive) {
  WriteRemadeFile((dir_ / "MISC.DAT").string(), " 1 \r\n 7 \r\n 9 \r\n 0 \r\n");
  MemoryScreen s;
  s.SetTimeOfDay(12 * 3600 + 0.3);
  const LogoResult r = RunLogo(s, ctx_);
  EXPECT_TRUE(r.beamLoaded);
  EXPECT_FALSE(r.keyPressed);
  EXPECT_TRUE(r.swept);
  // About 60 passes a second for about ten seconds.
  EXPECT_GE(r.passes, 500);
  EXPECT_LE(r.passes, 700);
  // Fade 1.5 s, pause 1.5..2.5 s, box 1 s, display 10..11 s, sweep 0.9 s.
  EXPECT_GT(s.Seconds(), 14.5);
  EXPECT_LT(s.Seconds(), 17);
  EXPECT_TRUE(r.miscWritten);
  // Only the fourth number changes, from 0 to 1; the other three are carried over.
  EXPECT_EQ(Misc(), " 1 \r\n 7 \r\n 9 \r\n 1 \r\n");
  EXPECT_NE(s.RowText(10).find("H O R I S T E L L"), std::string::npos);
  EXPECT_EQ(s.RowText(17, 35, 24), "   MAR-09-2024  01:05 PM");
  EXPECT_EQ(s.Cell(17, 38).fg, 2);
  EXPECT_EQ(s.Cell(10, 40).fg, 11);
  // The faded background and the panels.
  EXPECT_EQ(s.PaletteEntry(0), (std::array<uint8_t, 3>{6, 6, 6}));
  EXPECT_EQ(s.GetPixel(85, 90), 10);
  EXPECT_EQ(s.GetPixel(545, 312), 7);
  // The picture is written only when the environment variable names a folder, so ordinary runs
  // leave no file behind.
  if (const char* shots = std::getenv("HS_SCREENSHOT_DIR")) WritePng(s, std::string(shots) + "/logo.png");
}

TEST_F(LogoTest, RunsItsTimeAcrossMidnight) {
  // Started at times of day from which the pause or the display loop runs
  // over midnight: the clock starts again at 0 and the logo neither ends
  // early nor waits for a day.
  for (const double start : {86400.0 - 2.5, 86400.0 - 4.0, 86400.0 - 9.0, 86400.0 - 14.0}) {
    // Written anew for each start, because the run before left the fourth number at 1 and the
    // check below would then prove nothing.
    WriteRemadeFile((dir_ / "MISC.DAT").string(), " 1 \r\n 7 \r\n 9 \r\n 0 \r\n");
    MemoryScreen s;
    s.SetTimeOfDay(start);
    const LogoResult r = RunLogo(s, ctx_);
    EXPECT_GE(r.passes, 500) << "from " << start;
    EXPECT_LE(r.passes, 700) << "from " << start;
    // Fade 1.5 s, pause 1.5..2.5 s, box 1 s, display 9.5..10.6 s (the
    // sweep within it).
    EXPECT_GT(s.Seconds(), 13.4) << "from " << start;
    EXPECT_LT(s.Seconds(), 16) << "from " << start;
    EXPECT_TRUE(r.swept) << "from " << start;
    EXPECT_EQ(Misc(), " 1 \r\n 7 \r\n 9 \r\n 1 \r\n");
  }
}

TEST_F(LogoTest, KeyEndsTheDisplayLoopAfterOnePass) {
  WriteRemadeFile((dir_ / "MISC.DAT").string(), " 1 \r\n 7 \r\n 9 \r\n 1 \r\n");
  MemoryScreen s;
  s.QueueKey(" ");  // pressed at once: not seen before the display loop
  const LogoResult r = RunLogo(s, ctx_);
  EXPECT_TRUE(r.keyPressed);
  EXPECT_EQ(r.passes, 1);
  EXPECT_FALSE(r.swept);
  // The key is taken out of the queue, so it is not left for whatever reads the keyboard next.
  EXPECT_FALSE(s.InputPending());
  // Fade, pause and box take 1.5 + 1.5 + 1 = 4 s at least and 1.5 + 2.5 + 1 = 5 s at most.
  EXPECT_GT(s.Seconds(), 3.9);  // the fade, pause and box ran their time
  EXPECT_LT(s.Seconds(), 5.1);
  EXPECT_EQ(Misc(), " 1 \r\n 7 \r\n 9 \r\n 1 \r\n");
}

TEST_F(LogoTest, MissingFilesAreNoObstacle) {
  // SetUp wrote this file. Without it the display loop still runs its full time, only with no
  // sweep.
  fs::remove(dir_ / "STELBEAM.DAT");
  MemoryScreen s;
  const LogoResult r = RunLogo(s, ctx_);
  EXPECT_FALSE(r.beamLoaded);
  EXPECT_FALSE(r.swept);
  EXPECT_GE(r.passes, 500);
  // A missing MISC.DAT is no first run: the chart program keeps its paths.
  EXPECT_EQ(Misc(), " 1 \r\n 0 \r\n 0 \r\n 1 \r\n");
}

TEST_F(LogoTest, ShortMiscReadsAsZero) {
  WriteRemadeFile((dir_ / "MISC.DAT").string(), " 1 \r\n 7 \r\n");
  MemoryScreen s;
  s.QueueKey("x");
  RunLogo(s, ctx_);
  EXPECT_EQ(Misc(), " 1 \r\n 7 \r\n 0 \r\n 1 \r\n");
}

TEST_F(LogoTest, DamagedMiscKeepsTheFirstRunFlagOrSaysNoFirstRun) {
  struct Case {
    const char* before;
    const char* after;
  };
  // An unreadable or absent first number becomes 1, while a readable 0 is kept. The later numbers
  // fall back to 0 instead, and the fourth ends as 1 whatever it was.
  const Case cases[] = {
      {" 0 \r\n 7 \r\n 9 \r\n 0 \r\n", " 0 \r\n 7 \r\n 9 \r\n 1 \r\n"},  // a true first run
      {" 1 \r\n 7 \r\n 9 \r\n 0 \r\n", " 1 \r\n 7 \r\n 9 \r\n 1 \r\n"},
      {"\x01\x7f\xfe garbage", " 1 \r\n 0 \r\n 0 \r\n 1 \r\n"},
      {"", " 1 \r\n 0 \r\n 0 \r\n 1 \r\n"},
      {"\r\n 7 \r\n 9 \r\n 0 \r\n", " 1 \r\n 7 \r\n 9 \r\n 1 \r\n"},
      {"yes\r\n 7 \r\n", " 1 \r\n 7 \r\n 0 \r\n 1 \r\n"},
  };
  for (const Case& c : cases) {
    WriteRemadeFile((dir_ / "MISC.DAT").string(), c.before);
    MemoryScreen s;
    // The waiting key ends the display loop after one pass, which keeps the six runs short.
    s.QueueKey("x");
    RunLogo(s, ctx_);
    EXPECT_EQ(Misc(), c.after) << c.before;
  }
}

// The whole logo program on a memory screen with one key typed.
int LogoMainWithAKey(const LogoContext& ctx, std::ostream& err) {
  // LogoMain gets a function that makes the screen, not a screen, so that a failure to open one
  // happens inside it and can be reported there.
  return LogoMain(
      [] {
        auto s = std::make_unique<MemoryScreen>();
        s->QueueKey("\r");
        return s;
      },
      ctx, err);
}

TEST_F(LogoTest, MainHandsOverToHstel) {
  std::ostringstream err;
  const int rc = LogoMainWithAKey(ctx_, err);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(handedTo_, dir_.string() + "|HSTEL");
  EXPECT_EQ(Misc(), " 1 \r\n 0 \r\n 0 \r\n 1 \r\n");
}

TEST_F(LogoTest, MainWithoutHstelSaysFileNotFound) {
  // The real hand-over is harmless here only because the folder holds no HSTEL; had it found one,
  // the test process would have been replaced.
  ctx_.runInPlace = [](const std::string& dir, const std::string& program) { RunInPlace(dir, program); };
  std::ostringstream err;
  const int rc = LogoMainWithAKey(ctx_, err);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(err.str(), "File not found: HSTEL\n");
}

TEST_F(LogoTest, MainWithoutDisplay) {
  std::ostringstream err;
  // The return type is spelled out because a body that only throws would be deduced as void.
  const int rc = LogoMain([]() -> std::unique_ptr<ScreenLayer> { throw NoDisplay("DISPLAY is not set"); }, ctx_, err);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(err.str(), "no display: DISPLAY is not set\n");
  EXPECT_EQ(handedTo_, "");
  // No MISC.DAT appears, so the suite is not marked active when no screen could be opened.
  EXPECT_EQ(Misc(), "<none>");
}

TEST_F(LogoTest, RunInPlaceReplacesTheProcess) {
  const fs::path marker = dir_ / "ran.txt";
  const fs::path script = dir_ / "HSTEL";
  // The script records its own path and first argument, which shows both how it was started and
  // that the argument arrived.
  WriteRemadeFile(script.string(), "#!/bin/sh\necho \"$0 $1\" > '" + marker.string() + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  // The child is the process that gets replaced; the parent stays to judge the result.
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      RunInPlace(dir_.string(), "HSTEL", {"arg"});
    } catch (...) {
    }
    ::_exit(99);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // WEXITSTATUS means something only after a normal exit, so this has to come first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The script ran under the child's own process id, so once waitpid returns the marker is
  // complete.
  EXPECT_EQ(ReadWholeFile(marker.string()).value_or(""), dir_.string() + "/HSTEL arg\n");
}

}  // namespace
}  // namespace hs
