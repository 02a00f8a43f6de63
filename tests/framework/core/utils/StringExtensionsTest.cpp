#include "framework/core/utils/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/text/Culture.h"

namespace Corvane::Framework {
namespace {

struct Case {
  const char* in;
  const char* out;
};

TEST(StringExtensions, CamelCaseToUnderlined) {
  const Case cases[] = {
      {"playerLevelId", "player_level_id"},
      {"ABTest", "abtest"},  // runs of capitals only get lower-cased
      {"levelID", "level_id"},
      {"aBcD", "a_bc_d"},
      {"x1Y", "x1y"},  // a digit is no lower-case letter
      {"", ""},
      {"already_snake", "already_snake"},
      {"caf\xC3\xA9" "Bar", "caf\xC3\xA9" "bar"},  // bytes outside ASCII stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::CamelCaseToUnderlined(c.in), c.out) << c.in;
}

TEST(StringExtensions, CamelCaseToSpaced) {
  const Case cases[] = {
      {"playerLevelId", "player level id"}, {"ABTest", "abtest"}, {"Single", "single"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::CamelCaseToSpaced(c.in), c.out) << c.in;
}

TEST(StringExtensions, SpacedToCamelCase) {
  const Case cases[] = {
      {"hello big WORLD", "helloBigWorld"},
      {"Hello world", "HelloWorld"},
      {"  two   blanks  ", "twoBlanks"},
      {"FIRST stays", "FIRSTStays"},
      {"tab\tis not a blank", "tab\tisNotABlank"},  // a tab does not split
      {"a \t b", "aB"},  // a piece of white space alone is dropped
      {"", ""},
      {"     ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::SpacedToCamelCase(c.in), c.out) << '"' << c.in << '"';
}

TEST(StringUtils, PascalCaseToSnakeCase) {
  const Case cases[] = {
      {"LevelIdKey", "level_id_key"}, {"ABTest", "a_b_test"}, {"X", "x"},
      {"", ""},                       {"lowerStart", "lower_start"}, {"A1B", "a1_b"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::PascalCaseToSnakeCase(c.in), c.out) << c.in;
}

TEST(StringExtensions, CaseRulesIgnoreTheCurrentCulture) {
  // Under a Turkish culture a locale-aware lower-casing would turn "I" into a dotless i.
  engine::Engine engine;
  engine::Culture turkish;
  turkish.name = "tr-TR";
  engine::Culture::SetCurrent(turkish);
  EXPECT_EQ(StringUtils::PascalCaseToSnakeCase("ItemId"), "item_id");
  EXPECT_EQ(StringExtensions::SpacedToCamelCase("shop item id"), "shopItemId");
  EXPECT_EQ(StringExtensions::CamelCaseToUnderlined("isIdle"), "is_idle");
}

}  // namespace
}  // namespace Corvane::Framework
