#include "engine/quality/FrameRate.h"

namespace engine {

FrameRate& FrameRate::Current() { return Engine::Current().Get<FrameRate>(); }

int FrameRate::Sample() const {
  if (script_) return script_();
  return SampleOf(engine_.GetClock().unscaledDeltaUs);
}

int FrameRate::SampleOf(std::int64_t unscaledDeltaUs) {
  // 1 / 0 has no whole part; a frame too short to time is as fast as the clock can tell.
  if (unscaledDeltaUs <= 0) return kMaxSample;
  return static_cast<int>(1'000'000 / unscaledDeltaUs);
}

}  // namespace engine
