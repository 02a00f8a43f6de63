#pragma once
// The interrogation level's authored settings: its questions and their answers (asset names,
// answer i belongs to question i), the suspect's template, the wait before the verdict counts and
// the texts of the interrogation bubble and the verdict buttons.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::LieDetector {

class LieDetectorMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "LieDetectorMiniGame";

  struct MiniGameSettings {
    /// Asset names of the questions, in the order they are asked.
    std::vector<std::string> questionScriptables;
    /// Asset names of the answers, parallel to the questions.
    std::vector<std::string> answerScriptables;
    /// Prefab of the suspect.
    std::string suspectCharacter;
    /// Seconds between the verdict tap and the reported result.
    float completeLevelDelay = 1.0f;
    std::string interrogateText;
    std::string guiltyButtonText;
    std::string innocentButtonText;

    ENGINE_JSON_MEMBERS(MiniGameSettings, questionScriptables, answerScriptables, suspectCharacter, completeLevelDelay,
                        interrogateText, guiltyButtonText, innocentButtonText)
  };

  MiniGameSettings miniGameSettings;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<LieDetectorMiniGame>(),
                          std::tuple{engine::JsonMember("miniGameSettings", &LieDetectorMiniGame::miniGameSettings)});
  }
};

}  // namespace Corvane::MiniGames::LieDetector
