// Any text read over a record gives the record or a reported error, and a failed read
// leaves the record exactly as it was.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace {

enum class Mode { Sequential, Random, UniqueRandom };
// Gives the reader and writer the text of each enumerator; a new mode needs an entry here too.
constexpr auto JsonEnumNames(Mode) {
  return std::array{engine::EnumName{Mode::Sequential, "Sequential"}, engine::EnumName{Mode::Random, "Random"},
                    engine::EnumName{Mode::UniqueRandom, "UniqueRandom"}};
}

struct Inner {
  int count = 1;
  float weight = 0.5f;
  std::vector<std::string> tags;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("count", &Inner::count), engine::JsonMember("weight", &Inner::weight),
                      engine::JsonMember("tags", &Inner::tags)};
  }
};

// Mixes integer widths, floating point, text, an enum, nesting, lists and an optional, so one
// input can reach many conversions. The non-zero defaults make it visible when a failed read
// clears or half-writes a member.
struct Record {
  int retries = 3;
  std::int64_t big = 7;
  std::uint8_t small = 1;
  float interval = 0.2f;
  double ratio = 0.25;
  std::string name = "default";
  bool enabled = true;
  Mode mode = Mode::Sequential;
  Inner inner;
  std::vector<Inner> items;
  // Starts filled to expose a reader that appends instead of replacing: reading [4] would give 1,
  // 2, 3, 4, and the second read would give 1, 2, 3, 1, 2, 3, 4, which no longer matches.
  std::vector<int> numbers{1, 2, 3};
  // Has two distinct empty states, no list and a list without entries.
  std::optional<std::vector<std::string>> messages;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("retries", &Record::retries), engine::JsonMember("big", &Record::big),
                      engine::JsonMember("small", &Record::small),   engine::JsonMember("interval", &Record::interval),
                      engine::JsonMember("ratio", &Record::ratio),   engine::JsonMember("name", &Record::name),
                      engine::JsonMember("enabled", &Record::enabled), engine::JsonMember("mode", &Record::mode),
                      engine::JsonMember("inner", &Record::inner),   engine::JsonMember("items", &Record::items),
                      engine::JsonMember("numbers", &Record::numbers),
                      engine::JsonMember("messages", &Record::messages)};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Record record;
  // The strict dump is enough here because the defaults are plain ASCII, and a correct failed read
  // leaves them untouched.
  const auto before = engine::Write(record).dump();
  std::string error;
  if (!engine::TryReadRecord(text, record, &error)) {
    if (error.empty() || engine::Write(record).dump() != before) std::abort();
    return 0;
  }
  // What was read writes out and reads back as the same record.
  const auto written = engine::Write(record).dump(-1, ' ', false, engine::ordered_json::error_handler_t::replace);
  // Begins from the defaults, so a changed member that the writer left out would come back with
  // its default and show up as a difference.
  Record copy;
  if (!engine::TryReadRecord(written, copy, &error)) std::abort();
  // Texts are compared because invalid UTF-8 is written as U+FFFD: the copy then holds the
  // replacement while the first record holds the original bytes, yet both write the same text.
  // With strict handling, dump would throw instead.
  if (engine::Write(copy).dump(-1, ' ', false, engine::ordered_json::error_handler_t::replace) != written) std::abort();
  return 0;
}
