// NOTEPAD and WRITE: open a report file in the user's editor and wait for
// it. On a desktop the desktop's opener (xdg-open) gets the file; else the
// editor named by VISUAL or EDITOR (a program and its own arguments,
// split at blanks, never given to a shell). Exit status: the editor's;
// 2 without a file name; 127 when no editor could be started.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool IsProgram(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program name as the shell would find it, without a shell.
std::string Find(const std::string& name) {
  if (name.find('/') != std::string::npos) return IsProgram(name) ? name : "";
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t from = 0;
  while (from <= dirs.size()) {
    size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    const std::string dir = dirs.substr(from, to - from);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (IsProgram(candidate)) return candidate;
    from = to + 1;
  }
  return "";
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

int RunAndWait(const std::string& program, std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    ::execv(program.c_str(), args.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 127;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  const std::string self = argc > 0 ? argv[0] : "NOTEPAD";
  if (argc < 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: %s FILE\n", self.c_str());
    return 2;
  }
  // A name beginning with "-" goes on as "./-name": neither the opener nor
  // an editor may take it for one of its options.
  const std::string file = argv[1][0] == '-' ? std::string("./") + argv[1] : std::string(argv[1]);
  if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) {
    const std::string opener = Find("xdg-open");
    if (!opener.empty()) return RunAndWait(opener, {"xdg-open", file});
  }
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    if (!Set(variable)) continue;
    std::vector<std::string> words = Words(std::getenv(variable));
    if (words.empty()) continue;
    const std::string program = Find(words[0]);
    if (program.empty()) {
      std::fprintf(stderr, "%s: editor not found: %s\n", self.c_str(), words[0].c_str());
      return 127;
    }
    words.push_back(file);
    return RunAndWait(program, words);
  }
  std::fprintf(stderr, "%s: no editor found: set VISUAL or EDITOR, or run on a desktop\n", self.c_str());
  return 127;
}
