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

}  // namespace hs
