// The ephemeris setting through the real main loop: chosen in CALCULATION,
// the chart cast again by it and saying so, kept in HSEXTRA.DAT for the
// next start; an installation that never chose it writes no such file and
// stays Classic; a damaged line is said on the chart screen.
#include <gtest/gtest.h>

#include "astro.h"
#include "chart_cycle.h"
#include "prefs.h"
#include "run_fixture.h"

namespace hs::testing {
namespace {

constexpr char kEsc[] = "\x1b";

class EphemerisRun : public ChartRun {
 protected:
  void Click(int n, int k) {
    screen_.Check([this, n, k] { screen_.QueueClick(kPrefsMenuCentreX, PrefsItemCentre(n, k), 1); });
    screen_.Type("");
  }
  bool Shows(const std::string& text) const { return screen_.ScreenText().find(text) != std::string::npos; }
};

TEST_F(EphemerisRun, PreciseChosenCastsTheChartAndIsKeptForTheNextStart) {
  screen_.Check([&] {
    EXPECT_FALSE(Shows("Ephemeris: Precise"));
    EXPECT_FALSE(state_.computed[1].precise);
  });
  float classicSun = 0;
  screen_.Check([&] { classicSun = state_.computed[1].pointLongitudes[1]; });
  OpenPreferences();
  Click(11, 4);  // CALCULATION
  screen_.Check([&] { EXPECT_TRUE(Shows("Eph. Classic")); });
  Click(5, 3);
  screen_.Check([&] {
    EXPECT_EQ(state_.settings.EPH, 1);
    EXPECT_TRUE(Shows("Eph. Precise"));
  });
  screen_.Type(kEsc);
  screen_.Type(kEsc);
  screen_.Type("x");
  screen_.TypeExtended(scan::kHome);
  screen_.TypeExtended(scan::kDown);
  screen_.TypeExtended(scan::kDown);
  screen_.Type("\r");  // View All
  screen_.Check([&] {
    EXPECT_TRUE(Shows("Ephemeris: Precise"));
    ASSERT_TRUE(state_.computed[1].precise);
    const PreciseChart p = ComputePrecise(MomentOf(state_.charts[1], state_.settings.HM));
    EXPECT_FLOAT_EQ(state_.computed[1].pointLongitudes[1], static_cast<float>(p.longitudes[1]));
    EXPECT_NE(state_.computed[1].pointLongitudes[1], classicSun);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile(File("HSEXTRA.DAT")), "EPHEMERIS Precise\r\n");

  Restart();
  Prepare();
  EXPECT_EQ(state_.settings.EPH, 1);
  EXPECT_TRUE(state_.settings.extraProblem.empty());
}

TEST_F(EphemerisRun, AnInstallationThatNeverChoseItStaysClassicWithoutAFile) {
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(state_.settings.EPH, 0);
  EXPECT_FALSE(fs::exists(File("HSEXTRA.DAT")));
}

TEST_F(EphemerisRun, ADamagedLineIsSaidAndTheChartIsClassic) {
  WriteFile(File("HSEXTRA.DAT"), "EPHEMERIS Exact\r\n");
  screen_.Check([&] {
    EXPECT_TRUE(Shows("HSEXTRA.DAT line 1 not understood"));
    EXPECT_FALSE(state_.computed[1].precise);
  });
  screen_.Type("q");
  EXPECT_EQ(Run(), 0);
  // Written again whole, with the value in force.
  EXPECT_EQ(ReadFile(File("HSEXTRA.DAT")), "EPHEMERIS Classic\r\n");
}

}  // namespace
}  // namespace hs::testing
