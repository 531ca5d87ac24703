// Every result of ComputeChart over a fixed table of 120,000 charts (years
// 1700..2200, any place, clock time, zone and house system, the polar
// regions included), folded into one digest per block of 2,000 charts. The
// digests were taken from the calculation before its speed work; any change
// to any output bit of any chart (a longitude, a cusp, an angle, a
// retrograde mark, a house system found not castable) changes a digest and
// names its block. ComputeChartTable.Print writes the block's charts and
// results in full for a comparison by hand (HS_TABLE_PRINT=block).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "astro.h"

namespace hs {
namespace {

constexpr int kBlocks = 60;
constexpr int kBlockSize = 2000;

// A small fixed generator, so the table is the same on every machine.
class Lcg {
 public:
  explicit Lcg(uint64_t seed) : s_(seed) {}
  uint32_t Next() {
    s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(s_ >> 33);
  }
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

 private:
  uint64_t s_;
};

ChartMoment TableMoment(int index) {
  Lcg r(static_cast<uint64_t>(index) * 2654435761ULL + 12345);
  ChartMoment m;
  m.year = r.Range(1700, 2200);
  m.month = r.Range(1, 12);
  m.day = r.Range(1, 28);
  m.clockTime = static_cast<float>(r.Range(0, 11)) + static_cast<float>(r.Range(0, 59)) / 100;
  m.amPm = r.Next() % 2 ? "PM" : "AM";
  // One chart in eight lies beyond the polar circles, where Koch and
  // Placidus often cannot be cast.
  const int maxLat = index % 8 == 0 ? 89 : 66;
  m.latitude = (r.Next() % 2 ? -1.0f : 1.0f) *
               (static_cast<float>(r.Range(0, maxLat)) + static_cast<float>(r.Range(0, 59)) / 100);
  m.longitude = (r.Next() % 2 ? -1.0f : 1.0f) *
                (static_cast<float>(r.Range(0, 179)) + static_cast<float>(r.Range(0, 59)) / 100);
  m.zone = static_cast<float>(r.Range(-48, 48)) / 4;
  m.houseSystem = index % (kHouseSystemCount + 1);
  return m;
}

class Digest {
 public:
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ULL;
  }
  void Add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(&bits, sizeof bits);
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ULL;
};

void AddChart(const ComputedChart& c, Digest& d) {
  for (size_t k = 1; k <= 11; ++k) d.Add(c.pointLongitudes[k]);
  for (size_t k = 1; k <= 12; ++k) d.Add(c.cusps[k]);
  d.Add(c.retroFlags.data(), c.retroFlags.size());
  const unsigned char flags[2] = {c.housesCast, c.anglesCast};
  d.Add(flags, sizeof flags);
  d.Add(c.ascendant);
  d.Add(c.midheaven);
}

uint64_t BlockDigest(int block) {
  Digest d;
  for (int i = block * kBlockSize; i < (block + 1) * kBlockSize; ++i) {
    ComputedChart c;  // fresh, so cusps a chart does not write are the same zeros
    ComputeChart(TableMoment(i), c);
    AddChart(c, d);
  }
  return d.Value();
}

// Taken from the calculation as it stood before its speed work.
constexpr std::array<uint64_t, kBlocks> kExpected = {{
#include "table_digests.inc"
}};

TEST(ComputeChartTable, EveryOutputBitAsBefore) {
  // HS_TABLE_WRITE_DIGESTS=<file> writes the digests of this build as the
  // new expected ones (only after a deliberate change of the calculation).
  if (const char* path = std::getenv("HS_TABLE_WRITE_DIGESTS")) {
    FILE* f = std::fopen(path, "w");
    ASSERT_NE(f, nullptr) << path;
    for (int b = 0; b < kBlocks; ++b) {
      std::fprintf(f, "0x%016llxULL,\n", static_cast<unsigned long long>(BlockDigest(b)));
    }
    ASSERT_EQ(std::fclose(f), 0) << path;
    GTEST_SKIP() << "digests written to " << path;
  }
  int changed = 0;
  for (int b = 0; b < kBlocks; ++b) {
    const uint64_t got = BlockDigest(b);
    if (got != kExpected[static_cast<size_t>(b)]) {
      ++changed;
      ADD_FAILURE() << "block " << b << " (charts " << b * kBlockSize << ".."
                    << (b + 1) * kBlockSize - 1 << ") changed: digest 0x" << std::hex << got;
    }
  }
  EXPECT_EQ(changed, 0) << "print a block with HS_TABLE_PRINT=<block> and the Print test";
}

// Prints the charts of one block and their results in full (float bits in
// hex beside the decimals), for comparing two builds line by line.
TEST(ComputeChartTable, Print) {
  const char* which = std::getenv("HS_TABLE_PRINT");
  if (which == nullptr) GTEST_SKIP() << "set HS_TABLE_PRINT to a block number";
  const int block = std::atoi(which);
  for (int i = block * kBlockSize; i < (block + 1) * kBlockSize; ++i) {
    const ChartMoment m = TableMoment(i);
    ComputedChart c;
    ComputeChart(m, c);
    std::printf("%d: %d %d %d %.2f %s %.2f %.2f %.2f %d |", i, m.month, m.day, m.year,
                static_cast<double>(m.clockTime), m.amPm.c_str(), static_cast<double>(m.latitude),
                static_cast<double>(m.longitude), static_cast<double>(m.zone), m.houseSystem);
    for (size_t k = 1; k <= 11; ++k) std::printf(" %a", static_cast<double>(c.pointLongitudes[k]));
    std::printf(" |");
    for (size_t k = 1; k <= 12; ++k) std::printf(" %a", static_cast<double>(c.cusps[k]));
    std::printf(" | \"%s\" %d %d %a %a\n", c.retroFlags.c_str(), c.housesCast, c.anglesCast,
                static_cast<double>(c.ascendant), static_cast<double>(c.midheaven));
  }
}

}  // namespace
}  // namespace hs
