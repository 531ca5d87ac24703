// Handing reports over: the command of each destination, the argument
// vector a started program really gets (fake programs in a scratch run
// folder), our NOTEPAD, the print queue.
#include <sys/stat.h>

#include <cstdlib>

#include "report_fixture.h"
#include "report_screen.h"
#include "run_program.h"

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
  // The browser gets the whole path of the page written, whatever REPP
  // says.
  for (const std::string repp : {".", "/home/me/run", "/home/me/run/"}) {
    s.REPP = repp;
    const auto c = DeliveryCommand(s, dir.Path(), dir.File("REPORT.HTM"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->program, dir.File("browser"));
    EXPECT_EQ(c->args, std::vector<std::string>{dir.File("REPORT.HTM")}) << repp;
    EXPECT_EQ(c->note, "");
  }
  s.WBM = 0;
  EXPECT_FALSE(DeliveryCommand(s, dir.Path(), dir.File("REPORT.HTM")).has_value());
  s.HTML = 3;
  s.REP = "REPORT.TXT";
  s.EDITM = 1;
  const std::string written = dir.File("REPORT.TXT");
  EXPECT_EQ(DeliveryCommand(s, dir.Path(), written)->program, dir.File("NOTEPAD"));
  EXPECT_EQ(DeliveryCommand(s, "", "REPORT.TXT")->program, "./NOTEPAD");
  EXPECT_EQ(DeliveryCommand(s, dir.Path(), written)->args, std::vector<std::string>{"REPORT.TXT"});
  EXPECT_TRUE(DeliveryCommand(s, dir.Path(), written)->findsEditor);
  s.EDITM = 2;
  EXPECT_EQ(DeliveryCommand(s, dir.Path(), written)->program, dir.File("WRITE"));
  for (int e : {0, 3}) {
    s.EDITM = e;
    EXPECT_FALSE(DeliveryCommand(s, dir.Path(), written).has_value()) << e;
  }
}

// A typed browser path that names no program: the desktop's opener shows
// the page, and the one line says that the browser was not found.
TEST(Delivery, AMissingBrowserIsSaidWhenTheOpenerStandsIn) {
  if (FindInPath("xdg-open").empty()) GTEST_SKIP() << "no desktop opener on this machine";
  RunFolder dir;
  Settings s;
  s.HTML = 1;
  s.WBM = 1;
  s.WBPATH = "/opt/web/firefox";
  const auto c = DeliveryCommand(s, dir.Path(), dir.File("R.HTM"));
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->program, FindInPath("xdg-open"));
  EXPECT_EQ(c->note, "Browser not found: /opt/web/firefox; xdg-open used");
  EXPECT_LE(c->note.size(), kMessageLineWidth);
  s.WBPATH = "/opt/" + std::string(80, 'x') + "/firefox";
  EXPECT_EQ(DeliveryCommand(s, dir.Path(), dir.File("R.HTM"))->note, "Browser not found: firefox; xdg-open used");
}

TEST(Delivery, TheStartedProgramGetsTheNameAsOneArgumentInTheRunFolder) {
  RunFolder dir;
  FakeProgram(dir.Fs() / "NOTEPAD");
  Settings s;
  s.HTML = 0;
  s.EDITM = 1;
  for (const std::string name : {"my report; rm -rf $HOME `x`.TXT", "-rf.TXT"}) {
    const auto c = DeliveryCommand(s, dir.Path(), dir.File(name));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(RunAndWait(*c, dir.Path()), 0);
    EXPECT_EQ(ArgsOf(dir), std::vector<std::string>{name[0] == '-' ? "./" + name : name});
  }
}

// What is missing is named, in one line that fits the message line: the
// program itself, or (NOTEPAD there) the editor it found none of.
TEST(Delivery, AMissingProgramOrEditorIsAOneLineProblem) {
  RunFolder dir;
  const Command c{dir.File("NOTEPAD"), {"REPORT.TXT"}, true};
  const int status = RunAndWait(c, dir.Path());
  EXPECT_EQ(status, 127);
  EXPECT_EQ(DeliveryProblem(c, status), "Cannot start NOTEPAD: no such program");
  EXPECT_EQ(DeliveryProblem(c, 0), "");
  EXPECT_EQ(DeliveryProblem(c, 1), "");  // the editor's own outcome is not examined
  FakeProgram(dir.Fs() / "NOTEPAD", 127);  // there, but it finds no editor
  EXPECT_EQ(DeliveryProblem(c, RunAndWait(c, dir.Path())), "No editor found: set VISUAL or EDITOR");
  const Command browser{"/opt/" + std::string(90, 'b') + "/mybrowser", {"R.HTM"}};
  const std::string line = DeliveryProblem(browser, 127);
  EXPECT_EQ(line, "Cannot start mybrowser: no such program");
  EXPECT_LE(line.size(), kMessageLineWidth);
}

// Every message of a report fits the message line and still names its
// file.
TEST(Delivery, MessagesAreMadeToFitTheMessageLine) {
  const struct {
    std::string message, want;
  } cases[] = {
      {"Cannot write R.TXT: No space left on device", "Cannot write R.TXT: No space left on device"},
      {"Cannot write /home/someone/a/very/long/folder/name/R.TXT: No space left on device",
       "Cannot write R.TXT: No space left on device"},
      {"Picture not found: /usr/share/horistell/pictures/of/the/suite/psu1.gif", "Picture not found: psu1.gif"},
      {std::string(70, 'x'), std::string(58, 'x')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FittedMessage(c.message), c.want);
    EXPECT_LE(FittedMessage(c.message).size(), kMessageLineWidth);
  }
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
    // A name that looks like an option reaches the editor as a file.
    EXPECT_EQ(RunAndWait(Command{dir.File("NOTEPAD"), {"-rf.TXT"}}, dir.Path()), 0);
    EXPECT_EQ(ArgsOf(dir), (std::vector<std::string>{"--wait", "./-rf.TXT"}));
  }
  {
    // The desktop's opener gets it the same way.
    fs::create_directories(dir.Fs() / "bin");
    FakeProgram(dir.Fs() / "bin" / "xdg-open");
    EnvSet path("PATH", (dir.Path() + "/bin:/usr/bin:/bin").c_str()), desk("DISPLAY", ":9");
    EXPECT_EQ(RunAndWait(Command{dir.File("NOTEPAD"), {"-rf.TXT"}}, dir.Path()), 0);
    EXPECT_EQ(SplitLines(Slurp(dir.Fs() / "bin" / "ARGS.OUT")), std::vector<std::string>{"./-rf.TXT"});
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
