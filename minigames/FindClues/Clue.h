#pragma once
// A hidden clue: it sparkles while the camera can see one of its sample points, and a tap on it
// while it can be seen flies it to its slot in the row of found clues.
#include <vector>

#include "engine/core/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "minigames/FindClues/FindCluesMiniGame.h"
#include "minigames/FindClues/Roles.h"
#include "minigames/FindClues/Room.h"

namespace Corvane::MiniGames::FindClues {

class ClueIndicator;

class Clue : public engine::Behaviour, public ISelectable {
 public:
  ENGINE_AUTHORED(Clue, clueType, indicatorParticle, hanger, points)

  /// The visibility scan runs on frames whose number is a multiple of this.
  static constexpr int kScanEveryFrames = 4;
  static constexpr float kFlightScaleUp = 1.1f;
  static constexpr float kFlightScaleUpSeconds = 0.45f;
  static constexpr float kFlightMoveSeconds = 1.0f;
  static constexpr float kFlightShrinkDelay = 0.55f;
  static constexpr float kFlightShrinkSeconds = 0.3f;
  /// Seconds from the tap to OnFounded.
  static constexpr float kFoundedDelay = 0.8f;
  /// How far in front of the camera the flight ends, under the slot.
  static constexpr float kFlightTargetDepth = 10.0f;

  ClueType clueType = ClueType::Pistol;
  engine::Ref<engine::ParticleSystem> indicatorParticle;
  /// Shown only in wall holders; stays in the room when the clue is collected.
  engine::Ref<engine::GameObject> hanger;
  std::vector<engine::Ref<engine::Transform>> points;

  /// The points last seen blocked.
  std::vector<engine::Ref<engine::Transform>> tmpPoints;
  engine::Ref<ClueIndicator> clueIndicator;
  bool isSelected = false;
  engine::Event<Clue&> OnFounded;

  bool IsVisible() const { return isVisible_; }
  void SetIsVisible(bool value);

  void PrepareClue(ClueHolderType holderType, const ClueHolderPositionData* positionData);
  void OnSelect(const engine::RaycastHit& hit) override;
  void Get();
  void CheckIsVisible();

 protected:
  void Update() override;

 private:
  void Show();
  bool isVisible_ = false;
};

}  // namespace Corvane::MiniGames::FindClues
