/*
 * Starts other programs, either as a child that is waited for or in place of the current process.
 * Before replacing itself the process can leave the time in an environment variable, which
 * survives execv, so that the next program can work out how long the hand-over took.
 */
#include "run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <cstdio>
#include <cstring>

#include "textio.h"

namespace hs {

void NoteHandOver() {
  if (!StartupTimingOn()) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  ::setenv(kHandOverVariable, std::to_string(ns).c_str(), 1);
}

bool StartupTimingOn() {
  const char* v = std::getenv(kTimingVariable);
  return v && *v && std::string_view(v) != "0";
}

double MillisecondsSinceHandOver() {
  const char* v = std::getenv(kHandOverVariable);
  if (!v || !*v) return -1;
  char* end = nullptr;
  const long long then = std::strtoll(v, &end, 10);
  // The whole value must be a number; "12x" gives -1, as a missing value does.
  if (end == v || *end) return -1;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  return static_cast<double>(ns - then) / 1e6;
}

std::string FindInPath(const std::string& program) {
  if (program.empty() || program.find('/') != std::string::npos) return "";
  const char* path = std::getenv("PATH");
  std::string_view rest = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = rest.find(':');
    // An empty entry means the current directory, so "/a::/b" tries /a, then ".", then /b.
    const std::string dir(rest.substr(0, colon));
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return "";
    rest.remove_prefix(colon + 1);
  }
}

RunOutcome RunAndWait(const std::string& path, const std::vector<std::string>& args, const RunPlace& place) {
  RunOutcome outcome;
  const std::string file = path.find('/') == std::string::npos ? FindInPath(path) : path;
  if (file.empty() || ::access(file.c_str(), X_OK) != 0) return outcome;
  std::vector<std::string> words{path};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into words, which must not change from here on. It is built before the fork so
  // that the child has nothing to allocate.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return outcome;
  if (pid == 0) {
    if (place.stdinFd >= 0) ::dup2(place.stdinFd, 0);
    if (place.stderrFd >= 0) ::dup2(place.stderrFd, 2);
    if (!place.workDir.empty() && ::chdir(place.workDir.c_str()) != 0) ::_exit(127);
    ::execv(file.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal that interrupts the wait is no result, so the wait is repeated.
    if (errno != EINTR) return outcome;
  }
  // The child exits with 127 when chdir or execv fails, which is how the parent learns that
  // nothing ran.
  outcome.started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
  // A program ended by signal 9 gives 128 + 9 = 137, as in a shell.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

void RunInPlace(const std::string& dir, const std::string& program, const std::vector<std::string>& args) {
  const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + program;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // execv discards unwritten stdio buffers, so they are flushed first.
  std::fflush(nullptr);
  NoteHandOver();
  ::execv(path.c_str(), argv.data());
  // Reached only when execv failed; errno is saved before later calls can change it.
  const int e = errno;
  if (e == ENOENT || e == ENOTDIR) ThrowNotFound(program);
  throw FileError("Cannot run " + program + ": " + std::strerror(e));
}

}  // namespace hs
