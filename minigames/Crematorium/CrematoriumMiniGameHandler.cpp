/*
 * Turns touches into coffin launches and counts the burns until the level is won. A finger going
 * down picks a coffin, Update carries it while the finger moves, and a release or a long enough
 * drag reaches Decide, which launches it once. The landing hands the coffin to the incinerator,
 * and its combustion signal comes back to CheckLevelCompletion. The lists coffins and
 * defaultPositions run in parallel, index for index, so a removal from one needs the same removal
 * from the other. Init has to run first, as it fills the positions and subscribes to the burns.
 */
#include "minigames/Crematorium/CrematoriumMiniGameHandler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::Crematorium {

void CrematoriumMiniGameHandler::Watch(CombustibleCoffin& coffin) {
  combustions_.push_back(
      engine::Connect(coffin.OnCombustion, [this](CombustibleCoffin& burnt) { CheckLevelCompletion(burnt); }));
}

void CrematoriumMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<CrematoriumMiniGame>::Init(std::move(level));
  // Dropping the old connections keeps a repeated Init from counting a burn twice.
  combustions_.clear();
  defaultPositions.clear();
  // Empty references go before the loop, which dereferences each entry, and before the total is
  // taken.
  std::erase_if(coffins, [](const engine::Ref<CombustibleCoffin>& c) { return !c; });
  for (const auto& ref : coffins) {
    defaultPositions.push_back(ref->transform().position());
    Watch(*ref.Get());
  }
  // Kept apart because the list shrinks with each burn.
  total_ = static_cast<int>(coffins.size());
  firstCoffin = coffins.empty() ? engine::Ref<CombustibleCoffin>() : coffins.front();
  ToggleFingerEvents(true);
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  if (auto* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr) {
    slideTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
    hint->SetAppearPosition(kHintFrom);
    hint->SetTo(kHintTo);
    hint->SetHasTapAnimation(false);
    hint->SetRepeatType(TutorialSystem::RepeatType::Restart);
  }
  const auto asset = CurrentLevel();
  // Last, because ReplaceCoffins puts the new coffins at the positions recorded above.
  if (asset && !asset->CoffinPF().empty()) SwitchCoffins();
}

void CrematoriumMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<CrematoriumMiniGame>::LevelStarted();
  engine::Debug::Log(kStartedLine);
}

void CrematoriumMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<CrematoriumMiniGame>::LevelCompleted(isFail);
  engine::Debug::Log(kCompletedLine);
}

// The finger callbacks hold a bare pointer to this handler, so they must be unbound before it
// goes.
void CrematoriumMiniGameHandler::OnDestroy() { ToggleFingerEvents(false); }

void CrematoriumMiniGameHandler::ToggleFingerEvents(bool bind) {
  if (!bind) {
    fingers_.Unbind();
    return;
  }
  fingers_.Bind([this](engine::Finger& f) { BeginTap(f); }, [this](engine::Finger& f) { Drag(f); },
                [this](engine::Finger& f) { LaunchBody(f); });
}

void CrematoriumMiniGameHandler::ReplaceCoffins(const std::string& templateName, bool freeze) {
  for (std::size_t i = 0; i < coffins.size() && i < defaultPositions.size(); ++i) {
    if (CombustibleCoffin* old = coffins[i].Get()) engine::Object::Destroy(old->gameObject());
    // Emptied first, so a slot whose template fails stays empty and is dropped below.
    coffins[i] = {};
    // Under the level's root, so it lives and goes with the level's scene.
    engine::GameObject* made = engine::Object::Instantiate(templateName, &transform());
    CombustibleCoffin* fresh = made ? made->GetComponent<CombustibleCoffin>() : nullptr;
    if (!fresh) {
      engine::Debug::LogError(std::string(kMiniGameName) + ": the coffin template '" + templateName +
                              "' has no coffin");
      continue;
    }
    made->transform().SetPosition(defaultPositions[i]);
    if (freeze) fresh->Freeze();
    coffins[i] = engine::Ref<CombustibleCoffin>(*fresh);
    Watch(*fresh);
  }
  // Positions are filtered while the empty slots still mark their indices. If slot 1 of three
  // failed, positions 0 and 2 are kept, and the erase then leaves two coffins to match.
  std::vector<glm::vec3> kept;
  for (std::size_t i = 0; i < coffins.size(); ++i) {
    if (coffins[i] && i < defaultPositions.size()) kept.push_back(defaultPositions[i]);
  }
  std::erase_if(coffins, [](const engine::Ref<CombustibleCoffin>& c) { return !c; });
  defaultPositions = std::move(kept);
}

void CrematoriumMiniGameHandler::SwitchCoffins() {
  const auto asset = CurrentLevel();
  if (asset) ReplaceCoffins(asset->CoffinPF(), true);
}

void CrematoriumMiniGameHandler::UpgradeCoffins(UpgradeableObject& upgradeableObject) {
  if (!upgradeableObject.objectTemplates.empty()) ReplaceCoffins(upgradeableObject.objectTemplates.front(), false);
}

bool CrematoriumMiniGameHandler::ReasonablyAimed() const {
  return flick.Aimed(speedCutoff, divergenceCutoff);
}

CombustibleCoffin* CrematoriumMiniGameHandler::PickCoffin(engine::Finger& finger) {
  if (NoBodiesLeft()) return nullptr;
  // Freezing the whole row leaves only the picked coffin to be released; a touch that finds none
  // leaves them all frozen.
  for (const auto& ref : coffins) {
    if (CombustibleCoffin* c = ref.Get()) c->Freeze();
  }
  CombustibleCoffin* candidate = firstCoffin.Get();
  if (!candidate) {
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (camera && engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(finger.screenPosition, 0.0f)), hit) &&
        hit.collider) {
      candidate = hit.collider->GetComponentInParent<CombustibleCoffin>();
    }
  }
  if (candidate) candidate->Unfreeze();
  return candidate;
}

void CrematoriumMiniGameHandler::BeginTap(engine::Finger& finger) {
  if (finger.IsOverGui()) return;
  CombustibleCoffin* picked = PickCoffin(finger);
  // A miss clears the earlier pick, so Drag and Update have nothing to act on.
  pickedCoffin = picked ? engine::Ref<CombustibleCoffin>(*picked) : engine::Ref<CombustibleCoffin>();
  if (NoBodiesLeft() || !picked || picked->Locked()) return;
  dragging = true;
  picked->isHeld = true;
  picked->GetPicked();
  // Gravity would work against the pull that Update gives the coffin's anchor.
  picked->ToggleGravity(false);
  flick.Restart();
}

void CrematoriumMiniGameHandler::Drag(engine::Finger& finger) {
  if (!dragging || !pickedCoffin) return;
  // A true result launches in mid-drag; the release that follows finds dragging false and does
  // nothing.
  if (flick.Follow(finger.ScaledDelta(), deltaSmoothing, dragMultiplier, throwRange.y)) Decide();
}

void CrematoriumMiniGameHandler::LaunchBody(engine::Finger& finger) {
  (void)finger;
  Decide();
}

void CrematoriumMiniGameHandler::Decide() {
  CombustibleCoffin* picked = pickedCoffin.Get();
  if (!dragging || NoBodiesLeft() || !picked || !picked->isHeld) return;
  dragging = false;
  picked->isHeld = false;
  // Every release launches: there is no aim test.
  SuccessfulThrow();
}

void CrematoriumMiniGameHandler::Update() {
  CombustibleCoffin* picked = pickedCoffin.Get();
  const engine::Transform* hold = startingPoint.Get();
  engine::Transform* a = picked ? picked->Anchor() : nullptr;
  if (!dragging || !a || !hold) return;
  const glm::vec3 goal = hold->position() + flick.offset;
  // A tenth of the remaining way per frame: with a still goal a gap of 1 becomes 0.9, then 0.81,
  // so the coffin eases in without overshooting.
  a->SetPosition(a->position() + (goal - a->position()) * kCarryShare);
}

void CrematoriumMiniGameHandler::SuccessfulThrow() {
  CombustibleCoffin* picked = pickedCoffin.Get();
  if (!picked) return;
  if (TutorialSystem::SlideHandTutorial* hint = slideTutorial.Get()) hint->Disappear();
  const engine::Transform* target = incineratorAnchor.Get();
  const glm::vec3 to = target ? target->position() : glm::vec3(0.0f);
  // The callback captures a copy of the reference instead of this, so a landing does not depend on
  // the handler still existing.
  const engine::Ref<Incinerator> furnace = incinerator;
  picked->AssistedLaunch(0.0f, to, engine::HapticPreset::MediumImpact, false, [furnace](CombustibleCoffin& coffin) {
    if (Incinerator* i = furnace.Get()) i->BurnCoffin(coffin);
  });
}

void CrematoriumMiniGameHandler::UnsuccessfulThrow() {
  if (CombustibleCoffin* picked = pickedCoffin.Get()) picked->ToggleGravity(true);
}

void CrematoriumMiniGameHandler::CheckLevelCompletion(CombustibleCoffin& coffin) {
  for (std::size_t i = 0; i < coffins.size(); ++i) {
    if (coffins[i].Get() != &coffin) continue;
    coffins.erase(coffins.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < defaultPositions.size()) defaultPositions.erase(defaultPositions.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  ++burnt_;
  Report("coffin", "burnt " + std::to_string(burnt_) + " of " + std::to_string(total_));
  InvokeDelayed(
      [this] {
        engine::Debug::Log(kCombustedLine);
        // Tested after the delay, when another coffin may have burnt as well. With the last two
        // burns half a second apart, both calls find the row empty, and the flag lets only the
        // first complete the level.
        if (NoBodiesLeft() && !isLevelCompleted) {
          isLevelCompleted = true;
          CompleteLevel(false);
        }
      },
      kCompleteDelay);
}

}  // namespace Corvane::MiniGames::Crematorium
