#pragma once
// The frame-rate sample of the frame: the whole part of 1 / the frame's unscaled duration in
// seconds, truncated toward zero. A frame of 0 µs samples as kMaxSample (the rate of a 1 µs
// frame, the finest the clock tells). Tests may script the samples instead of timing frames.
#include <functional>

#include "engine/core/Engine.h"

namespace engine {

class FrameRate : public Facility {
 public:
  explicit FrameRate(Engine& engine) : engine_(engine) {}
  static constexpr int kMaxSample = 1'000'000;

  /// The current engine's.
  static FrameRate& Current();

  /// This frame's sample: the script's value when one is set, else measured.
  int Sample() const;
  /// The sample of a frame lasting `unscaledDeltaUs` microseconds.
  static int SampleOf(std::int64_t unscaledDeltaUs);
  /// Samples come from `script` (called once per Sample); null: measured again.
  void Script(std::function<int()> script) { script_ = std::move(script); }

 private:
  Engine& engine_;
  std::function<int()> script_;
};

}  // namespace engine
