/*
 * Checks the save file's text format in both directions, without touching a disk. WriteSaveFile
 * turns a SaveData map into text, and ReadSaveFile turns text into a result with an ok flag, an
 * error and a map. The tests pin one full layout, send each value kind through both functions,
 * then feed the reader an equivalent text in another layout and a table of damaged ones. A failed
 * read must give a message and an empty map.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "template/core/save/SaveFile.h"

namespace Corvane::SaveSystem {
namespace {

// Two counters run through the text. Nodes take the next $id: the map 0, the comparer 1, the
// values 2 to 7. A type gets a number and its name on first use, and later uses give the number
// alone: the first int defines type 2, the second writes just 2, and Rotation writes 3, defined by
// Scale.
TEST(SaveFile, SmallMapInTheExactLayout) {
  SaveData data;
  data.Set("Tesk.LevelService.CurrentLevelNumber", std::int32_t{5});
  data.Set("Tesk.DataService.GiftPopupCounter", std::int32_t{1});
  data.Set("Tesk.FingerController.Scale", 0.1f);
  data.Set("Tesk.DataService.IsHapticEnabled", false);
  data.Set("Tesk.ScoreService.BestScore", 1234.5);
  // A whole float is written without a fraction, as -2, so only its type number tells the reader
  // that it is not an int.
  data.Set("Tesk.FingerController.Rotation", -2.0f);

  EXPECT_EQ(WriteSaveFile(data), R"({
    "$id": 0,
    "$type": "0|Corvane.SaveSystem.SaveData, Corvane.Template",
    "comparer": {
        "$id": 1,
        "$type": "1|Corvane.SaveSystem.OrdinalComparer, Corvane.Template"
    },
    "$rlength": 6,
    "$rcontent": [
        {
            "$k": "Tesk.LevelService.CurrentLevelNumber",
            "$v": {
                "$id": 2,
                "$type": "2|Corvane.SaveSystem.Int32, Corvane.Template",
                5
            }
        },
        {
            "$k": "Tesk.DataService.GiftPopupCounter",
            "$v": {
                "$id": 3,
                "$type": 2,
                1
            }
        },
        {
            "$k": "Tesk.FingerController.Scale",
            "$v": {
                "$id": 4,
                "$type": "3|Corvane.SaveSystem.Float32, Corvane.Template",
                0.1
            }
        },
        {
            "$k": "Tesk.DataService.IsHapticEnabled",
            "$v": {
                "$id": 5,
                "$type": "4|Corvane.SaveSystem.Bool, Corvane.Template",
                false
            }
        },
        {
            "$k": "Tesk.ScoreService.BestScore",
            "$v": {
                "$id": 6,
                "$type": "5|Corvane.SaveSystem.Float64, Corvane.Template",
                1234.5
            }
        },
        {
            "$k": "Tesk.FingerController.Rotation",
            "$v": {
                "$id": 7,
                "$type": 3,
                -2
            }
        }
    ]
})");
}

TEST(SaveFile, EmptyMap) {
  const std::string text = WriteSaveFile(SaveData{});
  EXPECT_NE(text.find("\"$rlength\": 0,\n    \"$rcontent\": []\n}"), std::string::npos) << text;
  auto parsed = ReadSaveFile(text);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_TRUE(parsed.data.empty());
}

TEST(SaveFile, EveryKindReadsBackAsItsOwnKind) {
  SaveData data;
  data.Set("true", true);
  data.Set("false", false);
  data.Set("int max", std::numeric_limits<std::int32_t>::max());
  data.Set("int min", std::numeric_limits<std::int32_t>::min());
  data.Set("float whole", 3.0f);
  data.Set("float tiny", std::numeric_limits<float>::denorm_min());
  data.Set("float max", std::numeric_limits<float>::max());
  data.Set("double third", 1.0 / 3.0);
  data.Set("double max", std::numeric_limits<double>::max());
  data.Set("quote \" back \\ tab \t line \n bell \x07 é ✓", std::int32_t{7});
  // The map and the file format accept an empty key; refusing one is left to SaveService.
  data.Set("", std::int32_t{0});

  auto parsed = ReadSaveFile(WriteSaveFile(data));
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.data, data) << "the same keys in the same order, each value of the kind it was written as";
}

TEST(SaveFile, ReadsAnyLayoutOfTheSameNodes) {
  // Unlike the writer's layout, this text has no whitespace and no comparer, numbers its type 7,
  // and in the second entry puts $v before $k and $type before $id. The reader therefore has to go
  // by field names, not positions.
  auto parsed = ReadSaveFile(
      R"({"$id":0,"$type":"0|Corvane.SaveSystem.SaveData, Corvane.Template","$rlength":2,"$rcontent":[)"
      R"({"$k":"a\u00e9\ud83d\ude00","$v":{"$id":2,"$type":"7|Corvane.SaveSystem.Float64, Corvane.Template",1e3}},)"
      R"({"$v":{"$type":7,"$id":3,-0.5},"$k":"b"}]})");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  ASSERT_EQ(parsed.data.size(), 2u);
  // The first escape becomes the bytes C3 A9. The pair d83d, de00 joins into one code point,
  // 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which is F0 9F 98 80 in UTF-8.
  EXPECT_EQ(parsed.data.Entries()[0].first, "a\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(parsed.data.Entries()[0].second, SaveValue(1000.0));
  EXPECT_EQ(parsed.data.Entries()[1].second, SaveValue(-0.5));
}

TEST(SaveFile, DamagedTextsGiveAnErrorAndNoMap) {
  const std::string head = R"({"$id":0,"$type":"0|Corvane.SaveSystem.SaveData, Corvane.Template",)";
  const std::string intType = R"("2|Corvane.SaveSystem.Int32, Corvane.Template")";
  // Builds an otherwise valid map of one entry. Both arguments go in as raw text, so a type can be
  // a quoted definition or a bare number such as 9.
  auto one = [&](const std::string& type, const std::string& value) {
    return head + R"("$rlength":1,"$rcontent":[{"$k":"k","$v":{"$id":2,"$type":)" + type + "," + value + "}}]}";
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not the dialect", "Save"},
      {"cut short", WriteSaveFile(SaveData{}).substr(0, 40)},
      {"trailing text", WriteSaveFile(SaveData{}) + "}"},
      {"another map type", R"({"$id":0,"$type":"0|Other, Lib","$rlength":0,"$rcontent":[]})"},
      {"length differs", head + R"("$rlength":2,"$rcontent":[]})"},
      {"no content", head + R"("$rlength":0})"},
      {"unknown kind", one(R"("2|Some.Text, Lib")", R"("x")")},
      {"type number never defined", one("9", "1")},
      {"int out of range", one(intType, "2147483648")},
      {"int with a fraction", one(intType, "1.5")},
      {"float out of range", one(R"("2|Corvane.SaveSystem.Float32, Corvane.Template")", "1e39")},
      {"bool as number", one(R"("2|Corvane.SaveSystem.Bool, Corvane.Template")", "1")},
      {"two values", one(intType, "1,2")},
      {"no value", head + R"("$rlength":1,"$rcontent":[{"$k":"k","$v":{"$id":2,"$type":)" + intType + "}}]}"},
      {"repeated key", head + R"("$rlength":2,"$rcontent":[{"$k":"k","$v":{"$type":)" + intType +
                           R"(,1}},{"$k":"k","$v":{"$type":2,2}}]})"},
      {"type number defined twice", head + R"("$rlength":2,"$rcontent":[{"$k":"a","$v":{"$type":)" + intType +
                                        R"(,1}},{"$k":"b","$v":{"$type":)" + intType + R"(,2}}]})"},
      {"lone surrogate", head + R"("$rlength":1,"$rcontent":[{"$k":"\ud800","$v":{"$type":)" + intType + ",1}}]}"},
      {"nested without end", std::string(100000, '[')},
  };
  // Some cases fail only after a good entry was read, such as the repeated key, and the map must
  // be empty then too. The 100000 brackets must end in an error as well, not in a stack overflow
  // from one nested call per bracket.
  for (const auto& c : cases) {
    auto parsed = ReadSaveFile(c.text);
    EXPECT_FALSE(parsed.ok) << c.what;
    EXPECT_FALSE(parsed.error.empty()) << c.what;
    EXPECT_TRUE(parsed.data.empty()) << c.what;
  }
}

}  // namespace
}  // namespace Corvane::SaveSystem
