/*
 * Asks the ad service on enable whether a rewarded video is ready, shows the matching object list,
 * and lets the service's change event repeat that until disable.
 */
#include "template/ui/buttons/RewardedAvailabilityChecker.h"

#include <string>

#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/game/TeskFrameworkWrapper.h"

namespace Corvane {

void RewardedAvailabilityChecker::Apply(bool available) {
  for (const auto& object : onRewardedObjects) {
    if (engine::GameObject* o = object.Get()) o->SetActive(available);
  }
  for (const auto& object : offRewardedObjects) {
    if (engine::GameObject* o = object.Get()) o->SetActive(!available);
  }
}

void RewardedAvailabilityChecker::OnEnable() {
  const auto gateway = GameSystem::TeskFrameworkWrapper::FrameworkGateway();
  ads_ = gateway ? gateway->Services().Ad() : nullptr;
  // Without an ad service there is no ad to offer.
  if (!ads_) {
    Apply(false);
    return;
  }
  // The event reports changes only, so the state at this moment has to be read once by hand.
  Apply(ads_->HasRewardedVideo(std::string()));
  availability_ = engine::Connect(ads_->OnRewardedAvailabilityChanged(), [this](bool available) { Apply(available); });
}

void RewardedAvailabilityChecker::OnDisable() {
  // The connection goes first, while ads_ still holds the service that owns the event.
  availability_.Reset();
  ads_.reset();
}

}  // namespace Corvane
