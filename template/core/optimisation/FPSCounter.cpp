/*
 * Puts one sample per update into a ring and rescans the whole ring, so the getters return figures
 * that hold until the next update.
 */
#include "template/core/optimisation/FPSCounter.h"

#include <algorithm>
#include <numeric>

#include "engine/quality/FrameRate.h"

namespace Corvane {

void FPSCounter::Update() {
  if (frameRange <= 0) frameRange = 1;
  // Also true on the first update. The new zeros count until overwritten: with 60 slots, a first
  // sample of 120 gives average 2 and lowest 0.
  if (fpsBuffer_.size() != static_cast<std::size_t>(frameRange)) {
    fpsBuffer_.assign(static_cast<std::size_t>(frameRange), 0);
    fpsBufferIndex_ = 0;
  }
  fpsBuffer_[fpsBufferIndex_] = engine::FrameRate::Current().Sample();
  fpsBufferIndex_ = (fpsBufferIndex_ + 1) % fpsBuffer_.size();

  // Samples reach a million each; the sum is kept wide.
  const double sum = std::accumulate(fpsBuffer_.begin(), fpsBuffer_.end(), 0.0);
  averageFPS_ = static_cast<int>(static_cast<float>(sum) / static_cast<float>(frameRange));
  highestFPS_ = std::max(0, *std::max_element(fpsBuffer_.begin(), fpsBuffer_.end()));
  lowestFPS_ = *std::min_element(fpsBuffer_.begin(), fpsBuffer_.end());
}

}  // namespace Corvane
