/*
 * Turns finger input into throws and counts the coffined bodies until the level is complete. A
 * touch picks a body, dragging builds up a flick while Update carries the body's anchor along, and
 * Decide ends the carry with either a launch or a revert. A landed body is sealed in the current
 * coffin, and its destruction comes back through OnDestruction to CheckLevelCompletion. The flags
 * dragging, cooldown and coffinReady gate these stages, and SpawnCoffin is what makes a coffin
 * ready again.
 */
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGameHandler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::CoffinRagdoll {

// The marker serves only for its position, where later coffins are placed; the reference is then
// cleared, so coffin is empty until SpawnCoffin fills it.
void CoffinRagdollMiniGameHandler::Awake() {
  if (Coffin* marker = coffin.Get()) {
    spawnPosition = marker->transform().position();
    engine::Object::Destroy(marker->gameObject());
  }
  coffin = {};
}

void CoffinRagdollMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<CoffinRagdollMiniGame>::Init(std::move(level));
  // Emptied together with the count, so another Init does not add to the previous one's entries.
  destructions_.clear();
  bodies_ = 0;
  for (const auto& ref : ragdolls) {
    ThrowableRagdoll* body = ref.Get();
    if (!body) continue;
    ++bodies_;
    destructions_.push_back(
        engine::Connect(body->OnDestruction, [this](ThrowableRagdoll& ragdoll) { CheckLevelCompletion(ragdoll); }));
  }
}

void CoffinRagdollMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<CoffinRagdollMiniGame>::LevelStarted();
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  if (auto* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr) {
    slideTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
    hint->SetAppearPosition(kHintFrom);
    hint->SetTo(kHintTo);
    hint->SetHasTapAnimation(false);
    hint->SetRepeatType(TutorialSystem::RepeatType::Restart);
    hint->Appear();
  }
  ToggleFingerEvents(true);
  const auto& sets = CurrentInGameShopDataSet();
  if (const auto* coffins = LevelSystem::CheckedAt(sets, kCoffinShop, kMiniGameName, Level().get(), "shop set")) {
    // Connected before the shop is shown below, so a choice announced while it opens already
    // reaches ChangeCoffin.
    coffinChanged_ = engine::Connect((*coffins)->OnDataChanged, [this](UpgradeableObject& v) { ChangeCoffin(v); });
  }
  ShowInGameShopUI(static_cast<std::size_t>(kCoffinShop), 0.0f);
}

void CoffinRagdollMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<CoffinRagdollMiniGame>::LevelCompleted(isFail);
}

void CoffinRagdollMiniGameHandler::OnDestroy() {
  ToggleFingerEvents(false);
  CancelInvoke(kEndCooldown);
}

void CoffinRagdollMiniGameHandler::ToggleFingerEvents(bool bind) {
  if (!bind) {
    fingers_.Unbind();
    return;
  }
  fingers_.Bind([this](engine::Finger& f) { BeginTap(f); }, [this](engine::Finger& f) { Drag(f); },
                [this](engine::Finger& f) { LaunchBody(f); });
}

bool CoffinRagdollMiniGameHandler::ReasonablyAimed() const {
  return !cooldown && flick.Aimed(speedCutoff, divergenceCutoff);
}

ThrowableRagdoll* CoffinRagdollMiniGameHandler::PickRagdoll(engine::Finger& finger) {
  if (ThrowableRagdoll* first = firstRagdoll.Get()) return first;
  if (NoBodiesLeft()) return nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(finger.screenPosition, 0.0f)), hit)) return nullptr;
  // The colliders sit on the torso, head and legs, while the ThrowableRagdoll is on their parent.
  return hit.collider ? hit.collider->GetComponentInParent<ThrowableRagdoll>() : nullptr;
}

void CoffinRagdollMiniGameHandler::BeginTap(engine::Finger& finger) {
  if (finger.IsOverGui() || !coffinReady) return;
  ThrowableRagdoll* picked = PickRagdoll(finger);
  pickedRagdoll = picked ? engine::Ref<ThrowableRagdoll>(*picked) : engine::Ref<ThrowableRagdoll>();
  if (NoBodiesLeft() || !picked || picked->Locked()) return;
  dragging = true;
  picked->isHeld = true;
  picked->GetPicked();
  picked->ToggleJointMotion(true);
  flick.Restart();
}

void CoffinRagdollMiniGameHandler::Drag(engine::Finger& finger) {
  if (!dragging || !pickedRagdoll) return;
  // Follow returning true settles the throw in mid-drag, without waiting for the finger to lift.
  if (flick.Follow(finger.ScaledDelta(), deltaSmoothing, dragMultiplier, throwRange.y)) Decide();
}

void CoffinRagdollMiniGameHandler::LaunchBody(engine::Finger& finger) {
  (void)finger;
  Decide();
}

void CoffinRagdollMiniGameHandler::Decide() {
  ThrowableRagdoll* picked = pickedRagdoll.Get();
  if (!dragging || NoBodiesLeft() || !picked || !picked->isHeld) return;
  // Cleared before the outcome, so the lift that follows a throw settled in mid-drag finds nothing
  // to decide.
  dragging = false;
  picked->isHeld = false;
  if (ReasonablyAimed()) {
    SuccessfulThrow();
  } else {
    UnsuccessfulThrow();
  }
}

void CoffinRagdollMiniGameHandler::Update() {
  ThrowableRagdoll* picked = pickedRagdoll.Get();
  const engine::Transform* hold = startingPoint.Get();
  engine::ConfigurableJoint* joint = picked ? picked->Anchor() : nullptr;
  if (!dragging || !joint || !hold) return;
  engine::Transform& a = joint->transform();
  const glm::vec3 goal = hold->position() + flick.offset;
  // Covers a fixed share of the remaining gap at each update, so the anchor closes in on the goal
  // gradually; the body follows through the joint.
  a.SetPosition(a.position() + (goal - a.position()) * kCarryShare);
}

void CoffinRagdollMiniGameHandler::SuccessfulThrow() {
  ThrowableRagdoll* picked = pickedRagdoll.Get();
  if (cooldown || !picked) return;
  // Blocks new touches until SpawnCoffin sets it again, as the coffin is now in use.
  coffinReady = false;
  cooldown = true;
  Invoke(kEndCooldown, [this] { EndCooldown(); }, kCooldown);
  if (TutorialSystem::SlideHandTutorial* hint = slideTutorial.Get()) hint->Disappear();
  const Coffin* target = coffin.Get();
  const glm::vec3 to = target ? target->AnchorPosition() : glm::vec3(0.0f);
  const engine::Ref<CoffinRagdollMiniGameHandler> self(*this);
  picked->AssistedLaunch(0.0f, to, engine::HapticPreset::MediumImpact, true, [self](ThrowableRagdoll& body) {
    CoffinRagdollMiniGameHandler* handler = self.Get();
    if (!handler) return;
    // Looked up on arrival instead of at launch, because a shop choice during the flight replaces
    // the coffin.
    if (Coffin* live = handler->coffin.Get()) live->SignSealDeliver(body);
    // The delivered body is still counted.
    if (handler->ragdolls.size() > 1) {
      // With two bodies, the first delivery sees a size of 2 and orders another coffin, the second
      // sees 1 and does not.
      handler->coffinReady = false;
      handler->Invoke(kSpawnCoffin, [handler] { handler->SpawnCoffin(); }, kNextCoffinDelay);
    }
  });
}

void CoffinRagdollMiniGameHandler::UnsuccessfulThrow() {
  ThrowableRagdoll* picked = pickedRagdoll.Get();
  if (!picked) return;
  Report("throw", "missed");
  picked->ToggleJointMotion(false);
  picked->Revert(kRevertDelay);
}

void CoffinRagdollMiniGameHandler::ChangeCoffin(UpgradeableObject& newCoffinPF) {
  // A variant without templates leaves the name empty, and SpawnCoffin then places no coffin.
  coffinPF = newCoffinPF.objectTemplates.empty() ? std::string() : newCoffinPF.objectTemplates.front();
  SpawnCoffin();
}

void CoffinRagdollMiniGameHandler::SpawnCoffin() {
  if (Coffin* old = coffin.Get()) engine::Object::Destroy(old->gameObject());
  coffin = {};
  coffinReady = true;
  // Under the level's root, so it lives and goes with the level's scene.
  engine::GameObject* made = coffinPF.empty() ? nullptr : engine::Object::Instantiate(coffinPF, &transform());
  Coffin* fresh = made ? made->GetComponent<Coffin>() : nullptr;
  if (!fresh) return;
  coffin = engine::Ref<Coffin>(*fresh);
  made->transform().SetPosition(spawnPosition);
  // Set to zero before the tween, which then has the whole range from nothing to full size to grow
  // through.
  made->transform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(made->transform(), 1.0f, kCoffinGrowSeconds);
}

void CoffinRagdollMiniGameHandler::CheckLevelCompletion(ThrowableRagdoll& ragdoll) {
  // Removes the reported body and also references that no longer resolve, so a stale entry cannot
  // keep the list from becoming empty.
  std::erase_if(ragdolls, [&ragdoll](const engine::Ref<ThrowableRagdoll>& r) { return r.Get() == &ragdoll || !r; });
  ++coffined_;
  Report("body", "coffined " + std::to_string(coffined_) + " of " + std::to_string(bodies_));
  // Emptiness is tested when the delay is over: with a body still left then, the call does
  // nothing.
  InvokeDelayed(
      [this] {
        if (NoBodiesLeft()) CompleteLevel(false);
      },
      kCompleteDelay);
}

}  // namespace Corvane::MiniGames::CoffinRagdoll
