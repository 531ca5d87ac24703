// The floor check: a folder includes only from its own floor and the
// floors below it, and no two files include each other round a loop.
//
// The floors come from the top-level CMakeLists.txt (HS_FLOORS, lowest
// first), the folder loop that builds them. programs/ and tools/ hold one
// folder per program or generator: each is a floor's room of its own, so
// one program never includes another's files. tests/ and bench/ stand
// above every floor. A file is named by its folder and its name without
// the extension (wheel.h and wheel.cpp are one file of screen/), and an
// include by bare name ("chart_list.h") is resolved as the build resolves
// it: the one header of that name in the tree, the includer's own folder
// first. A folder's private header (internal.h) belongs to every source
// file of its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SplitFloors(const std::string& text) {
  std::vector<std::string> floors;
  std::stringstream in(text);
  for (std::string f; std::getline(in, f, ',');)
    if (!f.empty()) floors.push_back(f);
  return floors;
}

bool IsSource(const fs::path& p) {
  static const std::set<std::string> kExt{".h", ".hpp", ".inc", ".cpp", ".cc", ".c"};
  return kExt.count(p.extension().string()) > 0;
}

// Folders of the tree that hold no code of the program: version control,
// build trees, the run folder, the installation data.
bool Skipped(const std::string& name) {
  return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 || name == "run" || name == "data";
}

class FloorCheck {
 public:
  FloorCheck(fs::path root, std::vector<std::string> floors) : root_(std::move(root)), floors_(std::move(floors)) {}

  // One line per fault: an upward or sideways include, an include that
  // names two headers, a file outside every floor, a loop between files.
  std::vector<std::string> Run() {
    Collect();
    for (const std::string& file : files_) ReadIncludes(file);
    FindLoops();
    return problems_;
  }

 private:
  // "screen", "programs/chartin", "tests" (tests/ and bench/ are one room
  // each; a program or generator is a room of its own).
  static std::string Room(const std::string& rel) {
    const auto first = rel.find('/');
    const std::string top = rel.substr(0, first);
    if (top == "programs" || top == "tools") {
      const auto second = rel.find('/', first + 1);
      if (second != std::string::npos) return rel.substr(0, second);
    }
    return top;
  }
  // Floor number of a room: its place in the list; tests and bench above
  // all; -1 for a folder the list does not name.
  int Floor(const std::string& room) const {
    const std::string top = room.substr(0, room.find('/'));
    if (top == "tests" || top == "bench") return static_cast<int>(floors_.size());
    const auto at = std::find(floors_.begin(), floors_.end(), top);
    return at == floors_.end() ? -1 : static_cast<int>(at - floors_.begin());
  }
  // A folder's private header (internal.h, name_internal.h) is part of
  // every source file of its folder: including it there makes no loop.
  static bool PrivateTo(const std::string& header, const std::string& includer) {
    const fs::path h(header);
    const std::string stem = h.stem().string();
    const bool isPrivate = stem == "internal" || (stem.size() > 9 && stem.ends_with("_internal"));
    return isPrivate && h.parent_path() == fs::path(includer).parent_path();
  }
  static std::string Unit(const std::string& rel) {
    const fs::path p(rel);
    return (p.parent_path() / p.stem()).string();
  }

  void Collect() {
    for (auto it = fs::recursive_directory_iterator(root_); it != fs::recursive_directory_iterator(); ++it) {
      const std::string name = it->path().filename().string();
      if (it->is_directory()) {
        if (Skipped(name)) it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file() || !IsSource(it->path())) continue;
      const std::string rel = fs::relative(it->path(), root_).generic_string();
      if (rel.find('/') == std::string::npos) continue;  // no file of the tree's top is a library
      files_.push_back(rel);
      byName_[name].push_back(rel);
      if (Floor(Room(rel)) < 0) Problem("outside the floors: " + rel + " (folder " + Room(rel) + " is not in HS_FLOORS)");
    }
    std::sort(files_.begin(), files_.end());
  }

  // The file of the tree an include names, "" for a header from outside
  // the tree (a library's, a generated one).
  std::string Resolve(const std::string& includer, const std::string& named) {
    const auto found = byName_.find(fs::path(named).filename().string());
    if (found == byName_.end()) return "";
    std::vector<std::string> candidates;
    for (const std::string& c : found->second)
      if (c.size() >= named.size() && c.compare(c.size() - named.size(), named.size(), named) == 0)
        candidates.push_back(c);
    if (candidates.empty()) return "";
    if (candidates.size() == 1) return candidates[0];
    const std::string dir = fs::path(includer).parent_path().generic_string();
    for (const std::string& c : candidates)
      if (fs::path(c).parent_path().generic_string() == dir) return c;
    std::string all;
    for (const std::string& c : candidates) all += " " + c;
    Problem("ambiguous: " + includer + " includes \"" + named + "\", which names" + all);
    return "";
  }

  // The name of a line `#include "name"` (blanks allowed around the #), or
  // "" for any other line.
  static std::string QuotedInclude(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return "";
    const std::size_t end = line.find('"', i + 1);
    if (end == std::string::npos || end == i + 1) return "";
    return line.substr(i + 1, end - i - 1);
  }

  void ReadIncludes(const std::string& rel) {
    std::ifstream in(root_ / rel);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNumber;
      const std::string named = QuotedInclude(line);
      if (named.empty()) continue;
      const std::string target = Resolve(rel, named);
      if (target.empty()) continue;
      const std::string from = Room(rel), to = Room(target);
      const std::string where = rel + ":" + std::to_string(lineNumber) + " includes " + target;
      const int fromFloor = Floor(from), toFloor = Floor(to);
      if (fromFloor >= 0 && toFloor >= 0) {
        if (toFloor > fromFloor)
          Problem("upward: " + where + " (" + to + " is above " + from + ")");
        else if (toFloor == fromFloor && from != to && fromFloor < static_cast<int>(floors_.size()))
          Problem("sideways: " + where + " (" + to + " and " + from + " are rooms of one floor)");
      }
      if (Unit(rel) != Unit(target) && !PrivateTo(target, rel)) uses_[Unit(rel)].insert(Unit(target));
    }
  }

  // Tarjan's strongly connected components over the files' includes: a
  // component of more than one file is a loop.
  void FindLoops() {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
      index[v] = low[v] = next++;
      stack.push_back(v);
      onStack.insert(v);
      for (const std::string& w : uses_[v]) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
      if (low[v] != index[v]) return;
      std::vector<std::string> component;
      std::string w;
      do {
        w = stack.back();
        stack.pop_back();
        onStack.erase(w);
        component.push_back(w);
      } while (w != v);
      if (component.size() < 2) return;
      std::sort(component.begin(), component.end());
      std::string names;
      for (const std::string& c : component) names += " " + c;
      Problem("loop between files:" + names);
    };
    std::vector<std::string> units;
    for (const auto& [unit, used] : uses_) units.push_back(unit);
    for (const std::string& u : units)
      if (!index.count(u)) visit(u);
  }

  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  fs::path root_;
  std::vector<std::string> floors_;
  std::vector<std::string> files_;
  std::map<std::string, std::vector<std::string>> byName_;
  std::map<std::string, std::set<std::string>> uses_;
  std::vector<std::string> problems_;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(IncludeFloors, TheTreeKeepsItsFloors) {
  const std::vector<std::string> floors = SplitFloors(HS_FLOORS);
  ASSERT_GE(floors.size(), 3u) << "HS_FLOORS: " << HS_FLOORS;
  const std::vector<std::string> problems = FloorCheck(HS_SOURCE_DIR, floors).Run();
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Small trees with the floors "base,middle,programs,top": what the check
// says of each.
struct TreeCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // path, text
  std::vector<std::string> expected;                        // substrings, one per problem
};

const std::vector<TreeCase> kTreeCases = {
    {"downward includes pass",
     {{"base/b.h", "#pragma once\n"},
      {"middle/m.h", "#include \"b.h\"\n#include <vector>\n#include \"gtest/gtest.h\"\n"},
      {"middle/m.cpp", "#include \"m.h\"\n"},
      {"tests/m/m_test.cpp", "#include \"m.h\"\n"}},
     {}},
    {"an upward include fails",
     {{"base/b.h", "#include \"m.h\"\n"}, {"middle/m.h", "#pragma once\n"}},
     {"upward: base/b.h:1 includes middle/m.h (middle is above base)"}},
    {"production including a test helper fails",
     {{"middle/m.cpp", "#include \"helper.h\"\n"}, {"tests/common/helper.h", "#pragma once\n"}},
     {"upward: middle/m.cpp:1 includes tests/common/helper.h"}},
    {"one program including another's file fails",
     {{"programs/a/a.cpp", "#include \"b.h\"\n"}, {"programs/b/b.h", "#pragma once\n"}},
     {"sideways: programs/a/a.cpp:1 includes programs/b/b.h"}},
    {"a loop between two files of one folder fails",
     {{"middle/p.h", "#pragma once\n"},
      {"middle/p.cpp", "#include \"p.h\"\n#include \"q.h\"\n"},
      {"middle/q.h", "#pragma once\n"},
      {"middle/q.cpp", "#include \"q.h\"\n#include \"p.h\"\n"}},
     {"loop between files: middle/p middle/q"}},
    {"a folder's private header makes no loop",
     {{"middle/m.h", "#pragma once\n"},
      {"middle/internal.h", "#include \"m.h\"\n"},
      {"middle/m.cpp", "#include \"m.h\"\n#include \"internal.h\"\n"}},
     {}},
    {"a folder missing from the floors fails",
     {{"attic/x.h", "#pragma once\n"}},
     {"outside the floors: attic/x.h"}},
    {"a bare name that two folders hold fails",
     {{"base/internal.h", "\n"}, {"middle/internal.h", "\n"}, {"top/t.cpp", "#include \"internal.h\"\n"}},
     {"ambiguous: top/t.cpp includes \"internal.h\""}},
    {"the includer's own folder wins a shared name",
     {{"base/internal.h", "\n"}, {"middle/internal.h", "\n"}, {"middle/m.cpp", "#include \"internal.h\"\n"}},
     {}},
};

TEST(IncludeFloors, SmallTreesShowEachFault) {
  for (const TreeCase& c : kTreeCases) {
    SCOPED_TRACE(c.name);
    hs::testing_common::ScratchFolder folder("hs_layout");
    ASSERT_FALSE(folder.Path().empty());
    for (const auto& [path, text] : c.files) {
      fs::create_directories((folder.Fs() / path).parent_path());
      std::ofstream(folder.Fs() / path) << text;
    }
    const std::vector<std::string> problems = FloorCheck(folder.Fs(), {"base", "middle", "programs", "top"}).Run();
    ASSERT_EQ(problems.size(), c.expected.size()) << Lines(problems);
    for (size_t i = 0; i < problems.size(); ++i)
      EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << problems[i];
  }
}

}  // namespace
