/*
 * Stores event parameters as an ordered list and writes them in two forms: a plain one for logs
 * and a JSON one. Both forms visit the variant with one overload per kind, so a new kind in
 * Storage needs handling in both visitors. Set keeps names unique, which lets Find and Remove stop
 * at the first match.
 */
#include "framework/analytics/AnalyticsParameters.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace Corvane::Framework::Analytics {

std::string AnalyticsValue::ToString() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::int32_t v) const { return fmt::format("{}", v); }
    std::string operator()(std::int64_t v) const { return fmt::format("{}", v); }
    std::string operator()(float v) const { return fmt::format("{}", v); }
    std::string operator()(double v) const { return fmt::format("{}", v); }
  };
  return std::visit(Visitor{}, value_);
}

// Quotation marks tell the text "5" from the number 5, and "<absent>" tells no value from an empty
// text. The text is not escaped, so this form is for reading, not parsing.
std::ostream& operator<<(std::ostream& out, const AnalyticsValue& value) {
  if (value.Is<std::string>()) return out << '"' << value.As<std::string>() << '"';
  if (value.IsAbsent()) return out << "<absent>";
  return out << value.ToString();
}

// With a=1, b=2, setting a to 3 gives a=3, b=2. The initializer-list constructor also comes
// through here, so a repeated name keeps its first position and its last value.
void AnalyticsParameters::Set(std::string name, AnalyticsValue value) {
  for (auto& entry : entries_) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(name), std::move(value));
}

// The pointer refers into the vector, so a later Set or Remove may invalidate it.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.first == name) return &entry.second;
  }
  return nullptr;
}

bool AnalyticsParameters::Remove(std::string_view name) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == name) {
      // Erasing invalidates the iterator, so the loop must end here; the remaining entries keep
      // their order.
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

std::ostream& operator<<(std::ostream& out, const AnalyticsParameters& parameters) {
  out << '{';
  bool first = true;
  for (const auto& [name, value] : parameters) {
    if (!first) out << ", ";
    first = false;
    out << name << ": " << value;
  }
  return out << '}';
}

}  // namespace Corvane::Framework::Analytics

namespace Corvane::Framework::Analytics {
namespace {

// A template so that a float is formatted at its own width: 0.1f gives "0.1", whereas widened to
// double it would give "0.10000000149011612".
template <class F>
std::string FloatText(F value) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) return "null";
  std::string text = fmt::format("{}", value);
  // "5" becomes "5.0" and so still reads as a float, while "1e+20" has an exponent and stays as it
  // is.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string JsonNumber(double value) { return FloatText(value); }

std::string ToJsonText(const AnalyticsValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    // The library adds the quotation marks and escapes; by default its dump throws when the text
    // is not valid UTF-8.
    std::string operator()(const std::string& s) const { return nlohmann::json(s).dump(); }
    std::string operator()(std::int32_t v) const { return fmt::format("{}", v); }
    std::string operator()(std::int64_t v) const { return fmt::format("{}", v); }
    std::string operator()(float v) const { return FloatText(v); }
    std::string operator()(double v) const { return FloatText(v); }
  };
  return std::visit(Visitor{}, value.Get());
}

bool IsNumeric(const AnalyticsValue& value) {
  return value.Is<std::int32_t>() || value.Is<std::int64_t>() || value.Is<float>() || value.Is<double>();
}

double AsDouble(const AnalyticsValue& value) {
  if (value.Is<std::int32_t>()) return value.As<std::int32_t>();
  // Integers beyond 2^53 may be rounded, as a double can't hold each of them exactly.
  if (value.Is<std::int64_t>()) return static_cast<double>(value.As<std::int64_t>());
  if (value.Is<float>()) return value.As<float>();
  if (value.Is<double>()) return value.As<double>();
  return 0.0;
}

std::string ToJsonText(const AnalyticsParameters& parameters) {
  std::string text = "{";
  for (const auto& [name, value] : parameters) {
    // A length above 1 means an entry already follows the brace, so the first gets no comma and an
    // empty list gives "{}".
    if (text.size() > 1) text += ',';
    text += nlohmann::json(name).dump() + ':' + ToJsonText(value);
  }
  return text + '}';
}

}  // namespace Corvane::Framework::Analytics
