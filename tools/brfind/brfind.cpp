// BRFIND: the suite's browser finder.
//
// Started by the chart program after the HTML options asked for a browser
// search. FINDBROW.DAT names the kind wanted ("NETSCAPE" or
// "MS INTERNET EXPLORER"); the finder looks for an installed browser of
// that family on this machine and writes its full path as one text line to
// NETSPATH.DAT or IEPATH.DAT, then runs the chart program again in its place.
// The first family maps to the Mozilla line of browsers, the second to the
// Chromium line, which are what Linux machines carry.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "textio.h"

namespace {

std::string FindOnPath(const std::vector<std::string>& names) {
  const char* env = std::getenv("PATH");
  std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
  path += ":/usr/lib/firefox-esr:/usr/lib/firefox:/usr/lib/chromium:/snap/bin";
  for (const auto& name : names) {
    size_t start = 0;
    while (start <= path.size()) {
      size_t end = path.find(':', start);
      if (end == std::string::npos) end = path.size();
      std::string dir = path.substr(start, end - start);
      if (!dir.empty()) {
        std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      }
      start = end + 1;
    }
  }
  return "";
}

}  // namespace

int main() {
  std::string wanted = "NETSCAPE";
  if (auto content = hs::ReadWholeFile("FINDBROW.DAT")) {
    auto lines = hs::SplitLines(*content);
    if (!lines.empty()) wanted = hs::ToUpper(hs::Trim(lines[0]));
  }
  const bool mozilla = wanted.find("EXPLORER") == std::string::npos;
  const std::vector<std::string> names =
      mozilla ? std::vector<std::string>{"firefox", "firefox-esr", "seamonkey", "iceweasel"}
              : std::vector<std::string>{"chromium", "chromium-browser", "google-chrome", "microsoft-edge"};
  const std::string file = mozilla ? "NETSPATH.DAT" : "IEPATH.DAT";
  std::string found = FindOnPath(names);
  if (found.empty()) {
    std::printf("BRFIND: no %s browser found; %s left as it was\n", mozilla ? "Mozilla" : "Chromium", file.c_str());
  } else {
    hs::LineWriter w;
    w.Text(found);
    if (!w.Commit(file)) {
      std::fprintf(stderr, "BRFIND: cannot write %s\n", file.c_str());
    } else {
      std::printf("BRFIND: %s written with %s\n", file.c_str(), found.c_str());
    }
  }
  char* const argv[] = {const_cast<char*>("HSTEL"), nullptr};
  ::execv("./HSTEL", argv);
  std::fprintf(stderr, "File not found: HSTEL\n");
  return 1;
}
