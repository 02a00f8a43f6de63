/*
 * Checks the conversions between C++ values and ordered JSON: text to JSON, a value to JSON, and
 * JSON back into a value that already exists. The two sample types in namespace game carry the
 * name tables that let engine code convert them. The reading tests start from a value already
 * filled in, so a failed or partial read shows what it left alone.
 */
#include "engine/json/JsonValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class Tone { Calm, Tense };
// The unnamed parameter only selects the overload by type; standing in the enum's own namespace
// lets argument-dependent lookup find it from engine code.
constexpr auto JsonEnumNames(Tone) {
  return std::array{engine::EnumName{Tone::Calm, "Calm"}, engine::EnumName{Tone::Tense, "Tense"}};
}

struct Clue {
  int weight = 1;
  std::string note = "none";
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("weight", &Clue::weight), engine::JsonMember("note", &Clue::note)};
  }
};

}  // namespace game

namespace engine {
namespace {

TEST(TryParseJson, GivesTheValueOrWhyTheTextIsNotJson) {
  ordered_json json;
  std::string error;
  ASSERT_TRUE(TryParseJson(R"({"b": 1, "a": [true]})", json, &error));
  EXPECT_EQ(json.dump(), R"({"b":1,"a":[true]})") << "keys keep their order";
  for (const char* bad : {"", "{", "[1,]", "nul", "{} {}"}) {
    SCOPED_TRACE(bad);
    // 7 is a marker: it would be gone if a failed parse touched its target.
    ordered_json kept = 7;
    error.clear();
    EXPECT_FALSE(TryParseJson(bad, kept, &error));
    EXPECT_EQ(error.rfind("not JSON: ", 0), 0u) << error;
    EXPECT_EQ(kept, 7);
  }
  EXPECT_FALSE(TryParseJson("{", json));
}

TEST(ToJson, WritesEachKindOfValue) {
  // Widened to double, 0.2f would print as 0.20000000298023224, so a float needs its own shortest
  // form.
  EXPECT_EQ(ToJson(0.2f).dump(), "0.2");
  // JSON has no number for NaN, so it is written as text.
  EXPECT_EQ(ToJson(std::numeric_limits<double>::quiet_NaN()).dump(), R"("NaN")");
  EXPECT_EQ(ToJson(game::Tone::Tense).dump(), R"("Tense")");
  EXPECT_EQ(ToJson(std::optional<int>{}).dump(), "null");
  EXPECT_EQ(ToJson(std::vector<std::string>{"a", "b"}).dump(), R"(["a","b"])");
  EXPECT_EQ(ToJson(game::Clue{}).dump(), R"({"weight":1,"note":"none"})");
}

TEST(TryFromJson, ReadsOverTheCurrentValueAllOrNothing) {
  std::vector<int> numbers{9};
  std::string error;
  EXPECT_TRUE(TryFromJson(ordered_json::parse("[1, \"2\"]"), numbers, &error));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
  // The 3 is readable and comes before the bad element, so writing straight into the target would
  // leave a 3 behind.
  EXPECT_FALSE(TryFromJson(ordered_json::parse("[3, true]"), numbers, &error));
  EXPECT_EQ(error, "'[1]': expected an integer in range, got boolean");
  EXPECT_EQ(numbers, (std::vector<int>{1, 2})) << "a failed read changes nothing";

  game::Clue clue;
  clue.note = "torn glove";
  EXPECT_TRUE(TryFromJson(ordered_json::parse(R"({"weight": 4})"), clue));
  EXPECT_EQ(clue.weight, 4);
  EXPECT_EQ(clue.note, "torn glove") << "a member the JSON does not name keeps its value";
  // The valid weight of 5 precedes the bad note, yet weight must stay 4.
  EXPECT_FALSE(TryFromJson(ordered_json::parse(R"({"weight": 5, "note": 1})"), clue, &error));
  EXPECT_EQ(error, "'note': expected a text, got number");
  EXPECT_EQ(clue.weight, 4);

  game::Tone tone = game::Tone::Calm;
  EXPECT_TRUE(TryFromJson(ordered_json("Tense"), tone));
  EXPECT_EQ(tone, game::Tone::Tense);
  std::optional<float> level = 1.0f;
  EXPECT_TRUE(TryFromJson(ordered_json(nullptr), level));
  EXPECT_FALSE(level.has_value());
}

}  // namespace
}  // namespace engine
