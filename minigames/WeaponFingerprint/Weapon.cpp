/*
 * Runs the weapon under inspection, the evidence bag and the row of print slots. The weapon
 * gathers its prints, turns its root towards the first side with an unfound print and passes each
 * found event on, adding an all-found event after the last. The interface listens to the game
 * handler instead and ticks one slot per find, in creation order, whichever print it was. It reads
 * the print count once, in its Initialize, so the handler's current weapon must be in place by
 * then.
 */
#include "minigames/WeaponFingerprint/Weapon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "minigames/WeaponFingerprint/WeaponFingerprintMiniGameHandler.h"

namespace Corvane::MiniGames::WeaponFingerprint {

bool RotationData::IsComplete() const {
  // A print that no longer exists counts as done, and so does a side without prints, so neither
  // can hold the weapon on that side.
  return std::all_of(fingerPrintHandlers.begin(), fingerPrintHandlers.end(), [](const engine::Ref<FingerPrintHandler>& p) {
    const FingerPrintHandler* print = p.Get();
    return !print || print->IsComplete();
  });
}

void WeaponControllerBase::Initialize(WeaponFingerprintMiniGameHandler& handler) {
  miniGameHandler = engine::Ref<WeaponFingerprintMiniGameHandler>(handler);
  InitializeFingerPrintHandlers();
  // CanRotateToNextPosition compares sides by address, so rotationDatas must not be rebuilt while
  // this pointer is in use.
  previousRotationData = rotationDatas.empty() ? nullptr : &rotationDatas.front();
  RotateToNextPosition();
}

void WeaponControllerBase::InitializeFingerPrintHandlers() {
  fingerPrintHandlers.clear();
  const engine::Ref<WeaponControllerBase> self(*this);
  for (FingerPrintHandler* print : gameObject().GetComponentsInChildren<FingerPrintHandler>(true)) {
    fingerPrintHandlers.emplace_back(*print);
    print->Initialize(*this);
    // The listener holds a ref, so a print that outlives the weapon finds nobody to notify.
    printListeners_.push_back(print->OnFingerPrintFoundEvent += [self](FingerPrintHandler& found) {
      if (WeaponControllerBase* weapon = self.Get()) weapon->OnFingerPrintFound(found);
    });
  }
}

// Sides are taken in list order: with the first complete and the second and third open, this gives
// the second. Null means that no side has a print left to find.
const RotationData* WeaponControllerBase::GetNexRotationData() const {
  for (const RotationData& side : rotationDatas) {
    if (!side.IsComplete()) return &side;
  }
  return nullptr;
}

bool WeaponControllerBase::CanRotateToNextPosition() const {
  const RotationData* next = GetNexRotationData();
  return next && next != previousRotationData;
}

engine::Tween WeaponControllerBase::RotateToNextPosition() {
  const RotationData* next = GetNexRotationData();
  engine::Transform* turning = root.Get();
  const engine::Transform* target = next ? next->targetRotation.Get() : nullptr;
  // Comes before the kill, so a call with nowhere to turn leaves a turn in progress to finish.
  if (!turning || !target) return engine::Tween{};
  turn_.Kill();
  turn_ = engine::Tweens::Rotate(*turning, target->eulerAngles(), kTurnSeconds)
              .SetEase(engine::Ease::OutBack)
              .SetLink(engine::Ref<WeaponControllerBase>(*this));
  return turn_;
}

void WeaponControllerBase::PlayIntroAnimation() {
  if (engine::Animator* a = animator.Get()) a->Play(kIntroState);
}

void WeaponControllerBase::PlayOutroAnimation() {
  if (engine::SplineFollower* path = splineFollower.Get()) {
    path->SetEnabled(true);
    path->follow = true;
  }
}

void WeaponControllerBase::SetAnimatorState(bool enabled) {
  if (engine::Animator* a = animator.Get()) a->SetEnabled(enabled);
}

bool WeaponControllerBase::IsAnyFingerPrintAnimating() const {
  return std::any_of(fingerPrintHandlers.begin(), fingerPrintHandlers.end(), [](const engine::Ref<FingerPrintHandler>& p) {
    const FingerPrintHandler* print = p.Get();
    return print && print->IsAnimating();
  });
}

// True for a weapon without prints, yet that alone raises nothing, since the check is made only
// when a print is found.
bool WeaponControllerBase::AllFound() const {
  return std::all_of(fingerPrintHandlers.begin(), fingerPrintHandlers.end(), [](const engine::Ref<FingerPrintHandler>& p) {
    const FingerPrintHandler* print = p.Get();
    return !print || print->IsComplete();
  });
}

void WeaponControllerBase::OnFingerPrintFound(FingerPrintHandler& print) {
  // Listeners hear of the last print itself before they hear that all are found.
  OnFingerPrintFoundEvent.Invoke(print);
  engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  if (AllFound()) OnAllFingerPrintsFoundEvent.Invoke();
}

// Reads the follow flag alone, so switching the follower off through SetFollowerState does not
// change the answer.
bool EvidenceBagController::IsMoving() const {
  const engine::SplineFollower* path = splineFollower.Get();
  return path && path->follow;
}

void EvidenceBagController::StartMovement() {
  if (engine::SplineFollower* path = splineFollower.Get()) {
    path->SetEnabled(true);
    path->follow = true;
  }
}

void EvidenceBagController::StopMovement() {
  if (engine::SplineFollower* path = splineFollower.Get()) {
    path->SetEnabled(false);
    path->follow = false;
  }
}

void EvidenceBagController::SetFollowerState(bool enabled) {
  if (engine::SplineFollower* path = splineFollower.Get()) path->SetEnabled(enabled);
}

engine::Tween EvidenceBagController::BlendTo(float weight) {
  engine::SkinnedMeshRenderer* bag = skinnedMeshRenderer.Get();
  if (!bag) return engine::Tween{};
  const engine::Ref<engine::SkinnedMeshRenderer> target(*bag);
  blend_.Kill();
  // The tween starts from the bag's current weight, so a blend to 0 called while another stands at
  // 40 continues from 40. Both callbacks check the ref because the renderer may go before the
  // tween does.
  blend_ = engine::Tweens::To<float>(
               [target] { return target ? target->GetBlendShapeWeight(kClosureShape) : 0.0f; },
               [target](float w) {
                 if (target) target->SetBlendShapeWeight(kClosureShape, w);
               },
               weight, kBlendSeconds)
               .SetLink(engine::Ref<EvidenceBagController>(*this));
  return blend_;
}

void FingerPrintUIHandler::Show(bool isComplete) {
  if (engine::Image* back = backgroundImage.Get()) back->color = isComplete ? completeColor : initialColor;
  if (engine::Image* tick = fingerPrintTick.Get()) tick->gameObject().SetActive(isComplete);
}

void FingerPrintUIHandler::SetCompleteStatus(bool isComplete, bool playAnimation) {
  // A slot without its print image changes nothing, not even its stored status.
  if (!fingerPrintImage.Get()) return;
  isComplete_ = isComplete;
  // Drops an earlier punch of this slot, whose start callback could otherwise show an older status
  // over the new one.
  engine::Tweens::Kill(engine::TweenId(gameObject().GetInstanceID()));
  if (!playAnimation) {
    Show(isComplete);
    return;
  }
  const engine::Ref<FingerPrintUIHandler> self(*this);
  engine::Tweens::PunchScale(transform(), kPunch, kPunchSeconds, 10, 1.0f)
      .SetId(engine::TweenId(gameObject().GetInstanceID()))
      .SetLink(self)
      .OnStart([self, isComplete] {
        if (FingerPrintUIHandler* slot = self.Get()) slot->Show(isComplete);
      });
}

void UIController::Initialize(WeaponFingerprintMiniGameHandler& handler) {
  weaponFingerprintMiniGameHandler = engine::Ref<WeaponFingerprintMiniGameHandler>(handler);
  const WeaponControllerBase* weapon = handler.CurrentWeaponController();
  CreateUIHandlers(weapon ? weapon->GetFingerPrintCount() : 0);
  const engine::Ref<UIController> self(*this);
  found_ = handler.OnFingerPrintFoundEvent += [self](FingerPrintHandler& print) {
    if (UIController* ui = self.Get()) ui->OnFingerPrintFound(print);
  };
}

void UIController::CreateUIHandlers(int count) {
  engine::Transform* parent = fingerPrintUIHandlersParent.Get();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* made = engine::Object::Instantiate(fingerPrintUIHandlerPrefab, parent);
    FingerPrintUIHandler* slot = made ? made->GetComponent<FingerPrintUIHandler>() : nullptr;
    // The same prefab would fail again for each remaining slot, so the first failure ends the loop
    // after one error; slots already made stay.
    if (!slot) {
      engine::Debug::LogError(std::string(kMiniGameName) + ": the print slot '" + fingerPrintUIHandlerPrefab +
                              "' is not there");
      return;
    }
    // This list is a queue that OnFingerPrintFound empties from the front; slots_ is not drained
    // along with it.
    fingerPrintUIHandlers.emplace_back(*slot);
    slots_.emplace_back(*slot);
    slot->SetCompleteStatus(false, false);
  }
}

void UIController::OnFingerPrintFound(FingerPrintHandler& print) {
  (void)print;
  // Discards slots that are gone until a live one takes the tick. A find with no slot left changes
  // nothing.
  while (!fingerPrintUIHandlers.empty()) {
    engine::Ref<FingerPrintUIHandler> next = fingerPrintUIHandlers.front();
    fingerPrintUIHandlers.pop_front();
    if (FingerPrintUIHandler* slot = next.Get()) {
      slot->SetCompleteStatus(true, true);
      return;
    }
  }
}

void UIController::OnDestroy() {
  // The handler may be destroyed first, and then there is no event to detach from.
  if (WeaponFingerprintMiniGameHandler* handler = weaponFingerprintMiniGameHandler.Get()) handler->OnFingerPrintFoundEvent -= found_;
}

}  // namespace Corvane::MiniGames::WeaponFingerprint
