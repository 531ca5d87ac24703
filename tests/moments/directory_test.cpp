// The directory helpers: drive and directory in their "\" form, patterns,
// and listing the files of a folder as the directory search gives them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "directory.h"
#include "scratch_folder.h"

namespace hs {
namespace {

namespace fs = std::filesystem;
using testing_common::ScratchFolder;

// The star may stand for nothing ("!.gif" fits "!*.gif") and runs across dots ("a.b.gif" fits
// "*.gif"), while the question mark takes exactly one character, so "N12.TXT" fails "N?.TXT" and
// the empty name fails "?".
TEST(Directory, PatternsMatchWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } const cases[] = {
      {"!paper.gif", "!*.gif", true}, {"!PAPER.GIF", "!*.gif", true}, {"!.gif", "!*.gif", true},
      {"paper.gif", "!*.gif", false}, {"!a.gifx", "!*.gif", false},  {"!a.gif.bak", "!*.gif", false},
      {"a.b.gif", "*.gif", true},     {"N12.TXT", "N?.TXT", false},   {"N1.TXT", "N?.TXT", true},
      {"N12.txt", "n*.TXT", true},    {"", "*", true},                {"", "?", false},
      {"abc", "a*b*c", true},         {"abbbc", "a*b*c", true},       {"acb", "a*b*c", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(Directory, ListsMatchingFilesOnlyInDirectoryOrder) {
  ScratchFolder dir("hs_directory");
  // "!1234567.gif" has exactly 12 characters, the longest name still listed; "!x.txt" fails on its
  // ending and "plain.gif" on the missing "!".
  for (const char* name : {"!a.gif", "!B.GIF", "!x.txt", "!abcdefgh.gif", "!1234567.gif", "plain.gif"})
    std::ofstream(dir.File(name)) << "x";
  fs::create_directory(dir.Fs() / "!dir.gif");
  const FileListing listing = ListFiles(dir.Path(), "!*.gif");
  EXPECT_FALSE(listing.noneFound);
  // "!abcdefgh.gif" has 13 characters: passed over, not cut; the folder
  // "!dir.gif" is no file.
  std::vector<std::string> names(listing.names.begin() + 1, listing.names.end());
  // Sorted because the directory's order is not known beforehand; by character code '1' comes
  // before 'B' and 'B' before 'a'.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"!1234567.gif", "!B.GIF", "!a.gif"}));
  // Slot 0 holds an empty string and the file names start at 1, hence begin() + 1 in the copies.
  EXPECT_EQ(listing.names[0], "");
  EXPECT_EQ(CountFiles(dir.Path(), "!*.gif"), 3);
  // The order is the directory's own, the one readdir gives.
  std::vector<std::string> order;
  for (const auto& e : fs::directory_iterator(dir.Fs())) {
    const std::string n = e.path().filename().string();
    if (e.is_regular_file() && n.size() <= 12 && MatchesPattern(n, "!*.gif")) order.push_back(n);
  }
  EXPECT_EQ(std::vector<std::string>(listing.names.begin() + 1, listing.names.end()), order);
  // At most maxEntries names.
  EXPECT_EQ(ListFiles(dir.Path(), "!*.gif", 2).Count(), 2);
  const FileListing none = ListFiles(dir.Path(), "*.pcx");
  EXPECT_TRUE(none.noneFound);
  EXPECT_EQ(none.Count(), 0);
  // A folder that does not exist gives the same answer as one without a match.
  EXPECT_TRUE(ListFiles(dir.File("missing"), "*").noneFound);
}

TEST(Directory, DriveAndDirectoryInTheirOldForm) {
  // 67 is the character code of 'C'.
  EXPECT_EQ(CurrentDrive(), 67);
  ScratchFolder dir("hs_cwd");
  // The working directory belongs to the whole process, so it is kept here and put back at the
  // end; the EXPECT checks between do not stop the test before that.
  const fs::path before = fs::current_path();
  fs::current_path(dir.Fs());
  // Asked back from the system instead of taken from dir, since links in the path come out
  // resolved.
  std::string expected = fs::current_path().string();
  for (char& c : expected)
    if (c == '/') c = '\\';
  EXPECT_EQ(CurrentDirectory(), expected);
  EXPECT_EQ(CurrentDirectory("C"), expected);
  EXPECT_EQ(CurrentDirectory("c"), expected);
  EXPECT_EQ(CurrentDirectory("D"), "");
  fs::current_path("/");
  EXPECT_EQ(CurrentDirectory(), "\\");
  fs::current_path(before);
}

}  // namespace
}  // namespace hs
