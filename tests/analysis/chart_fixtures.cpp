/*
 * Builds analysis inputs from plain numbers, with no ephemeris calculation behind them. ChartWith
 * makes the input, and SetEqualHouses and AddAspect then change it in place; GoldenChart takes the
 * same path with fixed cusps, chart fields and aspects. Once houses are set, longitude slots 12
 * and 13 repeat cusps 1 and 10, so a change to those cusps must be made in both places.
 */
#include "chart_fixtures.h"

#include <cstdlib>
#include <filesystem>

namespace hs::test {

// Slot 0 is left alone. A twelfth longitude would land in slot 12, which the house setters fill
// from cusp 1.
AnalysisInput ChartWith(const std::vector<double>& planets) {
  AnalysisInput in;
  int p = 1;
  for (double L : planets) in.computed.pointLongitudes[p++] = static_cast<float>(L);
  return in;
}

void SetEqualHouses(AnalysisInput& in, double asc) {
  for (int i = 1; i <= 12; ++i) {
    double c = asc + 30.0 * (i - 1);
    // One turn back is enough for asc in 0..360: asc 305 gives cusp 3 as 365, stored as 5.
    if (c >= 360.0) c -= 360.0;
    in.computed.cusps[i] = static_cast<float>(c);
  }
  in.computed.pointLongitudes[12] = in.computed.cusps[1];
  in.computed.pointLongitudes[13] = in.computed.cusps[10];
  in.HM = 9;
}

void AddAspect(AnalysisInput& in, int first, int kind, int second, int orb) {
  auto& l = in.aspects;
  // The count is raised first, so the first aspect goes to entry 1; once kMaxAspects are held,
  // further ones are dropped.
  if (l.count < kMaxAspects) l.entry[++l.count] = {first, kind, second, orb};
}

AnalysisInput GoldenChart() {
  AnalysisInput in = ChartWith({10.00, 100.50, 20.20, 352.30, 190.20, 130.00, 250.40, 8.70, 340.15,
                                240.80, 55.30});
  const std::array<float, 13> cusps = {0,      95.00f,  118.40f, 143.10f, 170.20f, 205.60f, 240.30f,
                                       275.00f, 298.40f, 323.10f, 350.20f, 25.60f,  60.30f};
  for (int i = 1; i <= 12; ++i) in.computed.cusps[i] = cusps[i];
  in.computed.pointLongitudes[12] = cusps[1];
  in.computed.pointLongitudes[13] = cusps[10];
  // The empty item 0 lines the texts up with chart fields 1..13.
  const char* items[] = {"", "Mira", "Castell", "1975", "3", "31", "11.15", "AM", "London",
                         "Greater London", "England", "+51.30", "+0.07", "0"};
  for (int f = 1; f <= 13; ++f) in.chart[f] = items[f];
  in.chart[8] = " London";  // a leading blank the header drops
  in.listName = "N1";
  in.listRecord = 7;
  in.ORB_SORT = 1;
  in.ASPMX = 1;
  in.ORBX = 3;
  in.HM = 4;
  in.ASMC = 0;
  // Found with the rule of the aspect finder over SU .. PL, all kinds, orbs
  // (hundredths) 1050 200 150 200 100 600 200 800 100 800 200 150 300 800,
  // then sorted by orb.
  static constexpr std::array<std::array<int, 4>, 26> kAspects = {{
      {1, 10, 6, 0},   {5, 13, 9, 5},   {2, 13, 7, 10},  {1, 2, 9, 15},    {6, 13, 9, 15},
      {1, 14, 5, 20},  {5, 6, 6, 20},   {5, 6, 7, 20},   {7, 8, 9, 25},    {2, 8, 5, 30},
      {2, 10, 9, 35},  {1, 10, 7, 40},  {6, 10, 7, 40},  {1, 8, 2, 50},    {2, 2, 6, 50},
      {5, 5, 10, 83},  {4, 9, 7, 96},   {1, 1, 8, 130},  {6, 10, 8, 130},  {8, 2, 9, 145},
      {5, 14, 8, 150}, {7, 10, 8, 170}, {2, 8, 8, 180},  {8, 10, 10, 790}, {7, 1, 10, 960},
      {1, 1, 3, 1020},
  }};
  for (const auto& a : kAspects) AddAspect(in, a[0], a[1], a[2], a[3]);
  return in;
}

}  // namespace hs::test
