#pragma once
// A level that is a mini-game in a scene of its own, loaded additively over the game scene. Each
// mini-game derives its level class from it.
#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/BaseLevel.h"

namespace Corvane::LevelSystem {

class SceneLevel : public BaseLevel {
 public:
  static constexpr const char* ClassName = "SceneLevel";

  /// The path of the mini-game's scene.
  std::string scene;
  /// Empty shows no default hint.
  std::string defaultTutorialText;
  bool showOnStart = false;
  /// Played only after a rewarded ad, or skipped.
  bool isRewarded = false;
  /// The banner sprite's name.
  std::string rewardedPopupImage;
  std::string rewardedPopupHeader = "Title";
  std::string rewardedPopupText = "Lorem Ipsum Dolor Sit Amet";

  const std::string& Scene() const { return scene; }
  const std::string& DefaultTutorialText() const { return defaultTutorialText; }
  bool ShowOnStart() const { return showOnStart; }
  bool IsRewarded() const { return isRewarded; }
  const std::string& RewardedPopupImage() const { return rewardedPopupImage; }
  const std::string& RewardedPopupHeader() const { return rewardedPopupHeader; }
  const std::string& RewardedPopupText() const { return rewardedPopupText; }

  /// Subclasses append their own members to these.
  template <class L>
  static constexpr auto SceneLevelMembers() {
    return std::tuple{engine::JsonMember("id", &L::id),
                      engine::JsonMember("canRepeat", &L::canRepeat),
                      engine::JsonMember("scene", &L::scene),
                      engine::JsonMember("defaultTutorialText", &L::defaultTutorialText),
                      engine::JsonMember("showOnStart", &L::showOnStart),
                      engine::JsonMember("isRewarded", &L::isRewarded),
                      engine::JsonMember("rewardedPopupImage", &L::rewardedPopupImage),
                      engine::JsonMember("rewardedPopupHeader", &L::rewardedPopupHeader),
                      engine::JsonMember("rewardedPopupText", &L::rewardedPopupText)};
  }
  static constexpr auto JsonMembers() { return SceneLevelMembers<SceneLevel>(); }
};

}  // namespace Corvane::LevelSystem
