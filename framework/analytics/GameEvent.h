#pragma once
// The level event record the game template sends at every level start and end.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/analytics/AnalyticsParameters.h"

namespace Corvane::Framework::Common {

/// How a level was started; only the names travel, as a progression type.
enum class StartType : std::int32_t { First = 0, Retry = 1, Continue = 2 };
/// How a level ended; only the names travel, as a progression type.
enum class EndType : std::int32_t { Success = 0, Fail = 1, Quit = 2, Skip = 3 };

/// "First", "Retry", "Continue".
std::string_view ToString(StartType type);
/// "Success", "Fail", "Quit", "Skip".
std::string_view ToString(EndType type);

}  // namespace Corvane::Framework::Common

namespace Corvane::Framework::Analytics {

/// One progression report: two labels, a type and extra parameters.
class ProgressionEvent {
 public:
  virtual ~ProgressionEvent() = default;

  std::string Progression01;
  std::string Progression02;
  /// A StartType or EndType name; none means no type.
  std::optional<std::string> ProgressionType;
  /// Seconds spent; 0 when not measured.
  float duration = 0.0f;
  std::int32_t attempt = 1;
  AnalyticsParameters EventParams;

  bool HasParam(std::string_view name) const { return EventParams.Has(name); }
  /// An absent value is ignored; an existing name keeps its value unless overrideExisting.
  void AddParam(const std::string& name, const AnalyticsValue& value, bool overrideExisting = false);
  void AddParams(const AnalyticsParameters& parameters, bool overrideExisting = false);

  /// The numeric parameters (integers and floats), as doubles, in their order.
  std::vector<std::pair<std::string, double>> NumericEventParams() const;
  /// Every other parameter (texts, booleans), unchanged.
  AnalyticsParameters NonNumericEventParams() const;
  /// The JSON list of the non-zero measures: duration (rounded to 2 places), attempt, then the
  /// numeric parameters, each keyed with the progression type in front when there is one.
  std::string ProgressionValue() const;
  /// The one-line log form, lower-cased.
  std::string ToString() const;
};

/// The progression event of one level. Shared (std::shared_ptr) because the analytics facade
/// fills in the measured duration of the caller's own event.
class GameEvent : public ProgressionEvent {
 public:
  GameEvent(std::int32_t levelIndex, std::string levelId) : LevelIndex(levelIndex), LevelId(std::move(levelId)) {}

  /// The saved 0-based level number of the level played.
  std::int32_t LevelIndex;
  /// The id of the level asset played.
  std::string LevelId;
};

/// The open timer of one level; advances by the scaled frame time at each Tick.
class CustomDuration {
 public:
  CustomDuration(std::int32_t levelIndex, std::string levelId) : levelIndex_(levelIndex), levelId_(std::move(levelId)) {}
  float Duration() const { return duration_; }
  /// Same level number and the same id, letter case included.
  bool IsEqual(std::int32_t levelIndex, const std::string& levelId) const {
    return levelIndex_ == levelIndex && levelId_ == levelId;
  }
  void Tick();

 private:
  std::int32_t levelIndex_;
  std::string levelId_;
  float duration_ = 0.0f;
};

/// One ad display, click or revenue report.
struct ImpressionData {
  std::string MediationType;
  std::string ADType;
  double Revenue = 0.0;
  std::string NetworkName;
  std::string Placement;
  std::optional<AnalyticsParameters> Extras;

  bool IsBanner() const;
  bool IsInterstitial() const;
  bool IsRewarded() const;
};

}  // namespace Corvane::Framework::Analytics
