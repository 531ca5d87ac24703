// Handing a finished report to its reader: the browser, NOTEPAD, WRITE,
// the print queue. Every program is started with an argument vector
// (fork and execv) in the run folder; no command line is ever built for
// a shell.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "report_screen.h"
#include "run_program.h"
#include "textio.h"

namespace hs {

namespace {

bool IsProgram(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The exit status of a run: 127 when the program could not be started.
int StatusOf(const RunOutcome& r) { return r.started ? r.exitCode : 127; }

}  // namespace

std::string BrowserReportPath(const std::string& REPP, const std::string& REP) {
  if (REPP.empty()) return REP;
  if (!REP.empty() && REP[0] == '/') return REP;  // a path typed on purpose
  return REPP.back() == '/' ? REPP + REP : REPP + "/" + REP;
}

std::optional<Command> DeliveryCommand(const Settings& s, const std::string& runFolder) {
  if (s.HTML == 1) {
    if (s.WBM != 1) return std::nullopt;
    const std::string report = BrowserReportPath(s.REPP, s.REP);
    const std::string browser = Trim(s.WBPATH);
    if (IsProgram(browser)) return Command{browser, {report}};
    const std::string opener = FindInPath("xdg-open");
    if (!opener.empty()) return Command{opener, {report}};
    return Command{browser.empty() ? std::string("WBPATH") : browser, {report}};
  }
  const auto own = [&](const char* name) {
    return Command{runFolder.empty() || runFolder == "." ? std::string("./") + name : runFolder + "/" + name, {s.REP}};
  };
  if (s.EDITM == 1) return own("NOTEPAD");
  if (s.EDITM == 2) return own("WRITE");
  return std::nullopt;
}

int RunAndWait(const Command& command, const std::string& dir) {
  return StatusOf(hs::RunAndWait(command.program, command.args, RunPlace{dir, -1}));
}

std::string DeliveryProblem(const Command& command, int status) {
  if (status != 127) return "";
  return "Cannot start " + command.program + " (no such program, or it found no editor or browser)";
}

std::string PrintReport(const std::string& path) {
  const std::string lp = FindInPath("lp");
  if (lp.empty()) return "No print queue (lp) on this system: the report was not printed";
  const auto content = ReadWholeFile(path);
  if (!content) return "File not found: " + path;
  const std::vector<std::string> lines = SplitLines(*content);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return "The print queue could not be started";
  // The lines go through the pipe before lp is waited for; a report larger
  // than the pipe holds is fed by a writer process of our own, so that
  // the wait cannot block on a full pipe.
  std::string text;
  for (size_t i = 2; i < lines.size(); ++i) text += lines[i] + "\n";
  const pid_t writer = ::fork();
  if (writer < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return "The print queue could not be started";
  }
  if (writer == 0) {
    ::close(fds[0]);
    // A queue that stops reading is the device error: sending stops there.
    ::signal(SIGPIPE, SIG_IGN);
    size_t at = 0;
    while (at < text.size()) {
      const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  const int status = StatusOf(hs::RunAndWait(lp, {}, RunPlace{"", fds[0]}));
  ::close(fds[0]);
  int ignored = 0;
  while (::waitpid(writer, &ignored, 0) < 0 && errno == EINTR) {
  }
  if (status != 0) return "The print queue refused the report (lp ended with " + std::to_string(status) + ")";
  return "";
}

}  // namespace hs
