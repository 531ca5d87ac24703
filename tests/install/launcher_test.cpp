// The launcher on a full disk: a start that cannot copy the installation
// files says so and ends non-zero, leaves no file cut short, and the next
// start with room gives a whole data folder. The disk is a small tmpfs where
// this test may mount one; elsewhere a file-size limit makes every copy of
// a larger file fail the same way.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_for.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using hs::testing_install::RunFor;
using hs::testing_install::Slurp;

// A small tmpfs, unmounted when the test ends. It is mounted in a mount
// namespace of this test's own, so a test that is killed leaves no mount
// behind for anyone else to see.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    fs::create_directories(at_);
    mounted_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=2m") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }

 private:
  fs::path at_;
  bool mounted_ = false;
};

// An installation under a scratch prefix: the launcher as shipped, the
// installation files of data/, and a stand-in HSLOGO that notes where it
// was started.
struct Installation {
  fs::path prefix, lib, started;
  explicit Installation(const fs::path& root) : prefix(root / "prefix"), lib(prefix / "lib/horistell") {
    started = root / "started";
    fs::create_directories(prefix / "bin");
    fs::create_directories(lib / "bin");
    fs::copy(fs::path(HS_SOURCE_DIR) / "data", lib / "data", fs::copy_options::recursive);
    fs::copy_file(fs::path(HS_SOURCE_DIR) / "packaging/horistell", prefix / "bin/horistell");
    std::ofstream(lib / "bin/HSLOGO") << "#!/bin/sh\npwd > '" << started.string() << "'\n";
    fs::permissions(lib / "bin/HSLOGO", fs::perms::owner_all, fs::perm_options::add);
  }
};

std::string Largest(const fs::path& folder) {
  std::string name;
  uintmax_t most = 0;
  for (const auto& f : fs::directory_iterator(folder))
    if (f.file_size() > most) most = f.file_size(), name = f.path().filename().string();
  return name;
}

TEST(Launcher, AFullDiskEndsTheStartClearlyAndTheNextStartWithRoomCompletesIt) {
  hs::testing_common::ScratchFolder scratch("hs_launcher");
  ASSERT_FALSE(scratch.Path().empty());
  const Installation inst(scratch.Fs());
  const fs::path diskAt = scratch.Fs() / "disk";
  const SmallDisk disk(diskAt);
  const fs::path data = diskAt / "horistell";
  const fs::path filler = diskAt / "filler";
  const std::string launcher = (inst.prefix / "bin/horistell").string();
  const std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + scratch.Path(),
                                        "XDG_DATA_HOME=" + diskAt.string()};
  // Full: the tmpfs filled up to `room` bytes; without a tmpfs, a limit of
  // 512 bytes on every file the launcher writes.
  auto fill = [&](uintmax_t room) {
    if (!disk.Mounted()) return;
    struct statvfs st {};
    ASSERT_EQ(::statvfs(diskAt.c_str(), &st), 0);
    const uintmax_t free = static_cast<uintmax_t>(st.f_bavail) * st.f_frsize;
    std::ofstream(filler, std::ios::binary) << std::string(free > room ? free - room : 0, 'x');
  };
  auto start = [&](bool full, const std::string& log) {
    std::vector<std::string> argv = {launcher};
    if (full && !disk.Mounted()) argv = {"/bin/sh", "-c", "ulimit -f 1; exec \"$0\"", launcher};
    fs::remove(inst.started);
    return RunFor(argv, env, scratch.Fs(), 60, scratch.Fs() / log);
  };
  auto whole = [&] {
    for (const auto& f : fs::directory_iterator(inst.lib / "data"))
      EXPECT_EQ(Slurp(data / f.path().filename()), Slurp(f.path())) << f.path().filename();
    EXPECT_EQ(Slurp(inst.started), data.string() + "\n");
  };
  auto noTemporaries = [&] {
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(data, ec)) EXPECT_NE(f.path().extension(), ".tmp") << f.path();
  };

  // The first start, with room for a part of the files only.
  fill(300 * 1024);
  EXPECT_EQ(start(true, "first.log"), 1);
  const std::string first = Slurp(scratch.Fs() / "first.log");
  EXPECT_NE(first.find("horistell: cannot make the data folder " + data.string() + ": "), std::string::npos) << first;
  if (disk.Mounted()) {
    EXPECT_NE(first.find("No space left on device"), std::string::npos) << first;
  }
  EXPECT_FALSE(fs::exists(data)) << "a data folder cut short";
  EXPECT_FALSE(fs::exists(diskAt / "horistell.part"));
  EXPECT_FALSE(fs::exists(inst.started)) << "the logo ran on a folder cut short";
  fs::remove(filler);
  EXPECT_EQ(start(false, "second.log"), 0) << Slurp(scratch.Fs() / "second.log");
  whole();

  // A later start that must copy files again finds the disk full.
  const std::string big = Largest(inst.lib / "data");
  fs::remove(data / big);
  fs::remove(data / "AS1.DAT");
  { std::ofstream(data / "N1.TXT", std::ios::binary | std::ios::trunc) << "MY OWN LIST\r\n"; }
  fill(8 * 1024);
  EXPECT_EQ(start(true, "third.log"), 1);
  const std::string third = Slurp(scratch.Fs() / "third.log");
  EXPECT_NE(third.find("horistell: cannot copy "), std::string::npos) << third;
  EXPECT_FALSE(fs::exists(data / big)) << "a copy cut short";
  noTemporaries();
  EXPECT_FALSE(fs::exists(inst.started));
  fs::remove(filler);
  EXPECT_EQ(start(false, "fourth.log"), 0) << Slurp(scratch.Fs() / "fourth.log");
  EXPECT_EQ(Slurp(data / "N1.TXT"), "MY OWN LIST\r\n");
  fs::copy_file(inst.lib / "data/N1.TXT", data / "N1.TXT", fs::copy_options::overwrite_existing);
  whole();
  noTemporaries();
}

}  // namespace
