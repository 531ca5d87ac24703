// The browser-finder stand-in BRFIND: what it looks for, what it writes,
// that the chart program's next start takes the path up, and the
// hand-back to HSTEL.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "finder.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

using brfind::Family;

// Covers the finder from its parts up to the built program. The first tests fix how the text of
// FINDBROW.DAT selects a browser family and how a search path is walked. The FinderRun tests then
// run the finder in the chart program's folder and read back the path file and MISC.DAT; some
// follow with Prepare, the chart program's start-up, to see the path arrive in the settings. The
// last test runs the real executable in a child process and lets it hand over to a script named
// HSTEL.
TEST(BrowserFinder, FamilyFromFindbrow) {
  struct Case {
    std::string content;
    Family family;
  };
  // Only the first line counts, its case does not matter and its line end may be missing; whatever
  // is not the Explorer text means Netscape. The junk case gives its length, 7, because a plain
  // literal would end at the leading zero byte.
  const Case cases[] = {{"NETSCAPE\r\n", Family::kNetscape},
                        {"MS INTERNET EXPLORER\r\n", Family::kExplorer},
                        {"ms internet explorer", Family::kExplorer},
                        {"", Family::kNetscape},
                        {std::string("\0\xff junk", 7), Family::kNetscape},
                        {"\r\nMS INTERNET EXPLORER\r\n", Family::kNetscape}};
  for (const Case& c : cases) EXPECT_EQ(brfind::FamilyWanted(c.content), c.family) << "'" << c.content << "'";
  EXPECT_STREQ(brfind::PathFileOf(Family::kNetscape), "NETSPATH.DAT");
  EXPECT_STREQ(brfind::PathFileOf(Family::kExplorer), "IEPATH.DAT");
}

// Adds fake browsers and explicit search paths to the chart program's fixture, so that results do
// not depend on the browsers installed on the machine.
class FinderRun : public ChartRun {
 protected:
  // An executable (or, with mode 0644, a plain file) in folder `folder`.
  fs::path Program(const std::string& folder, const std::string& name, fs::perms perms = fs::perms::owner_all) {
    const fs::path f = dir_ / folder;
    fs::create_directories(f);
    WriteFile(f / name, "#!/bin/sh\nexit 0\n");
    // Permissions are set after writing, since a newly written file is not executable by itself.
    fs::permissions(f / name, perms);
    return f / name;
  }
  std::string SearchPath(std::initializer_list<const char*> folders) const {
    std::string p;
    // Puts a colon before each folder but the first: "a" and "b" give the full paths of both with
    // one colon between them.
    for (const char* f : folders) p += (p.empty() ? "" : ":") + (dir_ / f).string();
    return p;
  }
  // Runs the finder inside the test process. The messages are handed back only if the caller
  // passes a string for them.
  brfind::FinderResult Find(const std::string& searchPath, std::string* said = nullptr) {
    std::ostringstream out;
    brfind::FinderResult r = brfind::RunFinder(dir_.string(), searchPath, out);
    if (said) *said = out.str();
    return r;
  }
};

TEST_F(FinderRun, SearchOrderAndWhatCounts) {
  Program("a", "chromium", fs::perms::owner_read | fs::perms::owner_write);  // not executable
  // Folders usually carry execute permission too, so a test of that bit alone would take this one
  // for a browser.
  fs::create_directories(dir_ / "a" / "firefox");                             // a folder
  const fs::path chromium = Program("b", "chromium");
  const fs::path esr = Program("a", "firefox-esr");
  const fs::path firefox = Program("b", "firefox");
  // The empty entries at both ends and the folder that does not exist must be passed over without
  // ending the search.
  const std::string path = "::" + SearchPath({"missing", "a", "b"}) + ":";
  EXPECT_EQ(brfind::FindOnPath(brfind::BrowserNames(Family::kExplorer), path), chromium.string());
  // Every folder is tried for the first name before the next name.
  EXPECT_EQ(brfind::FindOnPath(brfind::BrowserNames(Family::kNetscape), path), firefox.string());
  // With the program gone, the folder of the same name in "a" is still there and still does not
  // count, so the search moves on to the second name.
  fs::remove(firefox);
  EXPECT_EQ(brfind::FindOnPath(brfind::BrowserNames(Family::kNetscape), path), esr.string());
  EXPECT_EQ(brfind::FindOnPath(brfind::BrowserNames(Family::kNetscape), ""), "");
}

TEST_F(FinderRun, FoundNetscapeIsImportedAtTheNextStart) {
  WriteFile(File("MISC.DAT"), " 1 \r\n 7 \r\n 9 \r\n 1 \r\n");
  WriteFile(File("FINDBROW.DAT"), "NETSCAPE\r\n");
  const fs::path firefox = Program("bin", "firefox");
  const brfind::FinderResult r = Find(SearchPath({"bin"}));
  EXPECT_EQ(r.family, Family::kNetscape);
  EXPECT_EQ(r.found, firefox.string());
  EXPECT_TRUE(r.written);
  EXPECT_TRUE(r.importAsked);
  EXPECT_EQ(ReadFile(File("NETSPATH.DAT")), firefox.string() + "\r\n");
  // Setting the first number to 0 is how the finder asks the chart program to import the path at
  // its next start.
  EXPECT_EQ(ReadFile(File("MISC.DAT")), " 0 \r\n 7 \r\n 9 \r\n 1 \r\n");
  // The chart program's start-up takes the path up and marks the import
  // done.
  Prepare();
  EXPECT_EQ(state_.settings.WB, 0);
  EXPECT_EQ(state_.settings.WB1, firefox.string());
  EXPECT_EQ(state_.settings.WBPATH, firefox.string());
  // Back at 1, so a later start does not import again.
  EXPECT_EQ(ReadFile(File("MISC.DAT")), " 1 \r\n 7 \r\n 9 \r\n 1 \r\n");
}

TEST_F(FinderRun, FoundExplorerGoesToIepath) {
  WriteFile(File("FINDBROW.DAT"), "MS INTERNET EXPLORER\r\n");
  // Firefox is in the same folder, yet the Explorer family must settle on Chrome.
  Program("bin", "firefox");
  const fs::path chrome = Program("bin", "google-chrome");
  const brfind::FinderResult r = Find(SearchPath({"bin"}));
  EXPECT_EQ(r.found, chrome.string());
  EXPECT_EQ(ReadFile(File("IEPATH.DAT")), chrome.string() + "\r\n");
  EXPECT_FALSE(fs::exists(File("NETSPATH.DAT")));
  Prepare();
  EXPECT_EQ(state_.settings.WB, 1);
  EXPECT_EQ(state_.settings.WB2, chrome.string());
  EXPECT_EQ(state_.settings.WBPATH, chrome.string());
}

TEST_F(FinderRun, PathWithACommaReadsBackWhole) {
  // A reader that split the line at commas would hand back only the part up to "my".
  const fs::path firefox = Program("my,bin", "firefox");
  ASSERT_TRUE(Find(SearchPath({"my,bin"})).written);
  Prepare();
  EXPECT_EQ(state_.settings.WB1, firefox.string());
}

TEST_F(FinderRun, NothingFoundChangesNothing) {
  WriteFile(File("NETSPATH.DAT"), "/opt/old/firefox\r\n");
  // Taken before the search, because the point is that the file is the same afterwards, whatever
  // it held.
  const std::string misc = ReadFile(File("MISC.DAT"));
  std::string said;
  const brfind::FinderResult r = Find(SearchPath({"empty"}), &said);
  EXPECT_EQ(r.found, "");
  EXPECT_FALSE(r.written);
  EXPECT_EQ(ReadFile(File("NETSPATH.DAT")), "/opt/old/firefox\r\n");
  EXPECT_EQ(ReadFile(File("MISC.DAT")), misc);
  EXPECT_EQ(said, "BRFIND: no Mozilla browser found; NETSPATH.DAT left as it was\n");
}

TEST_F(FinderRun, BadMiscIsLeftAlone) {
  Program("bin", "firefox");
  // Two damaged contents and one absent file. The word "missing" is a marker for the last case and
  // is never written to the file.
  for (const char* misc : {"", " 1 \r\n 0 \r\n", "missing"}) {
    SCOPED_TRACE(misc);
    if (std::string(misc) == "missing") {
      fs::remove(File("MISC.DAT"));
    } else {
      WriteFile(File("MISC.DAT"), misc);
    }
    std::string said;
    const brfind::FinderResult r = Find(SearchPath({"bin"}), &said);
    // The path is still saved; only the request to import it is dropped, since there is no
    // complete MISC.DAT to carry it.
    EXPECT_TRUE(r.written);
    EXPECT_FALSE(r.importAsked);
    EXPECT_NE(said.find("MISC.DAT not changed"), std::string::npos) << said;
    if (std::string(misc) == "missing") {
      EXPECT_FALSE(fs::exists(File("MISC.DAT")));
    } else {
      EXPECT_EQ(ReadFile(File("MISC.DAT")), misc);
    }
  }
}

// The executable: the search, then HSTEL in its place.
TEST_F(FinderRun, ProgramRunsHstelInItsPlace) {
  const fs::path firefox = Program("bin", "firefox");
  // The exit code 7 can come only from this script, so seeing it below shows that HSTEL ran in the
  // finder's process.
  WriteFile(File("HSTEL"), "#!/bin/sh\necho started > started.txt\nexit 7\n");
  fs::permissions(File("HSTEL"), fs::perms::owner_all);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The script writes started.txt to the current folder, so the child has to move there first.
    // Codes 120 and 122 tell a failed chdir and a failed execve apart from the script's 7.
    if (::chdir(dir_.c_str()) != 0) ::_exit(120);
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, 1);
    // The child's environment holds nothing but this PATH, so only the fake browser can be found.
    std::string path = "PATH=" + (dir_ / "bin").string();
    char* const env[] = {path.data(), nullptr};
    char name[] = "BRFIND";
    char* const args[] = {name, nullptr};
    ::execve(BRFIND_EXE, args, env);
    ::_exit(122);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(ReadFile(File("started.txt")), "started\n");
  EXPECT_EQ(ReadFile(File("NETSPATH.DAT")), firefox.string() + "\r\n");
}

}  // namespace
}  // namespace hs::testing
