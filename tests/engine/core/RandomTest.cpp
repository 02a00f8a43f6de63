/*
 * Pins the random number generator to exact outputs, so that seeded runs replay identically. It
 * works outward from the bare Pcg32: raw output, first draws of each operation, digests over 1,000
 * draws with a state saved and restored, then range limits, and last the static Random functions,
 * which draw from the generator held by the live Engine. Draws from one generator share its state,
 * so where values are pinned the order of the calls matters as much as their arguments.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Pcg32, MatchesThePublishedReferenceSequence) {
  // The reference generator's demo: seed 42, stream 54.
  Pcg32 g(42, 54);
  const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (auto e : expected) EXPECT_EQ(g.NextUInt(), e);
}

TEST(Pcg32, PinsTheFirstDrawsOfEachOperation) {
  // These hold on every compiler; a change here changes every seeded replay.
  Pcg32 g(23471);
  std::vector<int> ints;
  for (int i = 0; i < 5; ++i) ints.push_back(g.Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{57, 23, 84, 52, 60}));
  // Compared for exact equality, not within a tolerance: a difference in the last bit would
  // already make a replay drift.
  EXPECT_EQ(g.value(), 0.832711279f);
  EXPECT_EQ(g.value(), 0.345879525f);
  EXPECT_EQ(g.value(), 0.736484945f);
  EXPECT_EQ(g.Range(-5.0f, 5.0f), 3.25731754f);
  EXPECT_EQ(g.Range(-5.0f, 5.0f), 4.60722351f);
  EXPECT_EQ(g.Range(-5.0f, 5.0f), -3.43314743f);
  auto p = g.insideUnitCircle();
  EXPECT_EQ(p.x, 0.877732635f);
  EXPECT_EQ(p.y, -0.227384627f);
  p = g.insideUnitCircle();
  EXPECT_EQ(p.x, 0.027864933f);
  EXPECT_EQ(p.y, -0.199061096f);
  EXPECT_EQ(g.Range(INT_MIN, INT_MAX), -1276455822);
}

// Generators a and b run in step from one seed, while c starts elsewhere and takes over a's state
// from halfway. All must agree exactly.
TEST(Pcg32, TheSameSeedAndARestoredStateReplayEveryOperation) {
  struct Op {
    const char* name;
    std::function<double(Pcg32&)> draw;
    // FNV-1a of the bits of the first 1,000 draws from seed 23471: the same on every compiler.
    std::uint64_t digest;
  };
  const Op ops[] = {
      {"Range(int)", [](Pcg32& g) { return g.Range(-1000, 1000); }, 0x19953cfcb3edd2fcULL},
      {"Range(float)", [](Pcg32& g) { return g.Range(-2.5f, 7.0f); }, 0x13a7f0dae4b0acd9ULL},
      {"value", [](Pcg32& g) { return g.value(); }, 0x77b570b1742cf40fULL},
      {"insideUnitCircle",
       [](Pcg32& g) {
         auto p = g.insideUnitCircle();
         return p.x * 1000.0 + p.y;
       },
       0xcd2012a6d78e14aeULL},
  };
  for (const auto& op : ops) {
    SCOPED_TRACE(op.name);
    Pcg32 a(23471);
    Pcg32 b(23471);
    RandomState saved;
    std::vector<double> afterSave;
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    for (int i = 0; i < 1000; ++i) {
      // Saved before draw 500 is made, so afterSave holds draws 500 to 999, the values that c has
      // to repeat.
      if (i == 500) saved = a.GetState();
      double x = op.draw(a);
      ASSERT_EQ(x, op.draw(b)) << "draw " << i;
      const auto bits = std::bit_cast<std::uint64_t>(x);
      // Picks the bytes by shifting, lowest first, so the digest does not depend on the machine's
      // byte order.
      for (int byte = 0; byte < 8; ++byte) digest = (digest ^ ((bits >> (8 * byte)) & 0xff)) * 0x100000001b3ULL;
      if (i >= 500) afterSave.push_back(x);
    }
    EXPECT_EQ(digest, op.digest) << std::hex << "0x" << digest;
    // Seed 1 differs from 23471, so a match can only come from the restored state.
    Pcg32 c(1);
    c.SetState(saved);
    for (double x : afterSave) ASSERT_EQ(op.draw(c), x);
  }
}

TEST(Pcg32, RangeBoundsAndDrawCounts) {
  Pcg32 g(7);
  auto before = g.GetState();
  EXPECT_EQ(g.Range(5, 5), 5);  // empty range: min, and no draw
  EXPECT_EQ(g.Range(5, 3), 5);
  EXPECT_EQ(g.GetState(), before);
  EXPECT_EQ(g.Range(0, 1), 0);  // one value, still one draw
  EXPECT_NE(g.GetState(), before);

  std::set<int> seen;
  for (int i = 0; i < 10000; ++i) {
    int v = g.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // The upper end of an int range is left out: -3 to 2 makes six values.
  EXPECT_EQ(seen.size(), 6u);
  for (int i = 0; i < 10000; ++i) {
    float f = g.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    float r = g.Range(5.0f, -1.0f);  // reversed ends still stay between them
    ASSERT_GE(r, -1.0f);
    ASSERT_LE(r, 5.0f);
    float u = g.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    auto p = g.insideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
  }
  EXPECT_EQ(g.Range(2.5f, 2.5f), 2.5f);
  // The width of this range, 2^32 - 1, does not fit in an int. About half of the draws should be
  // negative, so a count outside 401 to 599 points to overflow in the scaling.
  int low = 0;
  for (int i = 0; i < 1000; ++i) low += g.Range(INT_MIN, INT_MAX) < 0;
  EXPECT_GT(low, 400);
  EXPECT_LT(low, 600);
}

TEST(Random, IsTheEnginesGeneratorAndStartsTheSameInEveryEngine) {
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    Engine e;
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i) draws.push_back(Random::Range(0, 1000));
    if (run == 0) first = draws;
    else EXPECT_EQ(draws, first);
    // Compares addresses: the static functions and the engine's SharedRandom must use one object,
    // not two that happen to agree.
    EXPECT_EQ(&Random::Generator(), &e.Get<SharedRandom>().generator);
  }

  Engine e;
  Random::Seed(23471);
  // The same first draw as a bare Pcg32 with this seed gives above, so the static path uses up no
  // extra draws.
  EXPECT_EQ(Random::Range(0, 100), 57);
  auto saved = Random::GetState();
  float a = Random::value();
  auto point = Random::insideUnitCircle();
  float b = Random::Range(0.0f, 10.0f);
  Random::SetState(saved);
  EXPECT_EQ(Random::value(), a);
  EXPECT_EQ(Random::insideUnitCircle(), point);
  EXPECT_EQ(Random::Range(0.0f, 10.0f), b);
}

}  // namespace
}  // namespace engine
