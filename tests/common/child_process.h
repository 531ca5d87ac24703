// A program of the build run as a child process in a folder of its own
// (its current directory), with SDL's dummy video driver, for the tests
// and benchmarks that watch a whole program: its CPU time while it waits,
// and how it ends on a signal.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace hs::testing_common {

// Copies the regular files of each source folder into dir (existing files
// are replaced).
inline void CopyFilesInto(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& sources) {
  namespace fs = std::filesystem;
  for (const fs::path& src : sources) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(src, ec))
      if (e.is_regular_file())
        fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing, ec);
  }
}

class ChildProcess {
 public:
  // Starts program (a path) in dir with the variables of `env`
  // ("NAME=value") and SDL_VIDEODRIVER=dummy unless env sets another; its output goes to dir/child.log,
  // its input comes from a pipe that Input() writes to (left open, so that
  // a program reading it waits).
  ChildProcess(const std::string& program, const std::filesystem::path& dir, std::vector<std::string> env = {}) {
    int input[2] = {-1, -1};
    if (::pipe(input) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(input[0], 0);
      ::close(input[0]);
      ::close(input[1]);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      if (FILE* f = std::fopen("child.log", "w")) {
        ::dup2(::fileno(f), 1);
        ::dup2(::fileno(f), 2);
      }
      std::string a0 = program;
      char* argv[] = {a0.data(), nullptr};
      // The variables given come first, so that they win over the defaults.
      env.insert(env.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + dir.string(),
                             "PATH=/usr/bin:/bin"});
      std::vector<char*> envp;
      for (std::string& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      ::execve(argv[0], argv, envp.data());
      ::_exit(127);
    }
    ::close(input[0]);
    input_ = input[1];
  }
  ~ChildProcess() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Writes text to the program's input.
  void Input(const std::string& text) const {
    ::signal(SIGPIPE, SIG_IGN);  // a program that has ended gives EPIPE instead
    if (input_ >= 0 && ::write(input_, text.data(), text.size()) < 0) return;
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // User and system CPU time so far, in seconds (-1 when unknown).
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    // Fields from 3 (state) on; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::stol(f);
      if (i == 15) stime = std::stol(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }

  void Signal(int sig) const { ::kill(pid_, sig); }

  // Waits up to `seconds` for the end; the exit status as a shell gives it
  // (128 + signal), or -1 when the program is still running.
  int WaitForEnd(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() > until) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  bool ended_ = false;
};

}  // namespace hs::testing_common
