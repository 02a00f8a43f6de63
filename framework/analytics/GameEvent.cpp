/*
 * Holds the logic of the level and ad records: merging parameters into a progression event,
 * writing its measures as JSON, timing a level and sorting ads by type. ProgressionValue builds on
 * NumericEventParams, and ToString on ProgressionValue.
 */
#include "framework/analytics/GameEvent.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace Corvane::Framework::Common {

std::string_view ToString(StartType type) {
  switch (type) {
    case StartType::First: return "First";
    case StartType::Retry: return "Retry";
    case StartType::Continue: return "Continue";
  }
  return {};
}

std::string_view ToString(EndType type) {
  switch (type) {
    case EndType::Success: return "Success";
    case EndType::Fail: return "Fail";
    case EndType::Quit: return "Quit";
    case EndType::Skip: return "Skip";
  }
  return {};
}

}  // namespace Corvane::Framework::Common

namespace Corvane::Framework::Analytics {
namespace {

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

// Halves move away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double RoundHalfAwayFromZero2(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace

void ProgressionEvent::AddParam(const std::string& name, const AnalyticsValue& value, bool overrideExisting) {
  if (value.IsAbsent()) return;
  if (EventParams.Has(name) && !overrideExisting) return;
  EventParams.Set(name, value);
}

void ProgressionEvent::AddParams(const AnalyticsParameters& parameters, bool overrideExisting) {
  for (const auto& [name, value] : parameters) AddParam(name, value, overrideExisting);
}

std::vector<std::pair<std::string, double>> ProgressionEvent::NumericEventParams() const {
  std::vector<std::pair<std::string, double>> numeric;
  for (const auto& [name, value] : EventParams) {
    if (IsNumeric(value)) numeric.emplace_back(name, AsDouble(value));
  }
  return numeric;
}

AnalyticsParameters ProgressionEvent::NonNumericEventParams() const {
  AnalyticsParameters other;
  for (const auto& [name, value] : EventParams) {
    // The exact complement of NumericEventParams, so each parameter lands in one of the two
    // results.
    if (!IsNumeric(value)) other.Set(name, value);
  }
  return other;
}

std::string ProgressionEvent::ProgressionValue() const {
  std::vector<std::pair<std::string, double>> items{{"duration", RoundHalfAwayFromZero2(duration)},
                                                    {"attempt", RoundHalfAwayFromZero2(attempt)}};
  for (auto& item : NumericEventParams()) items.push_back(std::move(item));
  std::string json = "[";
  for (const auto& [key, value] : items) {
    // Tested after rounding, so a duration of 0.004 is left out. With type "Success", a duration
    // of 12.346 appears as "Success_duration" with 12.35.
    if (value == 0.0) continue;
    // A length above 1 means an entry already follows the opening bracket.
    if (json.size() > 1) json += ',';
    const std::string typedKey = ProgressionType ? *ProgressionType + "_" + key : key;
    // dump() adds the quotes and escapes the key.
    json += "{\"key\":" + nlohmann::json(typedKey).dump() + ",\"value\":" + JsonNumber(value) + "}";
  }
  return json + "]";
}

std::string ProgressionEvent::ToString() const {
  // Lower-cases the finished line, parameter names and values included, so it cannot be read back
  // exactly.
  return Lower(fmt::format("Progression01: {0} -- Progression02: {1} -- ProgressionType: {2} -- ProgressionValue: {3} "
                           "-- EventParams: {4}",
                           Progression01, Progression02, ProgressionType.value_or(""), ProgressionValue(),
                           ToJsonText(EventParams)));
}

void CustomDuration::Tick() {
  // Microseconds become seconds: a frame of 16,667 adds about 0.0167.
  duration_ += static_cast<float>(static_cast<double>(engine::Engine::Current().GetClock().deltaUs) / 1e6);
}

// Matches parts of the type, ignoring case, so "Leaderboard" counts as a banner too.
bool ImpressionData::IsBanner() const {
  const std::string type = Lower(Trimmed(ADType));
  return type.find("banner") != std::string::npos || type.find("leader") != std::string::npos;
}

bool ImpressionData::IsInterstitial() const { return Lower(Trimmed(ADType)).find("inter") != std::string::npos; }

// The three tests are independent: "rewarded_interstitial" passes this one and IsInterstitial.
bool ImpressionData::IsRewarded() const { return Lower(Trimmed(ADType)).find("rewarded") != std::string::npos; }

}  // namespace Corvane::Framework::Analytics
