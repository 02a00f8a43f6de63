/*
 * Checks that version comparison works on numeric pieces and yields -1, 0 or 1, while version
 * equality compares the plain text.
 */
#include "framework/core/utils/TeskVersionUtils.h"

#include <gtest/gtest.h>

namespace Corvane::Framework {
namespace tesk_version_utils_test {

// std::nullopt is an absent version, distinct from "". `expected` is the sign of a compared with
// b.
struct VersionCase {
  std::optional<std::string> a;
  std::optional<std::string> b;
  int expected;
};

TEST(TeskVersionUtils, ComparesDottedVersionsPieceByPiece) {
  // Pieces compare as numbers, so 10 beats 9. Missing or unreadable pieces count as 0, which makes
  // 1.2 equal to 1.2.0. A trailing minus makes a piece negative, so 1.3- is below 1.0. An absent
  // or empty version compares as 0 with 1.0.
  const VersionCase cases[] = {
      {"1.2.10", "1.2.9", 1},
      {"1.2.9", "1.2.10", -1},
      {"1.10", "1.9", 1},
      {"1.2", "1.2.0", 0},
      {"2.0_internal", "2.0", 0},
      {"1.2.beta", "1.2.0", 0},
      {"1..2", "1.0.2", 0},
      {"1..2", "1.0.3", -1},
      {"1. 3", "1.3", 0},
      {"1.3-", "1.-3", 0},
      {"1.3-", "1.0", -1},
      {"1.(2)", "1.-2", 0},
      {"1.1,000", "1.1000", 0},
      {"1.1e3", "1.1000", 0},
      {"1.99999999999", "1.0", 0},  // out of range reads 0
      {"", "1.0", 0},
      {std::nullopt, "1.0", 0},
      {"1.0", std::nullopt, 0},
      {"1.0", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TeskVersionUtils::CompareVersions(c.a, c.b), c.expected)
        << c.a.value_or("<none>") << " vs " << c.b.value_or("<none>");
  }
}

TEST(TeskVersionUtils, EqualityIsOrdinal) {
  EXPECT_TRUE(TeskVersionUtils::IsEqualVersion("1.2", "1.2"));
  EXPECT_FALSE(TeskVersionUtils::IsEqualVersion("1.2", "1.2.0"));
  EXPECT_TRUE(TeskVersionUtils::IsEqualVersion(std::nullopt, std::nullopt));
  // Absent equals absent but not the empty text, although comparison gives 0 for either against
  // 1.0.
  EXPECT_FALSE(TeskVersionUtils::IsEqualVersion(std::nullopt, ""));
}

}  // namespace tesk_version_utils_test
}  // namespace Corvane::Framework
