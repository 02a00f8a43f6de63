#pragma once
// The level event record the game template sends at every level start and end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace Corvane::Framework::Analytics
