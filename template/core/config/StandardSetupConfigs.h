#pragma once
// The game template's remote-tunable record: the level set, the ad switches of the level flow,
// the quality optimiser's tuning and the pacing of the no-internet and gift popups. The asset
// authors every field; a remote entry "StandardSetupConfigs" carries only "activeGameSetup", so
// once one arrives every other field falls back to its built-in default, whatever was authored.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "framework/core/config/PylonConfigWrapper.h"

namespace Corvane {

namespace detail {

/// StandardSetupConfigs::StandardSetupConfigData; defined here so the record can name it as its base's argument.
struct StandardSetupConfigData : public Framework::IConfigurable {
  /// The level-set definition: a text holding a JSON array of {"id": ...}; "default" is no such
  /// JSON and makes the level service play its authored fallback set.
  std::string activeGameSetup = "default";
  /// Interstitial "gamescenereloaded" before the game scene reloads.
  bool hasAdOnGameSceneReload = true;
  bool hasAdInFirstLevel = false;
  /// Interstitial "levelcomplete" after a level's result.
  bool hasAdOnLevelComplete = false;
  bool hasAdOnMiniGameComplete = false;
  bool hasAdOnStepComplete = true;
  bool isOptimizationEnabled = true;
  /// Frames.
  std::int32_t qualityUpdateInterval = 300;
  /// Frames per second.
  std::int32_t lowFPSThreshold = 45;
  /// Frames.
  std::int32_t lowFPSFramesToIgnoreAtStart = 250;
  bool canPlayWithNoInternet = false;
  std::int32_t levelsBeforeNoInternetPopup = 1;
  /// Won levels between two gift popups.
  std::int32_t giftPopupFrequency = 6;

  /// The remote entry's members: only the level set is read from it.
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("activeGameSetup", &StandardSetupConfigData::activeGameSetup)};
  }
};

/// The authored asset's form of the same record: every field is authored.
struct AuthoredStandardSetupConfigData : StandardSetupConfigData {
  static constexpr auto JsonMembers() {
    using D = StandardSetupConfigData;
    using engine::JsonMember;
    return std::tuple{JsonMember("activeGameSetup", &D::activeGameSetup),
                      JsonMember("hasAdOnGameSceneReload", &D::hasAdOnGameSceneReload),
                      JsonMember("hasAdInFirstLevel", &D::hasAdInFirstLevel),
                      JsonMember("hasAdOnLevelComplete", &D::hasAdOnLevelComplete),
                      JsonMember("hasAdOnMiniGameComplete", &D::hasAdOnMiniGameComplete),
                      JsonMember("hasAdOnStepComplete", &D::hasAdOnStepComplete),
                      JsonMember("isOptimizationEnabled", &D::isOptimizationEnabled),
                      JsonMember("qualityUpdateInterval", &D::qualityUpdateInterval),
                      JsonMember("lowFPSThreshold", &D::lowFPSThreshold),
                      JsonMember("lowFPSFramesToIgnoreAtStart", &D::lowFPSFramesToIgnoreAtStart),
                      JsonMember("canPlayWithNoInternet", &D::canPlayWithNoInternet),
                      JsonMember("levelsBeforeNoInternetPopup", &D::levelsBeforeNoInternetPopup),
                      JsonMember("giftPopupFrequency", &D::giftPopupFrequency)};
  }
};

}  // namespace detail

class StandardSetupConfigs : public Framework::PylonConfigWrapper<detail::StandardSetupConfigData> {
 public:
  using StandardSetupConfigData = detail::StandardSetupConfigData;
  static constexpr const char* ClassName = "StandardSetupConfigs";
  /// The authored asset under content/resources.
  static constexpr const char* kResourceName = "StandardSetupConfigs";

  using PylonConfigWrapper::PylonConfigWrapper;
  StandardSetupConfigs(const StandardSetupConfigs&) = default;

  std::string RuleName() const override { return "StandardSetupConfigs"; }
  std::string ConfigName() const override { return "StandardSetupConfigs"; }

  /// The record with the values of the authored asset `name`; the built-in defaults when the
  /// asset is missing or cannot be read (the loader logs why).
  static std::shared_ptr<StandardSetupConfigs> FromResources(const std::string& name = kResourceName);
};

}  // namespace Corvane
