#pragma once
// Adapts the engine's quality level to the device: one step up shortly after start when the
// measured frame rate is above the threshold, one step down (with a pause between steps)
// whenever it falls to the threshold. The level is saved, so the next start begins there. The
// thresholds come from the template configuration record, read at every use. The service's
// object must carry the FPSCounter too.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/locator/BaseService.h"
#include "template/core/optimisation/FPSCounter.h"

namespace Corvane {

class OptimizationService : public BaseService<OptimizationService>, public engine::di::IInjectable {
 public:
  std::string SaveKeyPrefix() const override { return "Tesk.OptimizationService"; }

  void Inject(engine::di::Container& container) override;
  /// For tests and code without a container.
  void Construct(std::shared_ptr<StandardSetupConfigs> configs) { configs_ = std::move(configs); }

  /// Base; when enabled: applies the saved level and starts the start-up routine; when
  /// disabled: switches the counter off and does nothing else.
  void Initialize() override;

  // The record's values (its built-in defaults without a record).
  bool isOptimizationEnabled() const;
  std::int32_t qualityUpdateInterval() const;
  std::int32_t lowFPSThreshold() const;
  std::int32_t framesToIgnoreAtStart() const;

  /// "Tesk.OptimizationService.CurrentQualityLevel"; the engine's level when absent.
  std::int32_t CurrentQualityLevel() const;
  /// Only stores.
  void SetCurrentQualityLevel(std::int32_t level);

  bool ShouldIgnoreOptimization() const;
  bool CanUpdateQuality() const;
  bool CanDecreaseQuality() const;
  bool CanIncreaseQuality() const;

  /// One engine level down (expensive changes applied), stored, logged.
  void DecreaseQualityLevel();
  /// One engine level up, stored, logged.
  void IncreaseQualityLevel();
  /// Starts the start-up routine.
  void IncreaseQualityAtStartIfPossible();
  /// MSAA 4 / 1 on the current level's pipeline asset; InvalidCastException (nothing changed)
  /// when that asset has no anti-aliasing setting.
  void EnableMSAA();
  void DisableMSAA();

  std::int64_t FrameWhenQualityUpdated() const { return frameWhenQualityUpdated_; }

  /// Process-wide flags; false when the application starts.
  static bool IsQualitySetAtStart();
  static bool QualityIncreaseIsLocked();
  /// Back to the start of a run (tests; the engine's shutdown also resets them).
  static void ResetRunFlags();

 protected:
  void Update() override;

 private:
  engine::Routine StartUpRoutine();
  void SetMsaa(int samples);
  const StandardSetupConfigs::StandardSetupConfigData& Config() const;

  std::shared_ptr<StandardSetupConfigs> configs_;
  engine::Ref<FPSCounter> fpsCounter_;
  std::int64_t frameWhenQualityUpdated_ = 0;
};

}  // namespace Corvane
