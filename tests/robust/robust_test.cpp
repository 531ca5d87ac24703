// The chart program run on the in-memory screen against damaged files and
// long runs of random keys: it never crashes or hangs, and whatever the
// run did, the files it writes are whole afterwards.
#include <malloc.h>

#include <map>
#include <ostream>
#include <random>
#include <set>

#include "chart_list.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

// Every file the exit routine writes has its full shape.
void ExpectWholeStateFiles(const fs::path& dir) {
  EXPECT_EQ(FileLinesOf(dir / "PREF-CHT.DAT").size(), 265u);
  EXPECT_EQ(ReadFile(dir / "PREFCHT2.DAT"), ReadFile(dir / "PREF-CHT.DAT"));
  EXPECT_EQ(FileLinesOf(dir / "PATH.DAT").size(), 24u);
  EXPECT_EQ(FileLinesOf(dir / "MISC.DAT").size(), 4u);
  EXPECT_FALSE(ReadFile(dir / "PNC.DAT").empty());
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
  bool chartShown;  // the current chart still comes up on the chart screen
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedFiles : public ChartRun, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFiles, TheProgramStartsAndQuitsWithItsFilesWhole) {
  GetParam().apply(dir_);
  const bool expectChart = GetParam().chartShown;
  screen_.Check([&] {
    const std::string text = screen_.ScreenText();
    if (expectChart) {
      EXPECT_EQ(screen_.RowText(1, 2, 10), "A.EINSTEIN") << text;
    } else {
      EXPECT_NE(text.find("HORISTELL"), std::string::npos);
    }
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  ExpectWholeStateFiles(dir_);
}

void Remove(const fs::path& p) { fs::remove(p); }
void RemoveGlyphs(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("ZGL", 0) == 0 || n.rfind("PGL", 0) == 0 || n.rfind("AGL", 0) == 0) fs::remove(e.path());
  }
}
void KeepLines(const fs::path& p, size_t n) {
  auto lines = FileLinesOf(p);
  std::string out;
  for (size_t k = 0; k < n && k < lines.size(); ++k) out += lines[k] + "\r\n";
  WriteFile(p, out);
}
void ReplaceLine(const fs::path& p, size_t line, const std::string& text) {
  auto lines = FileLinesOf(p);
  if (lines.size() >= line) lines[line - 1] = text;
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  WriteFile(p, out);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFiles,
    ::testing::Values(
        Damage{"PncGarbage", [](const fs::path& d) { WriteFile(d / "PNC.DAT", "\x01\x02garbage\r\n"); }, false},
        Damage{"PncYearZero", [](const fs::path& d) { ReplaceLine(d / "PNC.DAT", 3, "0"); }, false},
        Damage{"PncLatitudeNonsense", [](const fs::path& d) { ReplaceLine(d / "PNC.DAT", 11, "xyz"); }, false},
        Damage{"PncMissing", [](const fs::path& d) { Remove(d / "PNC.DAT"); }, true},
        Damage{"PathEmpty", [](const fs::path& d) { WriteFile(d / "PATH.DAT", ""); }, true},
        Damage{"PathShort", [](const fs::path& d) { KeepLines(d / "PATH.DAT", 5); }, true},
        Damage{"SettingsShort", [](const fs::path& d) { KeepLines(d / "PREF-CHT.DAT", 40); }, true},
        Damage{"SettingsAndBackupShort",
               [](const fs::path& d) {
                 KeepLines(d / "PREF-CHT.DAT", 40);
                 KeepLines(d / "PREFCHT2.DAT", 12);
               },
               true},
        Damage{"SettingsJunkValues",
               [](const fs::path& d) {
                 for (size_t line = 2; line <= 265; line += 7) ReplaceLine(d / "PREF-CHT.DAT", line, "-99999");
               },
               true},
        Damage{"OrbFileMissing", [](const fs::path& d) { Remove(d / "PS-ORBS.DAT"); }, true},
        Damage{"OrbFileTruncated", [](const fs::path& d) { WriteFile(d / "PS-ORBS.DAT", " 800 6"); }, true},
        Damage{"GlyphFilesMissing", RemoveGlyphs, true},
        Damage{"GlyphFileDamaged", [](const fs::path& d) { WriteFile(d / "ZGL20-1.DAT", "\xff\xff\xff"); }, true},
        Damage{"DetailFileMissing", [](const fs::path& d) { Remove(d / "NF-DTL.DAT"); }, true}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Keys a user can give anywhere: the command keys, digits with their
// shifted keys, menu keys and the extended keys.
std::vector<std::string> KeyPool() {
  std::vector<std::string> keys;
  for (char c : std::string("stbpoauhv=-[<,cnglj xTzkm`~1!2@3#4$5%6^7&8*9(0)wW/SBPOUHVZ"))
    keys.emplace_back(1, c);
  for (const char* k : {"\r", "\x1b", "\t", " "}) keys.emplace_back(k);
  for (int scan : {72, 80, 75, 77, 71, 79, 73, 81, 59, 83}) keys.push_back(std::string(1, '\0') + static_cast<char>(scan));
  return keys;
}

// One start of the chart program in dir with the suite active (as after
// the logo program or the chart-entry program), typing on from where the
// script stands, until it quits, hands over or the script runs out.
void RunOnce(const fs::path& dir, TypingScreen& screen) {
  auto lines = FileLinesOf(dir / "MISC.DAT");
  lines.resize(4);
  lines[3] = " 1 ";
  std::string misc;
  for (const auto& l : lines) misc += l + "\r\n";
  WriteFile(dir / "MISC.DAT", misc);
  RunState state;
  state.dataDir = dir.string();
  state.runProgram = [](const std::string&, const std::string&) {};
  try {
    RunChartProgramLoop(screen, state);
  } catch (const ScriptEnded&) {
    // the script ran out on a screen still waiting for keys
  }
}

TEST_F(ChartRun, RandomKeysNeverBreakTheProgramOrItsFiles) {
  const auto pool = KeyPool();
  for (unsigned seed : {1u, 7u, 42u, 2024u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TearDown();
    SetUp();
    TypingScreen screen;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    for (int n = 0; n < 600; ++n) screen.Type(pool[pick(rng)]);
    screen.Type("q");
    screen.Type("q");
    // Quit, New Chart and the other hand-overs end a run; the next run
    // starts from the files the last one wrote, as after the logo program
    // or the chart-entry program, until every key has been typed.
    int runs = 0;
    while (!screen.ScriptDone() && runs < 300) {
      ++runs;
      RunOnce(dir_, screen);
      ExpectWholeStateFiles(dir_);
    }
    EXPECT_TRUE(screen.ScriptDone());
  }
}

// ------------------------------------------------------------- soak

// Bytes the heap holds in use; 0 where the sanitizer's allocator stands in
// for malloc (its leak check covers that build).
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return 0;
#else
  return ::mallinfo2().uordblks;
#endif
}

// The chart lists as the run found them: every list file but the recent
// charts, byte for byte, and the records the recent-charts list may hold.
struct ListFiles {
  std::map<std::string, std::string> lists;
  std::set<std::string> records;

  explicit ListFiles(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string n = e.path().filename().string();
      if (n.size() < 5 || n[0] != 'N' || n.substr(n.size() - 4) != ".TXT" || n == "N91.TXT") continue;
      lists[n] = ReadFile(e.path());
      for (const std::string& line : SplitLines(lists[n])) records.insert(line);
    }
  }
};

// Twelve thousand random keys in blocks of a thousand, each block ended by
// Quit and typed across as many restarts as its hand-overs make. No key of
// the chart program changes a chart list: after every restart the lists
// are as they were (one opened for the first time is created empty), and
// the recent-charts list holds at most 20 whole
// records, each a record of a list. The heap in use after a block is no
// larger than after the second one (the first fills the caches).
TEST_F(ChartRun, SoakTwelveThousandKeysAcrossRestarts) {
  const auto pool = KeyPool();
  const ListFiles installed(dir_);
  std::mt19937 rng(20261231);
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  constexpr int kBlocks = 12, kKeysPerBlock = 1000;
  std::vector<size_t> heap;
  int restarts = 0;
  for (int block = 1; block <= kBlocks; ++block) {
    TypingScreen screen;
    for (int n = 0; n < kKeysPerBlock; ++n) screen.Type(pool[pick(rng)]);
    screen.Type("q");
    screen.Type("q");
    for (int runs = 0; !screen.ScriptDone() && runs < 500; ++runs, ++restarts) {
      RunOnce(dir_, screen);
      // A list opened for the first time is created empty.
      const ListFiles now(dir_);
      for (const auto& [name, content] : now.lists) {
        const auto was = installed.lists.find(name);
        ASSERT_EQ(content, was == installed.lists.end() ? "" : was->second) << "block " << block << " " << name;
      }
      ASSERT_GE(now.lists.size(), installed.lists.size());
      const std::string recent = ReadFile(File("N91.TXT"));
      ASSERT_EQ(recent.size() % kRecordBytes, 0u) << "block " << block;
      ASSERT_LE(recent.size() / kRecordBytes, static_cast<size_t>(kRecentListMax));
      for (const std::string& line : SplitLines(recent))
        ASSERT_TRUE(installed.records.count(line)) << "block " << block << ": " << line;
      ExpectWholeStateFiles(dir_);
    }
    ASSERT_TRUE(screen.ScriptDone()) << "block " << block;
    heap.push_back(HeapInUse());
  }
  EXPECT_GT(restarts, kBlocks);
  std::string heapText;
  for (size_t h : heap) heapText += " " + std::to_string(h);
  RecordProperty("restarts", restarts);
  RecordProperty("heap", heapText);
  for (int b = 3; b <= kBlocks; ++b)
    EXPECT_LE(heap[static_cast<size_t>(b - 1)], heap[1] + 64 * 1024)
        << "heap after block " << b << " against block 2";
}

}  // namespace
}  // namespace hs::testing
