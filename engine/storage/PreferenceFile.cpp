/*
 * Converts preference entries to JSON text and back, storing a type tag with each value so that an
 * int, a float and a text come back as what they were. Parsing is all or nothing: the first bad
 * entry ends it with an error naming the key. Numbers are range-checked before they are narrowed,
 * so a value that is too large is refused, not wrapped.
 */
#include "engine/storage/PreferenceFile.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.h"

namespace engine {
namespace {

using nlohmann::json;

PreferencesParse Failure(std::string error) {
  PreferencesParse result;
  result.error = std::move(error);
  return result;
}

json FloatValue(float value) {
  // A NaN or infinity held as a JSON number is dumped as null, which ReadFloat would refuse on the
  // next load.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return FloatToJsonNumber(value);
}

bool ReadFloat(const json& v, float& out) {
  if (v.is_string()) {
    const auto& text = v.get_ref<const std::string&>();
    if (text == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    else if (text == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (text == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!FitsInFloat(d)) return false;
  out = FloatFromJsonNumber(d);
  return true;
}

bool ReadInt(const json& v, int& out) {
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
  // too, so this branch comes first: 18446744073709551615 read as int64_t would turn into -1 and
  // pass. The first value refused here is 2147483648.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  return false;
}

}  // namespace

PreferencesParse ParsePreferences(std::string_view text) {
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    return Failure(std::string("not JSON: ") + e.what());
  }
  if (!root.is_object()) return Failure("the file is not a JSON object");

  PreferencesParse result;
  for (const auto& [key, entry] : root.items()) {
    const std::string where = "entry '" + key + "': ";
    // Size 2 together with both names means exactly these members, so the lookups below can rely
    // on them and an extra member is an error.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("t") || !entry.contains("v"))
      return Failure(where + "expected {\"t\": type, \"v\": value}");
    const auto& type = entry["t"];
    const auto& value = entry["v"];
    // get_ref throws on any other type, and the try above covers only the parse.
    if (!type.is_string()) return Failure(where + "the type is not a text");
    const auto& t = type.get_ref<const std::string&>();
    if (t == "i") {
      int i;
      if (!ReadInt(value, i)) return Failure(where + "not a 32-bit integer");
      result.entries.emplace(key, i);
    } else if (t == "f") {
      float f;
      if (!ReadFloat(value, f)) return Failure(where + "not a 32-bit float");
      result.entries.emplace(key, f);
    } else if (t == "s") {
      if (!value.is_string()) return Failure(where + "not a text");
      result.entries.emplace(key, value.get<std::string>());
    } else {
      return Failure(where + "unknown type '" + t + "'");
    }
  }
  result.ok = true;
  return result;
}

std::string SerializePreferences(const PreferenceMap& entries) {
  // A default json is null, which ParsePreferences refuses; starting from an object makes an empty
  // map give {}.
  json root = json::object();
  for (const auto& [key, value] : entries) {
    json entry;
    if (auto* i = std::get_if<int>(&value)) {
      entry = {{"t", "i"}, {"v", *i}};
    } else if (auto* f = std::get_if<float>(&value)) {
      entry = {{"t", "f"}, {"v", FloatValue(*f)}};
    } else {
      entry = {{"t", "s"}, {"v", std::get<std::string>(value)}};
    }
    root[key] = std::move(entry);
  }
  // Invalid UTF-8 in a key or text becomes U+FFFD rather than failing the whole save.
  return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
