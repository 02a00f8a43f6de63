#pragma once
// Applies the device settings of the game scene and answers platform and network questions.
#include "template/core/locator/BaseService.h"

namespace Corvane {

class ApplicationService : public BaseService<ApplicationService> {
 public:
  static constexpr int kTweenCapacity = 250;
  static constexpr int kSequenceCapacity = 100;
  /// Screen sleep time-out meaning "never dim".
  static constexpr int kNeverSleep = -1;
  static constexpr int kLowEndFrameRate = 30;
  static constexpr int kFrameRate = 60;
  /// Widest screen, in pixels, still counted as low-end with a single processor.
  static constexpr int kLowEndMaxWidth = 600;

  void Initialize() override;
  void DeInitialize() override;
  /// 30 frames per second on a single-processor device at most 600 pixels wide, else 60.
  void SetFrameRate();
  /// Unloads unreferenced assets; nothing in the template calls it.
  void CollectGarbage();

  /// Fixed when the application is built: this is the Android build.
  static bool Android();
  static bool iOS();
  /// False only when no network is reachable; tests no server.
  static bool HasInternetReachability();

  ENGINE_AUTHORED(ApplicationService)
};

}  // namespace Corvane
