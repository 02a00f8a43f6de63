/*
 * Runs the level from its start to its win by means of three routines and a check made in each
 * update. One routine poses the puppet and lets it go limp; another switches to the play camera,
 * waits out the blend, then creates the indicators and the hint. From then on the indicators'
 * colours are the shared state: selectors and condition checkers write them, and the count of
 * fitting ones is read back from them here. Once that count has held long enough, the finish
 * routine takes over and the check stops.
 */
#include "minigames/IKMorgue/IKMorgueMiniGameHandler.h"

#include <functional>
#include <utility>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectVisibility.h"
#include "template/core/camera/CameraService.h"
#include "template/core/extensions/IEnumerableExtensions.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::IKMorgue {

namespace {

// Without a camera service or brain this gives false, so a routine waiting on it goes on instead
// of hanging.
bool MainBrainBlending() {
  auto* cameras = Tesk::GetService<CameraService>();
  engine::CameraBrain* brain = cameras ? cameras->MainCameraBrain() : nullptr;
  return brain && brain->IsBlending();
}

// The tolerance is compared with the squared distance, which saves a root: at 1e-10, one component
// off by 0.000005 gives 2.5e-11 and counts as near, while 0.00002 gives 4e-10 and does not.
bool Near(engine::Color a, engine::Color b, float tolerance) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < tolerance;
}

}  // namespace

// Checkers and selectors get the level here because they read its colours and layer mask later; a
// checker derives its colour as soon as it receives the level.
void IKMorgueMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<IKMorgueMiniGame>::LevelStarted();
  const std::shared_ptr<const IKMorgueMiniGame> level = CurrentLevel();
  for (const auto& ref : conditionCheckers) {
    if (ConditionChecker* checker = ref.Get()) checker->SetMiniGameScriptable(level);
  }
  if (CharacterController* character = characterController.Get()) {
    for (const auto& ref : character->Selectors()) {
      if (BaseSelector* selector = ref.Get()) selector->SetMiniGameScriptable(level);
    }
  }
  if (engine::VirtualCamera* finish = finishCamera.Get()) finish->SetEnabled(false);
  StartRoutine(StartGameSequenceAsync());
}

void IKMorgueMiniGameHandler::Update() {
  if (!prepared_) {
    prepared_ = true;
    StartRoutine(PrepareCharacter());
  }
  // A grab before the hint exists uses nothing up: HideTutorial returns without setting its flag,
  // so a later update with a limb held can still dismiss the hint.
  if (CharacterController* character = characterController.Get()) {
    for (const auto& ref : character->Selectors()) {
      const BaseSelector* selector = ref.Get();
      if (selector && selector->IsSelected) {
        HideTutorial();
        break;
      }
    }
  }
  if (!isFinishSequenceStarted) CheckCorpseFits();
}

// The pose is set while the puppet is Alive and gets kPoseFrames frames to reach the limbs before
// Dead lets them go limp. The character is looked up again after the wait because it may have gone
// in the meantime.
engine::Routine IKMorgueMiniGameHandler::PrepareCharacter() {
  for (int i = 0; i < kPrepareFrames; ++i) co_await engine::routine::NextFrame();
  CharacterController* character = characterController.Get();
  if (character) character->SetPuppetState(engine::PuppetState::Alive);
  SetCharacterPose();
  for (int i = 0; i < kPoseFrames; ++i) co_await engine::routine::NextFrame();
  character = characterController.Get();
  if (character) character->SetPuppetState(engine::PuppetState::Dead);
}

void IKMorgueMiniGameHandler::SetCharacterPose() {
  const auto level = CurrentLevel();
  if (!level) return;
  chosenPose_ = level->isRandom ? engine::Random::Range(0, kPoseCount) : level->poseIndex;
  if (CharacterController* character = characterController.Get()) character->SetPose(chosenPose_);
}

engine::Routine IKMorgueMiniGameHandler::StartGameSequenceAsync() {
  co_await engine::routine::Seconds(kStartDelay);
  if (engine::VirtualCamera* play = gamePlayCamera.Get()) play->SetEnabled(true);
  // The brain needs a frame to take up the newly enabled camera; asked at once, it could report no
  // blend and the indicators would appear too early.
  co_await engine::routine::NextFrame();
  std::function<bool()> blending = MainBrainBlending;
  co_await engine::routine::While(std::move(blending));
  InstantiateIndicators();
  co_await engine::routine::Seconds(kHintDelay);
  ShowSlideHandTutorial();
}

// Creates an indicator for each selector and pairs the two. Until then a selector ignores touches,
// so limbs can be grabbed only after this has run.
void IKMorgueMiniGameHandler::InstantiateIndicators() {
  CharacterController* character = characterController.Get();
  engine::Transform* parent = indicatorParent.Get();
  const auto level = CurrentLevel();
  if (!character || !level) return;
  for (const auto& ref : character->Selectors()) {
    if (!parent) return;
    BaseSelector* selector = ref.Get();
    engine::GameObject* made = engine::Object::Instantiate(indicatorHandler, parent);
    IndicatorHandler* indicator = made ? made->GetComponent<IndicatorHandler>() : nullptr;
    if (!indicator) continue;
    spawnedIndicators.emplace_back(*indicator);
    if (selector) selector->SetIndicator(*indicator, gameCanvas.Get(), level->SelectedColor());
  }
}

void IKMorgueMiniGameHandler::ShowSlideHandTutorial() {
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  // Kept before any early return below, so that HideTutorial can reach the hint whichever way this
  // ends.
  slideTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  const auto level = CurrentLevel();
  const engine::Color fit = level ? level->FitColor() : engine::Color();
  // The indicators lie on a root canvas, whose world space is the screen's pixels.
  std::vector<IndicatorHandler*> candidates;
  for (const auto& ref : spawnedIndicators) {
    IndicatorHandler* indicator = ref.Get();
    if (!indicator) continue;
    const engine::Image* shown = indicator->image();
    const engine::Color now = shown ? shown->color : indicator->imageColor;
    const auto* rect = indicator->GetComponent<engine::RectTransform>();
    // Only a limb that still needs moving, with at least one corner of its indicator on screen, is
    // worth pointing at. If none qualifies, the hint is created but not made to appear.
    if (!Near(now, fit, kColorTolerance) && rect && engine::CountCornersVisibleFrom(*rect, nullptr) > 0) {
      candidates.push_back(indicator);
    }
  }
  IndicatorHandler* chosen = IEnumerableExtensions::GetRandom(candidates);
  if (!chosen) return;
  const glm::vec3 local = chosen->transform().localPosition();
  hint->SetAppearPosition({local.x, local.y});
  hint->SetRotation(kHintRotation);
  hint->SetScale(kHintScale);
  hint->SetRepeatType(TutorialSystem::RepeatType::Restart);
  hint->SetTo({0.0f, 0.0f});
  hint->SetHasTapAnimation(true);
  hint->Appear();
}

void IKMorgueMiniGameHandler::HideTutorial() {
  TutorialSystem::SlideHandTutorial* hint = slideTutorial.Get();
  if (!hint || isTutorialDisappear) return;
  isTutorialDisappear = true;
  hint->Disappear();
}

// Exact equality is enough, since a checker copies the level's fit colour unchanged into the
// indicator. A held limb shows the select colour and a released one white, so with distinct
// colours neither counts until a checker colours it again.
int IKMorgueMiniGameHandler::FittingCount() const {
  const auto level = CurrentLevel();
  if (!level) return 0;
  const engine::Color fit = level->FitColor();
  int n = 0;
  for (const auto& ref : spawnedIndicators) {
    const IndicatorHandler* indicator = ref.Get();
    if (indicator && indicator->imageColor == fit) ++n;
  }
  return n;
}

// The comparison is strict: with kFitNeeded at 5, six indicators must fit. Six fitting for 0.9 s
// and then five for one frame puts checkTime back to 0, and the full second starts over.
void IKMorgueMiniGameHandler::CheckCorpseFits() {
  if (FittingCount() > kFitNeeded) {
    checkTime += engine::Time::deltaTime();
    if (checkTime >= kFitSeconds) {
      // Set before the routine starts, so the next Update no longer comes here and a second finish
      // cannot begin.
      isFinishSequenceStarted = true;
      StartRoutine(FinishGameSequenceAsync());
    }
    return;
  }
  checkTime = 0.0f;
}

engine::Routine IKMorgueMiniGameHandler::FinishGameSequenceAsync() {
  isFinishSequenceStarted = true;
  // Counted before the indicators are destroyed below, as their colours are the only record of the
  // fit.
  Report("limbs", std::to_string(FittingCount()) + " fitting");
  engine::Haptics::PlayPreset(engine::HapticPreset::Success);
  if (engine::ParticleSystem* p = completeParticle.Get()) p->Play();
  if (engine::ParticleSystem* p = indicatorParticle.Get()) p->Stop();
  CharacterController* character = characterController.Get();
  engine::Transform* table = morgueTable.Get();
  // As a child of the table, the character is carried along when the table is moved further down.
  if (character && table) character->transform().SetParent(table, true);
  if (character) {
    for (const auto& ref : character->Selectors()) {
      if (BaseSelector* selector = ref.Get()) selector->ToggleTouchEvents(false);
    }
  }
  for (const auto& ref : spawnedIndicators) {
    if (IndicatorHandler* indicator = ref.Get()) indicator->Destroy();
  }
  if (engine::VirtualCamera* finish = finishCamera.Get()) finish->SetEnabled(true);
  co_await engine::routine::NextFrame();
  std::function<bool()> blending = MainBrainBlending;
  co_await engine::routine::While(std::move(blending));

  if (engine::Transform* transporter = morgueTransporter.Get()) {
    glm::vec3 to = transporter->position();
    to.z = kTransporterZ;
    engine::Tweens::Move(*transporter, to, kTransporterSeconds).SetEase(engine::Ease::OutSine);
  }
  // Each wait lasts as long as the tween before it, so the moves follow one another: 0.5 s
  // transporter, 1 s table, 0.35 s door, then 0.2 s of rest, 2.05 s in all after the blend. A
  // missing object skips its move but not its wait.
  co_await engine::routine::Seconds(kTransporterSeconds);
  // Looked up again, since the pointer taken before the waits may no longer be valid.
  table = morgueTable.Get();
  if (table) {
    glm::vec3 to = table->position();
    to.z = kTableZ;
    engine::Tweens::Move(*table, to, kTableSeconds).SetEase(engine::Ease::OutCubic);
  }
  co_await engine::routine::Seconds(kTableSeconds);
  if (engine::Transform* door = morgueDoor.Get()) {
    engine::Tweens::Rotate(*door, glm::vec3(0.0f), kDoorSeconds).SetEase(engine::Ease::InQuad);
  }
  co_await engine::routine::Seconds(kDoorSeconds);
  co_await engine::routine::Seconds(kCompleteDelay);
  CompleteLevel(false);
}

}  // namespace Corvane::MiniGames::IKMorgue
