// The hsreport program as a user runs it: its exit status and its last
// line, a folder that fills up, the pictures beside the pages, its help.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "report_fixture.h"

namespace hs::test {
namespace {

struct HsreportRun {
  int exitCode = -1;
  std::vector<std::string> out;  // standard output, line by line
  std::string err;               // standard error
};

// hsreport with args; fileLimit > 0: no file may grow beyond that many
// bytes (writes past it fail as on a full disk).
HsreportRun RunHsreport(const RunFolder& dir, const std::vector<std::string>& args, rlim_t fileLimit = 0) {
  const std::string outFile = dir.File("stdout.txt"), errFile = dir.File("stderr.txt");
  std::vector<std::string> all = {HSREPORT_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || chdir(dir.Path().c_str()) != 0) _exit(127);
    dup2(o, 1);
    dup2(e, 2);
    if (fileLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
      const rlimit limit{fileLimit, fileLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  HsreportRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(Slurp(outFile));
  for (std::string line; std::getline(lines, line);) run.out.push_back(line);
  run.err = Slurp(errFile);
  fs::remove(outFile);
  fs::remove(errFile);
  return run;
}

// A folder that fills up: no report of the twelve charts fits (each is
// larger than the limit with its interpretation), so none is written, the
// report made before stays as it was, no part of a report is left under a
// report's name, every chart is named on standard error, the last line
// counts them and the exit status is not 0.
TEST(HsreportRun, AFullFolderLeavesTheOldReportAndSaysWhatFailed) {
  RunFolder dir;
  const fs::path out = dir.Fs() / "out";
  fs::create_directories(out);
  std::vector<std::string> used;
  const std::string first = BatchFileName(ListChart(dir.Path(), 1), false, used);
  WriteRemadeFile((out / first).string(), "THE OLD REPORT\r\n");
  const HsreportRun r =
      RunHsreport(dir, {"--data", dir.Path(), "--out", out.string(), "--text", "--interp", "--houses", "4", "N1.TXT"},
                  20000);
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), "0 reports written to " + out.string() + ", 12 failed");
  EXPECT_NE(r.err.find("Chart 12 ("), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(out / first), "THE OLD REPORT\r\n");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(out)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{first});
}

// The same folder with room: every report whole, exit 0, the last line
// with nothing failed.
TEST(HsreportRun, AllWrittenSaysSoAndEndsWithZero) {
  RunFolder dir;
  const std::string out = dir.File("out");
  const HsreportRun r =
      RunHsreport(dir, {"--data", dir.Path(), "--out", out, "--text", "--interp", "--houses", "4", "N1.TXT"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), "12 reports written to " + out + ", 0 failed");
  EXPECT_EQ(r.err, "");
}

// A chart that cannot be computed is named with the reason, counted, and
// the exit status is not 0.
TEST(HsreportRun, AChartThatCannotBeComputedIsNamedAndCounted) {
  RunFolder dir;
  const std::string out = dir.File("out");
  const HsreportRun r = RunHsreport(dir, {"--data", dir.Path(), "--out", out, "--text", "--chart", "EINSTEIN", "ALBERT",
                                          "1879", "13", "14", "11:30", "AM", "ULM", "WUE", "GERMANY", "48N24", "10E00",
                                          "-0.667"});
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), "0 reports written to " + out + ", 1 failed");
  EXPECT_NE(r.err.find("Chart 1 (A.EINSTEIN): Chart not shown: item 4, the month"), std::string::npos) << r.err;
}

// A list file holding more records than a chart list takes (100): the
// first 100 are reported, the rest are named on standard error and on the
// last line, and the exit status is not 0. Both forms of a list file: 120-
// byte records and lines ending in LF alone.
TEST(HsreportRun, RecordsPastTheListsHundredAreNamedNotDropped) {
  struct Case {
    const char* form;
    bool lfLines;
  };
  for (const Case c : {Case{"120-byte records", false}, Case{"LF-only lines", true}}) {
    SCOPED_TRACE(c.form);
    RunFolder dir;
    const std::string n1 = Slurp(dir.Fs() / "N1.TXT");
    std::string big;
    for (int copy = 0; copy < 10; ++copy) {  // 12 records each
      if (!c.lfLines) {
        big += n1;
        continue;
      }
      for (size_t at = 0; at + kRecordBytes <= n1.size(); at += kRecordBytes)
        big += n1.substr(at, kRecordChars) + "\n";
    }
    WriteRemadeFile(dir.File("BIG.TXT"), big);
    const std::string out = dir.File("out");
    const HsreportRun r =
        RunHsreport(dir, {"--data", dir.Path(), "--out", out, "--text", "--no-interp", "BIG.TXT"});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), "100 reports written to " + out + ", 0 failed, 20 not read (past the list's 100)");
    EXPECT_NE(r.err.find("BIG.TXT holds 120 records and a chart list takes 100: records 101 to 120 were not "
                         "reported"),
              std::string::npos)
        << r.err;
  }
}

// --help answers on standard output with exit 0; a usage error says what
// is wrong and gives the usage on standard error with exit 2.
TEST(HsreportRun, HelpOnStandardOutputAndUsageErrorsWithTwo) {
  RunFolder dir;
  for (const char* help : {"--help", "-h"}) {
    const HsreportRun r = RunHsreport(dir, {help});
    EXPECT_EQ(r.exitCode, 0) << help;
    ASSERT_FALSE(r.out.empty()) << help;
    EXPECT_EQ(r.out.front().rfind("usage: hsreport", 0), 0u) << help;
    EXPECT_EQ(r.err, "") << help;
  }
  const HsreportRun bad = RunHsreport(dir, {"--houses", "12", "N1.TXT"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.out.empty());
  EXPECT_EQ(bad.err.rfind("hsreport: --houses needs a house system 0..11\nusage: hsreport", 0), 0u) << bad.err;
}

// Pages written into another folder have their pictures beside them:
// every IMG SRC and the BODY BACKGROUND of every page (the installed
// planet, sign and interpretation pictures) is a file of that folder,
// the same bytes as the installed one.
TEST(HsreportRun, HtmlPagesInAnotherFolderHaveEveryPictureTheyName) {
  RunFolder dir;
  const std::string out = dir.File("pages");
  const mode_t before = ::umask(022);
  const HsreportRun r = RunHsreport(dir, {"--data", dir.Path(), "--out", out, "--html", "--interp", "N1.TXT"});
  ::umask(before);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::regex tag("(?:SRC|BACKGROUND)=\"([^\"]*)\"");
  int pages = 0, named = 0;
  for (const auto& e : fs::directory_iterator(out)) {
    if (e.path().extension() != ".HTM") continue;
    ++pages;
    const std::string page = Slurp(e.path());
    for (auto m = std::sregex_iterator(page.begin(), page.end(), tag); m != std::sregex_iterator(); ++m) {
      const std::string name = (*m)[1];
      if (name.empty()) continue;
      ++named;
      ASSERT_TRUE(fs::exists(fs::path(out) / name)) << e.path().filename() << " names " << name;
      EXPECT_EQ(Slurp(fs::path(out) / name), Slurp(dir.Fs() / name)) << name;
      struct stat st {};
      ASSERT_EQ(::stat((fs::path(out) / name).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0644u) << name << ": the pictures follow the umask";
    }
  }
  EXPECT_EQ(pages, 12);
  EXPECT_GT(named, 12 * 30);
}

// A CSV file in the chart manager's exchange form, of any length: one
// report per chart line (here 120, past a list's 100), named and counted
// as from a list; a line the chart manager would not take is named with
// its line number and counted as failed.
TEST(HsreportRun, ACsvFileOfAnyLengthGivesAReportPerLine) {
  RunFolder dir;
  const std::string n1 = Slurp(dir.Fs() / "N1.TXT");
  std::string csv = "first_name,last_name,year,month,day,time,am_pm,place,region,country,latitude,longitude,zone\r\n";
  int rows = 0;
  for (int copy = 0; copy < 10; ++copy) {
    for (size_t at = 0; at + kRecordBytes <= n1.size(); at += kRecordBytes, ++rows) {
      const ChartRecord r = SplitRecordLine(n1.substr(at, kRecordChars));
      for (int k = 1; k <= 13; ++k) csv += (k > 1 ? "," : "") + r[k];
      csv += "\r\n";
    }
  }
  ASSERT_EQ(rows, 120);
  WriteRemadeFile(dir.File("charts.csv"), csv);
  const std::string out = dir.File("out");
  HsreportRun r = RunHsreport(dir, {"--data", dir.Path(), "--out", out, "--text", "--no-interp", "charts.csv"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), "120 reports written to " + out + ", 0 failed");
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 120);
  // The first report is the one the list gives for its first record.
  std::vector<std::string> used;
  const std::string first = BatchFileName(ListChart(dir.Path(), 1), false, used);
  const BatchOptions o = [&] {
    BatchOptions b = OptionsFor(dir.Path(), 0, false);
    b.houseSystem.reset();
    b.interpretation = false;
    return b;
  }();
  EXPECT_EQ(Slurp(fs::path(out) / first), ReportOf(dir.Path(), ListChart(dir.Path(), 1), o).content);

  const std::vector<std::string> lines = SplitLines(csv);
  WriteRemadeFile(dir.File("bad.csv"), lines[0] + "\r\nANN,LEE,1500,1,1,10:00,AM,X,Y,Z,1N00,1E00,0\r\n" + lines[1] +
                                           "\r\n" + lines[2] + "\r\n");
  r = RunHsreport(dir, {"--data", dir.Path(), "--out", dir.File("out2"), "--text", "--no-interp", "bad.csv"});
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), "2 reports written to " + dir.File("out2") + ", 1 failed");
  EXPECT_NE(r.err.find("bad.csv: line 2: not taken: the year is \"1500\""), std::string::npos) << r.err;
}

}  // namespace
}  // namespace hs::test
