/*
 * Runs the level as a chain of steps. PrepareScene swaps in the level's gravity and spawns the
 * room; once play starts, StartGameSequence puts the clues in the room's holders, blends to the
 * gameplay camera, shows the hint and only then turns touches on. From there events drive it: a
 * clue's OnFounded raises the count and tests for the win, and the input's OnUnTouched replays the
 * furniture pulse. OnDisable puts the old gravity back and turns the camera and touches off.
 */
#include "minigames/FindClues/FindCluesMiniGameHandler.h"

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "minigames/FindClues/Interactables.h"
#include "minigames/FindClues/InteractableTweenHandler.h"
#include "template/core/camera/CameraService.h"
#include "template/core/extensions/ComponentExtensions.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::FindClues {

namespace {
// Errors name the mini-game first.
constexpr const char* kOwner = "FindClues";
}  // namespace

void FindCluesMiniGameHandler::Start() { PrepareScene(); }

// Reached from both Start and StartGameSequence, whichever comes first. The flag matters beyond
// the double room: a second pass would store the level's own gravity as defaultGravity, and
// OnDisable would then restore the wrong value.
void FindCluesMiniGameHandler::PrepareScene() {
  if (prepared_) return;
  prepared_ = true;
  if (InputHandler* input = inputHandler.Get()) input->MiniGameHandler = engine::Ref<FindCluesMiniGameHandler>(*this);
  defaultGravity = engine::Physics::gravity();
  const auto level = CurrentLevel();
  const float levelGravity = level ? level->gravity : -20.0f;
  engine::Physics::SetGravity(glm::vec3(0.0f, 1.0f, 0.0f) * levelGravity);
  // Without a level the fallback gravity is still set, but there is no room, and EmplaceClues,
  // StartReminderTween and the hint positions all cope with that.
  if (!level) return;
  spawnedRoom = engine::Ref<Room>(LevelSystem::SpawnAs<Room>(kOwner, level.get(), level->room, &transform()));
}

void FindCluesMiniGameHandler::OnDisable() {
  unTouched_.Reset();
  if (engine::VirtualCamera* camera = gamePlayCamera.Get()) camera->SetEnabled(false);
  if (InputHandler* input = inputHandler.Get()) input->ToggleTouchEvents(false);
  // Before PrepareScene has run, defaultGravity is still zero, so restoring it would switch world
  // gravity off.
  if (prepared_) engine::Physics::SetGravity(defaultGravity);
  BaseSceneLevelHandler<FindCluesMiniGame>::OnDisable();
}

void FindCluesMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<FindCluesMiniGame>::LevelStarted();
  StartRoutine(StartGameSequence());
}

engine::Routine FindCluesMiniGameHandler::StartGameSequence() {
  // The game can turn Playing in the frame the level scene loads, before this handler's first
  // frame: the room is then prepared here, so the clues always have their holders.
  PrepareScene();
  // Runs to its end without a wait, so totalClueCount is final long before touches are on and a
  // clue can be found.
  EmplaceClues();
  co_await engine::routine::Seconds(kCameraDelaySeconds);
  if (engine::VirtualCamera* camera = gamePlayCamera.Get()) camera->SetEnabled(true);
  // Gives the brain a frame to notice the newly enabled camera. Asked in the same frame, it might
  // not be blending yet, and the wait below would end at once.
  co_await engine::routine::NextFrame();
  // A missing service or brain counts as not blending, so the sequence goes on instead of waiting
  // forever.
  std::function<bool()> blending = [] {
    auto* cameras = Tesk::GetService<CameraService>();
    engine::CameraBrain* brain = cameras ? cameras->MainCameraBrain() : nullptr;
    return brain && brain->IsBlending();
  };
  co_await engine::routine::While(std::move(blending));
  StartReminderTween();
  co_await engine::routine::Seconds(kTutorialDelaySeconds);
  ShowTutorialAsync();
  // Touches are bound last, after the hint is up, so the first tap on a selectable object finds a
  // hint to hide. The idle clock starts here too, which keeps the intro out of the untouched time.
  if (InputHandler* input = inputHandler.Get()) {
    input->ToggleTouchEvents(true);
    input->CanCountUntouchedTime = true;
    const auto level = CurrentLevel();
    input->TweenReminderTime = level ? level->reminderTime : 5.0f;
    unTouched_ = engine::Connect(input->OnUnTouched, [this] { StartReminderTween(); });
  }
}

// The first entry of a type wins. The result points into spriteDefs, so it holds only while that
// vector is unchanged.
const engine::Sprite* FindCluesMiniGameHandler::SpriteOf(ClueType type) const {
  for (const auto& def : spriteDefs) {
    if (def.type == type) return &def.sprite;
  }
  return nullptr;
}

void FindCluesMiniGameHandler::EmplaceClues() {
  const auto level = CurrentLevel();
  Room* room = spawnedRoom.Get();
  if (!level || !room) return;
  for (const std::string& clueTemplate : level->clues) {
    // Broken content (too few holders, a bad index) is the content check's to catch; here the
    // clue is left out, with one error, rather than read out of range.
    ClueHolder* holder = nullptr;
    if (level->randomPlacement) {
      // Rebuilt for each clue, because the clue placed before it has just filled one of the
      // holders.
      std::vector<ClueHolder*> free;
      for (const auto& h : room->clueHolders) {
        if (h && !h->IsFilled) free.push_back(h.Get());
      }
      if (free.empty()) {
        engine::Debug::LogError(std::string(kOwner) + ": no free holder for clue '" + clueTemplate + "'");
        continue;
      }
      holder = free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    } else {
      // totalClueCount doubles as the position in clueHolderIndex, and it advances only when a
      // clue is really placed. With indices 4, 1 and a first clue that fails to spawn, the second
      // clue reads entry 0 and goes to holder 4.
      const int* index = LevelSystem::CheckedAt(level->clueHolderIndex, totalClueCount, kOwner, level.get(),
                                                "holder index for clue");
      const auto* placed = index ? LevelSystem::CheckedAt(room->clueHolders, *index, kOwner, level.get(), "clue holder")
                                 : nullptr;
      holder = placed ? placed->Get() : nullptr;
    }
    if (!holder) continue;
    Clue* clue = LevelSystem::SpawnAs<Clue>(kOwner, level.get(), clueTemplate, &holder->transform());
    if (!clue) continue;
    const ClueHolderPositionData* positionData = holder->PositionFor(clue->clueType);
    ClueIndicator* slot = LevelSystem::SpawnAs<ClueIndicator>(kOwner, level.get(), clueIndicator, indicatorParent.Get());
    clue->PrepareClue(holder->holderType, positionData);
    // A clue without a slot is still prepared, connected and counted; it just carries an empty
    // clueIndicator.
    if (slot) {
      const engine::Sprite* sprite = SpriteOf(clue->clueType);
      slot->Init(clue->clueType, sprite ? *sprite : engine::Sprite{});
      slot->StartRoutine(slot->PlaceTarget(targetParent));
    }
    clue->clueIndicator = engine::Ref<ClueIndicator>(slot);
    // founded_ and clues_ must grow together, since IncreaseFoundedClueCount uses a clue's index
    // in one to find its connection in the other.
    founded_.push_back(engine::Connect(clue->OnFounded, [this](Clue& c) { IncreaseFoundedClueCount(c); }));
    clues_.emplace_back(*clue);
    holder->IsFilled = true;
    ++totalClueCount;
  }
}

// World positions are turned into canvas points once, here, so this belongs after the camera
// blend. The active flag is set even when no hint can be made; HideTutorial then merely clears it.
void FindCluesMiniGameHandler::ShowTutorialAsync() {
  isTutorialActive = true;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  if (!service) return;
  TutorialSystem::TapHandTutorial* hint = service->Create<TutorialSystem::TapHandTutorial>();
  if (!hint) return;
  tutorial = engine::Ref<TutorialSystem::TapHandTutorial>(*hint);
  std::vector<glm::vec2> positions;
  if (Room* room = spawnedRoom.Get()) {
    engine::Canvas* canvas = service->Canvas();
    for (const auto& interactable : room->interactables) {
      if (!interactable || !canvas) continue;
      positions.push_back(ComponentExtensions::WorldToRootCanvas(*canvas, interactable->transform().position()));
    }
  }
  hint->SetAppearPositions(std::move(positions));
  hint->SetRotation(kTutorialRotation);
  hint->SetScale(kTutorialScale);
  hint->SetDuration(kTutorialDuration);
  hint->SetRepeatType(TutorialSystem::RepeatType::Restart);
  hint->Appear();
}

// Every selecting tap ends up here; the flag lets only the first one dismiss the hint.
void FindCluesMiniGameHandler::HideTutorial() {
  if (isTutorialActive) {
    if (TutorialSystem::TapHandTutorial* hint = tutorial.Get()) hint->Disappear();
  }
  isTutorialActive = false;
}

void FindCluesMiniGameHandler::StartReminderTween() {
  Room* room = spawnedRoom.Get();
  if (!room) return;
  for (const auto& pulse : room->interactableTweens) {
    if (InteractableTweenHandler* handler = pulse.Get()) handler->StartIdentifierTween();
  }
}

void FindCluesMiniGameHandler::IncreaseFoundedClueCount(Clue& clue) {
  // Drops this clue's connection so that it cannot be counted twice. The entry is reset, not
  // erased, to keep the indices of the other clues valid.
  for (std::size_t i = 0; i < clues_.size(); ++i) {
    if (clues_[i].Get() == &clue) founded_[i].Reset();
  }
  ++foundedClueCount;
  Report("clue", "found " + std::to_string(foundedClueCount) + " of " + std::to_string(totalClueCount));
  StartRoutine(CheckWinCondition());
}

// Started anew for each found clue. With three clues the first two runs return at once, and the
// third waits 0.65 s before it completes the level.
engine::Routine FindCluesMiniGameHandler::CheckWinCondition() {
  if (foundedClueCount < totalClueCount) co_return;
  co_await engine::routine::Seconds(kWinDelaySeconds);
  CompleteLevel(false);
}

}  // namespace Corvane::MiniGames::FindClues
