#pragma once
// Shows one set of objects while a rewarded ad is available and another while none is: applied
// when enabled, then on every change the ad service reports.
#include <memory>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ads/IAdProvider.h"

namespace Corvane {

class RewardedAvailabilityChecker final : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(RewardedAvailabilityChecker, onRewardedObjects, offRewardedObjects)
  std::vector<engine::Ref<engine::GameObject>> onRewardedObjects;
  std::vector<engine::Ref<engine::GameObject>> offRewardedObjects;

  /// Every on-object shown exactly when `available`, every off-object exactly when not.
  void Apply(bool available);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Kept while subscribed, so the event the handler sits on outlives the connection.
  std::shared_ptr<Framework::Ads::IAdProvider> ads_;
  engine::ScopedConnection availability_;
};

}  // namespace Corvane
