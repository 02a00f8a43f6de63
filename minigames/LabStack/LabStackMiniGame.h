#pragma once
// The test-tube level's authored settings: its rack template, which of the two layouts it uses,
// the wait from the racks' return to the result and the drag hint's ends.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::LabStack {

enum class PlayableCount : int { Five = 0, Four = 1 };

class LabStackMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "LabStackMiniGame";

  struct MiniGameSettings {
    /// Seconds from the start of the racks' return to the result.
    float completeMiniGameDelay = 2.5f;
    /// 0 five racks, 1 four racks (PlayableCount).
    int playableCount = static_cast<int>(PlayableCount::Four);
    /// The prefab holding the racks and loose tubes.
    std::string levelPrefab;
    /// The drag hint's start and end, canvas units.
    std::vector<float> tutorialHandStart{0.0f, -300.0f};
    std::vector<float> tutorialHandEnd{0.0f, 200.0f};

    PlayableCount Count() const { return static_cast<PlayableCount>(playableCount); }

    ENGINE_JSON_MEMBERS(MiniGameSettings, completeMiniGameDelay, playableCount, levelPrefab, tutorialHandStart,
                        tutorialHandEnd)
  };

  MiniGameSettings miniGameSettings;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<LabStackMiniGame>(),
                          std::tuple{engine::JsonMember("miniGameSettings", &LabStackMiniGame::miniGameSettings)});
  }
};

}  // namespace Corvane::MiniGames::LabStack
