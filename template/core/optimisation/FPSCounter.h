#pragma once
// The frame-rate counter the optimisation service reads: a ring of the last frameRange frame
// samples (engine FrameRate), their average, highest and lowest, recomputed every frame.
#include <cstdint>
#include <vector>

#include "template/core/locator/BaseService.h"

namespace Corvane {

class FPSCounter : public BaseService<FPSCounter> {
 public:
  ENGINE_AUTHORED(FPSCounter, frameRange)
  /// Frames averaged; 0 or less counts as 1.
  int frameRange = 60;

  std::string SaveKeyPrefix() const override { return "Tesk.FPSCounter"; }

  int AverageFPS() const { return averageFPS_; }
  int HighestFPS() const { return highestFPS_; }
  int LowestFPS() const { return lowestFPS_; }

 protected:
  void Update() override;

 private:
  std::vector<int> fpsBuffer_;
  std::size_t fpsBufferIndex_ = 0;
  int averageFPS_ = 0;
  int highestFPS_ = 0;
  int lowestFPS_ = 0;
};

}  // namespace Corvane
