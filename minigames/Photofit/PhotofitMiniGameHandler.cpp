/*
 * Runs the suspect carousel from set-up to the reported result. Init copies the level's settings,
 * spawns the opening suspect and prepares the interface; LevelStarted starts the interface's
 * routine and shows the tutorial hand once the interface has appeared. Next and Prev share Step,
 * which spawns the neighbour named by the active suspect, makes it the active one and holds the
 * buttons off until it arrives. Guilty sets isGuiltyDecided, which blocks further steps and keeps
 * the buttons off, then a timed routine gives the feedback and ends the level. Objects can vanish
 * during a wait, so routines look them up again through their Refs.
 */
#include "minigames/Photofit/PhotofitMiniGameHandler.h"

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/haptics/Haptics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::Photofit {
namespace {

// Names the mini-game in its errors.
constexpr const char* kOwner = "Photofit";

// Cuts at the last slash: "Photofit/Brook" gives "Brook", and a name without a slash comes back
// whole.
std::string ShortName(const std::string& prefab) {
  const auto slash = prefab.rfind('/');
  return slash == std::string::npos ? prefab : prefab.substr(slash + 1);
}

}  // namespace

// The defaults are static so that the returned reference stays valid after the call.
const PhotoFitGameSettingsScriptable& PhotofitMiniGameHandler::Tuning() const {
  static const PhotoFitGameSettingsScriptable kDefaults{};
  return settingsScriptable ? *settingsScriptable : kDefaults;
}

void PhotofitMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<PhotofitMiniGame>::Init(std::move(level));
  const auto current = CurrentLevel();
  // Without a level the settings stay unset and no suspect is spawned; the later methods each have
  // a fallback for missing settings.
  if (!current) return;
  miniGameSettings = current->miniGameSettings;
  InitCharacters();
  if (PhotofitUIHandler* ui = uiHandler.Get()) ui->Init(*miniGameSettings);
}

// Null both for an index outside the list and for a place that no longer exists; Spawn then uses
// the world origin.
engine::Transform* PhotofitMiniGameHandler::Position(int index) const {
  const auto* position = LevelSystem::CheckedAt(characterPositions, index, kOwner, Level().get(), "character position");
  return position ? position->Get() : nullptr;
}

PhotoFitCharacterHandler* PhotofitMiniGameHandler::Spawn(const std::string& prefab, engine::Transform* at) {
  PhotoFitCharacterHandler* character =
      LevelSystem::SpawnAs<PhotoFitCharacterHandler>(kOwner, Level().get(), prefab, &transform());
  if (!character) return nullptr;
  // The tuning holds Euler angles in degrees, while the quaternion is built from radians: 180
  // becomes about 3.14.
  const glm::quat rotation(glm::radians(Tuning().defaultRotation));
  character->transform().SetPositionAndRotation(at ? at->position() : glm::vec3(0.0f), rotation);
  Report(kReportKind, "suspect " + ShortName(prefab) + " shown");
  return character;
}

void PhotofitMiniGameHandler::InitCharacters() {
  const std::string* first = LevelSystem::CheckedAt(characters, 1, kOwner, Level().get(), "character");
  PhotoFitCharacterHandler* character = first ? Spawn(*first, Position(1)) : nullptr;
  if (character) {
    activeCharacter = engine::Ref<PhotoFitCharacterHandler>(*character);
    // Grow mode finds the suspect to remove by its place in this list, so the opening one has to
    // be in it.
    instantiatedCharacters.emplace_back(character->gameObject());
  }
  for (const std::string& name : characters) {
    engine::GameObject* prototype =
        engine::PrefabRegistry::Has(name) ? engine::PrefabRegistry::Prototype(name) : nullptr;
    if (auto* suspect = prototype ? prototype->GetComponent<PhotoFitCharacterHandler>() : nullptr) suspect->Init();
  }
}

void PhotofitMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<PhotofitMiniGame>::LevelStarted();
  PhotofitUIHandler* ui = uiHandler.Get();
  if (!ui) return;
  ui->StartRoutine(ui->CameraBlendingCompleted(Tesk::GetService<CameraService>()));
  // The connection is scoped to this handler, so the captured `this` is not called after the
  // handler is destroyed.
  uiAppeared_ = engine::Connect(ui->OnUIAppeared, [this] { ShowTutorial(); });
}

void PhotofitMiniGameHandler::ShowTutorial() {
  // A player who already stepped or decided needs no hint.
  if (hasTapped_) return;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  TutorialSystem::SlideHandTutorial* hand = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hand) return;
  slideHandTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hand);
  const float y = miniGameSettings ? miniGameSettings->tutorialHandYPosition : 0.0f;
  hand->SetAppearPosition({kTutorialFromX, y});
  hand->SetTo({kTutorialToX, y});
  hand->SetHasTapAnimation(true);
  hand->SetRotation(kTutorialHandRotation);
  hand->Appear();
}

void PhotofitMiniGameHandler::HideTutorial() {
  // Set even when no hand exists yet, so an interface that appears after the first tap brings up
  // no hint.
  hasTapped_ = true;
  TutorialSystem::SlideHandTutorial* hand = slideHandTutorial.Get();
  if (!hand || isSlideTutorialHiding) return;
  hand->Disappear();
  isSlideTutorialHiding = true;
}

void PhotofitMiniGameHandler::Next() { Step(OrderType::Next); }

void PhotofitMiniGameHandler::Prev() { Step(OrderType::Prev); }

void PhotofitMiniGameHandler::Step(OrderType order) {
  if (miniGameSettings && miniGameSettings->createCharacterWithScale) {
    CreateCharacterWithScale(order);
  } else {
    CreateCharacter(order);
  }
  // Runs after the swap, so activeCharacter is already the incoming suspect and the buttons wait
  // for its arrival.
  StartRoutine(EnableDisableButton(activeCharacter));
  HideTutorial();
}

void PhotofitMiniGameHandler::CreateCharacter(OrderType order) {
  PhotoFitCharacterHandler* old = activeCharacter.Get();
  if (isGuiltyDecided || !old) return;
  const PhotoFitGameSettingsScriptable& tuning = Tuning();
  const bool next = order == OrderType::Next;
  // Both suspects move by the same signed amount. For Prev with a moveAmount of 4 the new one
  // starts at 4 and slides by -4 to the centre, while the old one goes from 0 to -4.
  const float amount = next ? tuning.moveAmount : -tuning.moveAmount;
  PhotoFitCharacterHandler* created =
      Spawn(next ? old->NextCharacter() : old->PreviousCharacter(), Position(next ? 0 : 2));
  // The suspect that leaves is out of sight where its slide ends and never shown again: it goes
  // then, so stepping the carousel does not pile suspects up.
  old->Move(tuning, amount, isGuiltyDecided, /*leaves=*/true);
  if (!created) return;
  created->Move(tuning, amount, isGuiltyDecided);
  createdCharacter = engine::Ref<PhotoFitCharacterHandler>(*created);
  activeCharacter = createdCharacter;
}

void PhotofitMiniGameHandler::CreateCharacterWithScale(OrderType order) {
  PhotoFitCharacterHandler* old = activeCharacter.Get();
  if (isGuiltyDecided || !old) return;
  old->Inactivate();
  PhotoFitCharacterHandler* created =
      Spawn(order == OrderType::Next ? old->NextCharacter() : old->PreviousCharacter(), Position(1));
  if (!created) return;
  createdCharacter = engine::Ref<PhotoFitCharacterHandler>(*created);
  created->Create(Tuning(), isGuiltyDecided);
  activeCharacter = createdCharacter;
  instantiatedCharacters.emplace_back(created->gameObject());
  if (instantiatedCharacters.size() >= 2) {
    // The new suspect is last, so the one before it is the one replaced. After the first step the
    // list holds two and entry 0 is destroyed; after the second it holds three and entry 1 goes.
    // Entries are never erased, so the indices hold.
    if (engine::GameObject* replaced = instantiatedCharacters[instantiatedCharacters.size() - 2].Get()) {
      engine::Object::Destroy(*replaced);
    }
  }
}

// The Ref is taken by value because the routine outlives the call; a reference parameter could
// dangle after the first wait.
engine::Routine PhotofitMiniGameHandler::EnableDisableButton(engine::Ref<PhotoFitCharacterHandler> character) {
  PhotofitUIHandler* ui = uiHandler.Get();
  if (!ui) co_return;
  ui->EnableButton(false);
  if (isGuiltyDecided) co_return;
  std::function<bool()> arrived = [character] {
    const PhotoFitCharacterHandler* c = character.Get();
    // A suspect that has been destroyed counts as arrived, otherwise the wait would never end.
    return !c || c->IsButtonActive();
  };
  co_await engine::routine::Until(std::move(arrived));
  // Guilty may have been pressed during the wait, in which case the buttons must stay off.
  if (PhotofitUIHandler* again = uiHandler.Get(); again && !isGuiltyDecided) again->EnableButton(true);
}

void PhotofitMiniGameHandler::Guilty() {
  HideTutorial();
  // Set before the button routine starts, so that routine turns the buttons off and stops instead
  // of waiting to turn them on again.
  isGuiltyDecided = true;
  StartRoutine(EnableDisableButton(activeCharacter));
  PhotoFitCharacterHandler* suspect = activeCharacter.Get();
  if (suspect && suspect->IsGuilty()) {
    isFail = false;
    suspect->Sad();
  } else {
    // An empty centre counts as a wrong pick too.
    isFail = true;
    if (suspect) suspect->Angry();
  }
  Report(kReportKind, isFail ? "verdict wrong" : "verdict right");
  CompleteMiniGame(miniGameSettings ? miniGameSettings->completeLevelStartDelay : kDefaultCompleteDelay);
}

void PhotofitMiniGameHandler::CompleteMiniGame(std::optional<float> delay) {
  StartRoutine(CompleteRoutine(delay ? *delay : kDefaultCompleteDelay));
}

// Two waits in a row: with a `delay` of 1 the feedback comes 1 second after the interface is told
// to hide, and the result is reported at 2 seconds.
engine::Routine PhotofitMiniGameHandler::CompleteRoutine(float delay) {
  if (PhotofitUIHandler* ui = uiHandler.Get()) ui->Disappear();
  co_await engine::routine::Seconds(kFeedbackDelay);
  const PhotoFitCharacterHandler* suspect = activeCharacter.Get();
  if (!(suspect && suspect->IsGuilty())) {
    if (PhotofitUIHandler* ui = uiHandler.Get()) {
      // Either the darkening is started or the mark is shown at once; a right pick gets neither.
      if (miniGameSettings && miniGameSettings->willFade) {
        ui->IncreaseFade();
      } else {
        ui->AppearWrongPerson();
      }
    }
  }
  Haptic(isFail);
  co_await engine::routine::Seconds(delay);
  CompleteLevel(isFail);
}

void PhotofitMiniGameHandler::Haptic(bool fail) {
  if (!miniGameSettings) return;
  const std::string& name = fail ? miniGameSettings->failHaptic : miniGameSettings->winHaptic;
  if (const auto preset = FindHaptic(name)) {
    engine::Haptics::PlayPreset(*preset);
  } else {
    // An unknown name costs only the vibration; the level still goes on to report its result.
    engine::Debug::LogError("Photofit: no haptic preset named '" + name + "'");
  }
}

}  // namespace Corvane::MiniGames::Photofit
