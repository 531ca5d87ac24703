// ComputeChart: time conversion, then houses, then the Sun and planets, then
// the Moon and the node.
#include "internal/calc.h"

namespace hs {

void ComputeChart(const ChartMoment& moment, ComputedChart& out) noexcept {
  astro::ElementCursor table;  // the element table is read from its start
  const astro::TimeBase tb = astro::ConvertTime(moment);

  const astro::Angles angles = astro::ComputeAngles(tb);
  out.anglesCast = !astro::AtPole(tb);
  out.ascendant = out.anglesCast ? Round2(angles.Asc) : 0.0f;
  out.midheaven = out.anglesCast ? Round2(angles.MC) : 0.0f;
  out.housesCast = moment.houseSystem == 0 ||
                   astro::ComputeHouses(tb, angles, moment.houseSystem, out.cusps);

  astro::ComputePlanets(tb, table, out);
  astro::ComputeMoon(tb, out);
  out.pointLongitudes[11] = Round2(Mod360(tb.Node));
}

}  // namespace hs
