// The viewer on its own: damaged colour files and damaged help texts are
// shown as far as they can be and never end the viewer or the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "help.h"
#include "help_text.h"
#include "screen_memory.h"
#include "tables.h"
#include "typing_screen.h"

namespace hs::testing {
namespace {

namespace fs = std::filesystem;

// Runs the viewer against files written into a scratch folder, with a scripted screen in place of
// a user. A test writes its file, queues keys and checks on the screen, and only then calls Show,
// which plays that script until the viewer returns. The screen belongs to the fixture and outlives
// each Show, so keys left unread by one passage would still be queued for the next. The colour
// test needs no screen and calls the reader directly.
class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random name keeps tests that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("hs-help-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    fs::create_directories(dir_);
    LoadAs1(std::string(HS_DATA_DIR) + "/AS1.DAT", tables_);
  }
  void TearDown() override {
    // With an error code, a failed removal doesn't throw out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the CR LF bytes as given, and the temporary stream closes at the end of
    // the statement, so the file is complete before the viewer reads it.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  HelpEnd Show(const HelpPassage& p) {
    GlyphLibrary glyphs(HS_GLYPH_DIR);
    HelpPlace place{screen_, menus_, dir_.string(), tables_, glyphs, {}};
    return ShowPassage(place, p);
  }
  fs::path dir_;
  TypingScreen screen_;
  MenuState menus_;
  SharedTables tables_;
};

TEST_F(Viewer, DamagedColourFilesGiveValidColours) {
  struct Case {
    const char* name;
    std::string bytes;
    std::array<int, 7> expected;
  };
  const ViewerColours installed;
  // The first number picks the record: 2 takes the second line, giving 3 to 8 in places 1 to 6.
  // Scheme 1 takes the first line itself, so its leading 1 is also a colour. A field that is
  // missing or unusable keeps the installed colour of its place alone.
  const Case cases[] = {
      {"scheme 2", std::string("  2  1  2  3  4  5\r\n  3  4  5  6  7  8\r\n"), {0, 3, 4, 5, 6, 7, 8}},
      {"scheme 13", std::string(" 13  1  2  3  4  5\r\n"), installed.c},
      {"scheme 0", std::string("  0  1  2  3  4  5\r\n"), installed.c},
      {"non-digits", std::string("abc  1  2  3  4  5\r\n"), installed.c},
      {"empty", std::string(), installed.c},
      {"short record", std::string("  2  1  2  3  4  5\r\n  9  9"), {0, 9, 9, installed.c[3], installed.c[4],
                                                                       installed.c[5], installed.c[6]}},
      {"values out of range", std::string("  1 12  x -1  4  5\r\n"), {0, 1, installed.c[2], installed.c[3],
                                                                        installed.c[4], 4, 5}},
  };
  for (const Case& c : cases) {
    Write("RH-COL.DAT", c.bytes);
    EXPECT_EQ(ReadViewerColours((dir_ / "RH-COL.DAT").string()).c, c.expected) << c.name;
  }
  EXPECT_EQ(ReadViewerColours((dir_ / "NONE.DAT").string()).c, installed.c);
}

TEST_F(Viewer, DamagedTextsAreShownAsFarAsTheyCanBe) {
  const std::string bar = std::string(1, kMarkBar) + kMarkText;
  struct Case {
    const char* name;
    std::string text;        // the file (CR LF lines)
    HelpPassage passage;
    std::string firstRow;    // what the first row says, trimmed
  };
  const Case cases[] = {
      {"shorter than the range", bar + " TITLE\r\nline two\r\n", {"T.TXT", 1, 41}, "TITLE"},
      {"range past the end", "one\r\n", {"T.TXT", 21, 41}, "T.TXT holds no text at lines 21..40"},
      {"a line of 100 kB", std::string(100000, 'x') + "\r\n", {"T.TXT", 1, 21}, std::string(76, 'x')},
      {"colour mark at the end", std::string("ab") + kMarkColour + "\r\n", {"T.TXT", 1, 21}, "ab"},
      {"colour mark with one digit", std::string("ab") + kMarkColour + "1", {"T.TXT", 1, 21}, "ab"},
      {"colour mark, no digits", std::string("ab") + kMarkColour + "xyzcd", {"T.TXT", 1, 21}, "abcd"},
      {"glyph reference cut short", std::string("ab") + kMarkGlyph + "Z01", {"T.TXT", 1, 21, true}, "ab"},
      {"glyph number out of range", std::string("ab") + kMarkGlyph + "Z9905" + kMarkText + "cd", {"T.TXT", 1, 21, true},
       "ab    cd"},
      {"glyph kind unknown", std::string(1, kMarkGlyph) + "Q0105" + kMarkText + "cd", {"T.TXT", 1, 21}, "cd"},
      {"sign in text mode", std::string(1, kMarkGlyph) + "Z0105" + kMarkText + "Aries", {"T.TXT", 1, 21},
       "AR  Aries"},
      {"bar without its text mark", std::string(1, kMarkBar) + "HEAD", {"T.TXT", 1, 21}, "HEAD"},
      {"missing file", "", {"NONE.TXT", 1, 21}, "File not found: NONE.TXT"},
  };
  for (const Case& c : cases) {
    Write("T.TXT", c.text);
    // Queued ahead of the keys, so it sees the first page before any scrolling. Capturing the case
    // by reference works because Show runs the check within the same iteration.
    screen_.Check([&] {
      const std::string first = Trim(screen_.RowText(ViewerTopOn(screen_), 3, 76));
      EXPECT_EQ(first, c.firstRow) << c.name;
    });
    // A window that says why there is no text leaves on the first key.
    const bool said = c.firstRow.find(".TXT") != std::string::npos;
    // The notice would close on End and leave the other keys unread, failing the ScriptDone check
    // below.
    if (!said) {
      screen_.TypeExtended(scan::kEnd);
      screen_.TypeExtended(scan::kDown);
      screen_.TypeExtended(scan::kUp);
    }
    screen_.Type("\x1b");
    EXPECT_EQ(Show(c.passage).commandKey, "") << c.name;
    EXPECT_TRUE(screen_.ScriptDone()) << c.name;
  }
}

TEST_F(Viewer, KeysThatLeaveAndKeysThatCommand) {
  Write("T.TXT", "one\r\n");
  for (const char* leave : {"\x1b", " ", "B", "C", "D", "F"}) {
    screen_.Type(leave);
    EXPECT_EQ(Show({"T.TXT", 1, 21}).commandKey, "") << leave;
  }
  for (char key : kViewerCommandKeys) {
    screen_.Type(std::string(1, key));
    EXPECT_EQ(Show({"T.TXT", 1, 21}).commandKey, std::string(1, key)) << key;
  }
}

TEST_F(Viewer, EnterTurnsAtTheLastPage) {
  std::string text;
  for (int k = 1; k <= 50; ++k) text += "line " + std::to_string(k) + "\r\n";
  Write("T.TXT", text);
  // Pages start 20 lines apart, at 1, 21 and 41. Enter goes forward to 41, then back to 1, then
  // forward again.
  const char* firsts[] = {"line 21", "line 41", "line 21", "line 1", "line 21"};
  for (const char* first : firsts) {
    screen_.Type("\r");
    // The row text is captured by value because the checks run in Show, after this loop has ended.
    screen_.Check([&, first] {
      EXPECT_EQ(Trim(screen_.RowText(ViewerTopOn(screen_), 3, 76)), first);
    });
  }
  screen_.Type("\x1b");
  Show({"T.TXT", 1, 61});
  // An unfinished script would mean that some page checks never ran.
  EXPECT_TRUE(screen_.ScriptDone());
}

}  // namespace
}  // namespace hs::testing
