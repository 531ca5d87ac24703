// A chart for the wheel's tests and benchmarks: the factory settings of
// data/PREFCHT3.DAT, the tables of AS1.DAT, a fixed chart (Placidus cusps,
// a crowd of points around 0 Aries) and its aspects under orb set 1.
#pragma once

#include <string>

#include "aspects.h"
#include "settings.h"
#include "tables.h"
#include "textio.h"
#include "wheel.h"

namespace hs::testing_wheel {

inline std::string DataFile(const std::string& name) { return std::string(HS_DATA_DIR) + "/" + name; }

inline Settings FactorySettings() {
  Settings s;
  const auto content = ReadWholeFile(DataFile("PREFCHT3.DAT"));
  if (content) ParseSettings(*content, "PREFCHT3.DAT", s);
  SanitizeSettings(s);
  ComputeDerivedSettings(s);
  LoadSettingsOrbs(s, DataFile("PS-ORBS.DAT"));
  return s;
}

inline SharedTables Tables() {
  SharedTables t;
  LoadAs1(DataFile("AS1.DAT"), t);
  return t;
}

// Points 1..11 with AS and MC from cusps 1 and 10; Mercury, Saturn and
// Neptune retrograde.
inline ComputedChart SampleChart() {
  ComputedChart c;
  const float points[12] = {0, 15.38f, 128.70f, 2.50f, 40.20f, 300.10f, 210.50f, 355.00f, 12.40f, 330.20f, 270.90f, 95.60f};
  const float cusps[13] = {0, 100.50f, 123.10f, 148.40f, 178.00f, 212.30f, 248.80f,
                           280.50f, 303.10f, 328.40f, 358.00f, 32.30f, 68.80f};
  for (int k = 1; k <= 11; ++k) c.pointLongitudes[static_cast<size_t>(k)] = points[k];
  for (int k = 1; k <= 12; ++k) c.cusps[static_cast<size_t>(k)] = cusps[k];
  c.pointLongitudes[12] = c.cusps[1];
  c.pointLongitudes[13] = c.cusps[10];
  c.retroFlags = "R R   R R ";
  c.ascendant = c.cusps[1];
  c.midheaven = c.cusps[10];
  return c;
}

inline AspectList SampleAspects(const Settings& s, const SharedTables& t, const ComputedChart& c) {
  AspectOptions o;
  o.ASMC = s.ASMC;
  o.HM = s.HM;
  o.ORB_SORT = s.ORB_SORT;
  AspectList list;
  FindAspects(c.pointLongitudes, t.AspectAngles, s.orbs, o, list);
  return list;
}

}  // namespace hs::testing_wheel
