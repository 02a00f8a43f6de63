#pragma once
// Typed records over JSON. A record lists its members once:
//
//   struct Settings {
//     int retries = 3;
//     float interval = 0.2f;
//     Mode mode = Mode::Sequential;
//     std::vector<std::string> messages;
//     static constexpr auto JsonMembers() {
//       return std::tuple{engine::JsonMember("retries", &Settings::retries),
//                         engine::JsonMember("interval", &Settings::interval),
//                         engine::JsonMember("mode", &Settings::mode),
//                         engine::JsonMember("messages", &Settings::messages)};
//     }
//   };
//   // Or, where every key is its member's name:
//   //   ENGINE_JSON_MEMBERS(Settings, retries, interval, mode, messages)
//   // Names for an enumeration, beside it (found by argument-dependent lookup):
//   constexpr auto JsonEnumNames(Mode) {
//     return std::array{engine::EnumName{Mode::Sequential, "Sequential"}, engine::EnumName{Mode::Random, "Random"}};
//   }
//
// Reading sets only the members the JSON names, over the values already there; unknown
// keys are skipped. Any member of the wrong type makes the whole entry unreadable and the
// record stays as it was. Member types and their JSON forms are those of JsonValue.h.
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/JsonValue.h"

// ENGINE_JSON_MEMBERS(Type, a, b, ...): JsonMembers() with each member under its own name.
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_MEMBER_LIST(Type, first, ...) \
  ::engine::JsonMember(#first, &Type::first) __VA_OPT__(, ENGINE_JSON_MEMBER_AGAIN ENGINE_JSON_PARENS(Type, __VA_ARGS__))
#define ENGINE_JSON_MEMBER_AGAIN() ENGINE_JSON_MEMBER_LIST
#define ENGINE_JSON_MEMBERS(Type, ...) \
  static constexpr auto JsonMembers() { return std::tuple{ENGINE_JSON_EXPAND(ENGINE_JSON_MEMBER_LIST(Type, __VA_ARGS__))}; }

namespace engine {

namespace detail {
void ReportUnreadableRecord(const std::string& error);
}

/// Sets the members `json` names over `record`'s current values, all or nothing. Logs
/// nothing: on a mismatch returns false, leaves `record` untouched and puts why in *error.
template <JsonRecord T>
bool TryReadJson(const ordered_json& json, T& record, std::string* error = nullptr) {
  T copy = record;
  detail::ReadFailure failure;
  if (!detail::ReadMembers(copy, json, failure)) {
    if (error) *error = failure.ToString();
    return false;
  }
  record = std::move(copy);
  return true;
}

/// TryReadJson over any text (bad JSON included).
template <JsonRecord T>
bool TryReadRecord(std::string_view text, T& record, std::string* error = nullptr) {
  ordered_json json;
  if (!TryParseJson(text, json, error)) return false;
  return TryReadJson(json, record, error);
}

/// TryReadJson, with a failure reported as a logged error.
template <JsonRecord T>
bool ReadOverDefaults(T& record, const ordered_json& json) {
  std::string error;
  if (TryReadJson(json, record, &error)) return true;
  detail::ReportUnreadableRecord(error);
  return false;
}
template <JsonRecord T>
bool ReadOverDefaults(T& record, const char* text) = delete;  // text goes to ReadOverDefaultsFromText

/// TryReadRecord, with a failure reported as a logged error.
template <JsonRecord T>
bool ReadOverDefaultsFromText(T& record, std::string_view text) {
  std::string error;
  if (TryReadRecord(text, record, &error)) return true;
  detail::ReportUnreadableRecord(error);
  return false;
}

/// The record's members in declaration order.
template <JsonRecord T>
ordered_json Write(const T& record) {
  return ToJson(record);
}

}  // namespace engine
