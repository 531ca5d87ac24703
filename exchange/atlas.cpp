/*
 * Builds, checks and queries one flat image of places that is read where it lies, without being
 * unpacked. AtlasImage turns source records into the bytes; a constructor or OpenFile points data_
 * at such bytes, and Load must accept them before the counts leave zero, which is what lets the
 * queries find anything. Name queries search the sorted entries by halving, and PlaceAt follows an
 * entry to its place, country, zone and texts. The writer and the queries share SearchKey and one
 * byte order, so a change to either side needs the same change on the other. The rest finds the
 * installed atlas and turns places and angles into display text and back.
 */
#include "atlas.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "text437.h"

namespace hs::chartin {

// ATLAS.DAT, little-endian throughout:
//   header (64 bytes): "HSATLAS3", then u32 counts of places, names,
//     countries and zones, u32 byte positions of the place, name, country,
//     zone and string sections, u32 file size, u64 check sum of bytes
//     64..end (see CheckSum), 8 bytes 0;
//   place (28 bytes): i32 latitude and longitude in 1e-5 degrees, u32
//     population, u32 strings of the main name, region and seat, u16
//     country index, u16 zone index;
//   name (12 bytes): u32 strings of the folded name and the name as
//     written, u32 place index; sorted by folded name, then population
//     (most first), then place;
//   country (8 bytes): u32 strings of the two-letter code and the name;
//   zone (4 bytes): u32 string of the IANA name;
//   strings: UTF-8, each ended by a 0 byte, addressed from the section's
//     start.
namespace {

constexpr char kMagic[8] = {'H', 'S', 'A', 'T', 'L', 'A', 'S', '3'};
// Load multiplies the counts by these sizes to check the section positions, so a new field in a
// record changes its size here, the Put calls in AtlasImage and the offsets in PlaceAt together.
constexpr size_t kHeader = 64, kPlaceSize = 28, kEntrySize = 12, kCountrySize = 8, kZoneSize = 4;

// Copies the bytes instead of casting the pointer, since a field may lie at an address not aligned
// for its type. The value is taken in the machine's own byte order, so the code relies on a
// little-endian machine, as do the Put functions.
uint32_t U32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t U16(const char* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
void Put32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::string& out, uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
// Overwrites four bytes that must already exist: the string is not grown here, which is why
// AtlasImage makes the whole header before it fills in fields.
void Set32(std::string& out, size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); }

// A sum over the bytes that any change of one byte alters: in eight lanes
// of 8-byte words, the sum of the words and the sum of those sums (which
// sees words moved), each lane a chain of additions that do not wait on
// one another, so that the 17 MB of the atlas are summed in a fraction of
// the time a chain of multiplications takes; the lanes and the tail are
// then mixed into one number.
uint64_t CheckSum(const char* p, size_t n) {
  constexpr size_t kLanes = 8;
  uint64_t sum[kLanes] = {}, sumOfSums[kLanes] = {};
  size_t i = 0;
  // Takes whole blocks of 64 bytes only; with n = 100 it sums bytes 0 to 63 and leaves 64 to 99 to
  // the loop at the end.
  for (; i + 8 * kLanes <= n; i += 8 * kLanes)
    for (size_t k = 0; k < kLanes; ++k) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * k, 8);
      sum[k] += w;
      // A word counts here once for its own block and once more for each later block: words a then
      // b in one lane give 2a + b, but b then a give 2b + a, while the plain sum is a + b both
      // times.
      sumOfSums[k] += sum[k];
    }
  constexpr uint64_t kPrime = 1099511628211ull;
  // The length is part of the start value, because the lanes alone cannot tell 64 zero bytes from
  // 128: their sums are 0 in both cases.
  uint64_t h = 1469598103934665603ull ^ n;
  for (size_t k = 0; k < kLanes; ++k) {
    h = (h ^ sum[k]) * kPrime;
    h = (h ^ sumOfSums[k]) * kPrime;
  }
  // Goes on from the i where the block loop stopped. The cast keeps bytes of 128 and more from
  // being sign-extended, so the sum does not depend on whether char is signed.
  for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * kPrime;
  return h;
}

// One string pool: each text once.
struct Strings {
  std::string bytes;
  // The transparent comparison std::less<> lets Add look up a string_view without first making a
  // string of it.
  std::map<std::string, uint32_t, std::less<>> at;
  // Returns the offset of the text within the pool, the number that records store. If "Ulm" is the
  // first text it gets 0 and takes four bytes with its end mark, the next new text gets 4, and a
  // second "Ulm" gets 0 again. Offsets are 32 bits wide, so the pool must stay below 4 GiB.
  uint32_t Add(std::string_view t) {
    if (auto it = at.find(t); it != at.end()) return it->second;
    const auto offset = static_cast<uint32_t>(bytes.size());
    bytes.append(t);
    bytes += '\0';
    at.emplace(std::string(t), offset);
    return offset;
  }
};

// Looks only for something other than a blank, so it depends on the folding having already dropped
// or blanked the characters that cannot be searched for.
bool HasLatinLetterOrDigit(std::string_view folded) {
  return std::any_of(folded.begin(), folded.end(), [](char c) { return c != ' '; });
}

// Common names of countries beside the atlas's own and its two-letter code.
constexpr std::pair<std::string_view, std::string_view> kCountryNames[] = {
    {"usa", "US"},  {"america", "US"},   {"united states of america", "US"}, {"uk", "GB"},
    {"england", "GB"}, {"scotland", "GB"}, {"wales", "GB"}, {"great britain", "GB"},
    {"britain", "GB"}, {"holland", "NL"}, {"czechia", "CZ"}, {"russia", "RU"},
};

}  // namespace

// Keeps one blank at the end if there was any. Search needs it, as "new " then finds "new york"
// but not "newark"; code that compares whole names strips it afterwards.
std::string SearchKey(std::string_view folded) {
  std::string key;
  for (char c : folded)
    if (c != ' ' || (!key.empty() && key.back() != ' ')) key += c;
  return key;
}

// Numbers places by their position in the input, and countries and zones in order of first
// appearance. Those two numbers are stored in 16 bits, so there may be at most 65,536 of each.
// Texts go into one pool as they are met, and the sections are put together only at the end, when
// their sizes are known.
std::string AtlasImage(const std::vector<AtlasSource>& places) {
  Strings strings;
  std::vector<std::string> countryCodes, zoneNames;
  std::map<std::string, uint16_t> countryIndex, zoneIndex;
  std::map<std::string, std::string> countryName;
  std::string placeBytes;
  // The folded name stays a text here because the sort compares it; the name as written is already
  // an offset into the pool.
  struct Entry {
    std::string folded;
    uint32_t display, place, population;
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i < places.size(); ++i) {
    const AtlasSource& p = places[i];
    if (!countryIndex.count(p.countryCode)) {
      countryIndex[p.countryCode] = static_cast<uint16_t>(countryCodes.size());
      countryCodes.push_back(p.countryCode);
      // The first place of a country settles the name stored for its code; a different spelling in
      // a later place is not used.
      countryName[p.countryCode] = p.country;
    }
    if (!zoneIndex.count(p.timeZone)) {
      zoneIndex[p.timeZone] = static_cast<uint16_t>(zoneNames.size());
      zoneNames.push_back(p.timeZone);
    }
    // Rounded rather than cut off, then stored as the bits of a signed number: -0.00001 degrees
    // becomes -1, written as 0xFFFFFFFF, and PlaceAt casts it back. Even 180 degrees is only
    // 18,000,000, far inside 32 bits.
    Put32(placeBytes, static_cast<uint32_t>(static_cast<int32_t>(std::lround(p.latitude * 1e5))));
    Put32(placeBytes, static_cast<uint32_t>(static_cast<int32_t>(std::lround(p.longitude * 1e5))));
    Put32(placeBytes, p.population);
    Put32(placeBytes, strings.Add(p.name));
    Put32(placeBytes, strings.Add(p.region));
    Put32(placeBytes, strings.Add(p.seat));
    // The two 16-bit indices close the record: six fields of 4 bytes and two of 2 make the 28 of
    // kPlaceSize.
    Put16(placeBytes, countryIndex[p.countryCode]);
    Put16(placeBytes, zoneIndex[p.timeZone]);
    // Each folded name of the place once, written as the main name when
    // that gives it, else with the most letters beyond ASCII ("München"
    // before "Munchen").
    std::map<std::string, const std::string*> written;
    // Counts the lead bytes of multi-byte UTF-8 characters, whose top two bits are both set, and
    // not the bytes that follow them, so the two-byte "ü" counts once.
    auto beyondAscii = [](const std::string& t) {
      return std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0xC0; });
    };
    // The main name goes first, so its folded form is in the map before an alternate name can
    // claim it. The pointers refer to strings of p, which outlive this loop.
    std::vector<const std::string*> names{&p.name};
    for (const std::string& n : p.otherNames) names.push_back(&n);
    for (const std::string* n : names) {
      std::string folded = SearchKey(FoldedUtf8(*n));
      while (!folded.empty() && folded.back() == ' ') folded.pop_back();
      // A name that folds to nothing would give an entry with an empty key, which Find could not
      // reach since it refuses empty names.
      if (!HasLatinLetterOrDigit(folded)) continue;
      const auto [it, added] = written.emplace(folded, n);
      // Compares pointers, not texts, to see whether the main name holds this key; it is then not
      // replaced. Among alternates the count must be strictly higher, so the earlier one stays on
      // a tie.
      if (!added && it->second != &p.name && beyondAscii(*n) > beyondAscii(*it->second)) it->second = n;
    }
    for (const auto& [folded, n] : written)
      entries.push_back({folded, strings.Add(*n), static_cast<uint32_t>(i), p.population});
  }
  // A place has one entry for a folded name, so these three keys leave no ties and the order does
  // not depend on the sort. Strings compare as unsigned bytes, just as the string_views of the
  // queries do, which the search by halving needs.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.folded != b.folded) return a.folded < b.folded;
    if (a.population != b.population) return a.population > b.population;
    return a.place < b.place;
  });
  std::string entryBytes;
  for (const Entry& e : entries) {
    // Pooled only now, after sorting. A folded name that equals a text already in the pool shares
    // its bytes.
    Put32(entryBytes, strings.Add(e.folded));
    Put32(entryBytes, e.display);
    Put32(entryBytes, e.place);
  }
  std::string countryBytes, zoneBytes;
  for (const std::string& c : countryCodes) {
    Put32(countryBytes, strings.Add(c));
    Put32(countryBytes, strings.Add(countryName[c]));
  }
  // The last texts to enter the pool; the position and size of the string section are right only
  // because the header is filled in after this.
  for (const std::string& z : zoneNames) Put32(zoneBytes, strings.Add(z));

  std::string out(kHeader, '\0');
  std::memcpy(out.data(), kMagic, 8);
  Set32(out, 8, static_cast<uint32_t>(places.size()));
  Set32(out, 12, static_cast<uint32_t>(entries.size()));
  Set32(out, 16, static_cast<uint32_t>(countryCodes.size()));
  Set32(out, 20, static_cast<uint32_t>(zoneNames.size()));
  size_t at = kHeader;
  int field = 24;
  // Writes the five positions to header bytes 24 to 40. The order here must be that of the appends
  // below and of the reads in Load. With 2 places, 3 names, 1 country and 1 zone the sections
  // start at 64, 120, 156, 164 and 168.
  for (const std::string* section : {&placeBytes, &entryBytes, &countryBytes, &zoneBytes, &strings.bytes}) {
    Set32(out, static_cast<size_t>(field), static_cast<uint32_t>(at));
    field += 4;
    at += section->size();
  }
  out += placeBytes;
  out += entryBytes;
  out += countryBytes;
  out += zoneBytes;
  out += strings.bytes;
  // Set once the image is complete, as Load compares it with the real length to notice a file cut
  // short. The sum leaves out the header, so the order of this line and the next does not matter
  // to it.
  Set32(out, 44, static_cast<uint32_t>(out.size()));
  const uint64_t sum = CheckSum(out.data() + kHeader, out.size() - kHeader);
  std::memcpy(out.data() + 48, &sum, 8);
  return out;
}

// data_ must be taken from owned_ after the move, since a short string carries its bytes inside
// the object. For the same reason an Atlas cannot be copied: the copy's data_ would point into the
// original.
Atlas::Atlas(std::string image, std::string* problem) : owned_(std::move(image)) {
  data_ = owned_.data();
  size_ = owned_.size();
  Load(problem);
}

// Goes through the same bytes and the same Load as a file, so queries behave alike for both. The
// name of a given place becomes its main name; its mainName is not used.
Atlas::Atlas(const std::vector<Place>& places) {
  std::vector<AtlasSource> sources;
  for (const Place& p : places)
    sources.push_back({p.name, {}, p.region, p.seat, p.country, p.countryCode, p.timeZone, p.latitude, p.longitude, p.population});
  owned_ = AtlasImage(sources);
  data_ = owned_.data();
  size_ = owned_.size();
  Load(nullptr);
}

// munmap needs the length that was mapped, so size_ must not change after OpenFile has set it.
// Load leaves it alone even when it refuses the image.
Atlas::~Atlas() {
  if (mapping_) ::munmap(mapping_, size_);
}

std::unique_ptr<Atlas> Atlas::OpenFile(const std::string& path, std::string& problem) {
  // Only the file name goes into messages. Without a slash find_last_of gives npos, and npos + 1
  // wraps to 0, which keeps the whole path.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    problem = "Cannot read the atlas " + name + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  void* map = MAP_FAILED;
  // mmap refuses a length of 0, so an empty file is kept from it and leaves map at MAP_FAILED.
  if (::fstat(fd, &st) == 0 && st.st_size > 0)
    map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  // A failed fstat, an empty file and a failed mmap all arrive here. The descriptor is closed by
  // now in either case, as a mapping stays valid without it.
  if (map == MAP_FAILED) {
    problem = "The atlas " + name + " is damaged (empty or unreadable); place searches are off.";
    return nullptr;
  }
  // Starts from an empty atlas, for which Load returns at once, and then points it at the mapping
  // and loads again. With mapping_ set before that second Load, the destructor unmaps the file
  // when the check fails.
  auto atlas = std::unique_ptr<Atlas>(new Atlas(std::string(), nullptr));
  atlas->mapping_ = map;
  atlas->data_ = static_cast<const char*>(map);
  atlas->size_ = static_cast<size_t>(st.st_size);
  std::string why;
  if (!atlas->Load(&why)) {
    problem = "The atlas " + name + " is damaged (" + why + "); place searches are off.";
    return nullptr;
  }
  return atlas;
}

// The checks run in an order in which one makes the next possible: the size before header fields
// are read, the recorded length before the sum, the sum before the positions are believed. The
// counts are set last, so a refused image behaves as an atlas of no places.
bool Atlas::Load(std::string* problem) {
  auto fail = [&](const char* why) {
    if (problem) *problem = why;
    placeCount_ = entryCount_ = countryCount_ = zoneCount_ = 0;
    return false;
  };
  placeCount_ = entryCount_ = countryCount_ = zoneCount_ = 0;
  if (size_ == 0 && owned_.empty() && !mapping_) return true;  // not loaded yet
  if (size_ < kHeader || std::memcmp(data_, kMagic, 8) != 0) return fail("not an atlas file of this program");
  if (U32(data_ + 44) != size_) return fail("its length is not the length it records");
  uint64_t sum;
  std::memcpy(&sum, data_ + 48, 8);
  // The sum covers bytes from 64 on. The counts and positions in the header are outside it and are
  // tested against one another below.
  if (sum != CheckSum(data_ + kHeader, size_ - kHeader)) return fail("its check sum does not match");
  // Widened to size_t so that, where that has 64 bits, a count times a record size cannot wrap in
  // the comparisons below.
  const size_t places = U32(data_ + 8), entries = U32(data_ + 12), countries = U32(data_ + 16), zones = U32(data_ + 20);
  placesAt_ = U32(data_ + 24);
  entriesAt_ = U32(data_ + 28);
  countriesAt_ = U32(data_ + 32);
  zonesAt_ = U32(data_ + 36);
  stringsAt_ = U32(data_ + 40);
  // The sections must follow one another without gaps, and a string section that is not empty must
  // end in a 0 byte, so a text cannot run past the image. Indices and offsets inside the records
  // are not looked at here; Text, PlaceAt and Search test them as they read.
  if (placesAt_ != kHeader || entriesAt_ != placesAt_ + places * kPlaceSize ||
      countriesAt_ != entriesAt_ + entries * kEntrySize || zonesAt_ != countriesAt_ + countries * kCountrySize ||
      stringsAt_ != zonesAt_ + zones * kZoneSize || stringsAt_ > size_ ||
      (size_ > stringsAt_ && data_[size_ - 1] != '\0'))
    return fail("its sections do not fit together");
  placeCount_ = places;
  entryCount_ = entries;
  countryCount_ = countries;
  zoneCount_ = zones;
  return true;
}

// Gives a view into the image, valid only while the atlas lives; PlaceAt copies it into the
// strings of a Place. An offset beyond the section gives an empty text.
std::string_view Atlas::Text(uint32_t offset) const {
  const size_t strings = size_ - stringsAt_;
  if (offset >= strings) return {};
  const char* p = data_ + stringsAt_ + offset;
  const void* end = std::memchr(p, '\0', strings - offset);
  return end ? std::string_view(p, static_cast<size_t>(static_cast<const char*>(end) - p)) : std::string_view();
}

// Takes the number of a name entry, not of a place, and it must be below entryCount_. The entry
// gives the name as written for that spelling, the place record gives the rest, so "München" and
// "Munich" can lead to one place with different names.
Place Atlas::PlaceAt(size_t entry) const {
  const char* e = data_ + entriesAt_ + entry * kEntrySize;
  Place p;
  p.name = Text(U32(e + 4));
  const size_t index = U32(e + 8);
  if (index >= placeCount_) return p;
  const char* r = data_ + placesAt_ + index * kPlaceSize;
  p.latitude = static_cast<int32_t>(U32(r)) / 1e5;
  p.longitude = static_cast<int32_t>(U32(r + 4)) / 1e5;
  p.population = U32(r + 8);
  p.mainName = Text(U32(r + 12));
  p.region = Text(U32(r + 16));
  p.seat = Text(U32(r + 20));
  // An index outside the country table leaves both country texts empty, and the zone below is
  // handled the same way.
  if (const size_t c = U16(r + 24); c < countryCount_) {
    p.countryCode = Text(U32(data_ + countriesAt_ + c * kCountrySize));
    p.country = Text(U32(data_ + countriesAt_ + c * kCountrySize + 4));
  }
  if (const size_t z = U16(r + 26); z < zoneCount_) p.timeZone = Text(U32(data_ + zonesAt_ + z * kZoneSize));
  return p;
}

namespace {

// The first name entry not below `key` (with `prefixOnly`, the first
// whose folded name does not begin with it... see the callers).
template <class Less>
size_t Bound(size_t n, Less less) {
  // less must hold for a run of entries at the front and fail for those after it; the result is
  // the length of that run. With n = 5 and less true for 0 to 2, mid goes 2, 4, 3 and the result
  // is 3. It is n when less holds throughout, and 0 for n = 0.
  size_t lo = 0, hi = n;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (less(mid)) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

}  // namespace

// Finds the stretch of sorted entries that begin with the prefix by two searches, then keeps the
// best max of them in one pass. The typed text is only tidied here, so the caller must have folded
// it.
std::vector<Place> Atlas::Search(std::string_view typed, size_t max) const {
  std::vector<Place> found;
  const std::string prefix = SearchKey(typed);
  // max must not be 0 further down, where best.back() would be called on an empty list.
  if (prefix.empty() || prefix == " " || max == 0) return found;
  auto folded = [this](size_t k) { return Text(U32(data_ + entriesAt_ + k * kEntrySize)); };
  const size_t first = Bound(entryCount_, [&](size_t k) { return folded(k) < prefix; });
  // Cuts an entry to the prefix's length before comparing, which keeps the matches on the true
  // side. For "ber", "bergen" is cut to "ber" and counts, while "bonn" becomes "bon", which is
  // greater, and ends the range.
  const size_t last = Bound(entryCount_, [&](size_t k) {
    const std::string_view f = folded(k);
    return f.substr(0, prefix.size()) <= prefix;
  });
  // The `max` most populous places of the range, each under its first name.
  struct Best {
    uint32_t population, place;
    size_t entry;
  };
  std::vector<Best> best;
  for (size_t k = first; k < last; ++k) {
    const char* e = data_ + entriesAt_ + k * kEntrySize;
    const uint32_t place = U32(e + 8);
    if (place >= placeCount_) continue;
    const uint32_t population = U32(data_ + placesAt_ + place * kPlaceSize + 8);
    // A full list is sorted, so a place no more populous than its last cannot get in. This also
    // spares the scan for duplicates below, and keeps out a place that has been pushed off the end
    // and turns up again under another name.
    if (best.size() == max && population <= best.back().population) continue;
    if (std::any_of(best.begin(), best.end(), [&](const Best& b) { return b.place == place; })) continue;
    const Best b{population, place, k};
    // Inserts behind places of equal population, so those met first in name order stay ahead.
    best.insert(std::upper_bound(best.begin(), best.end(), b,
                                 [](const Best& x, const Best& y) { return x.population > y.population; }),
                b);
    if (best.size() > max) best.pop_back();
  }
  for (const Best& b : best) {
    // Texts are copied for the winners only. A place with the names "munchen" and "munich" is
    // found for "mun" through the first, and is then shown as "Munich" if that is its main name.
    Place p = PlaceAt(b.entry);
    // Under its main name when that is one of the names that match.
    if (SearchKey(FoldedUtf8(p.mainName)).compare(0, prefix.size(), prefix) == 0) p.name = p.mainName;
    found.push_back(std::move(p));
  }
  return found;
}

namespace {

// The atlas's country name or code folded, or its start of at least four
// letters ("united states"), or a common name of it.
bool CountryMatches(const Place& p, std::string_view country) {
  // The country must come folded and without outer blanks, as Find prepares it.
  if (country.empty()) return true;
  const std::string name = SearchKey(FoldedUtf8(p.country));
  if (name == country || FoldedUtf8(p.countryCode) == country) return true;
  // A shorter text must equal a name or code, so "ind" does not match India. A start can fit
  // several countries, as "united" does, and Find then takes the most populous place among them.
  if (country.size() >= 4 && name.compare(0, country.size(), country) == 0) return true;
  for (const auto& [common, code] : kCountryNames)
    if (country == common && p.countryCode == code) return true;
  return false;
}

}  // namespace

std::optional<Place> Atlas::Find(std::string_view typedName, std::string_view typedCountry) const {
  // Brought to the form in which AtlasImage stores its keys, one blank between words and none at
  // the ends, because the entries are compared for equality.
  std::string name = SearchKey(typedName);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  std::string country = SearchKey(typedCountry);
  while (!country.empty() && country.back() == ' ') country.pop_back();
  if (name.empty()) return std::nullopt;
  auto folded = [this](size_t k) { return Text(U32(data_ + entriesAt_ + k * kEntrySize)); };
  // Entries of one name are in population order: the first that matches wins.
  for (size_t k = Bound(entryCount_, [&](size_t i) { return folded(i) < name; }); k < entryCount_ && folded(k) == name; ++k) {
    Place p = PlaceAt(k);
    if (CountryMatches(p, country)) return p;
  }
  return std::nullopt;
}

// Looks at each place in turn, as the image has no order by position. Only a score is compared in
// the loop; the distance in kilometres is worked out once, for the winner.
std::optional<NearPlace> Atlas::Nearest(double latitude, double longitude) const {
  if (placeCount_ == 0) return std::nullopt;
  constexpr double kRadian = 3.14159265358979323846 / 180;
  const double lat = latitude * kRadian, lon = longitude * kRadian;
  const double cosLat = std::cos(lat);
  // Above any score, as those do not exceed 1 apart from rounding, so the first place replaces it.
  double bestScore = 1e30;
  size_t bestPlace = 0;
  for (size_t i = 0; i < placeCount_; ++i) {
    const char* r = data_ + placesAt_ + i * kPlaceSize;
    const double plat = static_cast<int32_t>(U32(r)) / 1e5 * kRadian;
    const double plon = static_cast<int32_t>(U32(r + 4)) / 1e5 * kRadian;
    // Haversine, without its square root and arc sine (both increasing).
    const double a = std::sin((plat - lat) / 2), b = std::sin((plon - lon) / 2);
    // The squared sine makes the date line need no special case: 179.9 and -179.9 differ by 359.8
    // degrees, and half of that, 179.9, has the same squared sine as 0.1.
    const double score = a * a + cosLat * std::cos(plat) * b * b;
    if (score < bestScore) {
      bestScore = score;
      bestPlace = i;
    }
  }
  // The entry of its main name (the first entry of that place).
  const char* r = data_ + placesAt_ + bestPlace * kPlaceSize;
  // PlaceAt needs an entry number, but the scan found a place number, so the entry is looked up by
  // the main name, folded by the same steps as in AtlasImage.
  std::string key = SearchKey(FoldedUtf8(Text(U32(r + 12))));
  while (!key.empty() && key.back() == ' ') key.pop_back();
  auto folded = [this](size_t k) { return Text(U32(data_ + entriesAt_ + k * kEntrySize)); };
  NearPlace near;
  // Several places can share the name, so the walk goes on until the entry points at bestPlace.
  for (size_t k = Bound(entryCount_, [&](size_t i) { return folded(i) < key; }); k < entryCount_ && folded(k) == key; ++k)
    if (U32(data_ + entriesAt_ + k * kEntrySize + 8) == bestPlace) {
      near.place = PlaceAt(k);
      break;
    }
  // Twice the earth's radius times the arc sine. For one degree of latitude the score is the
  // squared sine of half a degree, which gives about 111.2 km. The limit of 1.0 is for opposite
  // points, where rounding could push the score past what asin accepts.
  near.kilometres = 2 * 6371.0 * std::asin(std::sqrt(std::min(1.0, bestScore)));
  return near;
}

namespace {

// Either atlas is set or problem holds a line of text, not both.
struct InstalledAtlas {
  std::unique_ptr<Atlas> atlas;
  std::string problem;
};

// The first file that exists decides. A damaged ATLAS.DAT in dir is reported and does not give way
// to the one beside the programs.
InstalledAtlas OpenInstalled(const std::string& dir) {
  InstalledAtlas out;
  const std::string local = (dir.empty() ? std::string() : dir + "/") + "ATLAS.DAT";
  if (::access(local.c_str(), F_OK) == 0) {
    out.atlas = Atlas::OpenFile(local, out.problem);
    return out;
  }
  char exe[4096];
  // readlink writes no 0 byte at the end, so the string is made from the returned length. Where
  // /proc is not available n is -1 and the search ends with the message below.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string path(exe, static_cast<size_t>(n));
    // Cuts twice, once for the program's name and once for its folder: "/opt/hs/bin/chart" becomes
    // "/opt/hs/bin", then "/opt/hs/data/ATLAS.DAT".
    path = path.substr(0, path.find_last_of('/'));
    path = path.substr(0, path.find_last_of('/')) + "/data/ATLAS.DAT";
    if (::access(path.c_str(), F_OK) == 0) {
      out.atlas = Atlas::OpenFile(path, out.problem);
      return out;
    }
  }
  out.problem = "The atlas ATLAS.DAT is not installed; place searches are off.";
  return out;
}

// The static is filled by the first call, and later calls get the same result whatever dir they
// pass. Installed with the wanted folder must therefore come before AtlasProblem, which would
// otherwise open the atlas with an empty dir.
InstalledAtlas& Opened(const std::string& dir) {
  static InstalledAtlas opened = OpenInstalled(dir);
  return opened;
}

// "45N00": degrees (no leading zeros) and two-digit minutes.
std::string AngleText(double value, char plus, char minus) {
  // Rounds to whole minutes before splitting off the degrees, so that they carry: 9.995 degrees is
  // 599.7 minutes, rounded to 600, and gives "10N00" rather than "9N60".
  const long minutes = std::lround(std::fabs(value) * 60.0);
  const long m = minutes % 60;
  return std::to_string(minutes / 60) + (value < 0 ? minus : plus) + (m < 10 ? "0" : "") + std::to_string(m);
}

}  // namespace

// Walks the entries of that name in population order and returns the first inside the circle,
// which need not be the nearest one. The distance is computed as in Nearest.
std::optional<Place> Atlas::FindNear(std::string_view typedName, double latitude, double longitude,
                                     double kilometres) const {
  std::string name = SearchKey(typedName);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return std::nullopt;
  constexpr double kRadian = 3.14159265358979323846 / 180;
  auto folded = [this](size_t k) { return Text(U32(data_ + entriesAt_ + k * kEntrySize)); };
  for (size_t k = Bound(entryCount_, [&](size_t i) { return folded(i) < name; }); k < entryCount_ && folded(k) == name; ++k) {
    Place p = PlaceAt(k);
    const double a = std::sin((p.latitude - latitude) * kRadian / 2), b = std::sin((p.longitude - longitude) * kRadian / 2);
    const double h = a * a + std::cos(p.latitude * kRadian) * std::cos(latitude * kRadian) * b * b;
    if (2 * 6371.0 * std::asin(std::sqrt(std::min(1.0, h))) <= kilometres) return p;
  }
  return std::nullopt;
}

// The static in Opened owns the atlas, so callers must not delete the pointer.
const Atlas* Atlas::Installed(const std::string& dir) { return Opened(dir).atlas.get(); }
const std::string& Atlas::AtlasProblem() { return Opened("").problem; }

PlaceTexts PlaceTextsOf(const Place& p) {
  // Cuts after the conversion, when a character is one byte, so that 15 bytes are 15 columns; a
  // cut in UTF-8 could split a letter.
  auto cut = [](std::string_view utf8) { return UpperCp437(Utf8ToCp437(utf8)).substr(0, 15); };
  PlaceTexts t{cut(p.name), cut(p.region), cut(p.country)};
  if (p.countryCode == "US") t.country = "USA";
  return t;
}

std::string PlaceLine(const Place& p) {
  std::string line = p.name;
  // Compares folded names, so a main name that differs only in accents is not repeated in
  // brackets.
  if (SearchKey(FoldedUtf8(p.mainName)) != SearchKey(FoldedUtf8(p.name)) && !p.mainName.empty())
    line += " (" + p.mainName + ")";
  // The seat stands in only when there is no region, and not for the seat itself, so that
  // Stuttgart is not placed in "Stuttgart's region".
  if (!p.region.empty()) line += ", " + p.region;
  else if (!p.seat.empty() && p.seat != p.mainName) line += ", " + p.seat + "'s region";
  return line + ", " + p.country;
}

namespace {

std::optional<double> AngleOf(std::string_view t, char plus, char minus) {
  // Blanks go and small letters become capitals first, so "9 e 59" is read as "9E59".
  std::string up;
  for (char c : t)
    if (c != ' ') up += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  const size_t at = up.find_first_of(std::string{plus, minus});
  // Asks for one to three digits before the letter and one or two after it. The degrees are not
  // held to 90 or 180 here; CheckLatitude and CheckLongitude in entry.cpp do that.
  if (at == std::string::npos || at == 0 || at + 1 >= up.size() || up.size() - at - 1 > 2 || at > 3) return std::nullopt;
  int degrees = 0, minutes = 0;
  for (size_t i = 0; i < up.size(); ++i) {
    if (i == at) continue;
    // Also turns away a second direction letter, since only the one at position at is skipped.
    if (up[i] < '0' || up[i] > '9') return std::nullopt;
    (i < at ? degrees : minutes) = (i < at ? degrees : minutes) * 10 + (up[i] - '0');
  }
  if (minutes > 59) return std::nullopt;
  // "9E59" gives 9 + 59 / 60 = 9.983, and "74W30" gives -74.5 because W is the minus letter.
  const double v = degrees + minutes / 60.0;
  return up[at] == plus ? v : -v;
}

}  // namespace

std::optional<double> LatitudeOf(std::string_view t) { return AngleOf(t, 'N', 'S'); }
std::optional<double> LongitudeOf(std::string_view t) { return AngleOf(t, 'E', 'W'); }

std::string LatitudeText(double degreesNorth) { return AngleText(degreesNorth, 'N', 'S'); }
std::string LongitudeText(double degreesEast) { return AngleText(degreesEast, 'E', 'W'); }

}  // namespace hs::chartin
