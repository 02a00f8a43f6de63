/*
 * Hands popup code a gateway whose providers record what is asked of them. FakeGateway keeps one
 * instance of each and returns it on every call, so a test steers and reads the same objects that
 * the popup uses. A rewarded show stays open from ShowRewarded until End or Fail settles it.
 */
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
#include "tests/support/template/QuietAdProvider.h"
#include "tests/support/template/QuietGateway.h"

namespace Corvane::PopupSystem::testing {

using Framework::Ads::AdExtras;

class HeldAds : public Corvane::testing::QuietAdProvider {
 public:
  /// "placement level_index=N level_id=ID" per rewarded show, in order.
  std::vector<std::string> rewarded;
  // Null until the first show. Each new show replaces it, so End and Fail reach only the latest.
  std::shared_ptr<engine::CompletionSource<bool>> pending;

  // Returns false when no show was started or the latest is already settled, so a test can assert
  // that an ad was really open.
  bool End(bool result) { return pending && pending->TrySetResult(result); }
  bool Fail() { return pending && pending->TrySetException(std::runtime_error("no fill")); }

  engine::Task<bool> ShowRewarded(std::string placement, AdExtras extras) override {
    std::string call = placement;
    if (extras) {
      // The pairs follow the iteration order of extras, and tests compare the whole string, so a
      // change of order or format shows up there.
      for (const auto& [name, value] : *extras) call += " " + name + "=" + value.ToString();
    }
    rewarded.push_back(call);
    pending = std::make_shared<engine::CompletionSource<bool>>();
    return pending->Task();
  }
};

class CountingPrivacy : public Framework::Privacy::IPrivacyProvider {
 public:
  // Read at each query, so a change affects whoever asks afterwards.
  bool required = true;
  int dialogs = 0;
  bool IsOptionsDialogRequired() const override { return required; }
  engine::Task<> OnShowOptionsDialogButtonClicked() override {
    ++dialogs;
    co_return;
  }
  Framework::Privacy::TrackingAuthorization::Status GetTrackingStatus() const override {
    return Framework::Privacy::TrackingAuthorization::Status::Authorized;
  }
  engine::Task<std::shared_ptr<Framework::Privacy::IErasureAdapter>> RequestErasureAsync() override {
    return engine::Task<std::shared_ptr<Framework::Privacy::IErasureAdapter>>::FromResult(nullptr);
  }
  void ShowPrivacyPage() override {}
  bool IsPersonalizedOffersAllowed() const override { return false; }
  engine::Task<bool> IsErasureRequested() override { return engine::Task<bool>::FromResult(false); }
  bool IsPaymentServicesActApplicable() const override { return false; }
};

class FakeGateway : public Corvane::testing::QuietGateway {
 public:
  std::shared_ptr<HeldAds> ads = std::make_shared<HeldAds>();
  std::shared_ptr<CountingPrivacy> privacy = std::make_shared<CountingPrivacy>();
  std::shared_ptr<Framework::Analytics::RecordingAnalyticsProvider> analytics =
      std::make_shared<Framework::Analytics::RecordingAnalyticsProvider>();
  // Counts every OnGamePlayed call, whatever the event or flag passed with it.
  int gamesPlayed = 0;

  std::shared_ptr<Framework::Ads::IAdProvider> Ad() const override { return ads; }
  std::shared_ptr<Framework::Privacy::IPrivacyProvider> Privacy() const override { return privacy; }
  std::shared_ptr<Framework::Analytics::ITeskAnalyticsProvider> TeskAnalytics() const override { return analytics; }
  void OnGamePlayed(const std::shared_ptr<Framework::Analytics::GameEvent>&, bool) override { ++gamesPlayed; }
};

}  // namespace Corvane::PopupSystem::testing
