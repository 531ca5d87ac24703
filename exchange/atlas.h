// atlas: the offline atlas of places, our file ATLAS.DAT (made at build
// time from GeoNames's places of at least 1,000 inhabitants: every name of
// a place folded, its country, first-level region, population, coordinates
// and IANA time-zone name).
//
// Owns: the ATLAS.DAT layout (its one writer and its one reader), the
// prefix search over every name of every place (most populous first), the
// best match for a place and a country, the nearest place to coordinates,
// and the place texts, latitude and longitude of a place in list-file form.
// Does not own: reading GeoNames's own dump (tools/atlasgen), the time
// zone of a moment (zone.h), code page 437 (text437.h).
// Depends on: text437.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs::chartin {

// One place as the atlas gives it.
struct Place {
  std::string name;                       // the name searched for (UTF-8), "München"
  std::string region;                     // first-level region when it has a letter code ("NY"), else ""
  std::string seat;                       // else the seat of that region, "Stuttgart" (for telling places apart)
  std::string country, countryCode;       // "Germany", "DE"
  std::string timeZone;                   // IANA name, "America/New_York"
  double latitude = 0, longitude = 0;     // degrees, north and east positive
  unsigned population = 0;
  std::string mainName;                   // the place's own name in the atlas, "Munich"
  bool operator==(const Place&) const = default;
};

// A place as the atlas is made from it: its names and the rest.
struct AtlasSource {
  std::string name;                       // the main name
  std::vector<std::string> otherNames;    // alternate names, any script (those with no Latin letter are left out)
  std::string region, seat, country, countryCode, timeZone;
  double latitude = 0, longitude = 0;
  unsigned population = 0;
};

// The bytes of an ATLAS.DAT holding these places.
std::string AtlasImage(const std::vector<AtlasSource>& places);

// The nearest place and how far it is.
struct NearPlace {
  Place place;
  double kilometres = 0;
};

class Atlas {
 public:
  // The installed atlas, opened (mapped, checked) on the first call: the
  // ATLAS.DAT of the data folder `dir` when there is one, else the one in
  // the data folder beside the programs (<program folder>/../data). Null
  // when it cannot be had; AtlasProblem() then says why in one line.
  static const Atlas* Installed(const std::string& dir = "");
  static const std::string& AtlasProblem();

  // An atlas over the bytes of an ATLAS.DAT; `problem` (when not null)
  // gets the line that says why the bytes are not an atlas, and the
  // atlas is then empty.
  explicit Atlas(std::string image, std::string* problem = nullptr);
  // An atlas of these places (each under its name only).
  explicit Atlas(const std::vector<Place>& places);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;
  // Maps the file at `path`; null and `problem` set when it cannot be
  // read or is not a whole atlas.
  static std::unique_ptr<Atlas> OpenFile(const std::string& path, std::string& problem);

  size_t Size() const { return placeCount_; }
  size_t NameCount() const { return entryCount_; }
  // The places with a name whose folded form begins with `prefix` (folded
  // as FoldedUtf8 / FoldedCp437 do), most populous first, each place once,
  // at most `max`. An empty prefix finds nothing.
  std::vector<Place> Search(std::string_view foldedPrefix, size_t max) const;
  // The most populous place with a name folded equal to `foldedName` whose
  // country (name or two-letter code, folded) matches `country`; any
  // country when it is empty.
  std::optional<Place> Find(std::string_view foldedName, std::string_view foldedCountry) const;
  // The place nearest to these coordinates (degrees, north and east
  // positive); nullopt for an empty atlas.
  std::optional<NearPlace> Nearest(double latitude, double longitude) const;
  // The most populous place of that folded name within `kilometres` of
  // these coordinates: the place a stored chart was taken from.
  std::optional<Place> FindNear(std::string_view foldedName, double latitude, double longitude,
                                double kilometres) const;

 private:
  struct View;
  Place PlaceAt(size_t entry) const;
  std::string_view Text(uint32_t offset) const;
  bool Load(std::string* problem);

  std::string owned_;               // the image when it is held in memory
  const char* data_ = nullptr;      // the image (owned_ or a mapping)
  size_t size_ = 0;
  void* mapping_ = nullptr;
  size_t placeCount_ = 0, entryCount_ = 0, countryCount_ = 0, zoneCount_ = 0;
  size_t placesAt_ = 0, entriesAt_ = 0, countriesAt_ = 0, zonesAt_ = 0, stringsAt_ = 0;
};

// The folded text as a search key: runs of blanks made one, none in front.
std::string SearchKey(std::string_view folded);

// The three place texts of a record for a place: name, region and country
// in code page 437, upper case, each cut to the 15 columns of the record
// (the United States as "USA").
struct PlaceTexts {
  std::string town, region, country;
};
PlaceTexts PlaceTextsOf(const Place& place);
// The place as the atlas list shows it: "München (Munich), Germany",
// "Ulm, Stuttgart's region, Germany", "Woodstock, NY, United States".
std::string PlaceLine(const Place& place);
// "40N43" / "74W00": degrees and minutes rounded to the nearest minute.
std::string LatitudeText(double degreesNorth);
std::string LongitudeText(double degreesEast);
// The inverse of those for a checked list-file text ("9E59" -> 9.983);
// nullopt when it is not such a text.
std::optional<double> LatitudeOf(std::string_view listForm);
std::optional<double> LongitudeOf(std::string_view listForm);

}  // namespace hs::chartin
