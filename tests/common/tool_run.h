// Runs a command-line tool of ours as a user runs it: its standard input
// from a text, its standard output collected line by line (fork and execv,
// no command processor).
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace hs::testing_common {

struct ToolRun {
  int exitCode = -1;
  std::vector<std::string> lines;
};

inline ToolRun RunTool(const std::string& program, const std::string& input,
                       const std::vector<std::string>& arguments = {}) {
  ScratchFolder scratch("tool_run");
  const std::string in = scratch.File("in.txt"), out = scratch.File("out.txt");
  std::ofstream(in, std::ios::binary) << input;
  ToolRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    const int inFd = open(in.c_str(), O_RDONLY);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (inFd < 0 || outFd < 0) _exit(127);
    dup2(inFd, 0);
    dup2(outFd, 1);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream result(out);
  for (std::string line; std::getline(result, line);) run.lines.push_back(line);
  return run;
}

}  // namespace hs::testing_common
