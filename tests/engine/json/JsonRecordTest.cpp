/*
 * Checks reading and writing structs as JSON through the list of members a struct declares. A read
 * starts from the values already in the record and changes just the listed members whose keys are
 * present; a bad member makes the whole read fail, leaves the record as it was and gives a reason
 * with the member's path. Writing follows the order of the list, and the text reads back to an
 * equal record. A further pair of functions does the same reading but logs the reason for a
 * failure.
 */
#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/LogRecorder.h"

namespace game {

enum class Mode { Sequential, Random, UniqueRandom };
// The unnamed parameter serves to select the overload, and the function sits in the enum's
// namespace, where argument-dependent lookup finds it. Names match by exact case: "Random" is
// read, "random" is refused.
constexpr auto JsonEnumNames(Mode) {
  return std::array{engine::EnumName{Mode::Sequential, "Sequential"}, engine::EnumName{Mode::Random, "Random"},
                    engine::EnumName{Mode::UniqueRandom, "UniqueRandom"}};
}
// It has no name table, so it is read and written as a number. Its underlying type bounds the
// input: 1 gives B, while 256 does not fit in eight bits and is refused.
enum class Unnamed : std::uint8_t { A, B };

struct Inner {
  int count = 1;
  std::string label = "inner";
  // Pairs a key with a pointer to a member; the error path of a nested failure is built from these
  // keys, as in 'inner.count'.
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("count", &Inner::count), engine::JsonMember("label", &Inner::label)};
  }
  bool operator==(const Inner&) const = default;
};

struct Record {
  int retries = 3;
  std::int64_t big = 0;
  float interval = 0.2f;
  double ratio = 0.5;
  std::string name = "default";
  bool enabled = true;
  Mode mode = Mode::Sequential;
  Unnamed unnamed = Unnamed::A;
  Inner inner;
  std::vector<Inner> items;
  // Not empty by default, so the tests can tell replacing from appending: reading [5] must give
  // {5}, not {1, 2, 5}.
  std::vector<int> numbers{1, 2};
  // The one member here that accepts null, which reads as no value and is what an empty optional
  // is written as.
  std::optional<std::vector<std::string>> messages;
  // Missing from the list below, so its key is ignored like an unknown one and it is not written.
  int notListed = 7;
  // The order here is the order of the keys in the written text, so moving an entry changes the
  // output.
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("retries", &Record::retries),   engine::JsonMember("big", &Record::big),
                      engine::JsonMember("interval", &Record::interval), engine::JsonMember("ratio", &Record::ratio),
                      engine::JsonMember("name", &Record::name),         engine::JsonMember("enabled", &Record::enabled),
                      engine::JsonMember("mode", &Record::mode),         engine::JsonMember("unnamed", &Record::unnamed),
                      engine::JsonMember("inner", &Record::inner),       engine::JsonMember("items", &Record::items),
                      engine::JsonMember("numbers", &Record::numbers),   engine::JsonMember("messages", &Record::messages)};
  }
  // Compares every member, the unlisted one included, so a read that touches something it should
  // not is noticed.
  bool operator==(const Record&) const = default;
};

}  // namespace game

namespace engine {
namespace {

using game::Inner;
using game::Mode;
using game::Record;
using game::Unnamed;

TEST(JsonRecord, ReadsOverDefaultsByTheTable) {
  struct Case {
    const char* json;
    // Applied to a fresh default record to build the expected result, so a case states just its
    // differences from the defaults.
    std::function<void(Record&)> change;  // what a successful read changes; null: unreadable
    const char* error = "";               // the start of the reason when unreadable
  };
  // Several inputs sit just past a limit: 3000000000 is above the int maximum 2147483647,
  // 9223372036854775808 is one above the 64-bit maximum, and 1e39 is above the largest float,
  // about 3.4e38.
  const Case cases[] = {
      {"{}", [](Record&) {}},
      {R"({"retries": 5})", [](Record& r) { r.retries = 5; }},
      {R"({"unknown": [1, {"x": 2}], "retries": 4})", [](Record& r) { r.retries = 4; }},
      {R"({"notListed": 1})", [](Record&) {}},
      {R"({"interval": 0.25, "ratio": 2})", [](Record& r) { r.interval = 0.25f, r.ratio = 2.0; }},
      {R"({"interval": 7.038531e-26})", [](Record& r) { r.interval = 7.038531e-26f; }},
      {R"({"big": 9223372036854775807})", [](Record& r) { r.big = 9223372036854775807; }},
      // A text holding a number is read into a number member.
      {R"({"retries": "12", "interval": "1.5", "big": "-4"})",
       [](Record& r) { r.retries = 12, r.interval = 1.5f, r.big = -4; }},
      {R"({"retries": "12a"})", nullptr, "'retries': expected an integer in range, got string"},
      {R"({"retries": " 12"})", nullptr, "'retries': expected an integer"},
      {R"({"retries": 1.5})", nullptr, "'retries': expected an integer in range, got number"},
      {R"({"retries": 3000000000})", nullptr, "'retries': expected an integer in range"},
      {R"({"big": 9223372036854775808})", nullptr, "'big': expected an integer in range"},
      {R"({"retries": null})", nullptr, "'retries': expected an integer in range, got null"},
      {R"({"interval": 1e39})", nullptr, "'interval': expected a number in range"},
      {R"({"interval": "fast"})", nullptr, "'interval': expected a number in range, got string"},
      // Flags are strict.
      {R"({"enabled": false})", [](Record& r) { r.enabled = false; }},
      {R"({"enabled": 1})", nullptr, "'enabled': expected true or false, got number"},
      {R"({"enabled": "true"})", nullptr, "'enabled': expected true or false, got string"},
      {R"({"enabled": null})", nullptr, "'enabled': expected true or false, got null"},
      {R"({"name": "x"})", [](Record& r) { r.name = "x"; }},
      {R"({"name": 5})", nullptr, "'name': expected a text, got number"},
      {R"({"name": null})", nullptr, "'name': expected a text, got null"},
      // Enumerations by name or number.
      {R"({"mode": "Random"})", [](Record& r) { r.mode = Mode::Random; }},
      {R"({"mode": 2})", [](Record& r) { r.mode = Mode::UniqueRandom; }},
      {R"({"mode": "2"})", [](Record& r) { r.mode = Mode::UniqueRandom; }},
      {R"({"mode": "random"})", nullptr, "'mode': expected a known name or a number, got string"},
      {R"({"unnamed": 1})", [](Record& r) { r.unnamed = Unnamed::B; }},
      {R"({"unnamed": "B"})", nullptr, "'unnamed': expected a known name or a number"},
      {R"({"unnamed": 256})", nullptr, "'unnamed': expected a known name or a number"},
      // Nested records read over their own values; arrays replace.
      {R"({"inner": {"count": 9}})", [](Record& r) { r.inner.count = 9; }},
      {R"({"inner": {"count": "x"}})", nullptr, "'inner.count': expected an integer"},
      {R"({"inner": null})", nullptr, "'inner': expected an object, got null"},
      {R"({"items": [{"count": 2}, {}]})", [](Record& r) { r.items = {Inner{2, "inner"}, Inner{}}; }},
      {R"({"items": [{}, {"label": 3}]})", nullptr, "'items[1].label': expected a text, got number"},
      {R"({"numbers": []})", [](Record& r) { r.numbers.clear(); }},
      {R"({"numbers": [5]})", [](Record& r) { r.numbers = {5}; }},
      {R"({"numbers": [5, "6", true]})", nullptr, "'numbers[2]': expected an integer"},
      {R"({"numbers": {"0": 5}})", nullptr, "'numbers': expected an array, got object"},
      {R"({"messages": ["a", "b"]})", [](Record& r) { r.messages = std::vector<std::string>{"a", "b"}; }},
      {R"({"messages": null})", [](Record&) {}},
      // One bad member spoils the whole entry, even after good ones.
      {R"({"retries": 9, "name": "y", "enabled": 0})", nullptr, "'enabled'"},
      {"[1]", nullptr, "expected an object, got array"},
      {"5", nullptr, "expected an object, got number"},
      {"{", nullptr, "not JSON: "},
      {"", nullptr, "not JSON: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A new record for each case, so no value carries over from the case before.
    Record record;
    std::string error;
    const bool ok = TryReadRecord(c.json, record, &error);
    Record expected;
    if (c.change) {
      EXPECT_TRUE(ok) << error;
      c.change(expected);
    } else {
      EXPECT_FALSE(ok);
      // Searching backwards from position 0 can match nowhere but at the start, which makes this a
      // prefix test; the rest of the reason is left open.
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // Also runs for unreadable input, where expected still holds the defaults. After {"retries":
    // 9, "name": "y", "enabled": 0} the record must have retries 3, not 9.
    EXPECT_EQ(record, expected);
  }
}

TEST(JsonRecord, ReadsOverTheValuesAlreadyThere) {
  Record record;
  record.retries = 10;
  record.messages = std::vector<std::string>{"kept?"};
  ASSERT_TRUE(TryReadRecord(R"({"name": "n"})", record));
  // The key was absent, so the earlier 10 stays rather than going back to the default 3.
  EXPECT_EQ(record.retries, 10);
  // An explicit null differs from an absent key: it clears the list that the previous read left
  // alone.
  ASSERT_TRUE(TryReadRecord(R"({"messages": null})", record));
  EXPECT_FALSE(record.messages.has_value());
}

TEST(JsonRecord, WritesInDeclarationOrderAndReadsBack) {
  Record record;
  // Compares the exact text. The float 0.2f must come out as 0.2, not as its widened double
  // 0.20000000298023224.
  EXPECT_EQ(Write(record).dump(),
            R"({"retries":3,"big":0,"interval":0.2,"ratio":0.5,"name":"default","enabled":true,"mode":"Sequential",)"
            R"("unnamed":0,"inner":{"count":1,"label":"inner"},"items":[],"numbers":[1,2],"messages":null})");

  record.retries = -1;
  // The smallest 64-bit value, written as a subtraction because 9223372036854775808 does not fit a
  // signed 64-bit literal before the minus is applied.
  record.big = -9223372036854775807 - 1;
  record.interval = 7.038531e-26f;
  // The sum is 0.30000000000000004, so it survives the round trip only if enough digits are
  // written.
  record.ratio = 0.1 + 0.2;
  // Two bytes of UTF-8 and a pair of quotes, to prove that text is escaped and restored unchanged.
  record.name = "t\xc3\xa9xt \"q\"";
  record.enabled = false;
  record.mode = Mode::UniqueRandom;
  record.unnamed = Unnamed::B;
  record.items = {Inner{4, "four"}};
  record.messages = std::vector<std::string>{"m"};
  Record copy;
  ASSERT_TRUE(TryReadRecord(Write(record).dump(), copy));
  EXPECT_EQ(copy, record);

  // JSON has no number form for these values, so they are written as texts and the reader has to
  // accept those texts for number members.
  record.interval = std::numeric_limits<float>::infinity();
  record.ratio = std::numeric_limits<double>::quiet_NaN();
  auto json = Write(record);
  EXPECT_EQ(json["interval"], "Infinity");
  EXPECT_EQ(json["ratio"], "NaN");
  ASSERT_TRUE(TryReadJson(json, copy));
  EXPECT_EQ(copy.interval, std::numeric_limits<float>::infinity());
  // NaN is not equal to itself, so comparing whole records would fail here even after a correct
  // read.
  EXPECT_TRUE(std::isnan(copy.ratio));
}

TEST(JsonRecord, ReadOverDefaultsLogsWhyAnEntryIsUnreadable) {
  Engine e;
  testing::LogRecorder log(e);
  Record record;
  // In this JSON library a braced list whose items are pairs starting with a text becomes an
  // object, here {"retries": 8}.
  EXPECT_TRUE(ReadOverDefaults(record, ordered_json{{"retries", 8}}));
  EXPECT_EQ(record.retries, 8);
  EXPECT_EQ(log.Lines().size(), 0u);

  // The first member is good and the nested one is bad, so the 1 must not be stored: retries is
  // still 8 from the successful read when checked below.
  EXPECT_FALSE(ReadOverDefaults(record, ordered_json{{"retries", 1}, {"inner", {{"count", true}}}}));
  EXPECT_FALSE(ReadOverDefaultsFromText(record, "{oops"));
  EXPECT_EQ(record.retries, 8);
  ASSERT_EQ(log.CountErrors(), 2u);
  EXPECT_EQ(log.Messages()[0], "Cannot read JSON record: 'inner.count': expected an integer in range, got boolean");
  // Only the start is compared, since the text after it is the parser's own description of the
  // error.
  EXPECT_EQ(log.Messages()[1].rfind("Cannot read JSON record: not JSON: ", 0), 0u);
}

}  // namespace
}  // namespace engine

namespace game {

// Keys are the members' own names; glm vectors are arrays of their length.
struct Placement {
  // Not mentioned in the text that the test reads, so it must still be "lamp" afterwards.
  std::string name = "lamp";
  glm::vec3 position{0.0f, 1.0f, 2.0f};
  glm::vec2 size{1.0f, 1.0f};
  std::vector<glm::vec4> colours;
  // Lists each member once and uses its name as the key; the written text follows this order.
  ENGINE_JSON_MEMBERS(Placement, name, position, size, colours)
  bool operator==(const Placement&) const = default;
};

}  // namespace game

namespace engine {
namespace {

TEST(JsonRecord, NamedMembersAndVectorsReadAndWriteAsArrays) {
  game::Placement placement;
  std::string error;
  // Whole numbers are accepted for float components, and the nested list shows that vectors also
  // work as array items.
  ASSERT_TRUE(TryReadRecord(R"({"position": [1, 2.5, -3], "colours": [[1, 0, 0, 1]]})", placement, &error)) << error;
  EXPECT_EQ(placement.name, "lamp");
  EXPECT_EQ(placement.position, glm::vec3(1.0f, 2.5f, -3.0f));
  EXPECT_EQ(placement.colours, std::vector<glm::vec4>{glm::vec4(1, 0, 0, 1)});
  // Components are written as floats, so the 1 that was read comes out as 1.0; size was not in the
  // input and is written with its defaults.
  EXPECT_EQ(ToJson(placement).dump(),
            R"({"name":"lamp","position":[1.0,2.5,-3.0],"size":[1.0,1.0],"colours":[[1.0,0.0,0.0,1.0]]})");
  game::Placement back;
  ASSERT_TRUE(TryReadJson(ToJson(placement), back, &error)) << error;
  EXPECT_EQ(back, placement);

  // A vector needs exactly its own number of items, neither fewer nor more. A wrong item is
  // reported by its index, and a wrong vector inside a list by its place in that list.
  const struct {
    const char* json;
    const char* error;
  } bad[] = {
      {R"({"position": [1, 2]})", "'position': expected 3 numbers, got 2 items"},
      {R"({"position": [1, 2, 3, 4]})", "'position': expected 3 numbers, got 4 items"},
      {R"({"size": {"x": 1}})", "'size': expected 2 numbers, got object"},
      {R"({"position": [1, "far", 3]})", "'position[1]': expected a number"},
      {R"({"colours": [[1, 0, 0]]})", "'colours[0]': expected 4 numbers, got 3 items"},
  };
  for (const auto& c : bad) {
    // A fresh record for each bad text, so comparing it with a default one shows whether the
    // failed read left anything behind.
    game::Placement kept;
    std::string why;
    EXPECT_FALSE(TryReadRecord(c.json, kept, &why)) << c.json;
    EXPECT_EQ(why.rfind(c.error, 0), 0u) << c.json << ": " << why;
    EXPECT_EQ(kept, game::Placement{}) << "a failed read changes nothing";
  }
}

}  // namespace
}  // namespace engine
