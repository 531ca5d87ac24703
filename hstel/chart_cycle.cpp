#include "chart_cycle.h"

#include <algorithm>
#include <cmath>

#include "astro.h"
#include "aspects.h"
#include "chart_list.h"
#include "commands.h"
#include "textio.h"
#include "wheel.h"

namespace hs {

namespace {

std::string WithoutPlus(const std::string& text) {
  const std::string t = Trim(text);
  return (!t.empty() && t[0] == '+') ? t.substr(1) : t;
}

// Why a chart timed exactly 12:00 PM is shown without houses.
constexpr const char* kNoonChartLine = "No Houses: 12:00 PM is taken as a noon chart (Auto-Noon)";

// Turns every point 180 degrees (southern-hemisphere mode), kept in 0..360.
float Turned(float longitude) {
  float v = longitude - 180.0f;
  if (v < 0.0f) v += 360.0f;
  return v;
}


Ephemeris EphemerisOf(const Settings& s) { return s.EPH == 1 ? Ephemeris::kPrecise : Ephemeris::kClassic; }

// Steps 5..8 of the cycle for one chart: the calculation, then the copy
// with AS and MC from cusps 1 and 10 and the southern-hemisphere turn.
// True when the houses were cast.
bool ComputeAndAdjust(const ChartMoment& moment, int SZOD, Ephemeris ephemeris, ComputedChart& c) {
  ComputedChart result;
  ComputeChart(moment, ephemeris, result);
  c.precise = result.precise;
  const bool south = SZOD == 1 && moment.latitude < 0.0f;
  for (int k = 1; k <= 11; ++k) {
    const float L = result.pointLongitudes[static_cast<size_t>(k)];
    c.pointLongitudes[static_cast<size_t>(k)] = south ? Turned(L) : L;
  }
  c.retroFlags = result.retroFlags;
  c.housesCast = result.housesCast;
  c.anglesCast = result.anglesCast;
  c.ascendant = south && result.anglesCast ? Turned(result.ascendant) : result.ascendant;
  c.midheaven = south && result.anglesCast ? Turned(result.midheaven) : result.midheaven;
  const bool houses = moment.houseSystem > 0 && result.housesCast;
  if (houses) {
    for (int k = 1; k <= 12; ++k) {
      const int from = south ? (k <= 6 ? k + 6 : k - 6) : k;
      c.cusps[static_cast<size_t>(k)] = result.cusps[static_cast<size_t>(from)];
    }
    c.pointLongitudes[12] = c.cusps[1];
    c.pointLongitudes[13] = c.cusps[10];
  } else {
    c.pointLongitudes[12] = c.ascendant;
    c.pointLongitudes[13] = c.midheaven;
  }
  return houses;
}

}  // namespace

std::string DateText(const ChartRecord& record) {
  std::string text = "01-01-1999";
  const std::string month = Trim(record[4]);
  const std::string day = Trim(record[5]);
  const std::string year = Trim(record[3]);
  auto put = [&text](const std::string& value, size_t first, size_t width) {
    if (value.empty()) return;
    const std::string v = value.size() > width ? value.substr(0, width) : value;
    // A shorter value fills the field from its right end ("3" -> "03");
    // the year is filled with zeros so that the text stays a date.
    std::string field = width == 4 ? std::string(width - v.size(), '0') + v
                                   : text.substr(first, width - v.size()) + v;
    text.replace(first, width, field);
  };
  put(month, 0, 2);
  put(day, 3, 2);
  put(year, 6, 4);
  return text;
}

ChartMoment MomentOf(const ChartRecord& record, int houseSystem) {
  ChartMoment m;
  m.year = static_cast<int>(ParseLeadingNumber(record[3]));
  m.month = static_cast<int>(ParseLeadingNumber(record[4]));
  m.day = static_cast<int>(ParseLeadingNumber(record[5]));
  m.clockTime = static_cast<float>(ParseLeadingNumber(record[6]));
  m.amPm = ToUpper(Trim(record[7]));
  // A time of 13.00 or later is on the 24-hour clock: 13.30 is 1.30 PM.
  if (m.clockTime >= 13.0f && m.clockTime < 24.0f) {
    m.clockTime -= 12.0f;
    m.amPm = "PM";
  }
  if (m.amPm == "PM" || m.amPm == "AM") m.clockTime = FromTwelveHourClock(m.clockTime);
  m.latitude = static_cast<float>(ParseLeadingNumber(WithoutPlus(record[11])));
  m.longitude = static_cast<float>(ParseLeadingNumber(WithoutPlus(record[12])));
  m.zone = static_cast<float>(ParseLeadingNumber(WithoutPlus(record[13])));
  m.houseSystem = houseSystem;
  return m;
}

ComputeResult ComputeChartOfSlot(RunState& state) {
  Settings& s = state.settings;
  const int slot = state.chartSlot == 0 ? 0 : 1;
  const ChartRecord& record = state.charts[static_cast<size_t>(slot)];
  if (const std::string problem = ChartRecordProblem(record); !problem.empty()) {
    state.message = problem;  // the main menu shows why
    return ComputeResult::kUnusable;
  }

  // 1., 2. Name, date, and the place texts chart entry starts from.
  state.displayName = DisplayName(record);
  state.dateText = DateText(record);
  state.path.latitude = WithoutPlus(record[11]);
  state.path.longitude = WithoutPlus(record[12]);
  state.path.zone = Trim(record[13]);

  // 3. Noon handling.
  ChartMoment moment = MomentOf(record, 0);

  // 4. Houses for the new chart.
  if (!RedrawMode(s.QX)) {
    if (s.TMM == 1 && moment.clockTime == 0.0f && moment.amPm == "PM") {
      // A noon chart: no houses, the wheel from 0 Aries. The system in use
      // is kept for the next chart (a second noon chart keeps it too).
      if (s.HM > 0) s.HOX = s.HM;
      s.HM = 0;
      s.HS = 0;
      s.RISE = 0;
      s.ASCR = 0;
      state.wheelAngle = 0.0f;
      state.secondAngle = 0.0f;
      if (state.message.empty()) state.message = kNoonChartLine;
    } else {
      RestoreHouses(s);
    }
  }

  // 5. The calculation, 6..8. copy and adjust.
  moment.houseSystem = s.HM;
  ComputedChart& c = state.computed[static_cast<size_t>(slot)];
  const bool houses = ComputeAndAdjust(moment, s.SZOD, EphemerisOf(s), c);
  state.housesShown = houses;
  state.housesUncast = s.HM > 0 && !c.housesCast;

  // The wheel angles: the Ascendant at the left when ASCR is 1.
  if (s.ASCR == 1) {
    state.wheelAngle = static_cast<float>(DefaultWheelRotation(s, c));
    state.secondAngle = houses ? c.cusps[10] : c.midheaven;
  } else {
    state.wheelAngle = 0.0f;
    state.secondAngle = 0.0f;
  }
  FindChartAspects(state);
  return ComputeResult::kComputed;
}

void ComputeMomentInto(const RunState& state, const ChartMoment& moment, ComputedChart& c) {
  ComputeAndAdjust(moment, state.settings.SZOD, EphemerisOf(state.settings), c);
}

ComputeResult ComputeSecondChart(RunState& state) {
  const ChartRecord& record = state.charts[0];
  if (!ChartRecordUsable(record)) return ComputeResult::kUnusable;
  ChartMoment moment = MomentOf(record, state.settings.HM);
  ComputeAndAdjust(moment, state.settings.SZOD, EphemerisOf(state.settings), state.computed[0]);
  return ComputeResult::kComputed;
}

namespace {

// The aspects of the chart shown (transit mode: the transit points of
// slot 0 with the natal points) under the orbs given, in list-mode order.
void FindAspectsInto(const RunState& state, bool transit, bool alone,
                     const std::array<int, kAspectKinds + 1>& orbs, AspectList& list) {
  const Settings& s = state.settings;
  AspectOptions options;
  options.mode = transit ? AspectMode::kTransit : AspectMode::kNatal;
  options.ASMC = s.ASMC;
  options.HM = state.housesShown ? s.HM : 0;
  options.PLAC = s.PLAC;
  options.ORB_SORT = s.ORB_SORT;
  options.AspectMask = state.aspectSelection.AspectMask;
  options.pointMask = s.PLC;
  options.pointExclude = s.MEX;
  // alone: a solar return shown as a chart of its own (slot 0 with itself).
  const auto& first = state.computed[transit || alone ? 0 : 1].pointLongitudes;
  const auto& second = state.computed[alone ? 0 : 1].pointLongitudes;
  FindAspects(first, second, state.tables.AspectAngles, orbs, options, list);
  // By type: the kinds in angle order, the search order within a kind.
  if (s.TYPEC == 1 && s.ORB_SORT != 1) {
    std::stable_sort(list.entry.begin() + 1, list.entry.begin() + 1 + list.count,
                     [](const AspectEntry& a, const AspectEntry& b) { return a.kind < b.kind; });
  }
}

}  // namespace

void FindChartAspects(RunState& state) {
  state.aspectListFirst = 1;
  FindAspectsInto(state, state.transitShown, state.secondAlone, state.settings.orbs, state.aspects);
}

AspectList NatalAspects(const RunState& state) {
  if (!state.transitShown && !state.secondAlone) return state.aspects;
  AspectList list;
  FindAspectsInto(state, false, false, LoadOrbSet(DataPath(state, "PS-ORBS.DAT"), state.settings.NORB).orbs, list);
  return list;
}

}  // namespace hs
