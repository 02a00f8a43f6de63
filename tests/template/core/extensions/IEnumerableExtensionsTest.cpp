/*
 * Checks the random-pick, shuffle and list-walking helpers against results worked out by hand or
 * from a second generator. In the random tests the twin makes the draws, the expected element is
 * read off them, and the helper then runs on the shared generator. Comparing the two states
 * afterwards catches a helper that draws too often or too seldom even when its result is right.
 * The last two tests involve no chance and so use no fixture.
 */
#include "template/core/extensions/IEnumerableExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace Corvane {
namespace {

using Ext = IEnumerableExtensions;
using Strings = std::vector<std::string>;

constexpr std::uint64_t kSeed = 23471;

// The shared generator and a private twin seeded alike: the twin makes the draws a test
// expects, so equal states afterwards prove the operation made exactly those draws.
class IEnumerableExtensionsDraws : public ::testing::Test {
 protected:
  // The engine member is built before SetUp runs, so this seeding comes after whatever its
  // constructor does to the shared generator.
  void SetUp() override { Reseed(kSeed); }
  void Reseed(std::uint64_t seed) {
    engine::Random::Seed(seed);
    twin.Seed(seed);
  }
  // The upper end is exclusive, so a list's size can serve as max. A call moves the twin on even
  // when its result is thrown away.
  int Expect(int min, int max) { return twin.Range(min, max); }
  bool SameDraws() const { return engine::Random::GetState() == twin.GetState(); }

  engine::Engine engine;
  engine::Pcg32 twin;
};

TEST_F(IEnumerableExtensionsDraws, GetRandomWithNothingToCountMakesNoDraw) {
  const std::vector<int> empty;
  EXPECT_EQ(Ext::GetRandom(empty), 0);
  const std::vector<int> odd{1, 3, 5};
  EXPECT_EQ(Ext::GetRandom(odd, [](const int& v) { return v % 2 == 0; }), 0);
  EXPECT_TRUE(SameDraws());
}

// Only elements that pass the filter are numbered for the draw: a draw of 1 means 12 with the even
// filter and 11 without. The twin must draw for the two calls in the order they are made, or the
// results pair up wrongly.
TEST_F(IEnumerableExtensionsDraws, GetRandomDrawsOnceAmongTheCountedElementsInOrder) {
  const std::vector<int> values{10, 11, 12, 13, 14, 15, 16};
  for (int round = 0; round < 20; ++round) {
    const std::vector<int> even{10, 12, 14, 16};
    const int expected = even[static_cast<std::size_t>(Expect(0, static_cast<int>(even.size())))];
    EXPECT_EQ(Ext::GetRandom(values, [](const int& v) { return v % 2 == 0; }), expected);
    const int any = values[static_cast<std::size_t>(Expect(0, static_cast<int>(values.size())))];
    EXPECT_EQ(Ext::GetRandom(values), any);
  }
  EXPECT_TRUE(SameDraws());
}

TEST_F(IEnumerableExtensionsDraws, GetRandomDistinctWithoutTrialsOrElementsMakesNoDraw) {
  const Strings list{"a", "b"};
  EXPECT_EQ(Ext::GetRandomDistinct(list, Strings{}, 0), "");
  EXPECT_EQ(Ext::GetRandomDistinct(Strings{}, Strings{"a"}), "");
  EXPECT_TRUE(SameDraws());
}

// Every pick is in the selected list, so none is accepted and all 7 trials are used up; the result
// is then the seventh pick and not an empty string.
TEST_F(IEnumerableExtensionsDraws, GetRandomDistinctMakesEveryTrialWhenAllAreSelectedAndReturnsTheLast) {
  const Strings list{"a", "b", "c"};
  constexpr int kTrials = 7;
  std::string last;
  for (int i = 0; i < kTrials; ++i) last = list[static_cast<std::size_t>(Expect(0, 3))];
  EXPECT_EQ(Ext::GetRandomDistinct(list, list, kTrials), last);
  EXPECT_TRUE(SameDraws());
}

TEST_F(IEnumerableExtensionsDraws, GetRandomDistinctStopsAtTheFirstPickNotSelected) {
  const Strings list{"a", "b", "c", "d"};
  const Strings selected{"a", "b", "c"};
  // A seed whose first pick is selected, so the operation has to go on.
  std::uint64_t seed = 1;
  while (engine::Pcg32(seed).Range(0, 4) == 3) ++seed;
  Reseed(seed);
  int expectedDraws = 0;
  std::string pick;
  do {
    pick = list[static_cast<std::size_t>(Expect(0, 4))];
    ++expectedDraws;
  } while (pick != "d");
  EXPECT_EQ(Ext::GetRandomDistinct(list, selected), "d");
  EXPECT_TRUE(SameDraws());
}

TEST_F(IEnumerableExtensionsDraws, GetRandomIndexGivesTheFirstPositionOfThePickedValue) {
  const std::vector<int> list{5, 7, 5, 7, 9};
  std::set<int> seen;
  for (int round = 0; round < 40; ++round) {
    const std::vector<int> counted{5, 7, 5, 7};
    // A draw of 2 picks the second 5, which sits at position 2, yet the expected index is 0, that
    // of the first equal value.
    const int pick = counted[static_cast<std::size_t>(Expect(0, 4))];
    const int index = Ext::GetRandomIndex(list, [](const int& v) { return v < 9; });
    EXPECT_EQ(index, pick == 5 ? 0 : 1);
    seen.insert(index);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  EXPECT_EQ(Ext::GetRandomIndex(list, [](const int& v) { return v > 100; }), -1);
  const std::vector<int>* absent = nullptr;
  EXPECT_EQ(Ext::GetRandomIndex(absent, [](const int&) { return true; }), -1);
  EXPECT_TRUE(SameDraws());
}

TEST_F(IEnumerableExtensionsDraws, GetPriorityRandomIndexWalksTheRunningSumOverOneDraw) {
  EXPECT_EQ(Ext::GetPriorityRandomIndex(std::vector<int>{}), -1);
  const std::vector<int>* absent = nullptr;
  EXPECT_EQ(Ext::GetPriorityRandomIndex(absent), -1);
  EXPECT_TRUE(SameDraws());

  for (int round = 0; round < 5; ++round) {
    // The weights add up to 0, so the range holds just the value 0; the call is made for its
    // effect on the twin alone.
    Expect(0, 1);
    EXPECT_EQ(Ext::GetPriorityRandomIndex(std::vector<int>{0, 0, 0}), 0);
  }
  // [0, 5]: the draw runs over 0..5; only 0 goes to the first element.
  std::set<int> draws;
  for (int round = 0; round < 60; ++round) {
    const int r = Expect(0, 6);
    draws.insert(r);
    EXPECT_EQ(Ext::GetPriorityRandomIndex(std::vector<int>{0, 5}), r == 0 ? 0 : 1) << "draw " << r;
  }
  EXPECT_EQ(draws.size(), 6u);
  // A weight of 0 after the first is never reached: [2, 0, 3] maps 0..2 to 0 and 3..5 to 2.
  for (int round = 0; round < 30; ++round) {
    // The sum is 5 and the draw may equal it, which makes six values. The running sums are 2, 2, 5
    // and the first one not below the draw wins: 2 stops at position 0, 3 goes on to position 2.
    const int r = Expect(0, 6);
    EXPECT_EQ(Ext::GetPriorityRandomIndex(std::vector<int>{2, 0, 3}), r <= 2 ? 0 : 2);
  }
  EXPECT_TRUE(SameDraws());
}

TEST_F(IEnumerableExtensionsDraws, GetPriorityRandomIndexWithOnlyNegativeWeightsFindsNoPosition) {
  EXPECT_EQ(Ext::GetPriorityRandomIndex(std::vector<int>{-3, -1}), -1);
}

TEST_F(IEnumerableExtensionsDraws, GetRandomPriorityPicksByWeightAmongTheSelected) {
  const Strings list{"low", "skip", "high"};
  const auto weight = [](const std::string& s) { return s == "high" ? 9 : (s == "skip" ? 100 : 0); };
  for (int round = 0; round < 20; ++round) {
    // Filtered to [low (0), high (9)]: draw 0 is low's, 1..9 high's.
    const int r = Expect(0, 10);
    EXPECT_EQ(Ext::GetRandomPriority(list, [](const std::string& s) { return s != "skip"; }, weight),
              r == 0 ? "low" : "high");
    // Unfiltered, the weights 0, 100 and 9 have the running sums 0, 100 and 109: 0 is "low", 1 to
    // 100 "skip" and 101 to 109 "high".
    const int all = Expect(0, 110);
    EXPECT_EQ(Ext::GetRandomPriority(list, weight), all == 0 ? "low" : (all <= 100 ? "skip" : "high"));
  }
  EXPECT_EQ(Ext::GetRandomPriority(Strings{}, weight), "");
  EXPECT_TRUE(SameDraws());
}

TEST_F(IEnumerableExtensionsDraws, ShuffleDrawsOnceForEachPositionFromTheTop) {
  for (int count = 0; count <= 6; ++count) {
    std::vector<int> list(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) list[static_cast<std::size_t>(i)] = i;
    std::vector<int> expected = list;
    // Three elements take a draw from 0..2 for the last place, then one from 0..1 for the middle;
    // 0 or 1 elements take none. The generators aren't reseeded between counts, so a stray draw at
    // one count would also upset the later ones.
    for (int n = count; n > 1; --n) std::swap(expected[static_cast<std::size_t>(Expect(0, n))], expected[static_cast<std::size_t>(n - 1)]);
    Ext::Shuffle(list);
    EXPECT_EQ(list, expected) << count << " elements";
    EXPECT_TRUE(SameDraws()) << count << " elements";
  }
}

TEST_F(IEnumerableExtensionsDraws, ShuffleOfTwoSwapsExactlyWhenTheDrawIsZero) {
  std::set<int> draws;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    Reseed(seed);
    const int k = Expect(0, 2);
    draws.insert(k);
    Strings list{"a", "b"};
    Ext::Shuffle(list);
    EXPECT_EQ(list, k == 0 ? (Strings{"b", "a"}) : (Strings{"a", "b"})) << "seed " << seed;
    EXPECT_TRUE(SameDraws());
  }
  EXPECT_EQ(draws, (std::set<int>{0, 1}));
}

TEST_F(IEnumerableExtensionsDraws, ShuffleRepeatsUnderTheSameSeed) {
  const Strings levels{"A", "B", "C", "D", "E", "F", "G", "H"};
  Strings first = levels;
  Ext::Shuffle(first);
  Reseed(kSeed);
  Strings second = levels;
  Ext::Shuffle(second);
  EXPECT_EQ(first, second);
  // Without this a shuffle that did nothing would pass. It depends on kSeed, since a shuffle may
  // by chance give back the starting order.
  EXPECT_NE(first, levels);
}

TEST(IEnumerableExtensions, TakeLast) {
  const std::vector<int> three{1, 2, 3};
  const struct {
    int n;
    std::vector<int> expected;
  } cases[] = {{0, {}}, {-2, {}}, {1, {3}}, {2, {2, 3}}, {3, {1, 2, 3}}, {5, {1, 2, 3}}};
  for (const auto& c : cases) EXPECT_EQ(Ext::TakeLast(three, c.n), c.expected) << "N = " << c.n;
  EXPECT_TRUE(Ext::TakeLast(std::vector<int>{}, 2).empty());
}

// "x" is not in the list: it has no next even when looping, while its previous is the last
// element, "c". In a, b, a the first match counts, so "a" has "b" after it and, when looping, the
// final "a" before it.
TEST(IEnumerableExtensions, GetNextAndGetPrevious) {
  const Strings abc{"a", "b", "c"};
  const Strings aba{"a", "b", "a"};
  const struct {
    const Strings* source;
    std::string current;
    bool loop;
    std::string next;
    std::string previous;
  } cases[] = {
      {&abc, "a", false, "b", ""},  {&abc, "b", false, "c", "a"}, {&abc, "c", false, "", "b"},
      {&abc, "c", true, "a", "b"},  {&abc, "a", true, "b", "c"},  {&abc, "x", false, "", "c"},
      {&abc, "x", true, "", "c"},   {&aba, "a", true, "b", "a"},  {&aba, "a", false, "b", ""},
  };
  const Strings empty;
  for (const auto& c : cases) {
    EXPECT_EQ(Ext::GetNext(*c.source, c.current, c.loop), c.next) << c.current << " loop " << c.loop;
    EXPECT_EQ(Ext::GetPrevious(*c.source, c.current, c.loop), c.previous) << c.current << " loop " << c.loop;
  }
  for (const bool loop : {false, true}) {
    EXPECT_EQ(Ext::GetNext(empty, "a", loop), "");
    EXPECT_EQ(Ext::GetPrevious(empty, "a", loop), "");
  }
}

}  // namespace
}  // namespace Corvane
