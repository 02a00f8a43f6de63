/*
 * Turns the level's authored asset names into live objects for the level's handler. The verdict
 * asset is loaded on the first request and kept, while marks are spawned afresh and handed over
 * without being remembered here.
 */
#include "minigames/CauseOfDeath/CauseOfDeathMiniGame.h"

#include "engine/core/Log.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::CauseOfDeath {

const HintHelper& CauseOfDeathMiniGame::GetHintHelper() const {
  if (!helper_) {
    std::shared_ptr<const HintHelper> loaded = HintHelper::Load(hintHelper);
    if (!loaded) {
      engine::Debug::LogError("CauseOfDeathMiniGame '" + id + "': no verdict asset '" + hintHelper +
                              "'; the default texts and colours are used");
      // The defaults are cached like a loaded asset, so a missing one is logged once and not at
      // every request.
      loaded = std::make_shared<const HintHelper>();
    }
    helper_ = std::move(loaded);
  }
  return *helper_;
}

std::vector<BlackLightHint*> CauseOfDeathMiniGame::UniqueHintInstances() const {
  std::vector<BlackLightHint*> hints;
  for (const std::string& name : hintPFList) {
    BlackLightHint* hint = LevelSystem::SpawnAs<BlackLightHint>(kMiniGameName, this, name, nullptr);
    if (!hint) continue;
    if (editMode) hint->EnableEditmode();
    hints.push_back(hint);
  }
  return hints;
}

}  // namespace Corvane::MiniGames::CauseOfDeath
