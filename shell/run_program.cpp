/*
 * Replaces the running process with another program of the suite and, when timing is on, lets that
 * program measure the hand-over. RunInPlace stores the wall-clock time in an environment variable
 * just before execv; the new process inherits it and MillisecondsSinceHandOver reads it, giving -1
 * when it is absent or malformed.
 */
#include "run_program.h"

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
  if (end == v || *end) return -1;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  return static_cast<double>(ns - then) / 1e6;
}

void RunInPlace(const std::string& dir, const std::string& program, const std::vector<std::string>& args) {
  const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + program;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // A successful execv discards stdio buffers, so pending output must be written now.
  std::fflush(nullptr);
  NoteHandOver();
  ::execv(path.c_str(), argv.data());
  // Reached only if execv failed; errno is saved before later calls can change it.
  const int e = errno;
  if (e == ENOENT || e == ENOTDIR) ThrowNotFound(program);
  throw FileError("Cannot run " + program + ": " + std::strerror(e));
}

}  // namespace hs
