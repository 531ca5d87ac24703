/*
 * Turns the transit display on or off and builds the text lines that label the two wheels. ORBX
 * holds the orb set in use, and a set chosen for transits or a second chart is stored in its slot
 * before ORBX is replaced. The label functions change no state and only format the text items of a
 * chart record.
 */
#include "transits.h"

#include "chart_list.h"
#include "chart_modes.h"
#include "settings.h"
#include "tables.h"
#include "textio.h"

namespace hs {

void SwitchTransits(RunState& state) {
  Settings& s = state.settings;
  const int was = s.TR > 1 ? 1 : s.TR;
  s.TR = was == 0 ? 1 : 0;
  // Transits take the outer wheel from a second chart: its orb set goes
  // back to its own slot first.
  if (s.TR == 1 && s.W2 > 0) {
    (s.W2 == 1 ? s.SYNORB : s.TORB) = s.ORBX;
    s.ORBX = s.NORB;
    s.W2 = 0;
  }
  // Must follow the store above: when W2 is above 1 that store writes TORB, which is read here, so
  // the set in use carries over.
  if (s.TR == 1) {
    s.ORBX = s.TORB;
  } else {
    s.TORB = s.ORBX;
    s.ORBX = s.NORB;
  }
  LoadSettingsOrbs(s, DataPath(state, "PS-ORBS.DAT"));
  SetMode(s.QX, ChartMode::kTransits);
}

namespace {

std::string Field(std::string_view text) { return std::string(text.substr(0, kWheelLabelWidth)); }

}  // namespace

std::string LabelDate(const ChartRecord& r) {
  const int month = static_cast<int>(ParseLeadingNumber(r[4]));
  const long day = static_cast<long>(ParseLeadingNumber(r[5]));
  // A month outside 1 to 12 is shown as its own text.
  const std::string name = month >= 1 && month <= 12 ? MonthName(month).substr(0, 3) : Trim(r[4]);
  return name + ". " + std::to_string(day) + ", " + Trim(r[3]);
}

std::string LabelTime(const ChartRecord& r) {
  std::string time = Trim(r[6]);
  for (char& c : time)
    if (c == '.') c = ':';
  return time + " " + Trim(r[7]);
}

std::string LabelPlace(const ChartRecord& r) {
  std::string zone = Trim(r[13]);
  // An unsigned "5" becomes "+5", while an empty zone stays empty.
  if (!zone.empty() && zone[0] != '+' && zone[0] != '-' && ParseLeadingNumber(zone) >= 0.0) zone = "+" + zone;
  return LatitudeToList(r[11]) + ", " + LongitudeToList(r[12]) + ", " + zone;
}

std::vector<std::string> PlaceLines(const ChartRecord& r) {
  const std::string place = LabelPlace(r);
  if (place.size() <= kWheelLabelWidth) return {place};
  // The whole zone on a line of its own ("-.667", "-10"), not cut.
  const size_t zoneAt = place.rfind(", ");
  // "48N24, 10E00, -.667" has 19 characters, over the 17 allowed, so it splits at the last comma
  // into "48N24, 10E00" and "Zone -.667".
  return {Field(place.substr(0, zoneAt)), Field("Zone " + place.substr(zoneAt + 2))};
}

std::vector<std::string> InnerWheelLabel(const ChartRecord& natal) {
  std::vector<std::string> lines = {"Inner:", Field(Trim(natal[1]).substr(0, 14)), Field(Trim(natal[2])),
                                    Field(LabelTime(natal)), Field(LabelDate(natal))};
  for (std::string& l : PlaceLines(natal)) lines.push_back(std::move(l));
  return lines;
}

std::vector<std::string> OuterWheelLabel(const ChartRecord& transit) {
  std::vector<std::string> lines = {"Outer Wheel:", "Transits", Field(LabelDate(transit)), Field(LabelTime(transit))};
  for (std::string& l : PlaceLines(transit)) lines.push_back(std::move(l));
  return lines;
}

}  // namespace hs
