#pragma once
// The autopsy report level's authored settings: which body is framed, the body template, the
// signature and view finder tuning, the two cameras and the wait before the result.
#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "minigames/AutopsyReport/AutopsyReportScriptables.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::AutopsyReport {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "AutopsyReport";

/// The two steps of the level.
enum class MiniGameState : int { SnapPhoto = 0, DrawSign = 1 };

class AutopsyReportMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "AutopsyReportMiniGame";

  struct MiniGameSettings {
    /// Frames the male body's required part (the view finder's entry 0), else the female's (1).
    bool isMale = true;
    /// Seconds from the done button to the result.
    float completeLevelDelay = 1.0f;
    /// Prefab of the body, made under the handler when the level starts.
    std::string character;
    SignAreaScriptable signAreaScriptable;
    ViewFinderScriptable viewFinderScriptable;
    AutopsyReportCameraScriptable reportCameraScriptable;
    AutopsyRenderCameraScriptable renderCameraScriptable;

    ENGINE_JSON_MEMBERS(MiniGameSettings, isMale, completeLevelDelay, character, signAreaScriptable,
                        viewFinderScriptable, reportCameraScriptable, renderCameraScriptable)
  };

  MiniGameSettings miniGameSettings;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<AutopsyReportMiniGame>(),
                          std::tuple{engine::JsonMember("miniGameSettings", &AutopsyReportMiniGame::miniGameSettings)});
  }
};

}  // namespace Corvane::MiniGames::AutopsyReport
