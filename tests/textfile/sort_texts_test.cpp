#include "sort_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace hs {
namespace {

// Texts 1..n after a leading unused entry.
std::vector<std::string> OneBased(std::vector<std::string> texts) {
  texts.insert(texts.begin(), "unused");
  return texts;
}

TEST(SortTexts, OneOrNoTextIsLeftAlone) {
  auto one = OneBased({"b"});
  SortTexts(one, 1);
  EXPECT_EQ(one, OneBased({"b"}));
  auto none = OneBased({"b", "a"});
  SortTexts(none, 0);
  EXPECT_EQ(none, OneBased({"b", "a"}));
  std::vector<std::string> empty;
  SortTexts(empty, 5);  // nothing to sort, nothing touched
  EXPECT_TRUE(empty.empty());
}

TEST(SortTexts, ByteOrderWithEmptyFirst) {
  auto t = OneBased({"b", "", "B", "a", "ab", " z", "\xe9", "A"});
  SortTexts(t, 8);
  // Blank before capitals before small letters; codes above 127 last.
  EXPECT_EQ(t, OneBased({"", " z", "A", "B", "a", "ab", "b", "\xe9"}));
  EXPECT_EQ(t[0], "unused");
}

TEST(SortTexts, EqualTextsKeepTheirPlaces) {
  auto t = OneBased({"x", "x", "x", "x", "x"});
  const std::vector<const char*> before = {t[1].data(), t[2].data(), t[3].data()};
  SortTexts(t, 5);
  EXPECT_EQ(t, OneBased({"x", "x", "x", "x", "x"}));
  // No swap happened: every text is still the same object.
  EXPECT_EQ(t[1].data(), before[0]);
  EXPECT_EQ(t[2].data(), before[1]);
  EXPECT_EQ(t[3].data(), before[2]);
}

TEST(SortTexts, KeysEndingInTheirNumberGiveAStableOrder) {
  // The orb-sort idiom: equal leading parts keep their found order.
  auto t = OneBased({"  120A", "    5B", "  120C", "    5D", "  120E"});
  SortTexts(t, 5);
  EXPECT_EQ(t, OneBased({"    5B", "    5D", "  120A", "  120C", "  120E"}));
}

TEST(SortTexts, OnlyTheFirstCountTexts) {
  auto t = OneBased({"d", "c", "b", "a"});
  SortTexts(t, 3);
  EXPECT_EQ(t, OneBased({"b", "c", "d", "a"}));
  auto all = OneBased({"d", "c", "b", "a"});
  SortTexts(all, 99);  // cut to the texts there are
  EXPECT_EQ(all, OneBased({"a", "b", "c", "d"}));
}

TEST(SortTexts, AgreesWithAReferenceSortOnRandomLists) {
  std::mt19937 rng(42);
  for (int n : {2, 3, 7, 16, 17, 50, 101}) {
    for (int round = 0; round < 30; ++round) {
      std::vector<std::string> texts;
      for (int i = 0; i < n; ++i) {
        std::string s;
        const int len = static_cast<int>(rng() % 4);
        for (int c = 0; c < len; ++c) s += static_cast<char>('a' + rng() % 3);
        texts.push_back(s);
      }
      auto expected = texts;
      std::sort(expected.begin(), expected.end());
      auto t = OneBased(texts);
      SortTexts(t, n);
      EXPECT_EQ(t, OneBased(expected)) << "n " << n << " round " << round;
    }
  }
}

}  // namespace
}  // namespace hs
