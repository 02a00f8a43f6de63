#pragma once
// One suspect of the line-up: its facing read every frame from its model's world yaw, its timed
// turns, its end faces, and its clues, marks that pulse in colour and can be touched only while
// the suspect faces one of their listed ways.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "minigames/PoliceLineup/PoliceLineupScriptables.h"

namespace Corvane::MiniGames::PoliceLineup {

class PoliceLineupCameraHandler;
class PoliceLineupCharacterHandler;

class Clue : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Clue, characterHandler, clueScriptable, skinned, selectableRotations)
  /// The colour the pulse and the black start write.
  static constexpr const char* kColorProperty = "_AlbedoColor";

  engine::Ref<PoliceLineupCharacterHandler> characterHandler;
  std::shared_ptr<const ClueScriptable> clueScriptable;
  engine::Ref<engine::SkinnedMeshRenderer> skinned;
  /// The facings of its suspect from which it can be touched.
  std::vector<CurrentRotation> selectableRotations;

  /// The selectable off, the black start when asked, then the pulse.
  void Init();
  void TattooColorChange();
  /// Sets the selectable directly; the next frame's check decides again.
  void EnableFingerSelectable(bool isEnabled);

  const std::vector<CurrentRotation>& SelectableRotations() const { return selectableRotations; }
  PoliceLineupCharacterHandler* CharacterHandler() const { return characterHandler.Get(); }
  bool CanSelected() const { return canSelected; }
  PoliceLineupCameraHandler* CameraHandler() const;

 protected:
  void Update() override;

 private:
  engine::SelectableObject* Selectable() const { return GetComponent<engine::SelectableObject>(); }
  bool canSelected = false;
};

class PoliceLineupCharacterHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(PoliceLineupCharacterHandler, clues, scriptable, visual, baseBodyRenderer, findClueRotations)
  static constexpr const char* kTurnLeft = "TurnLeft";
  static constexpr const char* kTurnRight = "TurnRight";
  static constexpr const char* kVictory = "Victory";
  static constexpr const char* kDefeat = "Defeat";
  static constexpr int kHappyBlendShape = 2;
  static constexpr int kSadBlendShape = 3;
  /// The end face's blend: to full weight over this many seconds.
  static constexpr float kFaceSeconds = 0.25f;
  static constexpr float kFullBlend = 100.0f;

  std::vector<engine::Ref<Clue>> clues;
  std::shared_ptr<const PoliceLineupCharacterScriptable> scriptable;
  /// The model whose world yaw gives the facing.
  engine::Ref<engine::Transform> visual;
  engine::Ref<engine::SkinnedMeshRenderer> baseBodyRenderer;
  /// Authored for the designers' reference; nothing reads it.
  std::vector<CurrentRotation> findClueRotations;

  /// Nothing without an animator controller; else the facing starts Forward and the clues set up.
  void Init();
  void TurnLeft();
  void TurnRight();
  void Turn(TurnType turnType);
  /// The selectable and the first box collider below, together.
  void ActivateFingerSelectable(bool isActive);
  void Victory();
  void Defeat();

  /// The facing (CurrentRotation).
  CurrentRotation Facing() const { return currentRotation; }
  const std::vector<CurrentRotation>& FindClueRotations() const { return findClueRotations; }
  const std::vector<engine::Ref<Clue>>& Clues() const { return clues; }
  bool IsGuilty() const { return scriptable && scriptable->isGuilty; }
  /// True while a turn keeps it busy.
  bool StartTurning() const { return startTurning; }
  float BlendValue() const { return blendValue; }
  engine::Animator* Animator();

 protected:
  void Update() override;

 private:
  engine::Routine PreventSpawn(float delay);
  void EndFace(int blendShape, const char* trigger);
  void SetCurrentRotation();

  CurrentRotation currentRotation = CurrentRotation::Forward;
  engine::Ref<engine::Animator> animator_;
  bool startTurning = false;
  float blendValue = 0.0f;
  std::string selectedTurn;
  bool isTurnLeft = false;
  bool isTurnRight = false;
};

}  // namespace Corvane::MiniGames::PoliceLineup
