// directory: the directory operations of the chart program, in the form
// the program has always used them (drive letters, "\" paths, 8.3 names).
//
// Owns: the current drive and directory as "C" and "\PATH\TO\DIR", and
// counting and listing the entries of a folder that match a name pattern
// (case-insensitive "*" and "?", directories left out, names longer than
// twelve characters passed over, the order the directory gives), and
// removing the temporary files a killed save of the suite left.
// Does not own: any screen (the texture picker is texture_picker.h), file
// contents.
// Depends on: textio (the suite's temporary names), the C++ standard
// library and POSIX directory reading.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hs {

// The character code of the current drive letter: always 'C' (67), the
// one drive of this platform.
int CurrentDrive() noexcept;

// "\" followed by the path of the current directory of `drive` ("" or
// "C"/"c", the one drive), its "/" written as "\" ("\home\user\run");
// "\" alone at the root. Another drive letter gives "" (no such drive).
std::string CurrentDirectory(std::string_view drive = "");

// True when name matches pattern: "*" stands for any run of characters,
// "?" for any one character, letters compare without regard to case.
bool MatchesPattern(std::string_view name, std::string_view pattern) noexcept;

inline constexpr size_t kMaxListedName = 12;  // an 8.3 name

// The matching entries of a folder that are not directories. names is
// 1-based (names[0] is unused); noneFound is set when nothing matched.
struct FileListing {
  std::vector<std::string> names{std::string()};
  bool noneFound = true;
  int Count() const { return static_cast<int>(names.size()) - 1; }
};

// Lists folder ("" is the current directory) in the order the directory
// returns its entries, at most maxEntries names. A folder that cannot be
// read lists nothing.
FileListing ListFiles(const std::string& folder, std::string_view pattern, int maxEntries = 1 << 20);
// The number of entries ListFiles would give.
int CountFiles(const std::string& folder, std::string_view pattern);

// Removes from folder ("" is the current directory) the temporary files a
// save cut short left there: plain files named as the suite names its own
// temporaries (IsSuiteTemporaryName, "PATH.DAT.tmp"), nothing else. Run at
// start-up, before anything is written. Returns the number removed.
int RemoveLeftoverTemporaries(const std::string& folder);

}  // namespace hs
