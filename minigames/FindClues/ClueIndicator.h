#pragma once
// One slot of the row of found clues: the clue's icon, and the screen point its clue flies to.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "minigames/FindClues/FindCluesMiniGame.h"

namespace Corvane::MiniGames::FindClues {

class ClueIndicator : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ClueIndicator, icon, border, completeIcon, completeColor, target)

  /// Frames before the flight target is placed, so the row has been laid out.
  static constexpr int kPlaceTargetFrames = 25;

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> border;
  /// Transparent until the clue has arrived.
  engine::Ref<engine::Image> completeIcon;
  engine::Color completeColor{0.2f, 0.8f, 0.3f, 1.0f};
  /// Prefab of the flight target.
  std::string target;

  engine::Ref<engine::RectTransform> Tartget;
  ClueType clueType = ClueType::Pistol;

  void Init(ClueType type, const engine::Sprite& sprite);
  /// Places the flight target under `parent` after kPlaceTargetFrames frames.
  engine::Routine PlaceTarget(engine::Ref<engine::Transform> parent);
  void Complete();
};

}  // namespace Corvane::MiniGames::FindClues
