// Handing a finished report to its reader: the browser, NOTEPAD, WRITE,
// the print queue. Every program is started with an argument vector
// (fork and execv) in the run folder; no command line is ever built for
// a shell.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "report_screen.h"
#include "run_program.h"
#include "textio.h"

namespace hs {

namespace {

bool IsProgram(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A message of at most kMessageLineWidth columns naming a program's
// path: the whole path when it fits, else its last part.
std::string Shown(std::string_view head, const std::string& path, std::string_view tail) {
  const size_t room = kMessageLineWidth - std::min(kMessageLineWidth, head.size() + tail.size());
  std::string name = path;
  if (name.size() > room) name = std::filesystem::path(path).filename().string();
  if (name.size() > room) name = name.substr(0, room);
  return std::string(head) + name + std::string(tail);
}

// The exit status of a run: 127 when the program could not be started.
int StatusOf(const RunOutcome& r) { return r.started ? r.exitCode : 127; }

}  // namespace

std::string DeliveredName(const std::string& written, const std::string& runFolder) {
  std::string name = written;
  if (!runFolder.empty() && runFolder != "." && name.rfind(runFolder + "/", 0) == 0)
    name = name.substr(runFolder.size() + 1);
  if (name.rfind("./", 0) == 0) name = name.substr(2);
  // No program may take the file for one of its options.
  if (!name.empty() && name[0] == '-') name = "./" + name;
  return name;
}

std::optional<Command> DeliveryCommand(const Settings& s, const std::string& runFolder, const std::string& written) {
  if (s.HTML == 1) {
    if (s.WBM != 1) return std::nullopt;
    // The browser is not started in the run folder's terms: it gets the
    // page written, wherever that is, as a whole path.
    std::error_code ec;
    std::filesystem::path page = std::filesystem::absolute(written, ec);
    const std::string report = ec ? DeliveredName(written, runFolder) : page.lexically_normal().string();
    const std::string browser = Trim(s.WBPATH);
    if (IsProgram(browser)) return Command{browser, {report}, false, ""};
    const std::string opener = FindInPath("xdg-open");
    const std::string note = browser.empty() ? "" : Shown("Browser not found: ", browser, "; xdg-open used");
    if (!opener.empty()) return Command{opener, {report}, false, note};
    return Command{browser.empty() ? std::string("WBPATH") : browser, {report}, false, ""};
  }
  const auto own = [&](const char* name) {
    return Command{runFolder.empty() || runFolder == "." ? std::string("./") + name : runFolder + "/" + name,
                   {DeliveredName(written, runFolder)}, true, ""};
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
  if (!IsProgram(command.program)) return Shown("Cannot start ", command.program, ": no such program");
  // NOTEPAD and WRITE are there; what they found none of is an editor.
  if (command.findsEditor) return "No editor found: set VISUAL or EDITOR";
  return Shown("Cannot start ", command.program, "");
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
