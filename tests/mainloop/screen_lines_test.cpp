// What the chart screen says about the modes that are on.
#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"

namespace hs::testing {
namespace {

TEST_F(ChartRun, SouthernModeIsShownWhileItIsOn) {
  screen_.Type("z");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.SZOD, 1);
    EXPECT_NE(screen_.RowText(3, 30, 30).find("SOUTHERN MODE"), std::string::npos);
  });
  screen_.Type("z");
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.SZOD, 0);
    EXPECT_EQ(screen_.ScreenText().find("SOUTHERN MODE"), std::string::npos);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace hs::testing
