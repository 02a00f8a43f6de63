/*
 * Runs a suspect's turns and end faces and decides when its clues can be touched. The suspect
 * reads its facing from the model's yaw while no turn is running, and each clue compares that
 * facing with its own list every frame. A turn goes from TurnLeft or TurnRight through Turn to
 * PreventSpawn, which holds the busy flag for the whole turn. Init on the suspect sets up its
 * clues, so a clue's pulse does not start without it.
 */
#include "minigames/PoliceLineup/PoliceLineupCharacterHandler.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "minigames/PoliceLineup/PoliceLineupCameraHandler.h"

namespace Corvane::MiniGames::PoliceLineup {

// --- Clue --------------------------------------------------------------------------------------

PoliceLineupCameraHandler* Clue::CameraHandler() const {
  // The zoom cameras' handler sits on the suspect's object, not on the clue's, so it is reached
  // through the owner.
  PoliceLineupCharacterHandler* owner = characterHandler.Get();
  return owner ? owner->GetComponent<PoliceLineupCameraHandler>() : nullptr;
}

void Clue::Init() {
  if (engine::SelectableObject* selectable = Selectable()) selectable->SetEnabled(false);
  engine::SkinnedMeshRenderer* renderer = skinned.Get();
  if (clueScriptable && clueScriptable->startAsBlack && renderer) {
    // Written before the pulse is started. It goes to material 0, while the pulse goes to the
    // asset's materialIndex, so the two meet only when that index is 0.
    if (engine::Material* first = renderer->material(0)) first->SetColor(kColorProperty, engine::Color::Black());
  }
  TattooColorChange();
}

void Clue::TattooColorChange() {
  engine::SkinnedMeshRenderer* renderer = skinned.Get();
  if (!clueScriptable || !renderer) return;
  engine::Material* material = renderer->material(clueScriptable->materialIndex);
  if (!material) return;
  const engine::Color base = clueScriptable->Color();
  const float gain = clueScriptable->multiplier;
  // The gain scales alpha too: a base of 0.4, 0.2, 0.1, 1.0 with a gain of 2 pulses towards 0.8,
  // 0.4, 0.2, 2.0.
  const engine::Color to{base.r * gain, base.g * gain, base.b * gain, base.a * gain};
  engine::Tweens::Color(*material, to, kColorProperty, clueScriptable->loopDuration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void Clue::EnableFingerSelectable(bool isEnabled) {
  if (engine::SelectableObject* selectable = Selectable()) selectable->SetEnabled(isEnabled);
}

void Clue::Update() {
  const PoliceLineupCharacterHandler* owner = characterHandler.Get();
  // An empty list of rotations or a missing owner makes the clue untouchable.
  canSelected = owner && std::ranges::find(selectableRotations, owner->Facing()) != selectableRotations.end();
  EnableFingerSelectable(canSelected);
}

// --- PoliceLineupCharacterHandler ----------------------------------------------------------------

engine::Animator* PoliceLineupCharacterHandler::Animator() {
  // The search is repeated on later calls until an animator is found, then the stored reference is
  // used.
  if (!animator_) {
    if (engine::Animator* found = GetComponentInChildren<engine::Animator>(true)) animator_ = engine::Ref(*found);
  }
  return animator_.Get();
}

void PoliceLineupCharacterHandler::Init() {
  // Leaving here also skips the clues, so they get neither the black start nor the pulse.
  if (!scriptable || scriptable->runtimeAnimatorController.empty()) return;
  Animator();
  currentRotation = CurrentRotation::Forward;
  for (const auto& clue : clues) {
    if (Clue* c = clue.Get()) c->Init();
  }
}

void PoliceLineupCharacterHandler::Update() {
  // While a turn runs the facing keeps its last value, so the clues do not switch on and off as
  // the model swings round.
  if (!startTurning) SetCurrentRotation();
}

void PoliceLineupCharacterHandler::SetCurrentRotation() {
  const engine::Transform* model = visual.Get();
  if (!model) return;
  // A yaw that matches no facing leaves the previous one in place.
  if (const auto facing = FacingOfYaw(model->eulerAngles().y)) currentRotation = *facing;
}

void PoliceLineupCharacterHandler::TurnLeft() {
  isTurnLeft = true;
  // A request made during a turn is dropped, not queued; PreventSpawn clears both flags when the
  // turn ends.
  if (!isTurnRight && !startTurning) Turn(TurnType::Left);
}

void PoliceLineupCharacterHandler::TurnRight() {
  isTurnRight = true;
  if (!isTurnLeft && !startTurning) Turn(TurnType::Right);
}

// Does not test whether a turn is already running; TurnLeft and TurnRight do that before calling
// it.
void PoliceLineupCharacterHandler::Turn(TurnType turnType) {
  selectedTurn = turnType == TurnType::Left ? kTurnLeft : kTurnRight;
  StartRoutine(PreventSpawn(scriptable ? scriptable->turnDelay : 0.0f));
}

engine::Routine PoliceLineupCharacterHandler::PreventSpawn(float delay) {
  startTurning = true;
  co_await engine::routine::Seconds(delay);
  if (engine::Animator* a = Animator()) a->SetTrigger(selectedTurn);
  // The busy time is kTurnSeconds in total, whatever the delay: the delay before the trigger is
  // taken off the wait after it. This needs a delay between 0 and kTurnSeconds.
  const float rest = kTurnSeconds - delay;
  co_await engine::routine::Seconds(rest);
  startTurning = false;
  isTurnLeft = false;
  isTurnRight = false;
}

void PoliceLineupCharacterHandler::ActivateFingerSelectable(bool isActive) {
  if (engine::SelectableObject* selectable = GetComponent<engine::SelectableObject>()) selectable->SetEnabled(isActive);
  if (engine::BoxCollider* box = GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(isActive);
}

void PoliceLineupCharacterHandler::EndFace(int blendShape, const char* trigger) {
  // Captured as a Ref and resolved at each step, so a body that goes away during the blend is
  // skipped.
  const engine::Ref<engine::SkinnedMeshRenderer> body = baseBodyRenderer;
  engine::Tweens::To([this] { return blendValue; },
                     [this, body, blendShape](float value) {
                       blendValue = value;
                       if (engine::SkinnedMeshRenderer* b = body.Get()) b->SetBlendShapeWeight(blendShape, value);
                     },
                     kFullBlend, kFaceSeconds)
      .SetLink(engine::Ref<PoliceLineupCharacterHandler>(*this));
  // Fired at once, so the body's animation and the face's blend run together.
  if (engine::Animator* a = Animator()) a->SetTrigger(trigger);
}

void PoliceLineupCharacterHandler::Victory() { EndFace(kHappyBlendShape, kVictory); }
void PoliceLineupCharacterHandler::Defeat() { EndFace(kSadBlendShape, kDefeat); }

}  // namespace Corvane::MiniGames::PoliceLineup
