#pragma once
// Test support: the framework as the template popups reach it (the published gateway with an ad
// service whose rewarded shows the test ends by hand, a privacy service and analytics), nothing else.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "framework/ads/IAdProvider.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "framework/privacy/IPrivacyProvider.h"

namespace Corvane::PopupSystem::testing {

using Framework::Ads::AdExtras;

class HeldAds : public Framework::Ads::IAdProvider {
 public:
  /// "placement level_index=N level_id=ID" per rewarded show, in order.
  std::vector<std::string> rewarded;
  std::shared_ptr<engine::CompletionSource<bool>> pending;

  bool End(bool result) { return pending && pending->TrySetResult(result); }
  bool Fail() { return pending && pending->TrySetException(std::runtime_error("no fill")); }

  engine::Task<bool> ShowRewarded(std::string placement, AdExtras extras) override {
    std::string call = placement;
    if (extras) {
      for (const auto& [name, value] : *extras) call += " " + name + "=" + value.ToString();
    }
    rewarded.push_back(call);
    pending = std::make_shared<engine::CompletionSource<bool>>();
    return pending->Task();
  }

  void IncreaseInterstitialCounter() override {}
  engine::Task<bool> ShowInterstitial(std::string, bool, AdExtras) override { co_return false; }
  bool HasRewardedVideo(const std::string&) const override { return true; }
  engine::Event<bool>& OnRewardedAvailabilityChanged() override { return availability_; }
  void OnApplicationPaused(bool) override {}
  engine::Task<bool> ShowAppOpen(Framework::Ads::AppOpenAdDisplayConditions::Placement, std::string,
                                 AdExtras) override {
    co_return false;
  }
  bool WillShowAppOpen(Framework::Ads::AppOpenAdDisplayConditions::Placement) const override { return false; }
  bool CanShowAppOpen(Framework::Ads::AppOpenAdDisplayConditions::Placement, const std::string&) const override {
    return false;
  }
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

class CountingPrivacy : public Framework::Privacy::IPrivacyProvider {
 public:
  bool required = true;
  int dialogs = 0;
  bool IsOptionsDialogRequired() const override { return required; }
  engine::Task<> OnShowOptionsDialogButtonClicked() override {
    ++dialogs;
    co_return;
  }
};

class FakeGateway : public Framework::ITeskFrameworkGateway, public Framework::ITeskFrameworkGateway::ITeskFrameworkServices {
 public:
  std::shared_ptr<HeldAds> ads = std::make_shared<HeldAds>();
  std::shared_ptr<CountingPrivacy> privacy = std::make_shared<CountingPrivacy>();
  std::shared_ptr<Framework::Analytics::RecordingAnalyticsProvider> analytics =
      std::make_shared<Framework::Analytics::RecordingAnalyticsProvider>();

  std::shared_ptr<Framework::Ads::IAdProvider> Ad() const override { return ads; }
  std::shared_ptr<Framework::Privacy::IPrivacyProvider> Privacy() const override { return privacy; }
  std::shared_ptr<Framework::TeskPylon::ISessionProvider> Session() const override { return nullptr; }
  std::shared_ptr<Framework::Services::IRatingProvider> Rating() const override { return nullptr; }
  std::shared_ptr<Framework::TeskPylon::ILiveOpsCalendarProvider> LiveOpsCalendar() const override { return nullptr; }
  std::shared_ptr<Framework::TeskPylon::IStorageProvider> Storage() const override { return nullptr; }
  std::shared_ptr<Framework::TeskPylon::IAssetsProvider> Assets() const override { return nullptr; }
  std::shared_ptr<Framework::TeskPylon::IAppConfigurationProvider> AppConfiguration() const override { return nullptr; }
  std::shared_ptr<Framework::Services::IDeepLinkProvider> DeepLink() const override { return nullptr; }
  std::shared_ptr<Framework::Analytics::ITeskAnalyticsProvider> TeskAnalytics() const override { return analytics; }
  std::shared_ptr<Framework::Services::ISupportProvider> Support() const override { return nullptr; }
  std::shared_ptr<Framework::Services::INotificationProvider> Notification() const override { return nullptr; }

  engine::Event<bool>& OnPauseChanged() override { return pause_; }
  engine::Event<bool>& OnFocusChanged() override { return focus_; }
  engine::Event<>& OnBeforeRestart() override { return restart_; }
  bool IsReady() const override { return true; }
  const Framework::ITeskFrameworkGateway::ITeskFrameworkServices& Services() const override { return *this; }
  void Restart() override {}
  void OnGamePlayed(const std::shared_ptr<Framework::Analytics::GameEvent>&, bool) override { ++gamesPlayed; }

  int gamesPlayed = 0;

 private:
  engine::Event<bool> pause_;
  engine::Event<bool> focus_;
  engine::Event<> restart_;
};

}  // namespace Corvane::PopupSystem::testing
