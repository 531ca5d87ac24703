#include "entry.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>

#include "chart_list.h"
#include "path_state.h"
#include "scratch_dir.h"
#include "textio.h"

namespace hs::chartin {
namespace {

using hs::testing::DataFile;

struct FieldCase {
  const char* typed;
  const char* stored;  // nullptr: rejected
};

void CheckTable(const char* what, const std::function<std::optional<std::string>(std::string_view)>& check,
                std::initializer_list<FieldCase> cases) {
  for (const auto& c : cases) {
    const auto got = check(c.typed);
    if (c.stored) {
      EXPECT_EQ(got.value_or("<rejected>"), c.stored) << what << " '" << c.typed << "'";
    } else {
      EXPECT_FALSE(got) << what << " '" << c.typed << "' gave '" << got.value_or("") << "'";
    }
  }
}

TEST(ChartinFields, EachFieldIsCheckedAndShaped) {
  CheckTable("last name", CheckLastName,
             {{"Smith", "Smith"}, {"  LEE ", "LEE"}, {"", nullptr}, {"1ABC", nullptr},
              {"ABCDEFGHIJKLMNOP", nullptr}, {"A\tB", nullptr}});
  CheckTable("first name", CheckFirstName, {{"", ""}, {"ANN", "ANN"}, {"ABCDEFGHIJKLMNOP", nullptr}});
  CheckTable("year", CheckYear, {{"1879", "1879"}, {"1699", nullptr}, {"2201", nullptr}, {"19x9", nullptr}, {"", nullptr}});
  CheckTable("month", CheckMonth, {{"3", "3"}, {"03", "3"}, {"12", "12"}, {"0", nullptr}, {"13", nullptr}});
  CheckTable("time", CheckTime,
             {{"11:30", "11:30"}, {"7:05", "07:05"}, {"00:10", "00:10"}, {"12:59", "12:59"},
              {"13:00", nullptr}, {"11:60", nullptr}, {"11.30", nullptr}, {"11:3", nullptr}, {"", nullptr}});
  CheckTable("AM/PM", CheckAmPm, {{"am", "AM"}, {"P", "PM"}, {"PM", "PM"}, {"X", nullptr}, {"", nullptr}});
  CheckTable("place", CheckPlace, {{"ulm", "ULM"}, {"", ""}, {"-", "-"}, {"A VERY LONG TOWN NAME", nullptr}});
  CheckTable("latitude", CheckLatitude,
             {{"45N00", "45N00"}, {"33s52", "33S52"}, {"5N5", "5N05"}, {"90S00", "90S00"},
              {"90N01", nullptr}, {"91N00", nullptr}, {"45N60", nullptr}, {"45X00", nullptr},
              {"45N", nullptr}, {"N45", nullptr}, {"45.00", nullptr}});
  CheckTable("longitude", CheckLongitude,
             {{"77W00", "77W00"}, {"2e20", "2E20"}, {"180E00", "180E00"}, {"181W00", nullptr},
              {"77W60", nullptr}, {"77N00", nullptr}});
  CheckTable("zone", CheckZone,
             {{"5", "5"}, {"-.667", "-.667"}, {"-0.667", "-.667"}, {"+0", "+0"}, {"-12", "-12"},
              {"15", nullptr}, {"abc", nullptr}, {"1.2.3", nullptr}, {"-1.2345", nullptr}, {"", nullptr}});
  EXPECT_FALSE(CheckDay("29", 1900, 2));
  EXPECT_EQ(CheckDay("29", 2000, 2).value_or(""), "29");
  EXPECT_FALSE(CheckDay("31", 1999, 4));
  EXPECT_EQ(CheckListNumber("2").value_or(0), 2);
  EXPECT_FALSE(CheckListNumber("91"));
  EXPECT_FALSE(CheckListNumber("101"));
  EXPECT_FALSE(CheckListNumber("0"));
}

TEST(ChartinFields, NoonAndMidnight) {
  std::string t = "12:10";
  NormaliseNoonMidnight(t, "AM");
  EXPECT_EQ(t, "00:10");
  t = "00:10";
  NormaliseNoonMidnight(t, "PM");
  EXPECT_EQ(t, "12:10");
  t = "12:00";
  NormaliseNoonMidnight(t, "PM");
  EXPECT_EQ(t, "12:00");
}

class ChartinRun : public hs::testing::ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    for (const char* f : {"N1.TXT", "N2.TXT", "PATH.DAT", "PATHX.DAT", "PNC.DAT", "PNCX.DAT"}) Install(f);
  }
  EntryResult Run(const std::string& input, std::string* transcript = nullptr) {
    std::istringstream in(input);
    std::ostringstream out;
    EntryResult r = RunEntry(dir_, in, out);
    if (transcript) *transcript = out.str();
    return r;
  }
};

const char* kSydney =
    "2\n"        // list
    "Ann\n"      // first name
    "Lee\n"      // last name
    "1962\n9\n3\n9:45\npm\nsydney\nnsw\naustralia\n33s52\n151e13\n-10\n"
    "y\n";

TEST_F(ChartinRun, AddsTheChartAndMakesItCurrent) {
  const auto pathBefore = SplitLines(Get("PATH.DAT"));
  const EntryResult r = Run(kSydney);
  ASSERT_TRUE(r.added);
  EXPECT_EQ(r.list, 2);
  EXPECT_EQ(r.record, 8);
  const ChartList n2 = ChartList::Numbered(dir_, 2);
  EXPECT_EQ(n2.Count(), 8);
  EXPECT_EQ(Get("N2.TXT").substr(0, 7 * kRecordBytes), DataFile("N2.TXT"));
  const std::string line = *n2.ReadLine(8);
  EXPECT_EQ(line.substr(0, 30), "Lee            Ann            ");
  EXPECT_EQ(line.substr(30, 20), "1962 9  3  09:45 PM ");
  EXPECT_EQ(line.substr(95), "33S52   151E13  -10    ");
  EXPECT_EQ(Get("N2.TXT").substr(8 * kRecordBytes - 2), "\r\n");
  // PATH.DAT: line 18 is "RF", every other line as it was.
  auto pathAfter = SplitLines(Get("PATH.DAT"));
  ASSERT_EQ(pathAfter.size(), 24u);
  EXPECT_EQ(pathAfter[17], "RF");
  pathAfter[17] = pathBefore[17];
  EXPECT_EQ(pathAfter, pathBefore);
  // PNC.DAT: the new chart is current.
  ListPosition pos;
  const PncStartup s = ReadPncFile(Path("PNC.DAT"), pos);
  ASSERT_TRUE(s.chartValid);
  EXPECT_EQ(pos.listName, "N2");
  EXPECT_EQ(pos.recordNumber, 8);
  EXPECT_EQ(s.chart[11], "-33.52");
  EXPECT_EQ(s.chart[12], "-151.13");
  EXPECT_EQ(s.chart[6], "09.45");
  EXPECT_TRUE(ChartRecordUsable(s.chart));
}

TEST_F(ChartinRun, BadAnswersAreAskedAgain) {
  std::string transcript;
  const EntryResult r = Run(
      "91\n2\nAnn\n\n7Up\nLee\n1500\n1962\n13\n2\n30\n29\n28\n25:00\n9:45\nX\nPM\n\n\n\n"
      "33Q52\n33S52\n151E99\n151E13\n-15\n-10\nmaybe\nY\n",
      &transcript);
  ASSERT_TRUE(r.added) << transcript;
  EXPECT_NE(transcript.find("91 is the recent-charts list"), std::string::npos);
  EXPECT_NE(transcript.find("A day that exists in that month."), std::string::npos);  // 30 Feb 1962
  const auto chart = ChartList::Numbered(dir_, 2).ReadChart(r.record);
  EXPECT_EQ((*chart)[5], "28") << "29 Feb 1962 does not exist either";
}

TEST_F(ChartinRun, EndOfInputOrNoChangesNothing) {
  const std::string n2 = Get("N2.TXT"), path = Get("PATH.DAT"), pnc = Get("PNC.DAT");
  std::string sydney = kSydney;
  for (const std::string& input : {std::string(), std::string("2\nAnn\nLee\n1962\n"),
                                   sydney.substr(0, sydney.size() - 2) + "n\n"}) {
    EXPECT_FALSE(Run(input).added) << input;
    EXPECT_EQ(Get("N2.TXT"), n2);
    EXPECT_EQ(Get("PATH.DAT"), path);
    EXPECT_EQ(Get("PNC.DAT"), pnc);
  }
}

TEST_F(ChartinRun, CancelledEntryClearsTheNewChartCode) {
  ASSERT_TRUE(RewritePathLine(Path("PATH.DAT"), 18, "DN"));
  auto before = SplitLines(Get("PATH.DAT"));
  EXPECT_FALSE(Run("").added);
  auto after = SplitLines(Get("PATH.DAT"));
  EXPECT_EQ(after.at(17), "");
  before[17] = "";
  EXPECT_EQ(after, before);
}

TEST_F(ChartinRun, DefaultListIsTheCurrentOne) {
  std::string input = kSydney;
  input.replace(0, 1, "");  // empty answer: the list of PNC.DAT, N1
  const EntryResult r = Run(input);
  ASSERT_TRUE(r.added);
  EXPECT_EQ(r.list, 1);
  EXPECT_EQ(r.record, 13);
}

// ------------------------------------------------------------ executable

// Runs CHARTIN in dir with `input` on stdin; gives its exit status and
// what it wrote to stderr.
std::pair<int, std::string> RunProgram(const std::string& dir, const std::string& input) {
  const std::string in = dir + "/stdin.txt", err = dir + "/stderr.txt";
  { std::ofstream(in, std::ios::binary) << input; }
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(120);
    const int fin = ::open(in.c_str(), O_RDONLY);
    const int fout = ::open("/dev/null", O_WRONLY);
    const int ferr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fin < 0 || fout < 0 || ferr < 0) ::_exit(121);
    ::dup2(fin, 0);
    ::dup2(fout, 1);
    ::dup2(ferr, 2);
    char name[] = "CHARTIN";
    char* const args[] = {name, nullptr};
    ::execv(CHARTIN_EXE, args);
    ::_exit(122);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::ifstream e(err, std::ios::binary);
  std::ostringstream ss;
  ss << e.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

TEST_F(ChartinRun, ProgramSaysWhenHstelIsMissing) {
  const auto [code, err] = RunProgram(dir_, kSydney);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err, "File not found: HSTEL\n");
  EXPECT_EQ(ChartList::Numbered(dir_, 2).Count(), 8);  // the chart was stored first
}

TEST_F(ChartinRun, ProgramRunsHstelInItsPlace) {
  Put("HSTEL", "#!/bin/sh\necho started > started.txt\nexit 7\n");
  std::filesystem::permissions(Path("HSTEL"), std::filesystem::perms::owner_all);
  const auto [code, err] = RunProgram(dir_, "");
  EXPECT_EQ(code, 7);
  EXPECT_EQ(Get("started.txt"), "started\n");
  EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace hs::chartin
