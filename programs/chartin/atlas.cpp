/*
 * Loads the towns of libgeonames into one vector, sorted by folded name and then by falling
 * population, and answers lookups in it by binary search. The constructor fills in the folded
 * names before it sorts, and Search and Find both rely on that order. They return pointers into
 * the vector, so a result is good for as long as its Atlas lives. The rest turns a town's names
 * and coordinates into the short texts a chart record holds.
 */
#include "atlas.h"

#include <geonames.h>

#include <algorithm>
#include <cmath>

#include "text437.h"

namespace hs::chartin {

namespace {

std::vector<Place> ReadGeonames() {
  std::vector<Place> places;
  const int n = geonames_get_n_cities();
  // A negative count would become a huge size_t, so it reserves nothing; the loop then does not
  // run either.
  places.reserve(static_cast<size_t>(std::max(n, 0)));
  auto text = [](const gchar* s) { return std::string(s ? s : ""); };
  for (int i = 0; i < n; ++i) {
    GeonamesCity* c = geonames_get_city(i);
    if (!c) continue;
    Place p;
    p.name = text(geonames_city_get_name(c));
    p.region = text(geonames_city_get_state(c));
    p.country = text(geonames_city_get_country(c));
    p.countryCode = text(geonames_city_get_country_code(c));
    p.timeZone = text(geonames_city_get_timezone(c));
    p.latitude = geonames_city_get_latitude(c);
    p.longitude = geonames_city_get_longitude(c);
    p.population = geonames_city_get_population(c);
    geonames_city_free(c);
    places.push_back(std::move(p));
  }
  return places;
}

// "45N00": degrees (no leading zeros) and two-digit minutes.
std::string AngleText(double value, char plus, char minus) {
  // Rounds to whole minutes before splitting, so that a full 60 carries into the degrees: 40.995 *
  // 60 = 2459.7 becomes 2460, which gives 41 and 00, not 40 and 60.
  const long minutes = std::lround(std::fabs(value) * 60.0);
  const long m = minutes % 60;
  return std::to_string(minutes / 60) + (value < 0 ? minus : plus) + (m < 10 ? "0" : "") + std::to_string(m);
}

// Common names of countries beside the atlas's own and its two-letter code.
constexpr std::pair<std::string_view, std::string_view> kCountryNames[] = {
    {"usa", "US"}, {"america", "US"}, {"uk", "GB"}, {"england", "GB"}, {"scotland", "GB"},
    {"wales", "GB"}, {"great britain", "GB"}, {"holland", "NL"},
};

// The atlas's country name or code folded, or its start of at least four
// letters ("united states"), or a common name of it.
bool CountryMatches(const Place& p, std::string_view country) {
  if (country.empty()) return true;
  const std::string name = FoldedUtf8(p.country);
  if (name == country || FoldedUtf8(p.countryCode) == country) return true;
  // When name is shorter than country, compare sees just the shorter text and does not give 0.
  if (country.size() >= 4 && name.compare(0, country.size(), country) == 0) return true;
  for (const auto& [common, code] : kCountryNames)
    if (country == common && p.countryCode == code) return true;
  return false;
}

}  // namespace

const Atlas& Atlas::Towns() {
  static const Atlas atlas(ReadGeonames());
  return atlas;
}

Atlas::Atlas(std::vector<Place> places) : places_(std::move(places)) {
  for (Place& p : places_) p.folded = FoldedUtf8(p.name);
  std::sort(places_.begin(), places_.end(), [](const Place& a, const Place& b) {
    if (a.folded != b.folded) return a.folded < b.folded;
    return a.population > b.population;
  });
}

std::vector<const Place*> Atlas::Search(std::string_view prefix, size_t max) const {
  std::vector<const Place*> found;
  if (prefix.empty()) return found;
  // A prefix sorts before the names that begin with it, so the matches form one run starting here.
  auto it = std::lower_bound(places_.begin(), places_.end(), prefix,
                             [](const Place& p, std::string_view key) { return p.folded < key; });
  for (; it != places_.end() && std::string_view(it->folded).substr(0, prefix.size()) == prefix; ++it)
    found.push_back(&*it);
  // The cut to max comes after this sort, because the largest town may stand last by name.
  std::stable_sort(found.begin(), found.end(),
                   [](const Place* a, const Place* b) { return a->population > b->population; });
  if (found.size() > max) found.resize(max);
  return found;
}

const Place* Atlas::Find(std::string_view name, std::string_view country) const {
  auto it = std::lower_bound(places_.begin(), places_.end(), name,
                             [](const Place& p, std::string_view key) { return p.folded < key; });
  // Equal names stand with the largest population first, so the first country match is the answer.
  for (; it != places_.end() && it->folded == name; ++it)
    if (CountryMatches(*it, country)) return &*it;
  return nullptr;
}

PlaceTexts PlaceTextsOf(const Place& p) {
  // Converts before cutting, so that 15 counts code page 437 characters and no UTF-8 sequence is
  // split.
  auto cut = [](const std::string& utf8) { return UpperCp437(Utf8ToCp437(utf8)).substr(0, 15); };
  PlaceTexts t{cut(p.name), cut(p.region), cut(p.country)};
  if (p.countryCode == "US") t.country = "USA";
  return t;
}

std::string LatitudeText(double degreesNorth) { return AngleText(degreesNorth, 'N', 'S'); }
std::string LongitudeText(double degreesEast) { return AngleText(degreesEast, 'E', 'W'); }

}  // namespace hs::chartin
