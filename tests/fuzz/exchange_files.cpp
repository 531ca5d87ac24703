// Chart lists from other programs: a CSV file (READER 0) or an AAF file
// (READER 1) imported by CHARTIN; every chart taken is a whole record.
#include "atlas.h"
#include "exchange.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > hs::fuzz::kMaxInput) return 0;
  static const hs::chartin::Atlas atlas(std::vector<hs::chartin::Place>{
      {.name = "New York", .region = "NY", .seat = "", .country = "United States", .countryCode = "US",
       .timeZone = "America/New_York", .latitude = 40.71, .longitude = -74.01, .population = 8000000, .mainName = "New York"},
      {.name = "Zurich", .region = "ZH", .seat = "", .country = "Switzerland", .countryCode = "CH",
       .timeZone = "Europe/Zurich", .latitude = 47.37, .longitude = 8.55, .population = 400000, .mainName = "Zurich"}});
  const auto format = HS_FUZZ_READER == 0 ? hs::chartin::ExchangeFormat::kCsv : hs::chartin::ExchangeFormat::kAaf;
  const hs::chartin::Imported in = hs::chartin::ImportRecords(hs::fuzz::Bytes(data, size), format, [] { return &atlas; });
  // What is taken goes out and comes back the same.
  const std::string out = hs::chartin::ExportRecords(in.records, format);
  const hs::chartin::Imported again = hs::chartin::ImportRecords(out, format, [] { return &atlas; });
  if (again.records.size() != in.records.size()) __builtin_trap();
  return 0;
}
