/*
 * Answers the whole ad interface with fixed values, so a fake derives from it and overrides just
 * the calls its test is about. Queries say no and show calls finish with false, apart from the
 * rewarded video, which is reported as available. The event accessors hand out references to
 * members of the object, and nothing here raises them. A test or fake does that through the
 * accessors, since the members are private.
 */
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
  using Placement = Framework::Ads::AppOpenPlacement;

  // The skip flags are fixed: the setters drop their argument, so this stays false even after a
  // set to true.
  bool IsRewardedSkipped() const override { return false; }
  void SetIsRewardedSkipped(bool) override {}
  bool IsInterstitialSkipped() const override { return false; }
  void SetIsInterstitialSkipped(bool) override {}
  // Six of the bool events share unused_, so raising one of them reaches the listeners of the
  // other five too. A fake that raises more than one kind has to override the accessors with
  // events of its own.
  engine::Event<bool>& OnAppOpenAvailabilityChanged() override { return unused_; }
  // Has an event of its own, so raising rewarded availability reaches no listener of the shared
  // event.
  engine::Event<bool>& OnRewardedAvailabilityChanged() override { return availability_; }
  engine::Event<bool>& OnInterstitialAvailabilityChanged() override { return unused_; }
  engine::Event<bool>& OnPortfolioAvailabilityChanged() override { return unused_; }
  engine::Event<float, float>& OnBannerLoaded() override { return bannerLoaded_; }
  engine::Event<>& OnBannerFailed() override { return bannerFailed_; }
  engine::Event<bool>& OnInterstitialShown() override { return unused_; }
  engine::Event<bool>& OnRewardedShown() override { return unused_; }
  engine::Event<bool>& OnAppOpenShown() override { return unused_; }
  bool IsReady() const override { return false; }
  void InitializeBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void StartAutoRefresh() override {}
  void StopAutoRefresh() override {}
  bool CanShowInterstitial(const std::string&) override { return false; }
  engine::Task<bool> ShowInterstitial(std::string, bool, AdExtras) override { co_return false; }
  bool HasInterstitial(const std::string&) const override { return false; }
  bool HasAppOpen(const std::string&) const override { return false; }
  bool CanShowAppOpen(Placement, const std::string&) override { return false; }
  engine::Task<bool> ShowAppOpen(Placement, std::string, AdExtras) override { co_return false; }
  engine::Task<bool> ForceToShowAppOpen() override { co_return false; }
  bool WillShowAppOpen(Placement) override { return false; }
  // Neither callback is ever called, so code that waits for one of them gets no answer from this
  // provider.
  void ShowPortfolio(std::string, std::function<void(bool)>, std::function<void()>, AdExtras) override {}
  bool HasPortfolio(const std::string&) const override { return false; }
  // Ends with false although HasRewardedVideo says true; a fake that wants a successful show
  // overrides this.
  engine::Task<bool> ShowRewarded(std::string, AdExtras) override { co_return false; }
  bool HasRewardedVideo(const std::string&) const override { return true; }
  int GetSecondsSinceLastAd() const override { return 0; }
  void IncreaseInterstitialCounter() override {}
  void OnApplicationPaused(bool) override {}
  void ShowMediationDebugger() override {}
  void ShowCreativeDebugger() override {}
  engine::Task<bool> ForceToShowInterstitial() override { co_return false; }
  void DestroyAds() override {}
  bool IsBannerShowing() const override { return false; }
  // Writes -1 even though it returns false, so the caller's variable does not keep its old value.
  bool TryGetBannerHeight(float& height, bool) const override {
    height = -1;
    return false;
  }
  bool ShouldShowConsent() const override { return false; }
  void SetConsent(bool) override {}
  engine::Task<> GameReadyToStart() override { co_return; }
  void AddCustomInterstitialCondition(std::function<bool()>) override {}
  bool IsBannerLoaded() const override { return false; }
  void Dispose() override {}

 private:
  engine::Event<bool> availability_;
  engine::Event<bool> unused_;
  engine::Event<float, float> bannerLoaded_;
  engine::Event<> bannerFailed_;
};

}  // namespace Corvane::testing
