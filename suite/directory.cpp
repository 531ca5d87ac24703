/*
 * Presents the POSIX file system as a single DOS drive and searches folders for names. A listing
 * reads a folder entry by entry, tests the name first and asks the system about the entry only
 * when the name fits; counting is a listing whose names are dropped. The clean-up reads a folder
 * the same way but selects by the suite's temporary names. A folder that cannot be opened gives an
 * empty result, not an error.
 */
#include "directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>

#include "textio.h"

namespace hs {

int CurrentDrive() noexcept { return 'C'; }

std::string CurrentDirectory(std::string_view drive) {
  if (!drive.empty() && std::toupper(static_cast<unsigned char>(drive[0])) != CurrentDrive()) return "";
  std::string path;
  std::vector<char> buf(4096);
  // getcwd can fail for reasons other than a short buffer, such as a removed directory; the size
  // cap ends the doubling then.
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    if (buf.size() > (1u << 20)) return "\\";
    buf.resize(buf.size() * 2);
  }
  path = buf.data();
  for (char& c : path)
    if (c == '/') c = '\\';
  if (path.empty() || path[0] != '\\') path.insert(path.begin(), '\\');
  return path;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) noexcept {
  // Iterative wildcard match with one backtrack point (the last "*").
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // The star takes one more character and matching resumes just after it. For "A.B.C" against
      // "*.C" the first "." fits but "B" is not "C", so the star grows until it covers "A.B".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

FileListing ListFiles(const std::string& folder, std::string_view pattern, int maxEntries) {
  FileListing listing;
  const std::string dir = folder.empty() ? "." : folder;
  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
  if (!d) return listing;
  while (listing.Count() < maxEntries) {
    const dirent* e = readdir(d.get());
    if (e == nullptr) break;
    const std::string name = e->d_name;
    if (name.size() > kMaxListedName || !MatchesPattern(name, pattern)) continue;
    struct stat st {};
    // An entry counts as a file when it is not a directory (a link counts
    // as what it points to).
    if (stat((dir + "/" + name).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    listing.names.push_back(name);
  }
  listing.noneFound = listing.Count() == 0;
  return listing;
}

int CountFiles(const std::string& folder, std::string_view pattern) { return ListFiles(folder, pattern).Count(); }

int RemoveLeftoverTemporaries(const std::string& folder) {
  const std::string where = folder.empty() ? "." : folder;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(where.c_str()), ::closedir);
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* e = ::readdir(dir.get())) {
    if (!IsSuiteTemporaryName(e->d_name)) continue;
    const std::string path = InFolder(folder, e->d_name);
    struct stat st {};
    // lstat looks at the entry itself, so a link that bears a temporary name is left in place.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace hs
