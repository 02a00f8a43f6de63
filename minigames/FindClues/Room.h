#pragma once
// The furnished room of a search level: the holders clues are placed in, the furniture the
// player acts on and the pulses that point at it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "minigames/FindClues/FindCluesMiniGame.h"
#include "minigames/FindClues/InteractableTweenHandler.h"
#include "minigames/FindClues/Interactables.h"

namespace Corvane::MiniGames::FindClues {

/// The pose a clue of `clueType` takes inside a holder.
struct ClueHolderPositionData {
  ClueType clueType = ClueType::Pistol;
  glm::vec3 localPosition{0.0f};
  /// Euler angles, degrees.
  glm::vec3 localRotation{0.0f};
  glm::vec3 localScale{1.0f};
};

class ClueHolder : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ClueHolder, positionData, holderType)

  std::vector<ClueHolderPositionData> positionData;
  ClueHolderType holderType = ClueHolderType::Default;
  bool IsFilled = false;

  /// The first pose for `type`; null when there is none.
  const ClueHolderPositionData* PositionFor(ClueType type) const;
};

class Room : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Room, clueHolders, interactables, interactableTweens)

  std::vector<engine::Ref<ClueHolder>> clueHolders;
  std::vector<engine::Ref<InteractableBehaviour>> interactables;
  std::vector<engine::Ref<InteractableTweenHandler>> interactableTweens;

  // Authoring: each fills its list with every such component below the room, in hierarchy order.
  void SetClueHolders();
  void SetInteractables();
  void SetInteractableTweens();
};

}  // namespace Corvane::MiniGames::FindClues
