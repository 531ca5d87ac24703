// The chart program started on a fuzzed run folder: the installation files
// with some of them replaced, then a few keys on the chart screen and Quit.
// The input is a sequence of parts separated by a line "%%": part k
// replaces file k of kFiles (an empty part keeps the installed file); the
// part after the last file is the keys typed.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <vector>

#include "fuzz_support.h"
#include "main_loop.h"
#include "typing_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"PNC.DAT", "PATH.DAT", "PREF-CHT.DAT", "MISC.DAT",    "AS1.DAT",
                                  "N1.TXT",  "N91.TXT",  "PS-ORBS.DAT",  "PREFCHT2.DAT", "NF-DTL.DAT",
                                  "XD-DATA.DAT", "ZGL20-1.DAT"};
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];
constexpr size_t kMaxKeys = 40;

// The run folder, laid out once: the installation files copied (the
// program writes them), the glyph files linked (it only reads them). Before
// each input only what the last run changed is put back: a file whose
// inode, size or time differs from the installed one, a file that went,
// and a file the run made (which is removed).
class RunFolder {
 public:
  explicit RunFolder(const fs::path& at) : at_(at) {
    std::error_code ec;
    fs::remove_all(at_, ec);
    fs::create_directories(at_);
    for (const char* from : {HS_DATA_DIR, HS_GLYPH_DIR})
      for (const auto& e : fs::directory_iterator(from)) {
        if (!e.is_regular_file()) continue;
        const std::string n = e.path().filename().string();
        const bool glyph = n.rfind("ZGL", 0) == 0 || n.rfind("PGL", 0) == 0 || n.rfind("AGL", 0) == 0;
        files_[n] = {e.path(), glyph, {}};
        Restore(n);
      }
  }

  // The folder as installed again.
  void Reset() {
    std::vector<std::string> stale, made;
    size_t seen = 0;
    DIR* dir = ::opendir(at_.c_str());
    if (!dir) ::abort();
    while (const dirent* e = ::readdir(dir)) {
      const std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      const auto f = files_.find(n);
      if (f == files_.end()) {
        made.push_back(n);
        continue;
      }
      ++seen;
      struct stat st {};
      const Stamp& s = f->second.stamp;
      const bool same = ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                        st.st_ino == s.inode && st.st_size == s.size && st.st_mtim.tv_sec == s.changed.tv_sec &&
                        st.st_mtim.tv_nsec == s.changed.tv_nsec;
      if (!same) stale.push_back(n);
    }
    ::closedir(dir);
    std::error_code ec;
    for (const std::string& n : made) fs::remove_all(at_ / n, ec);
    if (seen < files_.size()) {  // some went: find which
      for (const auto& [n, f] : files_)
        if (!fs::exists(at_ / n, ec)) stale.push_back(n);
    }
    for (const std::string& n : stale) {
      fs::remove_all(at_ / n, ec);
      Restore(n);
    }
  }

 private:
  struct Stamp {
    ino_t inode = 0;
    off_t size = -1;
    struct timespec changed {};
  };
  struct File {
    fs::path source;
    bool linked;
    Stamp stamp;
  };

  void Restore(const std::string& n) {
    File& f = files_[n];
    const fs::path to = at_ / n;
    std::error_code ec;
    bool done = false;
    if (f.linked) {
      fs::create_hard_link(f.source, to, ec);
      done = !ec;
    }
    if (!done) fs::copy_file(f.source, to, fs::copy_options::overwrite_existing);
    struct stat st {};
    if (::lstat(to.c_str(), &st) != 0) ::abort();
    f.stamp = {st.st_ino, st.st_size, st.st_mtim};
  }

  fs::path at_;
  std::map<std::string, File> files_;
};

std::vector<std::string> Parts(std::string_view bytes) {
  std::vector<std::string> parts;
  const std::string_view mark = "\n%%\n";
  for (;;) {
    const size_t at = bytes.find(mark);
    parts.emplace_back(bytes.substr(0, at));
    if (at == std::string_view::npos) break;
    bytes.remove_prefix(at + mark.size());
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  static RunFolder folder(fs::path(hs::fuzz::Folder()) / "run");
  const fs::path run = fs::path(hs::fuzz::Folder()) / "run";
  folder.Reset();
  std::error_code ec;
  // The suite is active, as after the logo program.
  fs::remove(run / "MISC.DAT", ec);
  hs::WriteRemadeFile((run / "MISC.DAT").string(), " 1 \r\n 0 \r\n 0 \r\n 1 \r\n");

  const std::vector<std::string> parts = Parts(hs::fuzz::Bytes(data, size));
  for (size_t k = 0; k < parts.size() && k < kFileCount; ++k) {
    if (parts[k].empty()) continue;
    fs::remove(run / kFiles[k], ec);  // a linked glyph file is replaced, not written through
    hs::WriteRemadeFile((run / kFiles[k]).string(), parts[k]);
  }
  hs::testing::TypingScreen screen;
  if (parts.size() > kFileCount) {
    const std::string& keys = parts[kFileCount];
    for (size_t i = 0; i < keys.size() && i < kMaxKeys; ++i) {
      if (keys[i] == '\0' && i + 1 < keys.size()) {
        screen.TypeExtended(static_cast<unsigned char>(keys[++i]));
      } else {
        screen.Type(std::string(1, keys[i]));
      }
    }
  }
  screen.Type("q");
  hs::RunState state;
  state.dataDir = run.string();
  state.runProgram = [](const std::string&, const std::string&) {};
  try {
    hs::RunChartProgramLoop(screen, state);
  } catch (const hs::FileError&) {
    // a one-line message naming the file, as the program ends with it
  } catch (const hs::ScriptEnded&) {
    // the keys ran out on a screen still waiting for more
  }
  return 0;
}
