/*
 * Finds an installed browser of the requested family and records its path for the chart program.
 * The request text picks the family, the family picks both the candidate names and the file to
 * write, and the search goes through the folders of a colon-separated path. Only after that file
 * is written is the first-run value in MISC.DAT set to 0, so a failed search or write leaves
 * MISC.DAT untouched.
 */
#include "finder.h"

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <system_error>

#include "tables.h"
#include "textio.h"

namespace hs::brfind {

namespace {

std::string InFolder(const std::string& dir, const std::string& name) {
  return dir.empty() ? name : dir + "/" + name;
}

}  // namespace

Family FamilyWanted(std::string_view findbrowContent) {
  const std::vector<std::string> lines = SplitLines(findbrowContent);
  if (lines.empty()) return Family::kNetscape;
  // Only the first line counts, in either case of letters; a missing or empty request ends up as
  // kNetscape.
  return ToUpper(lines[0]).find("EXPLORER") != std::string::npos ? Family::kExplorer : Family::kNetscape;
}

const std::vector<std::string>& BrowserNames(Family family) {
  static const std::vector<std::string> mozilla{"firefox", "firefox-esr", "seamonkey", "iceweasel"};
  static const std::vector<std::string> chromium{"chromium", "chromium-browser", "google-chrome",
                                                 "microsoft-edge"};
  return family == Family::kExplorer ? chromium : mozilla;
}

const char* PathFileOf(Family family) { return family == Family::kExplorer ? "IEPATH.DAT" : "NETSPATH.DAT"; }

// Names form the outer loop, so an earlier name in a late folder beats a later name in the first
// folder.
std::string FindOnPath(const std::vector<std::string>& names, std::string_view searchPath) {
  for (const std::string& name : names) {
    size_t start = 0;
    // For "/usr/bin:/bin" start goes 0, 9, then 14, past the size of 13, which ends the loop.
    // Empty entries are skipped, not taken as the current folder.
    while (start <= searchPath.size()) {
      size_t end = searchPath.find(':', start);
      if (end == std::string_view::npos) end = searchPath.size();
      const std::string folder(searchPath.substr(start, end - start));
      if (!folder.empty()) {
        const std::string candidate = folder + "/" + name;
        std::error_code ec;
        // Directories can carry execute permission too, hence the regular-file test; with ec an
        // unreadable folder is a miss, not an exception.
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
          return candidate;
      }
      start = end + 1;
    }
  }
  return "";
}

FinderResult RunFinder(const std::string& dir, std::string_view searchPath, std::ostream& out) {
  FinderResult result;
  result.family = FamilyWanted(ReadWholeFile(InFolder(dir, "FINDBROW.DAT")).value_or(""));
  const std::string file = PathFileOf(result.family);
  const char* kind = result.family == Family::kExplorer ? "Chromium" : "Mozilla";
  result.found = FindOnPath(BrowserNames(result.family), searchPath);
  if (result.found.empty()) {
    out << "BRFIND: no " << kind << " browser found; " << file << " left as it was\n";
    return result;
  }
  LineWriter w;
  w.Text(result.found.find(',') == std::string::npos ? result.found : "\"" + result.found + "\"");
  result.written = static_cast<bool>(WriteDurableFile(InFolder(dir, file), w.Content()));
  if (!result.written) {
    out << "BRFIND: cannot write " << file << "\n";
    return result;
  }
  out << "BRFIND: " << file << " written with " << result.found << "\n";
  // The chart program reads the browser paths only on a first run.
  const std::string misc = InFolder(dir, "MISC.DAT");
  // A FileError here loses just the import request; the path file already written stays.
  try {
    MiscValues m = ReadMisc(misc);
    m.firstRun() = 0;
    result.importAsked = WriteMisc(misc, m);
  } catch (const FileError&) {
  }
  if (!result.importAsked) out << "BRFIND: MISC.DAT not changed; the chart program keeps its browser path\n";
  return result;
}

}  // namespace hs::brfind
