#include "framework/analytics/AnalyticsParameters.h"

#include <fmt/format.h>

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

std::ostream& operator<<(std::ostream& out, const AnalyticsValue& value) {
  if (value.Is<std::string>()) return out << '"' << value.As<std::string>() << '"';
  if (value.IsAbsent()) return out << "<absent>";
  return out << value.ToString();
}

void AnalyticsParameters::Set(std::string name, AnalyticsValue value) {
  for (auto& entry : entries_) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(name), std::move(value));
}

const AnalyticsValue* AnalyticsParameters::Find(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.first == name) return &entry.second;
  }
  return nullptr;
}

bool AnalyticsParameters::Remove(std::string_view name) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == name) {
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
