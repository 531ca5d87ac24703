/*
 * Checks the chart entry fields. A checker takes typed text and returns the value in its stored
 * shape, or an empty optional to refuse it. Most run through one table helper; the day needs year
 * and month as well, and noon and midnight are settled afterwards from time and AM/PM together.
 */
#include "entry.h"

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
  // The hour stops at 12 because AM/PM is a field of its own, so 13:00 is refused. A one-digit
  // hour is padded, but minutes need both digits.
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
  // Dropping the zero before the point lets -0.667 fit the five columns of the zone item.
  CheckTable("zone", CheckZone,
             {{"5", "5"}, {"-.667", "-.667"}, {"-0.667", "-.667"}, {"+0", "+0"}, {"-12", "-12"},
              {"15", nullptr}, {"abc", nullptr}, {"1.2.3", nullptr}, {"-1.2345", nullptr}, {"", nullptr}});
  // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 has one.
  EXPECT_FALSE(CheckDay("29", 1900, 2));
  EXPECT_EQ(CheckDay("29", 2000, 2).value_or(""), "29");
  EXPECT_FALSE(CheckDay("31", 1999, 4));
  // List 91 is refused because it holds the recent charts.
  EXPECT_EQ(CheckListNumber("2").value_or(0), 2);
  EXPECT_FALSE(CheckListNumber("91"));
  EXPECT_FALSE(CheckListNumber("101"));
  EXPECT_FALSE(CheckListNumber("0"));
}

TEST(ChartinFields, NoonAndMidnight) {
  // The time is changed in place: 12:10 AM becomes 00:10, and 00:10 PM becomes 12:10.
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

}  // namespace
}  // namespace hs::chartin
