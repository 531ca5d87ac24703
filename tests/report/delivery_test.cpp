// Handing reports over: the command of each destination, the argument
// vector a started program really gets (fake programs in a scratch run
// folder), our NOTEPAD, the print queue.
#include <sys/stat.h>

#include <cstdlib>

#include "report_fixture.h"
#include "report_screen.h"

namespace hs::test {
namespace {

// A program that writes each argument it got on a line of ARGS.OUT in its
// folder (and, as a filter, its standard input to STDIN.OUT), then exits
// with `code`.
void FakeProgram(const fs::path& path, int code = 0, bool filter = false) {
  const std::string dir = path.parent_path().string();
  std::ofstream(path) << "#!/bin/sh\n"
                      << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << dir << "/ARGS.OUT'\n"
                      << (filter ? "cat > '" + dir + "/STDIN.OUT'\n" : std::string())
                      << "exit " << code << "\n";
  fs::permissions(path, fs::perms::owner_all);
}

std::vector<std::string> ArgsOf(const RunFolder& dir) { return SplitLines(Slurp(dir.Fs() / "ARGS.OUT")); }

// Sets an environment variable for the life of the object.
class EnvSet {
 public:
  EnvSet(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvSet() {
    if (had_) {
      ::setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

TEST(Delivery, CommandOfEachDestination) {
  RunFolder dir;
  FakeProgram(dir.Fs() / "browser");
  Settings s;
  s.REP = "REPORT.HTM";
  s.HTML = 1;
  s.WBM = 1;
  s.WBPATH = dir.File("browser");
  for (const auto& [repp, want] : std::vector<std::pair<std::string, std::string>>{
           {".", "./REPORT.HTM"}, {"/home/me/run", "/home/me/run/REPORT.HTM"}, {"/home/me/run/", "/home/me/run/REPORT.HTM"}}) {
    s.REPP = repp;
    const auto c = DeliveryCommand(s, dir.Path());
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->program, dir.File("browser"));
    EXPECT_EQ(c->args, std::vector<std::string>{want}) << repp;
  }
  s.WBM = 0;
  EXPECT_FALSE(DeliveryCommand(s, dir.Path()).has_value());
  s.HTML = 3;
  s.REP = "REPORT.TXT";
  s.EDITM = 1;
  EXPECT_EQ(DeliveryCommand(s, dir.Path())->program, dir.File("NOTEPAD"));
  EXPECT_EQ(DeliveryCommand(s, "")->program, "./NOTEPAD");
  EXPECT_EQ(DeliveryCommand(s, dir.Path())->args, std::vector<std::string>{"REPORT.TXT"});
  s.EDITM = 2;
  EXPECT_EQ(DeliveryCommand(s, dir.Path())->program, dir.File("WRITE"));
  for (int e : {0, 3}) {
    s.EDITM = e;
    EXPECT_FALSE(DeliveryCommand(s, dir.Path()).has_value()) << e;
  }
}

TEST(Delivery, TheStartedProgramGetsTheNameAsOneArgumentInTheRunFolder) {
  RunFolder dir;
  FakeProgram(dir.Fs() / "NOTEPAD");
  Settings s;
  s.HTML = 0;
  s.EDITM = 1;
  s.REP = "my report; rm -rf $HOME `x`.TXT";
  const auto c = DeliveryCommand(s, dir.Path());
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(RunAndWait(*c, dir.Path()), 0);
  EXPECT_EQ(ArgsOf(dir), std::vector<std::string>{s.REP});
}

TEST(Delivery, AMissingProgramIsAOneLineProblem) {
  RunFolder dir;
  const Command c{dir.File("NOTEPAD"), {"REPORT.TXT"}};
  const int status = RunAndWait(c, dir.Path());
  EXPECT_EQ(status, 127);
  const std::string line = DeliveryProblem(c, status);
  EXPECT_NE(line.find("NOTEPAD"), std::string::npos);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(DeliveryProblem(c, 0), "");
  EXPECT_EQ(DeliveryProblem(c, 1), "");  // the editor's own outcome is not examined
}

TEST(Delivery, OurNotepadOpensTheFileInTheEditorOfEditor) {
  RunFolder dir;
  FakeProgram(dir.Fs() / "editor");
  fs::copy_file(NOTEPAD_PROGRAM, dir.Fs() / "NOTEPAD");
  EnvSet display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), visual("VISUAL", nullptr);
  {
    const std::string editor = dir.File("editor") + " --wait";
    EnvSet e("EDITOR", editor.c_str());
    EXPECT_EQ(RunAndWait(Command{dir.File("NOTEPAD"), {"REPORT.TXT"}}, dir.Path()), 0);
    EXPECT_EQ(ArgsOf(dir), (std::vector<std::string>{"--wait", "REPORT.TXT"}));
  }
  {
    EnvSet e("EDITOR", nullptr);
    EXPECT_EQ(RunAndWait(Command{dir.File("NOTEPAD"), {"REPORT.TXT"}}, dir.Path()), 127);
  }
  {
    EnvSet e("EDITOR", "no-such-editor-anywhere");
    EXPECT_EQ(RunAndWait(Command{dir.File("NOTEPAD"), {"REPORT.TXT"}}, dir.Path()), 127);
  }
}

TEST(Delivery, PrintingFeedsTheTableLinesToThePrintQueue) {
  RunFolder dir;
  fs::create_directories(dir.Fs() / "bin");
  FakeProgram(dir.Fs() / "bin" / "lp", 0, true);
  WriteRemadeFile(dir.File("REPORT.TXT"), "\r\n  TITLE\r\n  first\r\n  second\r\n");
  {
    EnvSet path("PATH", (dir.Path() + "/bin:/usr/bin:/bin").c_str());
    EXPECT_EQ(PrintReport(dir.File("REPORT.TXT")), "");
  }
  EXPECT_EQ(Slurp(dir.Fs() / "bin" / "STDIN.OUT"), "  first\n  second\n");
  {
    EnvSet path("PATH", dir.File("nothing").c_str());
    const std::string line = PrintReport(dir.File("REPORT.TXT"));
    EXPECT_NE(line.find("No print queue"), std::string::npos) << line;
  }
  FakeProgram(dir.Fs() / "bin" / "lp", 1, true);
  {
    EnvSet path("PATH", (dir.Path() + "/bin:/usr/bin:/bin").c_str());
    EXPECT_NE(PrintReport(dir.File("REPORT.TXT")), "");
  }
}

}  // namespace
}  // namespace hs::test
