// atlas: the offline atlas of towns (Debian's libgeonames: name, region,
// country, coordinates, IANA time-zone name, population).
//
// Owns: the towns in memory, the prefix search over their folded names
// (most populous first), the best match for a town and a country, and the
// place texts, latitude and longitude of a town in list-file form.
// Does not own: the time zone of a moment (zone.h), code page 437 (text437.h).
// Depends on: libgeonames, text437, chart_list (angle forms).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hs::chartin {

struct Place {
  std::string name, region, country, countryCode;  // UTF-8, as the atlas gives them
  std::string timeZone;                            // IANA name, "America/New_York"
  double latitude = 0, longitude = 0;              // degrees, north and east positive
  unsigned population = 0;
  std::string folded;                              // FoldedUtf8(name)
};

class Atlas {
 public:
  // Every town of libgeonames, read once.
  static const Atlas& Towns();
  explicit Atlas(std::vector<Place> places);

  size_t Size() const { return places_.size(); }
  // The towns whose folded name begins with the folded `prefix` (UTF-8 or
  // code page 437 folded the same way), most populous first, at most `max`.
  // An empty prefix finds nothing.
  std::vector<const Place*> Search(std::string_view foldedPrefix, size_t max) const;
  // The most populous town of that folded name whose country (name or
  // two-letter code, folded) matches `country`; any country when it is
  // empty. nullptr when there is none.
  const Place* Find(std::string_view foldedName, std::string_view foldedCountry) const;

 private:
  std::vector<Place> places_;       // sorted by folded name, then population descending
};

// The three place texts of a record for a town: name, region and country
// in code page 437, upper case, each cut to the 15 columns of the record
// (the United States as "USA").
struct PlaceTexts {
  std::string town, region, country;
};
PlaceTexts PlaceTextsOf(const Place& place);
// "40N43" / "74W00": degrees and minutes rounded to the nearest minute.
std::string LatitudeText(double degreesNorth);
std::string LongitudeText(double degreesEast);

}  // namespace hs::chartin
