/*
 * Moves the scene from phase to phase by routines and events, with no per-frame update.
 * PlayScenario gives the timeline to the player; the timeline's event calls
 * CloseTimelineController, which starts the first group through StartCharacterFBIKByIndex.
 * Finished characters lower characterCountDueToIndex, and at zero the next group starts, until
 * characterIndex has run past the characters and the final playback begins. Posing and playback
 * each wait out their camera blend first.
 */
#include "minigames/CrimeSceneIK/CrimeSceneIKScenario.h"

#include <cmath>
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/ui/WorldToCanvas.h"
#include "template/core/camera/CameraService.h"
#include "template/core/extensions/IEnumerableExtensions.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::CrimeSceneIK {

// Without a camera service or brain this is false, so the waits on it end at once instead of
// hanging.
bool Scenario::Blending() {
  auto* cameras = Tesk::GetService<CameraService>();
  const engine::CameraBrain* brain = cameras ? cameras->MainCameraBrain() : nullptr;
  return brain && brain->IsBlending();
}

void Scenario::Init(InputHandler* input, engine::Canvas* miniGameCanvas, TimelineUIHandler* timelineUIHandler) {
  inputHandler = input ? engine::Ref<InputHandler>(*input) : engine::Ref<InputHandler>();
  if (TimelineController* timeline = timelineController.Get()) timeline->Init(timelineUIHandler);
  for (const Character& character : characters) {
    if (CharacterHandler* handler = character.characterHandler.Get()) handler->SetMiniGameCanvas(miniGameCanvas);
  }
}

void Scenario::PlayScenario() { StartRoutine(PlayScenarioAsync()); }

engine::Routine Scenario::PlayScenarioAsync() {
  if (engine::VirtualCamera* camera = startCamera.Get()) camera->SetEnabled(true);
  co_await engine::routine::EndOfFrame();
  for (const Character& character : characters) {
    if (CharacterHandler* handler = character.characterHandler.Get()) handler->CloseAnimator();
  }
  co_await engine::routine::EndOfFrame();
  TimelineController* timeline = timelineController.Get();
  if (!timeline) co_return;
  timeline->TakeControl();
  reached_ = engine::Connect(timeline->OnReachedTargetDuration, [this] { CloseTimelineController(); });
}

// ReleaseControl comes first, so the director has evaluated the exact target time and stopped
// before the character handlers open their animators.
void Scenario::CloseTimelineController() {
  if (TimelineController* timeline = timelineController.Get()) {
    timeline->ReleaseControl();
    timeline->CloseUI();
  }
  for (const Character& character : characters) {
    if (CharacterHandler* handler = character.characterHandler.Get()) handler->OpenAnimator();
  }
  reached_.Reset();
  if (InputHandler* input = inputHandler.Get()) input->ToggleTouchEvents(true);
  StartRoutine(ShowTutorialAsync());
  StartCharacterFBIKByIndex();
}

// Starts the characters whose index equals characterIndex, then moves the index on for the next
// call. With two characters of index 0 and 1, the calls run with characterIndex 0, 1 and 2; the
// third finds 2 >= 2 and starts the playback.
void Scenario::StartCharacterFBIKByIndex() {
  for (const Character& character : characters) {
    if (character.index == characterIndex) StartRoutine(StartFBIKAsync(character));
  }
  if (characterIndex >= static_cast<int>(characters.size())) StartRoutine(PlayPlayableDirectorAsync());
  ++characterIndex;
}

// The character is taken by value because the routine lives on across frames; a reference would
// depend on the characters list staying unchanged during the waits.
engine::Routine Scenario::StartFBIKAsync(Character character) {
  if (engine::VirtualCamera* camera = character.virtualCamera.Get()) camera->SetEnabled(true);
  // A frame passes first so that the blend to this camera can begin; asked at once, Blending could
  // still be false and posing would start during the move.
  co_await engine::routine::NextFrame();
  std::function<bool()> blending = [] { return Blending(); };
  co_await engine::routine::While(std::move(blending));
  ++characterCountDueToIndex;
  CharacterHandler* handler = character.characterHandler.Get();
  if (!handler) co_return;
  handler->StartFBIK();
  if (InputHandler* input = inputHandler.Get()) input->targets = handler->IKTargets();
  connections_.push_back(engine::Connect(handler->OnAllTargetReachedToDestination, [this] { CheckCharacter(); }));
}

void Scenario::CheckCharacter() {
  ++charactersPosed_;
  OnCharacterPosed.Invoke(charactersPosed_);
  CheckCharacterCount();
}

void Scenario::CheckCharacterCount() {
  // In a group of two the count goes 2, 1, 0, and only the second finished character starts the
  // next group.
  --characterCountDueToIndex;
  if (characterCountDueToIndex <= 0) StartCharacterFBIKByIndex();
}

engine::Routine Scenario::PlayPlayableDirectorAsync() {
  if (InputHandler* input = inputHandler.Get()) input->ToggleTouchEvents(false);
  TimelineController* timeline = timelineController.Get();
  if (timeline) timeline->OpenUI(false);
  if (engine::VirtualCamera* camera = completeCamera.Get()) camera->SetEnabled(true);
  co_await engine::routine::NextFrame();
  std::function<bool()> blending = [] { return Blending(); };
  co_await engine::routine::While(std::move(blending));
  for (const Character& character : characters) {
    if (CharacterHandler* handler = character.characterHandler.Get()) handler->CloseFBIK();
  }
  OnPlaybackStarted.Invoke();
  // Read again because the timeline may have been destroyed during the waits.
  timeline = timelineController.Get();
  if (!timeline) co_return;
  timeline->Play();
  // The end is timed here, not signalled by the director, and cut to whole milliseconds: a
  // duration of 12.3456 s gives 12345 and so a wait of 12.345 s.
  const auto milliseconds = static_cast<int>(timeline->Duration() * 1000.0);
  co_await engine::routine::Seconds(static_cast<float>(milliseconds) / 1000.0f);
  OnScneraioComplete.Invoke();
}

engine::Routine Scenario::ShowTutorialAsync() {
  // The hint's ends are world points projected through the main camera, so the first group's
  // camera gets a few frames to start its blend, and the blend must be over, before they are
  // worked out.
  for (int i = 0; i < kHintDelayFrames; ++i) co_await engine::routine::NextFrame();
  std::function<bool()> blending = [] { return Blending(); };
  co_await engine::routine::While(std::move(blending));
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  TutorialSystem::SlideHandTutorial* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) co_return;
  tutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  std::vector<CharacterHandler*> first;
  // Group 0 is the first to be posed; characters without targets are passed over, as the hint
  // would have nothing to point at.
  for (const Character& character : characters) {
    CharacterHandler* handler = character.characterHandler.Get();
    if (character.index == 0 && handler && !handler->IKTargets().empty()) first.push_back(handler);
  }
  // The content check makes sure there is one.
  if (first.empty()) co_return;
  CharacterHandler* picked = IEnumerableExtensions::GetRandom(first);
  std::vector<IKTarget*> targets;
  for (const auto& ref : picked->IKTargets()) {
    if (IKTarget* t = ref.Get()) targets.push_back(t);
  }
  if (targets.empty()) co_return;
  IKTarget* target = IEnumerableExtensions::GetRandom(targets);
  engine::Camera* main = engine::Camera::main();
  engine::Canvas* canvas = service->Canvas();
  if (main && canvas) {
    hint->SetAppearPosition(engine::WorldToRootCanvas(*main, *canvas, target->transform().position()));
    if (const IKTargetDestination* destination = target->TargetDestination()) {
      hint->SetTo(engine::WorldToRootCanvas(*main, *canvas, destination->transform().position()));
    }
  }
  hint->SetRotation(kHintRotation);
  hint->SetScale(kHintScale);
  hint->SetDuration(kHintSeconds);
  hint->SetRepeatType(TutorialSystem::RepeatType::Restart);
  target->SetTutorialHand(hint);
  hint->SetHasTapAnimation(true);
  hint->Appear();
}

}  // namespace Corvane::MiniGames::CrimeSceneIK
