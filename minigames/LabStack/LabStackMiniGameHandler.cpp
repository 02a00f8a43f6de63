/*
 * Runs the level from set-up to result through engine callbacks, tweens and two routines. Init
 * spawns the generator, places racks and loose tubes, and starts CompleteMiniGame, which then
 * waits for isGameCompleted. LevelStarted connects the touch signals and starts the slide out,
 * whose end starts AppearTubes. Touches pick a tube, light up the gap with the same order and send
 * an unfitted tube back on release; the fit itself happens in PlayableTube, and Update only polls
 * for it. Once every loose tube is fitted, the flag lets the waiting routine slide the racks in
 * and finish the level.
 */
#include "minigames/LabStack/LabStackMiniGameHandler.h"

#include <cmath>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CounterTween.h"
#include "minigames/LabStack/LabStackContent.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::LabStack {
namespace {

constexpr const char* kOwner = "LabStack";

// The time a counter needs to keep a steady pace whatever the direction: from -8 to 25 at 4 a
// second is 33 / 4 = 8.25 seconds, and back at 3.5 a second about 9.4.
float CountSeconds(int from, int to, float perSecond) {
  return static_cast<float>(std::abs(to - from)) / perSecond;
}

// Authored lists may be short: fewer than two numbers give the origin, and numbers past the second
// are ignored.
glm::vec2 Point(const std::vector<float>& xy) {
  return xy.size() >= 2 ? glm::vec2(xy[0], xy[1]) : glm::vec2(0.0f);
}

}  // namespace

// Problems found in the scene are logged and set-up goes on, but without a generator it stops
// here, so CompleteMiniGame is not started. CreateRack has to run before SetupLevel, which walks
// the loose tubes that CreateRack makes.
void LabStackMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<LabStackMiniGame>::Init(std::move(level));
  const auto current = CurrentLevel();
  if (!current) return;
  settings = current->miniGameSettings;
  for (const std::string& problem : CheckLabStackScene(*this, *settings)) {
    engine::Debug::LogError(std::string(kOwner) + ": the level '" + current->ID() + "': " + problem);
  }
  auto* generator = LevelSystem::SpawnAs<RackTubesGenerator>(kOwner, current.get(), settings->levelPrefab, &transform());
  if (!generator) return;
  tubesGenerator = engine::Ref<RackTubesGenerator>(*generator);
  generator->CreateRack();
  const bool four = settings->Count() == PlayableCount::Four;
  SetupLevel(four ? fourRackPositions : fiveRackPositions, four ? fourRackFrigdePos.Get() : fiveRackFrigdePos.Get());
  // The cameras are stored in the order of PlayableCount, so four racks take index 1 and five take
  // index 0. A missing entry leaves fridgeCam unset, and the later camera switches are skipped.
  const auto* cam = LevelSystem::CheckedAt(fridgeCams, four ? 1 : 0, kOwner, current.get(), "fridge camera");
  if (cam) fridgeCam = *cam;
  StartRoutine(CompleteMiniGame(settings->completeMiniGameDelay));
}

// Pairs loose tube i with resting place i and moves it there, replacing the position the generator
// gave it. A tube without a resting place stays where it was made and has no place to return to.
// The generator, with the racks under it, then goes to the fridge position; the loose tubes are
// not its children and stay put.
void LabStackMiniGameHandler::SetupLevel(const std::vector<engine::Ref<engine::Transform>>& list, engine::Transform* t) {
  RackTubesGenerator* generator = tubesGenerator.Get();
  if (!generator) return;
  const auto& tubes = generator->PlayableTubesList();
  for (std::size_t i = 0; i < tubes.size(); ++i) {
    PlayableTube* tube = tubes[i].Get();
    const auto* at = LevelSystem::CheckedAt(list, static_cast<std::ptrdiff_t>(i), kOwner, CurrentLevel().get(),
                                            "tube resting place");
    engine::Transform* rest = at ? at->Get() : nullptr;
    if (!tube || !rest) continue;
    tube->SetInitialPosition(*rest);
    tube->transform().SetPosition(rest->position());
  }
  if (t) generator->transform().SetPosition(t->position());
  // One flag per loose tube, so CheckGameComplete reports each fit once.
  reported_.assign(tubes.size(), false);
}

// The connections made here last until LevelCompleted or OnDisable drops them. The door animation,
// the display and the slide out all start together and are spaced only by their own delays: the
// count begins after 0.5 seconds and the slide after 1.2.
void LabStackMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<LabStackMiniGame>::LevelStarted();
  auto& gestures = engine::TouchGestures::Current();
  subscriptions_.push_back(engine::Connect(gestures.OnAnySelected, [this](engine::SelectableObject& selectable) {
    OnSelect(selectable, selectable.selectingFinger());
  }));
  subscriptions_.push_back(engine::Connect(gestures.OnFingerUpdate, [this](engine::Finger& f) { OnFingerUpdate(f); }));
  subscriptions_.push_back(engine::Connect(gestures.OnFingerUp, [this](engine::Finger& f) { OnFingerUp(f); }));
  if (!fridgeAnimation.empty()) {
    if (engine::TweenAnimation* open = fridgeAnimation.front().Get()) open->Play();
  }
  if (engine::Text* degree = fridgeDegree.Get()) {
    degreeTween = engine::Tweens::Counter(*degree, kColdDegrees, kWarmDegrees,
                                          CountSeconds(kColdDegrees, kWarmDegrees, kCountUpSpeed))
                      .SetEase(engine::Ease::Linear)
                      .SetDelay(kCountUpDelay);
  }
  MoveTubeOutside();
}

// The target is relative to where SetupLevel put the generator: with the default moveZAmount the
// racks travel -0.8 along z and sink 0.15. The camera switch and the loose tubes wait for the
// slide to end, about 2.2 seconds after the call.
void LabStackMiniGameHandler::MoveTubeOutside() {
  RackTubesGenerator* generator = tubesGenerator.Get();
  if (!generator) return;
  const glm::vec3 to = generator->transform().position() + glm::vec3(0.0f, -kMoveOutDrop, moveZAmount);
  engine::Tweens::Move(generator->transform(), to, kMoveSeconds)
      .SetEase(engine::Ease::Linear)
      .SetDelay(kMoveOutDelay)
      .OnComplete([this] {
        engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
        if (engine::VirtualCamera* cam = fridgeCam.Get()) cam->gameObject().SetActive(true);
        StartRoutine(AppearTubes());
      });
}

// Holds the loose tubes back until the camera has stopped blending. Without a camera service or
// brain there is nothing to wait for, and they appear after the first frame.
engine::Routine LabStackMiniGameHandler::AppearTubes() {
  // The brain starts its blend at its next update.
  co_await engine::routine::NextFrame();
  auto* cameras = Tesk::GetService<CameraService>();
  while (true) {
    engine::CameraBrain* brain = cameras ? cameras->MainCameraBrain() : nullptr;
    if (!brain || !brain->IsBlending()) break;
    co_await engine::routine::NextFrame();
  }
  if (RackTubesGenerator* generator = tubesGenerator.Get()) {
    for (const auto& tube : generator->PlayableTubesList()) {
      if (PlayableTube* t = tube.Get()) t->Appear();
    }
  }
  ShowDragTutorial();
}

// Selecting anything but a loose tube changes nothing, so the hint stays until a tube is picked
// up. The other tubes' boxes go off for the length of the drag, which keeps them from being
// selected or touching a gap meanwhile; OnFingerUp switches boxes on again.
void LabStackMiniGameHandler::OnSelect(engine::SelectableObject& selectable, engine::Finger* finger) {
  (void)finger;
  if (isGameCompleted) return;
  engine::Debug::Log(" selectable : " + selectable.gameObject().name());
  auto* tube = selectable.GetComponent<PlayableTube>();
  if (!tube) return;
  HideDragTutorial();
  engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  selectedPlayableTube = engine::Ref<PlayableTube>(*tube);
  if (RackTubesGenerator* generator = tubesGenerator.Get()) {
    for (const auto& other : generator->PlayableTubesList()) {
      PlayableTube* t = other.Get();
      if (!t || t == tube) continue;
      if (engine::BoxCollider* box = t->Box()) box->SetEnabled(false);
    }
  }
}

void LabStackMiniGameHandler::OnFingerUpdate(engine::Finger& finger) {
  (void)finger;
  if (isGameCompleted || !selectedPlayableTube) return;
  FindRelatedSpace();
}

// Looks up the rack whose order equals the held tube's and plays its gap's particle. It is called
// on finger updates, so isFound stops the search after the first match; otherwise the particle
// would be started again at each update.
void LabStackMiniGameHandler::FindRelatedSpace() {
  if (isFound) return;
  PlayableTube* tube = selectedPlayableTube.Get();
  RackTubesGenerator* generator = tubesGenerator.Get();
  if (!tube || !generator) return;
  for (const auto& rackRef : generator->Racks()) {
    Rack* rack = rackRef.Get();
    if (!rack || rack->Order() != tube->Order()) continue;
    if (EmptyTubeColliderChecker* gap = rack->Gap()) gap->PlayShowPlaceParticle();
    isFound = true;
    return;
  }
}

// Return does nothing for a tube that has begun to fit, so letting go during the snap does not
// pull it out. Clearing isFound lets the next drag look for its own gap.
void LabStackMiniGameHandler::OnFingerUp(engine::Finger& finger) {
  (void)finger;
  PlayableTube* tube = selectedPlayableTube.Get();
  if (isGameCompleted || !tube) return;
  tube->Return();
  isFound = false;
  // Uses selectedPlayableTube to find the gap, so the selection must still be set at this point.
  LeaveRelatedSpace();
  if (RackTubesGenerator* generator = tubesGenerator.Get()) {
    for (const auto& other : generator->PlayableTubesList()) {
      PlayableTube* t = other.Get();
      if (engine::BoxCollider* box = t ? t->Box() : nullptr) box->SetEnabled(true);
    }
  }
}

void LabStackMiniGameHandler::LeaveRelatedSpace() {
  PlayableTube* tube = selectedPlayableTube.Get();
  RackTubesGenerator* generator = tubesGenerator.Get();
  if (!tube || !generator) return;
  for (const auto& rackRef : generator->Racks()) {
    Rack* rack = rackRef.Get();
    if (!rack || rack->Order() != tube->Order()) continue;
    if (EmptyTubeColliderChecker* gap = rack->Gap()) gap->StopShowPlaceParticle();
  }
}

void LabStackMiniGameHandler::Update() {
  CheckGameComplete();
}

// Polls the tubes, as they do not notify the handler when they settle. An empty list returns early
// because "all fitted" would otherwise hold with no tubes at all. A tube whose reference has gone
// counts as not fitted and keeps the level open.
void LabStackMiniGameHandler::CheckGameComplete() {
  RackTubesGenerator* generator = tubesGenerator.Get();
  if (!generator || generator->PlayableTubesList().empty()) return;
  const auto& tubes = generator->PlayableTubesList();
  bool all = true;
  for (std::size_t i = 0; i < tubes.size(); ++i) {
    const PlayableTube* tube = tubes[i].Get();
    const bool fitted = tube && tube->IsFitCompleted();
    all = all && fitted;
    if (fitted && i < reported_.size() && !reported_[i]) {
      reported_[i] = true;
      // The report counts from 1, so the tube at index 0 gives "fit 1".
      Report(kReportKind, "fit " + std::to_string(i + 1));
    }
  }
  if (all && !isGameCompleted) isGameCompleted = true;
}

// The same choice Init makes for SetupLevel, so the racks return to the spot they started from.
// Null before Init has read the settings.
engine::Transform* LabStackMiniGameHandler::FridgePos() const {
  if (!settings) return nullptr;
  return settings->Count() == PlayableCount::Four ? fourRackFrigdePos.Get() : fiveRackFrigdePos.Get();
}

// Started in Init and idles frame by frame until the last tube has settled. The result is timed,
// not tied to the tweens: with the default delay of 2.5 it comes 2.5 seconds after MoveTubeIn,
// while the slide and the door turn take 1.0 + 0.65 and the count down, begun 0.5 later, is still
// running. A longer animation therefore needs a longer completeMiniGameDelay.
engine::Routine LabStackMiniGameHandler::CompleteMiniGame(float delay) {
  while (!isGameCompleted) co_await engine::routine::NextFrame();
  co_await engine::routine::Seconds(kCloseDelay);
  MoveTubeIn();
  co_await engine::routine::Seconds(delay);
  CompleteLevel(false);
  isGameCompleted = false;
}

// Each stage starts from the end of the one before: slide, door turn, count down. The target is
// the fridge position itself, which undoes both the shift and the drop of the slide out. If the
// door is missing the chain ends there and the display does not count down.
void LabStackMiniGameHandler::MoveTubeIn() {
  RackTubesGenerator* generator = tubesGenerator.Get();
  engine::Transform* into = FridgePos();
  if (!generator || !into) return;
  if (engine::VirtualCamera* cam = fridgeCam.Get()) cam->gameObject().SetActive(false);
  engine::Tweens::Move(generator->transform(), into->position(), kMoveSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
        engine::Transform* door = fridge.Get();
        if (!door) return;
        engine::Tweens::Rotate(*door, glm::vec3(0.0f, kFridgeTurnDegrees, 0.0f), kFridgeTurnSeconds,
                               engine::RotateMode::Relative)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] {
              engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
              // The count up lasts until 8.75 seconds after LevelStarted and may still be running
              // if the player was quick; left alive, it would write to the same text as the count
              // down. Setting the warm value at once also makes the display match the start of the
              // new count during its delay.
              degreeTween.Kill();
              engine::Text* degree = fridgeDegree.Get();
              if (!degree) return;
              degree->text = engine::FormatNumber(static_cast<double>(kWarmDegrees), "N0");
              degreeTween = engine::Tweens::Counter(*degree, kWarmDegrees, kColdDegrees,
                                                    CountSeconds(kWarmDegrees, kColdDegrees, kCountDownSpeed))
                                .SetEase(engine::Ease::Linear)
                                .SetDelay(kCountDownDelay);
            });
      });
}

// Shows nothing once HideDragTutorial has run, so a hint cannot turn up after the player has
// already picked a tube.
void LabStackMiniGameHandler::ShowDragTutorial() {
  if (isDragTutorialHiding || !settings) return;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  TutorialSystem::SlideHandTutorial* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  dragHandTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  hint->SetAppearPosition(Point(settings->tutorialHandStart));
  hint->SetTo(Point(settings->tutorialHandEnd));
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->SetRotation(kDragHintRotation);
  hint->Appear();
}

// The flag is set even when no hint exists yet, which is what keeps a later ShowDragTutorial from
// creating one. It is not cleared again here, so the hint is dismissed once.
void LabStackMiniGameHandler::HideDragTutorial() {
  if (isDragTutorialHiding) return;
  isDragTutorialHiding = true;
  if (TutorialSystem::SlideHandTutorial* hint = dragHandTutorial.Get()) hint->Disappear();
}

// Runs from both LevelCompleted and OnDisable; the second call finds an empty list and does
// nothing.
void LabStackMiniGameHandler::Unsubscribe() {
  for (auto& subscription : subscriptions_) subscription.Reset();
  subscriptions_.clear();
}

void LabStackMiniGameHandler::LevelCompleted(bool failed) {
  BaseSceneLevelHandler<LabStackMiniGame>::LevelCompleted(failed);
  Unsubscribe();
}

void LabStackMiniGameHandler::OnDisable() {
  Unsubscribe();
  BaseSceneLevelHandler<LabStackMiniGame>::OnDisable();
}

}  // namespace Corvane::MiniGames::LabStack
