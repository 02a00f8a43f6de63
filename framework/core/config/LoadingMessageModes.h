#pragma once
// How the start-up picks and rotates its loading messages; authored in the configuration record.
#include <cstdint>

namespace Corvane::Framework {

enum class LoadingMessageSelectionMode : std::int32_t {
  Sequential = 0,
  Random = 1,
  UniqueRandom = 2,
};

enum class LoadingMessageRotationTriggerMode : std::int32_t {
  IntervalBased = 0,
  StepBased = 1,
};

}  // namespace Corvane::Framework
