// Stepping through the orb sets of PS-ORBS.DAT and the orb panel.
#include "aspects.h"
#include "textio.h"

namespace hs {

// Stepping wraps at both ends, and a number outside 1..kMaxOrbSet re-enters at the end it would
// wrap to: 1 going forward, kMaxOrbSet going back. Direction 0 returns ORBX as it is, even out of
// range.
int StepOrbSetNumber(int ORBX, int direction) noexcept {
  if (direction > 0) return (ORBX >= kMaxOrbSet || ORBX < 1) ? 1 : ORBX + 1;
  if (direction < 0) return (ORBX <= 1 || ORBX > kMaxOrbSet) ? kMaxOrbSet : ORBX - 1;
  return ORBX;
}

OrbSet StepOrbSet(const std::string& path, int direction, int& ORBX,
                  int& chartKindSet) noexcept {
  // Both numbers are updated before the load, so they name the new set whatever LoadOrbSet
  // returns.
  ORBX = StepOrbSetNumber(ORBX, direction);
  chartKindSet = ORBX;
  return LoadOrbSet(path, ORBX);
}

std::string OrbDegreesText(int orb) {
  if (orb < 0) orb = 0;
  // Hundredths are cut to tenths, not rounded: 1275 gives "12.7".
  return std::to_string(orb / 100) + "." + std::to_string(orb / 10 % 10);
}

OrbPanel BuildOrbPanel(int setNumber, const std::array<int, kAspectKinds + 1>& orbs,
                       const SharedTables& tables,
                       const std::array<int, kAspectKinds + 1>& ASPCOLR) {
  // Column by column, top to bottom.
  static constexpr std::array<int, kAspectKinds> kPanelKinds{1, 14, 8, 10, 6, 2, 13,
                                                             11, 4, 7, 5, 3, 9, 12};
  OrbPanel panel;
  panel.setText = "#" + std::to_string(setNumber);
  for (int slot = 0; slot < kAspectKinds; ++slot) {
    const int k = kPanelKinds[slot];
    OrbPanelEntry& e = panel.entries[slot];
    e.kind = k;
    // Seven slots fill a column, so slot 7 (kind 11) opens column 2 at row 1.
    e.column = slot / 7 + 1;
    e.row = slot % 7 + 1;
    e.text = tables.AspectMenuNames[k] + " " + OrbDegreesText(orbs[k]);
    e.colour = ASPCOLR[k];
  }
  return panel;
}

}  // namespace hs
