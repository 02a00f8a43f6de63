/*
 * Turns finger input into Walker calls and keeps the count of targets still hidden. Init gathers
 * the targets and must run before any find can count; LevelStarted then binds the finger, and
 * BeginTap, Drag and EndTap share dragging and tapStart. Finds come in separately through the
 * targets' OnDetection event, and CheckMiniGameComplete takes each found target off the list until
 * it is empty, which schedules the win.
 */
#include "minigames/FollowFootprints/FollowFootprintsMiniGameHandler.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::FollowFootprints {

// Both branches meet at length 1, so the stick does not jump at the radius, and a zero offset
// takes the first one and never divides by zero. An offset of (100, 0) gives (0.5, 0); (300, 400)
// is 500 long and gives (0.6, 0.8).
glm::vec2 FollowFootprintsMiniGameHandler::JoystickStep(glm::vec2 d) {
  const float length = glm::length(d);
  if (length < kJoystickRadius) return d / kJoystickRadius;
  return d / length;
}

void FollowFootprintsMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<FollowFootprintsMiniGame>::Init(std::move(level));
  // Emptied first so that a second Init does not count targets or keep connections twice.
  targets.clear();
  detections_.clear();
  bodyCount = hintCount = 0;
  for (Target* target : engine::GameObject::FindObjectsByType<Target>()) {
    if (target->TargetType() == Target::Type::Body) {
      ++bodyCount;
    } else {
      ++hintCount;
    }
    detections_.push_back(engine::Connect(target->OnDetection, [this](Target& t) { CheckMiniGameComplete(t); }));
    targets.emplace_back(*target);
  }
  // The totals stay as they are from here on while the counts fall, so "found" is always total
  // minus count.
  bodyTotal = bodyCount;
  hintTotal = hintCount;
  // The total goes in before the label is updated, because the label's text is worked out from it.
  if (RemainingUI* hints = remainingHintUI.Get()) {
    hints->SetTotal(hintCount);
    hints->UpdateLabel(hintCount);
  }
  if (RemainingUI* bodies = remainingBodyUI.Get()) {
    bodies->SetTotal(bodyCount);
    bodies->UpdateLabel(bodyCount);
  }
}

void FollowFootprintsMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<FollowFootprintsMiniGame>::LevelStarted();
  ToggleFingerEvents(true);
  if (auto* hints = Tesk::HasService<TutorialSystem::TutorialService>()
                        ? Tesk::GetService<TutorialSystem::TutorialService>()
                        : nullptr) {
    if (auto* hint = hints->Create<TutorialSystem::EightSlideHandTutorial>()) {
      eightSlideTutorial = engine::Ref<TutorialSystem::EightSlideHandTutorial>(*hint);
      hint->Appear();
    }
  }
}

void FollowFootprintsMiniGameHandler::ToggleFingerEvents(bool on) {
  if (!on) {
    fingers_.Unbind();
    return;
  }
  fingers_.Bind([this](engine::Finger& f) { BeginTap(f); }, [this](engine::Finger& f) { Drag(f); },
                [this](engine::Finger& f) { EndTap(f); });
}

void FollowFootprintsMiniGameHandler::BeginTap(engine::Finger& finger) {
  if (auto* hint = eightSlideTutorial.Get()) hint->Disappear();
  if (Walker* w = walker.Get()) w->StartWalking();
  tapStart = finger.screenPosition;
  dragging = true;
}

void FollowFootprintsMiniGameHandler::Drag(engine::Finger& finger) {
  if (!dragging) return;
  // The offset is taken from where the finger went down, not from the last event, so a finger held
  // off centre keeps its deflection.
  if (Walker* w = walker.Get()) w->Move(JoystickStep(finger.screenPosition - tapStart));
}

void FollowFootprintsMiniGameHandler::EndTap(engine::Finger& finger) {
  (void)finger;
  if (!dragging) return;
  if (Walker* w = walker.Get()) w->StopWalking();
  dragging = false;
}

void FollowFootprintsMiniGameHandler::CheckMiniGameComplete(Target& target) {
  // A target no longer on the list is ignored, so one find cannot lower a counter twice.
  const auto found = std::find_if(targets.begin(), targets.end(), [&target](const auto& t) { return t.Get() == &target; });
  if (found == targets.end()) return;
  if (target.TargetType() == Target::Type::Hint) {
    --hintCount;
    if (RemainingUI* hints = remainingHintUI.Get()) hints->UpdateLabel(hintCount);
    Report("hint", "found " + std::to_string(hintTotal - hintCount) + " of " + std::to_string(hintTotal));
  } else {
    --bodyCount;
    if (RemainingUI* bodies = remainingBodyUI.Get()) bodies->UpdateLabel(bodyCount);
    Report("body", "found " + std::to_string(bodyTotal - bodyCount) + " of " + std::to_string(bodyTotal));
  }
  targets.erase(found);
  if (targets.empty()) Invoke(kDelayedComplete, [this] { DelayedComplete(); }, kWinDelaySeconds);
}

void FollowFootprintsMiniGameHandler::OnDestroy() {
  // The finger callbacks and the delayed win both capture this, so both are dropped before the
  // handler goes.
  ToggleFingerEvents(false);
  CancelInvoke();
}

}  // namespace Corvane::MiniGames::FollowFootprints
