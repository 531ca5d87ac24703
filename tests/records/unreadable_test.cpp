// A state or list file that exists but cannot be read is not an empty
// file: every change that reads such a file first stops with a one-line
// message naming it, and writes nothing. Only a missing file starts empty.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "chart_list.h"
#include "path_state.h"
#include "scratch_dir.h"
#include "textio.h"
#include "unreadable.h"

namespace hs {
namespace {

using testing_common::ModeFor;
using testing_common::PermissionsHonoured;

// Runs one table of file changes against three states of the target: present with mode 0, replaced
// by a folder, and missing. The first two must give a message naming the file, the last "" and a
// new file. The later tests write numbered lists with bare LF line ends and check that they are
// read by lines, stay untouched by reading and take the CR LF form on the first change.
ChartRecord ListRecord(const std::string& last) { return testing::ListRecord("X", last); }

std::string Records(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += JoinRecordLine(ListRecord("P" + std::to_string(i))) + "\r\n";
  return out;
}

// One change of a file: what the file holds before, and the change, which
// gives its message ("" when it was made).
struct Change {
  const char* name;
  const char* file;
  std::function<std::string(const std::string& dir)> apply;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Change;
// without it a failure would print the struct as raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

std::string Message(const FileOutcome& o) { return o.message; }

// In each row the file must be the one that apply changes, since the tests prepare and check that
// path: Numbered(dir, 3) goes with N3.TXT.
const Change kChanges[] = {
    {"AddChartToList", "N3.TXT",
     [](const std::string& dir) {
       return ChartList::Numbered(dir, 3).Append(ListRecord("NEW")).message;
     }},
    {"AddToRecentCharts", "N91.TXT",
     [](const std::string& dir) {
       return AddToRecent(dir, JoinRecordLine(ListRecord("NEW"))).message;
     }},
    {"RewritePathLine", "PATH.DAT",
     [](const std::string& dir) { return Message(RewritePathLine(dir + "/PATH.DAT", 18, "RF")); }},
    {"RewritePathLine9", "PATH.DAT",
     [](const std::string& dir) { return Message(RewritePathLine9(dir + "/PATH.DAT", 2)); }},
    {"SetCurrentChart", "PNC.DAT",
     [](const std::string& dir) {
       return Message(SetPncCurrentChart(dir + "/PNC.DAT", ToMemoryForm(ListRecord("NEW")), {}));
     }},
};

class UnreadableFile : public testing::ScratchDir, public ::testing::WithParamInterface<Change> {};

TEST_P(UnreadableFile, StopsTheChangeWithAMessageAndWritesNothing) {
  const Change& c = GetParam();
  const std::string before = Records(3);
  Put(c.file, before);
  std::string message;
  {
    // The mode change has to end with this block: Get on a file still locked would return "" and
    // look like lost content.
    ModeFor locked(Path(c.file), 0);
    PermissionsHonoured honoured;
    message = c.apply(dir_);
  }
  EXPECT_NE(message.find(c.file), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  EXPECT_EQ(Get(c.file), before);
  EXPECT_FALSE(Has(std::string(c.file) + ".tmp"));
}

TEST_P(UnreadableFile, AFolderInPlaceOfTheFileIsLeftAlone) {
  const Change& c = GetParam();
  // On Linux a folder can be opened for reading and fails only at the read, so checking the open
  // alone would not catch this case.
  std::filesystem::create_directory(Path(c.file));
  const std::string message = c.apply(dir_);
  EXPECT_NE(message.find(c.file), std::string::npos) << message;
  EXPECT_TRUE(std::filesystem::is_directory(Path(c.file)));
}

TEST_P(UnreadableFile, AMissingFileIsCreated) {
  const Change& c = GetParam();
  EXPECT_EQ(c.apply(dir_), "");
  EXPECT_TRUE(Has(c.file));
}

INSTANTIATE_TEST_SUITE_P(Changes, UnreadableFile, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                           return std::string(info.param.name);
                         });

// ------------------------------------------- lists with LF-only line ends

class LineFormList : public testing::ScratchDir {};

std::string LfRecords(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += TrimRight(JoinRecordLine(ListRecord("P" + std::to_string(i)))) + "\n";
  return out;
}

TEST_F(LineFormList, IsReadByLines) {
  ChartRecord spencer = ListRecord("SPENCER");
  spencer[1] = "ISAAC";
  spencer[12] = "96W10";
  // The extra line feed puts a blank line after P2, so SPENCER stands on the fourth line but must
  // be record 3.
  Put("N4.TXT", LfRecords(2) + "\n" + TrimRight(JoinRecordLine(spencer)) + "\n");
  const ChartList list = ChartList::Numbered(dir_, 4);
  ASSERT_EQ(list.Count(), 3);  // the blank line is no record
  EXPECT_EQ(DisplayName(*list.ReadNames(1)), "X.P1");
  const auto chart = list.ReadChart(3);
  ASSERT_TRUE(chart);
  EXPECT_EQ(DisplayName(*chart), "I.SPENCER");
  // Reading turns the list form into the memory form: 96W10 becomes +96.10, west positive, with
  // the minutes as the digits after the point.
  EXPECT_EQ((*chart)[12], "+96.10");
  EXPECT_EQ((*chart)[13], "5");
  EXPECT_TRUE(ChartRecordUsable(*chart));
  EXPECT_FALSE(list.ReadLine(4));
}

TEST_F(LineFormList, ReadingLeavesTheFileAsItIs) {
  Put("N4.TXT", LfRecords(3));
  const ChartList list = ChartList::Numbered(dir_, 4);
  for (int r = 1; r <= list.Count(); ++r) (void)list.ReadChart(r);
  EXPECT_EQ(Get("N4.TXT"), LfRecords(3));
}

TEST_F(LineFormList, AChangeWritesTheRecordForm) {
  Put("N4.TXT", LfRecords(3));
  const ChartList list = ChartList::Numbered(dir_, 4);
  EXPECT_EQ(list.Append(ListRecord("NEW")).record, 4);
  // The old records must equal Records(3) byte for byte, so the append rewrites them too and does
  // not just add a line at the end.
  EXPECT_EQ(Get("N4.TXT"), Records(3) + JoinRecordLine(ListRecord("NEW")) + "\r\n");
}

TEST_F(LineFormList, ARecordFileWithALineFeedInsideStaysARecordFile) {
  std::string records = Records(2);
  // Splitting at each LF would give three lines, two of them pieces of record 1, and P2 would move
  // from number 2 to 3.
  records[40] = '\n';  // damage inside record 1; the CR LF ends say the form
  Put("N4.TXT", records);
  const ChartList list = ChartList::Numbered(dir_, 4);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(DisplayName(*list.ReadNames(2)), "X.P2");
}

}  // namespace
}  // namespace hs
