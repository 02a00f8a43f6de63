#pragma once
// The morgue level's authored settings: its marks (in the order of the question's answers), the
// asset of verdict texts and colours, and the authoring mode that shows every mark at once.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "minigames/CauseOfDeath/HintHelper.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::CauseOfDeath {

class BlackLightHint;

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "CauseOfDeath";

class CauseOfDeathMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "CauseOfDeathMiniGame";

  /// Every mark is made already revealed, for placing marks; such a level never asks its question.
  bool editMode = false;
  /// Prefabs of the marks, in the order of the question's answers.
  std::vector<std::string> hintPFList;
  /// Asset name of the verdict texts and colours.
  std::string hintHelper;

  /// The verdict asset, read once; the defaults, with an error naming the asset, when it is
  /// missing or unreadable.
  const HintHelper& GetHintHelper() const;

  /// A new mark from each prefab, in list order, at the prefab's own place; in edit mode each is
  /// shown at once. A prefab that is missing or holds no mark is left out with an error naming it.
  /// Every call makes new marks.
  std::vector<BlackLightHint*> UniqueHintInstances() const;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<CauseOfDeathMiniGame>(),
                          std::tuple{engine::JsonMember("editMode", &CauseOfDeathMiniGame::editMode),
                                     engine::JsonMember("hintPFList", &CauseOfDeathMiniGame::hintPFList),
                                     engine::JsonMember("hintHelper", &CauseOfDeathMiniGame::hintHelper)});
  }

 private:
  mutable std::shared_ptr<const HintHelper> helper_;
};

}  // namespace Corvane::MiniGames::CauseOfDeath
