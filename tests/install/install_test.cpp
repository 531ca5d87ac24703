// `make install` into a scratch prefix and the launcher it installs, run
// under SDL's dummy video driver.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "screen_sdl.h"
#include <thread>
#include <vector>

#include "run_for.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using hs::testing_install::RunFor;
using hs::testing_install::Slurp;

// True once folder holds a file of every name in each of the given folders:
// the launcher has copied the data and linked the programs (a loaded
// machine may need seconds for it, so the runs wait for this, not a time).
std::function<bool()> Filled(const fs::path& folder, std::vector<fs::path> from) {
  return [folder, from] {
    std::error_code ec;
    for (const auto& src : from)
      for (const auto& f : fs::directory_iterator(src, ec))
        if (!fs::exists(folder / f.path().filename(), ec)) return false;
    return !ec;
  };
}

std::string PathVariable() {
  const char* p = std::getenv("PATH");
  return std::string("PATH=") + (p ? p : "/usr/bin:/bin");
}

TEST(Install, MakeInstallAndTheLauncher) {
  hs::testing_common::ScratchFolder scratch("hs_install");
  ASSERT_FALSE(scratch.Path().empty());
  const fs::path prefix = scratch.Fs() / "prefix", home = scratch.Fs() / "home";
  fs::create_directories(home);

  // make install, on the build this test belongs to.
  const std::vector<std::string> env = {PathVariable(), "HOME=" + home.string()};
  const int made = RunFor({"/usr/bin/make", "-s", "-C", HS_SOURCE_DIR, "install", "PREFIX=" + prefix.string(),
                        std::string("BUILD=") + HS_BUILD_DIR},
                       env, scratch.Fs(), 200, scratch.Fs() / "make.log");
  ASSERT_EQ(made, 0) << Slurp(scratch.Fs() / "make.log");

  const fs::path lib = prefix / "lib/horistell";
  for (const char* p : {"HSTEL", "HSLOGO", "CHARTIN", "chartin-window", "BRFIND", "hscalc"})
    EXPECT_TRUE(fs::is_regular_file(lib / "bin" / p)) << p;
  EXPECT_FALSE(fs::exists(lib / "bin/glyphgen"));  // build tools stay out
  EXPECT_FALSE(fs::exists(lib / "bin/test_install"));
  for (const char* f : {"AS1.DAT", "PREF-CHT.DAT", "N1.TXT", "ZGL16-1.DAT", "HSICON.BMP"})
    EXPECT_TRUE(fs::is_regular_file(lib / "data" / f)) << f;
  const std::string desktop = Slurp(prefix / "share/applications/horistell.desktop");
  EXPECT_NE(desktop.find("Exec=horistell\n"), std::string::npos);
  EXPECT_NE(desktop.find("Icon=horistell\n"), std::string::npos);
  // The windows the programs open carry the entry's window class.
  EXPECT_NE(desktop.find(std::string("StartupWMClass=") + hs::kWindowClass + "\n"), std::string::npos);
  ::unsetenv("SDL_VIDEO_X11_WMCLASS");
  ::unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
  hs::NameWindowClass();
  EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), hs::kWindowClass);
  EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), hs::kWindowClass);
  for (const char* n : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
    const std::string png = Slurp(prefix / "share/icons/hicolor" / n / "apps/horistell.png");
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << n;
  }

  // The launcher makes the data folder and fills it.
  const fs::path data = home / ".local/share/horistell";
  const std::vector<std::string> run = {PathVariable(), "HOME=" + home.string(), "SDL_VIDEODRIVER=dummy"};
  const std::vector<fs::path> installed = {lib / "data", lib / "bin"};
  RunFor({(prefix / "bin/horistell").string()}, run, scratch.Fs(), 60, scratch.Fs() / "run1.log",
         Filled(data, installed));
  ASSERT_TRUE(fs::is_directory(data)) << Slurp(scratch.Fs() / "run1.log");
  for (const auto& f : fs::directory_iterator(lib / "data"))
    EXPECT_TRUE(fs::exists(data / f.path().filename())) << f.path().filename();
  // Its programs are the installed ones.
  for (const char* p : {"HSTEL", "HSLOGO", "CHARTIN"}) {
    ASSERT_TRUE(fs::is_symlink(data / p)) << p;
    EXPECT_EQ(fs::canonical(data / p), fs::canonical(lib / "bin" / p)) << p;
  }

  // A second start keeps what the user changed, and gives back what is gone.
  {
    std::ofstream(data / "N1.TXT", std::ios::binary | std::ios::trunc) << "MY OWN LIST\r\n";
  }
  fs::remove(data / "N2.TXT");
  fs::remove(data / "HSTEL");  // linked after all copies: its return marks them done
  RunFor({(prefix / "bin/horistell").string()}, run, scratch.Fs(), 60, scratch.Fs() / "run2.log",
         Filled(data, installed));
  EXPECT_EQ(Slurp(data / "N1.TXT"), "MY OWN LIST\r\n");
  EXPECT_EQ(Slurp(data / "N2.TXT"), Slurp(lib / "data/N2.TXT"));
  EXPECT_TRUE(fs::is_symlink(data / "HSTEL"));

  // XDG_DATA_HOME moves the data folder.
  const fs::path xdg = scratch.Fs() / "xdg";
  std::vector<std::string> xrun = run;
  xrun.push_back("XDG_DATA_HOME=" + xdg.string());
  RunFor({(prefix / "bin/horistell").string()}, xrun, scratch.Fs(), 60, scratch.Fs() / "run3.log",
         Filled(xdg / "horistell", installed));
  EXPECT_TRUE(fs::is_regular_file(xdg / "horistell/AS1.DAT"));

  // make uninstall removes what install put under the prefix, not the data.
  const int removed = RunFor({"/usr/bin/make", "-s", "-C", HS_SOURCE_DIR, "uninstall", "PREFIX=" + prefix.string()},
                          env, scratch.Fs(), 60, scratch.Fs() / "uninstall.log");
  EXPECT_EQ(removed, 0) << Slurp(scratch.Fs() / "uninstall.log");
  EXPECT_FALSE(fs::exists(lib));
  EXPECT_FALSE(fs::exists(prefix / "bin/horistell"));
  EXPECT_FALSE(fs::exists(prefix / "share/applications/horistell.desktop"));
  EXPECT_FALSE(fs::exists(prefix / "share/icons/hicolor/64x64/apps/horistell.png"));
  EXPECT_EQ(Slurp(data / "N1.TXT"), "MY OWN LIST\r\n");
}

}  // namespace
