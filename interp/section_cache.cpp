// The section text files kept parsed for the run: each is read and split
// once, and read again only when the file on disk is another one (its size,
// modification or change time, or its inode differ; a file replaced by a
// rename is a new inode). A file modified in the last two seconds is not
// kept: the file system's clock may step more coarsely than its times are
// written, so a change in place that keeps the size could otherwise carry
// the very time already seen.
#include <sys/stat.h>

#include <ctime>
#include <map>
#include <mutex>

#include "interp_internal.h"
#include "textio.h"

namespace hs::interp {

namespace {

struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  bool operator==(const Stamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

// Long enough for every file system's time step.
constexpr long kSettledSeconds = 2;

bool Settled(const Stamp& s) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - s.modified.tv_sec > kSettledSeconds;
}

std::optional<Stamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct Kept {
  Stamp stamp;
  std::shared_ptr<const SectionFile> file;
};

std::mutex cacheMutex;
std::map<std::string, Kept, std::less<>> cache;
long loads = 0;

}  // namespace

std::shared_ptr<const SectionFile> LoadSectionFile(const std::string& path) {
  const std::optional<Stamp> before = StampOf(path);
  if (!before) return std::make_shared<const SectionFile>(std::vector<std::string>{});  // missing: empty
  const std::lock_guard<std::mutex> lock(cacheMutex);
  if (const auto at = cache.find(path); at != cache.end() && at->second.stamp == *before) return at->second.file;
  const auto content = ReadWholeFile(path);
  auto file = std::make_shared<const SectionFile>(FileLines(content ? *content : std::string()));
  ++loads;
  // Kept only when the file did not change while it was read.
  if (content && Settled(*before) && StampOf(path) == before) cache[path] = Kept{*before, file};
  else cache.erase(path);
  return file;
}

long SectionFileLoads() {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  return loads;
}

}  // namespace hs::interp
