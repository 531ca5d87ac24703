// run_program: running another program of the suite in place of this one.
//
// Owns: the hand-over by execv of an executable in a given folder.
// Does not own: which program runs when (the exit routine, the logo).
// Depends on: textio (FileError).
#pragma once

#include <string>
#include <vector>

namespace hs {

// Replaces this process by dir/program ("" = the current directory) with
// the given arguments after the program name. Returns only by throwing
// FileError: "File not found: <program>" when there is no such file,
// "Cannot run <program>: <reason>" for any other failure.
[[noreturn]] void RunInPlace(const std::string& dir, const std::string& program,
                             const std::vector<std::string>& args = {});

// Runs `path` (a program file: "./CVTGIF", "/usr/bin/lp") with the given
// arguments after the program's name and waits for it to end, as the
// command processor did: an argument vector, never a shell. `path` without
// a "/" is searched in PATH. The outcome of the run.
struct RunOutcome {
  bool started = false;  // false: no such program (or it could not be run)
  int exitCode = -1;     // its exit code; 128 + signal when killed
};
// Where the started program runs: its working folder ("" = this one's;
// a relative `path` is found from this program's folder), the file
// descriptor it reads as standard input and the one it writes its errors
// to (-1 = this one's).
struct RunPlace {
  std::string workDir;
  int stdinFd = -1;
  int stderrFd = -1;
};
RunOutcome RunAndWait(const std::string& path, const std::vector<std::string>& args = {},
                      const RunPlace& place = {});
// The full path of a program found in PATH, "" when there is none.
std::string FindInPath(const std::string& program);

// Start-up timing, off unless the environment variable HORISTELL_TIMING is
// set (and not "0"): the program reports how long it took to show its
// first chart screen, from main and from the previous program's hand-over.
inline constexpr const char* kTimingVariable = "HORISTELL_TIMING";
// Set by RunInPlace while timing is on: the hand-over moment in
// nanoseconds of the system clock.
inline constexpr const char* kHandOverVariable = "HORISTELL_HANDOVER_NS";

bool StartupTimingOn();
// Puts the hand-over moment into the environment the next program gets.
void NoteHandOver();
// Milliseconds since the hand-over that started this program, -1 when
// there was none (or timing is off).
double MillisecondsSinceHandOver();

}  // namespace hs
