/*
 * Checks that merging two maps gives a new one, in which the second map's value wins for a key
 * found in both: b is 2 in the first and 20 in the second, so 20 remains.
 */
#include "framework/core/utils/DictionaryExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Corvane::Framework {
namespace {

using Map = std::map<std::string, int>;

TEST(DictionaryExtensions, MergeStoresTheSecondOverACopyOfTheFirst) {
  struct Case {
    Map first;
    Map second;
    Map merged;
  };
  const Case cases[] = {
      {{{"a", 1}, {"b", 2}}, {}, {{"a", 1}, {"b", 2}}},
      {{}, {{"a", 1}}, {{"a", 1}}},
      {{{"a", 1}, {"b", 2}}, {{"b", 20}, {"c", 30}}, {{"a", 1}, {"b", 20}, {"c", 30}}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    // Copies taken before the call, to show that neither input is changed by the merge.
    const Map firstBefore = c.first;
    const Map secondBefore = c.second;
    EXPECT_EQ(DictionaryExtensions::Merge(c.first, c.second), c.merged);
    EXPECT_EQ(c.first, firstBefore);
    EXPECT_EQ(c.second, secondBefore);
  }
}

}  // namespace
}  // namespace Corvane::Framework
