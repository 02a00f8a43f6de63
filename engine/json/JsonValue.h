#pragma once
// JSON values of the types records hold, both ways: bool (JSON true/false only), integers and
// floats (a JSON number, or a text holding one), std::string (a JSON text), enumerations (a
// number or a name, or a text holding a number), records (an object; see JsonRecord.h),
// std::vector (an array; it replaces the old contents), std::optional (null clears it) and
// ordered_json (taken as is), glm float vectors (an array of exactly their length). null is none of these except std::optional. Writing gives
// records' members in declaration order, floats in shortest form, enumerations by name, NaN
// and the infinities as the texts "NaN", "Infinity", "-Infinity".
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.h"

namespace engine {

using ordered_json = nlohmann::ordered_json;

/// One member of a record: its JSON key and where it lives.
template <class T, class M>
struct JsonMemberRef {
  std::string_view key;
  M T::*member;
};

template <class T, class M>
constexpr JsonMemberRef<T, M> JsonMember(std::string_view key, M T::*member) {
  return {key, member};
}

/// One named value of an enumeration.
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};
template <class E>
EnumName(E, const char*) -> EnumName<E>;

/// A type that lists its members with a static JsonMembers().
template <class T>
concept JsonRecord = requires { T::JsonMembers(); };

/// An enumeration with a JsonEnumNames(E) table beside it.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { JsonEnumNames(e); };

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {};
template <class T>
struct IsGlmVector : std::false_type {};
template <glm::length_t L, glm::qualifier Q>
struct IsGlmVector<glm::vec<L, float, Q>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

/// Where a read failed ("inner.list[2].count") and why.
struct ReadFailure {
  std::string path;
  std::string message;
  std::string ToString() const { return path.empty() ? message : "'" + path + "': " + message; }
};

inline void Expected(ReadFailure& failure, const char* what, const ordered_json& json) {
  failure.path.clear();
  failure.message = std::string("expected ") + what + ", got " + json.type_name();
}

inline void PrefixPath(ReadFailure& failure, const std::string& step) {
  if (failure.path.empty() || failure.path.front() == '[') failure.path = step + failure.path;
  else failure.path = step + "." + failure.path;
}

/// The text as a whole number, or false.
template <class I>
bool IntegerFromText(const std::string& text, I& out) {
  std::int64_t value;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size()) {
    if (!std::in_range<I>(value)) return false;
    out = static_cast<I>(value);
    return true;
  }
  std::uint64_t big;
  auto [end2, ec2] = std::from_chars(text.data(), text.data() + text.size(), big);
  if (ec2 != std::errc() || end2 != text.data() + text.size() || !std::in_range<I>(big)) return false;
  out = static_cast<I>(big);
  return true;
}

template <class I>
bool IntegerFromJson(const ordered_json& json, I& out) {
  if (json.is_number_unsigned()) {
    auto v = json.get<std::uint64_t>();
    if (!std::in_range<I>(v)) return false;
    out = static_cast<I>(v);
    return true;
  }
  if (json.is_number_integer()) {
    auto v = json.get<std::int64_t>();
    if (!std::in_range<I>(v)) return false;
    out = static_cast<I>(v);
    return true;
  }
  if (json.is_string()) return IntegerFromText(json.get_ref<const std::string&>(), out);
  return false;
}

template <class F>
bool FloatingFromText(const std::string& text, F& out) {
  if (text == "NaN") out = std::numeric_limits<F>::quiet_NaN();
  else if (text == "Infinity") out = std::numeric_limits<F>::infinity();
  else if (text == "-Infinity") out = -std::numeric_limits<F>::infinity();
  else {
    F value;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
  }
  return true;
}

template <class F>
bool FloatingFromJson(const ordered_json& json, F& out) {
  if (json.is_string()) return FloatingFromText(json.get_ref<const std::string&>(), out);
  if (!json.is_number()) return false;
  const auto number = json.get<double>();
  if constexpr (std::is_same_v<F, float>) {
    if (!FitsInFloat(number)) return false;
    out = FloatFromJsonNumber(number);
  } else {
    out = static_cast<F>(number);
  }
  return true;
}

template <class V>
bool ReadValue(V& out, const ordered_json& json, ReadFailure& failure);

template <JsonRecord T>
bool ReadMembers(T& record, const ordered_json& json, ReadFailure& failure) {
  if (!json.is_object()) {
    Expected(failure, "an object", json);
    return false;
  }
  return std::apply(
      [&](const auto&... members) {
        auto one = [&](const auto& m) {
          auto it = json.find(std::string(m.key));
          if (it == json.end()) return true;
          if (ReadValue(record.*(m.member), *it, failure)) return true;
          PrefixPath(failure, std::string(m.key));
          return false;
        };
        return (one(members) && ...);
      },
      T::JsonMembers());
}

template <class V>
bool ReadValue(V& out, const ordered_json& json, ReadFailure& failure) {
  if constexpr (std::is_same_v<V, ordered_json>) {
    out = json;
    return true;
  } else if constexpr (std::is_same_v<V, bool>) {
    if (!json.is_boolean()) return Expected(failure, "true or false", json), false;
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<V>) {
    if (!IntegerFromJson(json, out)) return Expected(failure, "an integer in range", json), false;
    return true;
  } else if constexpr (std::is_floating_point_v<V>) {
    if (!FloatingFromJson(json, out)) return Expected(failure, "a number in range", json), false;
    return true;
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!json.is_string()) return Expected(failure, "a text", json), false;
    out = json.get<std::string>();
    return true;
  } else if constexpr (std::is_enum_v<V>) {
    using U = std::underlying_type_t<V>;
    if constexpr (NamedEnum<V>) {
      if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& entry : JsonEnumNames(V{})) {
          if (entry.name == text) {
            out = entry.value;
            return true;
          }
        }
      }
    }
    U raw;
    if (!IntegerFromJson(json, raw)) return Expected(failure, "a known name or a number", json), false;
    out = static_cast<V>(raw);
    return true;
  } else if constexpr (JsonRecord<V>) {
    return ReadMembers(out, json, failure);
  } else if constexpr (IsGlmVector<V>::value) {
    constexpr auto length = static_cast<std::size_t>(V::length());
    if (!json.is_array() || json.size() != length) {
      failure.path.clear();
      failure.message = "expected " + std::to_string(length) + " numbers, got " +
                        (json.is_array() ? std::to_string(json.size()) + " items" : std::string(json.type_name()));
      return false;
    }
    V value{};
    for (std::size_t i = 0; i < length; ++i) {
      if (!ReadValue(value[static_cast<glm::length_t>(i)], json[i], failure)) {
        PrefixPath(failure, "[" + std::to_string(i) + "]");
        return false;
      }
    }
    out = value;
    return true;
  } else if constexpr (IsVector<V>::value) {
    if (!json.is_array()) return Expected(failure, "an array", json), false;
    V items;
    items.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename V::value_type item{};
      if (!ReadValue(item, json[i], failure)) {
        PrefixPath(failure, "[" + std::to_string(i) + "]");
        return false;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (IsOptional<V>::value) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
    typename V::value_type value = out ? *out : typename V::value_type{};
    if (!ReadValue(value, json, failure)) return false;
    out = std::move(value);
    return true;
  } else {
    static_assert(sizeof(V) == 0, "this member type has no JSON form");
  }
}

template <class F>
ordered_json FloatingToJson(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if constexpr (std::is_same_v<F, float>) return FloatToJsonNumber(value);
  else return static_cast<double>(value);
}

template <class V>
ordered_json WriteValue(const V& value) {
  if constexpr (std::is_same_v<V, ordered_json>) {
    return value;
  } else if constexpr (std::is_same_v<V, bool> || std::is_integral_v<V> || std::is_same_v<V, std::string>) {
    return value;
  } else if constexpr (std::is_floating_point_v<V>) {
    return FloatingToJson(value);
  } else if constexpr (std::is_enum_v<V>) {
    if constexpr (NamedEnum<V>) {
      for (const auto& entry : JsonEnumNames(V{})) {
        if (entry.value == value) return std::string(entry.name);
      }
    }
    return static_cast<std::underlying_type_t<V>>(value);
  } else if constexpr (JsonRecord<V>) {
    ordered_json object = ordered_json::object();
    std::apply([&](const auto&... m) { ((object[std::string(m.key)] = WriteValue(value.*(m.member))), ...); },
               V::JsonMembers());
    return object;
  } else if constexpr (IsGlmVector<V>::value) {
    ordered_json array = ordered_json::array();
    for (glm::length_t i = 0; i < V::length(); ++i) array.push_back(WriteValue(value[i]));
    return array;
  } else if constexpr (IsVector<V>::value) {
    ordered_json array = ordered_json::array();
    for (const auto& item : value) array.push_back(WriteValue(item));
    return array;
  } else if constexpr (IsOptional<V>::value) {
    return value ? WriteValue(*value) : ordered_json(nullptr);
  } else {
    static_assert(sizeof(V) == 0, "this member type has no JSON form");
  }
}

}  // namespace detail

/// Parses any text (bad JSON included) without throwing: false, with why in *error, when it
/// is not JSON.
bool TryParseJson(std::string_view text, ordered_json& out, std::string* error = nullptr);

/// The JSON form of a value of any type above.
template <class V>
ordered_json ToJson(const V& value) {
  return detail::WriteValue(value);
}

/// Reads `json` as a V over `value`'s current contents (a record keeps the members `json`
/// does not name), all or nothing. Logs nothing: on a mismatch returns false, leaves `value`
/// untouched and puts where and why in *error ("'inner.list[2]': expected a text, got number").
template <class V>
bool TryFromJson(const ordered_json& json, V& value, std::string* error = nullptr) {
  V copy = value;
  detail::ReadFailure failure;
  if (!detail::ReadValue(copy, json, failure)) {
    if (error) *error = failure.ToString();
    return false;
  }
  value = std::move(copy);
  return true;
}

}  // namespace engine
