#pragma once
// Test support: the framework composed as the game composes it with the mediation adapter
// announced, over settings that give every mediation unit and bidder slot an id, and the stand-in
// mediation SDK's calls with the game time they were made at.
//
//   testing::MediationRig rig;             // composed and started
//   rig.fw.engine.RunFor(2.0);             // the constructor preloads have loaded
//   rig.Service()->ForceToShowInterstitial();
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/JsonRecord.h"
#include "framework/ads/mediation/MediationAdapter.h"
#include "framework/ads/mediation/MediationSdk.h"
#include "framework/ads/mediation/MediationSdkHandler.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/lifecycle/StandInCallLog.h"
#include "tests/support/framework/FrameworkComposition.h"

namespace Corvane::Framework::testing {

/// The ids the rig's settings give (the running platform is Android).
struct MediationRigIds {
  static constexpr const char* Banner = "banner-unit";
  static constexpr const char* Interstitial = "inter-unit";
  static constexpr const char* Rewarded = "rewarded-unit";
  static constexpr const char* AppOpen = "open-unit";
  static constexpr const char* BidBanner = "bid-banner";
  static constexpr const char* BidVideo = "bid-video";
  static constexpr const char* BidRewarded = "bid-rewarded";
};

/// Announces the adapter for its own life.
class MediationAnnouncement {
 public:
  MediationAnnouncement() { Ads::Mediation::RegisterMediationAdapter(); }
  ~MediationAnnouncement() { Ads::Mediation::UnregisterMediationAdapter(); }
  MediationAnnouncement(const MediationAnnouncement&) = delete;
  MediationAnnouncement& operator=(const MediationAnnouncement&) = delete;
};

/// The settings with every id; `emptied` names units ("BannerAdUnit", ...) left without one.
inline std::shared_ptr<TeskFrameworkSettings> MediationRigSettings(const std::vector<std::string>& emptied = {}) {
  using Ids = MediationRigIds;
  const auto id = [&emptied](const char* unit, const char* value) {
    for (const auto& e : emptied) {
      if (e == unit) return engine::ordered_json{{"iOS", ""}, {"android", ""}};
    }
    return engine::ordered_json{{"iOS", value}, {"android", value}};
  };
  const engine::ordered_json authored = {
      {"mediationSdkKey", "rig-key"},
      {"mediationAdUnits",
       {{"BannerAdUnit", id("BannerAdUnit", Ids::Banner)},
        {"InterstitialAdUnit", id("InterstitialAdUnit", Ids::Interstitial)},
        {"RewardedVideoAdUnit", id("RewardedVideoAdUnit", Ids::Rewarded)},
        {"AppOpenAdUnit", id("AppOpenAdUnit", Ids::AppOpen)}}},
      {"bidderAppId", {{"iOS", "rig-bidder"}, {"android", "rig-bidder"}}},
      {"bidderAdUnits",
       {{"BannerAdUnit", id("BidBanner", Ids::BidBanner)},
        {"InterstitialAdUnit", id("BidVideo", Ids::BidVideo)},
        {"RewardedVideoAdUnit", id("BidRewarded", Ids::BidRewarded)},
        {"AppOpenAdUnit", {{"iOS", ""}, {"android", ""}}}}}};
  auto settings = std::make_shared<TeskFrameworkSettings>();
  EXPECT_TRUE(engine::TryFromJson(authored, *settings));
  return settings;
}

class MediationRig {
 public:
  /// `configData`: entries of the cached remote "TeskFrameworkConfigData"; `start`: false leaves
  /// the start to the test.
  explicit MediationRig(std::shared_ptr<TeskFrameworkSettings> settings = MediationRigSettings(),
                        const engine::ordered_json& configData = nullptr, bool start = true) {
    if (!configData.is_null()) fw.CacheConfiguration(engine::ordered_json{{"TeskFrameworkConfigData", configData}});
    fw.Compose([&settings](engine::di::Container& c) { c.Rebind<TeskFrameworkSettings>().FromInstance(settings); });
    if (start) fw.Start();
  }

  Ads::Mediation::MediationSdk& Sdk() { return fw.engine.Get<Ads::Mediation::MediationSdk>(); }
  std::shared_ptr<Ads::Mediation::MediationSdkHandler> Service() {
    return fw.Get<Ads::Mediation::MediationSdkHandler, Ads::IAdProvider>();
  }
  double Now() const { return static_cast<double>(fw.engine.GetClock().timeUs) / 1e6; }

  struct TimedCall {
    std::string call;
    double seconds = 0;
  };
  /// The stand-in mediation SDK's calls whose text starts with `prefix`, with their game time.
  std::vector<TimedCall> SdkCalls(const std::string& prefix) {
    std::vector<TimedCall> calls;
    for (const auto& entry : fw.Calls().Entries()) {
      if (entry.service == Ads::Mediation::MediationSdk::ClassName && entry.call.rfind(prefix, 0) == 0) {
        calls.push_back({entry.call, static_cast<double>(entry.frame) * engine::kDefaultDelta});
      }
    }
    return calls;
  }

  // Declared first so the announcement outlives the composition it was made for.
  MediationAnnouncement announcement;
  FrameworkComposition fw;
};

}  // namespace Corvane::Framework::testing
