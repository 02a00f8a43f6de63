#pragma once
// Parameters of an analytics event: names in insertion order, each with a typed value, so a
// sink sees exactly what kind of number or text the sender meant.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Corvane::Framework::Analytics {

/// One parameter value: absent, a boolean, a 32- or 64-bit integer, a 32- or 64-bit float, or a text.
class AnalyticsValue {
 public:
  using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

  AnalyticsValue() = default;
  AnalyticsValue(std::nullptr_t) {}
  AnalyticsValue(bool value) : value_(value) {}
  /// Integers keep their width: up to 32 bits signed become int32, anything wider int64.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  AnalyticsValue(T value) {
    if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
      value_ = static_cast<std::int32_t>(value);
    } else if constexpr (!std::is_signed_v<T> && sizeof(T) < 4) {
      value_ = static_cast<std::int32_t>(value);
    } else {
      value_ = static_cast<std::int64_t>(value);
    }
  }
  AnalyticsValue(float value) : value_(value) {}
  AnalyticsValue(double value) : value_(value) {}
  AnalyticsValue(const char* text) {
    if (text) value_ = std::string(text);
  }
  AnalyticsValue(std::string_view text) : value_(std::string(text)) {}
  AnalyticsValue(std::string text) : value_(std::move(text)) {}

  bool IsAbsent() const { return std::holds_alternative<std::monostate>(value_); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(value_);
  }
  /// The value as T; throws std::bad_variant_access when it holds another kind.
  template <class T>
  const T& As() const {
    return std::get<T>(value_);
  }
  const Storage& Get() const { return value_; }

  /// Plain text form for logs and test output: "True"/"False", shortest numbers, text as is,
  /// "" when absent.
  std::string ToString() const;

  friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

 private:
  Storage value_;
};

std::ostream& operator<<(std::ostream& out, const AnalyticsValue& value);

/// The value as JSON text: a text in quotation marks (escaped), true/false, integers in decimal,
/// floats in their shortest round-trip form with ".0" when that has no point or exponent, null.
std::string ToJsonText(const AnalyticsValue& value);
/// A double as JSON writes it here: shortest round-trip form, ".0" appended to a whole number.
std::string JsonNumber(double value);
/// Integers and floats, not booleans or texts.
bool IsNumeric(const AnalyticsValue& value);
/// The value as a double; 0 unless IsNumeric.
double AsDouble(const AnalyticsValue& value);

/// Name-value pairs in insertion order; setting an existing name replaces its value in place.
class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsParameters() = default;
  AnalyticsParameters(std::initializer_list<Entry> entries) {
    for (const auto& entry : entries) Set(entry.first, entry.second);
  }

  void Set(std::string name, AnalyticsValue value);
  /// The value under the name, or null.
  const AnalyticsValue* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  bool Remove(std::string_view name);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend bool operator==(const AnalyticsParameters&, const AnalyticsParameters&) = default;

 private:
  std::vector<Entry> entries_;
};

std::ostream& operator<<(std::ostream& out, const AnalyticsParameters& parameters);

/// The parameters as one JSON object, each value as ToJsonText writes it.
std::string ToJsonText(const AnalyticsParameters& parameters);

}  // namespace Corvane::Framework::Analytics
