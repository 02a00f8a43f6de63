#pragma once
// Test support: an ad provider that has a rewarded video for every placement and does nothing
// else, for fakes that only script the rewarded show.
#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/ads/IAdProvider.h"

namespace Corvane::testing {

class QuietAdProvider : public Framework::Ads::IAdProvider {
 public:
  using AdExtras = Framework::Ads::AdExtras;
  using Placement = Framework::Ads::AppOpenAdDisplayConditions::Placement;

  engine::Task<bool> ShowRewarded(std::string, AdExtras) override { co_return false; }
  void IncreaseInterstitialCounter() override {}
  engine::Task<bool> ShowInterstitial(std::string, bool, AdExtras) override { co_return false; }
  bool HasRewardedVideo(const std::string&) const override { return true; }
  engine::Event<bool>& OnRewardedAvailabilityChanged() override { return availability_; }
  void OnApplicationPaused(bool) override {}
  engine::Task<bool> ShowAppOpen(Placement, std::string, AdExtras) override { co_return false; }
  bool WillShowAppOpen(Placement) const override { return false; }
  bool CanShowAppOpen(Placement, const std::string&) const override { return false; }
  bool IsRewardedSkipped() const override { return false; }
  void SetIsRewardedSkipped(bool) override {}
  bool IsInterstitialSkipped() const override { return false; }
  void SetIsInterstitialSkipped(bool) override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  engine::Task<bool> ForceToShowInterstitial() override { co_return false; }
  engine::Task<bool> ForceToShowAppOpen() override { co_return false; }
  void ShowPortfolio(std::string, std::function<void()>, std::function<void()>, AdExtras) override {}
  void ShowMediationDebugger() override {}
  void ShowCreativeDebugger() override {}

 private:
  engine::Event<bool> availability_;
};

}  // namespace Corvane::testing
