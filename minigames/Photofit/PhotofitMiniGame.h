#pragma once
// The line-up level's authored settings: the carousel's mode, the last wait before the result,
// the tutorial hand's height, the witness portrait, the end's haptics and whether the background
// darkens before the wrong-person mark.
#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::Photofit {

class PhotofitMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "PhotofitMiniGame";

  struct MiniGameSettings {
    /// The shown suspect is swapped in place with a grow tween; else the suspects slide sideways.
    bool createCharacterWithScale = false;
    /// Seconds between the end's feedback and the reported result.
    float completeLevelStartDelay = 1.0f;
    /// Canvas units.
    float tutorialHandYPosition = -200.0f;
    /// The witness portrait's texture name.
    std::string guiltyCharacterTexture;
    /// Haptic preset names ("Failure", "Success").
    std::string failHaptic = "Failure";
    std::string winHaptic = "Success";
    /// Darken the background before the wrong-person mark.
    bool willFade = true;

    ENGINE_JSON_MEMBERS(MiniGameSettings, createCharacterWithScale, completeLevelStartDelay, tutorialHandYPosition,
                        guiltyCharacterTexture, failHaptic, winHaptic, willFade)
  };

  MiniGameSettings miniGameSettings;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<PhotofitMiniGame>(),
                          std::tuple{engine::JsonMember("miniGameSettings", &PhotofitMiniGame::miniGameSettings)});
  }
};

}  // namespace Corvane::MiniGames::Photofit
