// The real HSTEL executable, run headless in a folder of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "startup.h"
#include "textio.h"
#include "scratch_folder.h"

namespace hs {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs HSTEL in dir with the given environment (nothing else inherited),
// killing it after `seconds`.
RunResult RunHstel(const fs::path& dir, const std::vector<std::string>& env, int seconds = 20) {
  const fs::path out = dir / "output.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Exit codes 126 and 127 mean that the child never became HSTEL: 126 for the folder or the
    // output file, 127 for a failed execve.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    FILE* f = std::fopen(out.c_str(), "w");
    if (!f) ::_exit(126);
    ::dup2(::fileno(f), 1);
    ::dup2(::fileno(f), 2);
    ::alarm(static_cast<unsigned>(seconds));
    // execve wants writable char pointers, so the strings are copied. The pointers lead into e,
    // which must not change once they are taken.
    std::vector<std::string> e = env;
    std::vector<char*> envp;
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    char name[] = "HSTEL";
    char* argv[] = {name, nullptr};
    ::execve(HS_HSTEL, argv, envp.data());
    ::_exit(127);
  }
  RunResult r;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A run stopped by the alarm, which stays set across execve, ends by SIGALRM (14 on Linux) and
  // gives 128 + 14 = 142, so a hang cannot pass for exit code 0.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.output = ReadWholeFile(out.string()).value_or("");
  return r;
}

class HstelBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    fs::copy_file(fs::path(HS_DATA_DIR) / "AS1.DAT", dir_ / "AS1.DAT");
    // The fourth value is the suite token; with 0 the program ends at once.
    WriteRemadeFile((dir_ / "MISC.DAT").string(), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
  }
  std::vector<std::string> Dummy() const { return {"SDL_VIDEODRIVER=dummy", "HOME=" + dir_.string()}; }
  // Must stand before dir_: members are built in declaration order, and dir_ asks this one for its
  // path.
  testing_common::ScratchFolder folder_{"hs_hstel"};
  fs::path dir_ = folder_.Fs();
};

TEST_F(HstelBinary, SuiteTokenZeroEndsWithZeroAndTheOneLine) {
  const RunResult r = RunHstel(dir_, Dummy());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, std::string(kSuiteClosedLine) + "\n");
  // The files are left as they were.
  EXPECT_EQ(*ReadWholeFile((dir_ / "MISC.DAT").string()), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
}

TEST_F(HstelBinary, MissingAs1IsOneLine) {
  fs::remove(dir_ / "AS1.DAT");
  const RunResult r = RunHstel(dir_, Dummy());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(r.output, "File not found: AS1.DAT\n");
}

TEST_F(HstelBinary, NoDisplayIsOneLine) {
  // With neither SDL_VIDEODRIVER nor DISPLAY passed on, the program has no display to open.
  const RunResult r = RunHstel(dir_, {"HOME=" + dir_.string()});
  EXPECT_NE(r.exitCode, 0);
  // rfind limited to position 0 can match at the start only, so this tests the prefix.
  EXPECT_EQ(r.output.rfind("no display: ", 0), 0u) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

}  // namespace
}  // namespace hs
