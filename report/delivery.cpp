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
#include "textio.h"

namespace hs {

namespace {

bool IsProgram(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The first executable `name` on PATH, "" when there is none.
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t from = 0;
  while (from <= dirs.size()) {
    const size_t to = std::min(dirs.find(':', from), dirs.size());
    const std::string dir = dirs.substr(from, to - from);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (IsProgram(candidate)) return candidate;
    from = to + 1;
  }
  return "";
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// fork + execv with the child in `dir`; in the parent, the child's pid.
pid_t Spawn(const Command& command, const std::string& dir, int stdinFd) {
  std::vector<std::string> argv0{BaseName(command.program)};
  argv0.insert(argv0.end(), command.args.begin(), command.args.end());
  std::vector<char*> argv;
  for (std::string& a : argv0) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (stdinFd >= 0) {
    ::dup2(stdinFd, 0);
    ::close(stdinFd);
  }
  if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(127);
  ::execv(command.program.c_str(), argv.data());
  ::_exit(127);
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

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
    const std::string opener = OnPath("xdg-open");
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
  const pid_t pid = Spawn(command, dir, -1);
  if (pid < 0) return 127;
  return WaitFor(pid);
}

std::string DeliveryProblem(const Command& command, int status) {
  if (status != 127) return "";
  return "Cannot start " + command.program + " (no such program, or it found no editor or browser)";
}

std::string PrintReport(const std::string& path) {
  const std::string lp = OnPath("lp");
  if (lp.empty()) return "No print queue (lp) on this system: the report was not printed";
  const auto content = ReadWholeFile(path);
  if (!content) return "File not found: " + path;
  const std::vector<std::string> lines = SplitLines(*content);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return "The print queue could not be started";
  const pid_t pid = Spawn(Command{lp, {}}, "", fds[0]);
  ::close(fds[0]);
  if (pid < 0) {
    ::close(fds[1]);
    return "The print queue could not be started";
  }
  // A queue that stops reading is the device error: sending stops there.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::string line = lines[i] + "\n";
    if (::write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
  }
  ::close(fds[1]);
  ::sigaction(SIGPIPE, &old, nullptr);
  const int status = WaitFor(pid);
  if (status != 0) return "The print queue refused the report (lp ended with " + std::to_string(status) + ")";
  return "";
}

}  // namespace hs
