#include "run_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "textio.h"

namespace hs {

void RunInPlace(const std::string& dir, const std::string& program, const std::vector<std::string>& args) {
  const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + program;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  ::execv(path.c_str(), argv.data());
  const int e = errno;
  if (e == ENOENT || e == ENOTDIR) ThrowNotFound(program);
  throw FileError("Cannot run " + program + ": " + std::strerror(e));
}

}  // namespace hs
