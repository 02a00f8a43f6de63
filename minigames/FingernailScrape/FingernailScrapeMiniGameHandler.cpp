/*
 * Plays the level as a chain of routines and one-shot signals. LevelStarted launches the first
 * scrape step; each step ends by listening for the scraper's done signal, which counts the nail
 * and starts either the next step or the dish's journey. The journey ends by listening to the
 * dropper, whose signal completes the level. The steps share the spawned objects and fingerIndex,
 * and since a routine may outlive what it works on, references are tested again after waits. Shop
 * changes arrive independently of this chain and only swap the scraper's model.
 */
#include "minigames/FingernailScrape/FingernailScrapeMiniGameHandler.h"

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/tween/SpeedTweens.h"
#include "engine/tween/Tweens.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::FingernailScrape {

namespace {

// Without a camera service or a brain this is false, so waits built on it end at once instead of
// hanging the level.
bool MainBrainBlending() {
  auto* cameras = Tesk::GetService<CameraService>();
  engine::CameraBrain* brain = cameras ? cameras->MainCameraBrain() : nullptr;
  return brain && brain->IsBlending();
}

// Sets both the object and the component, since either one being off would keep the camera out.
// Nothing here turns the previous camera off.
void EnableCamera(engine::VirtualCamera* camera) {
  if (!camera) return;
  camera->gameObject().SetActive(true);
  camera->SetEnabled(true);
}

// glm's quaternion constructor takes w first, so this is the identity rotation. Setting the scale
// to 1 also brings back a model that was hidden at scale 0.
void ResetLocal(engine::Transform& t) {
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

// The index is a place in the level's list, not a Finger value: with the list Middle, Index, index
// 0 asks the hand for Middle. Callers must handle null, which comes back when the level, the hand,
// the entry or the nail is missing.
NailController* FingernailScrapeMiniGameHandler::NailAt(int index) const {
  const auto level = CurrentLevel();
  CharacterController* hand = characterController.Get();
  if (!level || !hand) return nullptr;
  const Finger* finger = LevelSystem::CheckedAt(level->fingers, index, kMiniGameName, level.get(), "finger");
  if (!finger) return nullptr;
  NailController* nail = hand->GetNail(*finger);
  if (!nail) engine::Debug::LogError(std::string(kMiniGameName) + ": the hand has no nail for finger " + std::to_string(index));
  return nail;
}

void FingernailScrapeMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<FingernailScrapeMiniGame>::LevelStarted();
  const auto level = CurrentLevel();
  if (!level) return;
  // Gravity is global to the physics engine, so the old value is saved before it is replaced;
  // OnDisable puts it back.
  initialGravity = engine::Physics::gravity();
  engine::Physics::SetGravity({0.0f, level->gravity, 0.0f});
  // The hand gets its list before NailAt is asked for the first nail.
  if (CharacterController* hand = characterController.Get()) hand->SetNails(level->fingers);
  NailController* first = NailAt(fingerIndex);
  const auto* scrapers = LevelSystem::CheckedAt(CurrentInGameShopDataSet(), 0, kMiniGameName, level.get(), "shop set");
  if (scrapers) {
    upgrade_ = engine::Connect((*scrapers)->OnDataChanged,
                               [this](UpgradeableObject& variant) { OnUpgradeObjectChanged(variant); });
  }
  if (first) StartRoutine(StartNailScrapeStepAsync(engine::Ref<NailController>(*first), true));
}

void FingernailScrapeMiniGameHandler::OnDisable() {
  upgrade_.Reset();
  engine::Physics::SetGravity(initialGravity);
  BaseSceneLevelHandler<FingernailScrapeMiniGame>::OnDisable();
}

// Called both when the scraper is spawned and when the model changes. Whichever of the two comes
// first finds the other missing and does nothing; the second call joins them.
void FingernailScrapeMiniGameHandler::AttachModel() {
  engine::GameObject* model = spawnedScrapeModel.Get();
  NailScraperController* scraper = spawnedNailScraperController.Get();
  engine::Transform* visual = scraper ? scraper->Visual() : nullptr;
  if (!model || !visual) return;
  model->transform().SetParent(visual, false);
  ResetLocal(model->transform());
}

engine::Routine FingernailScrapeMiniGameHandler::StartNailScrapeStepAsync(engine::Ref<NailController> nail,
                                                                          bool isInitial) {
  // Counted up at the start, so during a step fingerIndex already names the next nail: while nail
  // 0 is scraped it is 1.
  fingerIndex += 1;
  if (isInitial) co_await engine::routine::Seconds(kFirstStepSeconds);
  if (!nail) co_return;
  EnableCamera(nail->NailCamera());
  // The brain needs a frame to take up the new camera; asked sooner, it could still report no
  // blend and the wait below would be skipped.
  co_await engine::routine::NextFrame();
  if (!nail) co_return;
  DirtController* dirt = nail->Dirt();
  const glm::vec3 dirtAt = dirt ? dirt->transform().position() : nail->transform().position();
  if (isInitial) {
    auto blending = [] { return MainBrainBlending(); };
    co_await engine::routine::While(blending);
    // Dish and scraper are made once, in the first step, and reused for the later nails.
    engine::GameObject* dish = engine::Object::Instantiate(petriDishController, &transform());
    if (dish) {
      dish->transform().SetPositionAndRotation(dirtAt, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      spawnedPetriDishController = engine::Ref<PetriDishController>(dish->GetComponent<PetriDishController>());
    }
    engine::GameObject* scraper = engine::Object::Instantiate(nailScraperController, &transform());
    spawnedNailScraperController =
        engine::Ref<NailScraperController>(scraper ? scraper->GetComponent<NailScraperController>() : nullptr);
    AttachModel();
    if (NailScraperController* s = spawnedNailScraperController.Get()) s->ShowScrapperTutorial();
    if (PetriDishController* d = spawnedPetriDishController.Get()) d->PlayInitialTween();
    ShowInGameShopUI(0, kShopDelay);
  }
  if (!nail) co_return;
  if (PetriDishController* d = spawnedPetriDishController.Get()) {
    // Reads the dirt's place again, as it may have moved during the waits, and falls back on the
    // earlier position if the dirt is gone.
    const glm::vec3 at = nail->Dirt() ? nail->Dirt()->transform().position() : dirtAt;
    engine::Tweens::Move(d->transform(), at, kDishFollowSeconds);
  }
  NailScraperController* scraper = spawnedNailScraperController.Get();
  if (!scraper) {
    engine::Debug::LogError(std::string(kMiniGameName) + " needs the scraper prefab '" + nailScraperController + "'");
    co_return;
  }
  if (engine::DollyCart* cart = scraper->dollyCart()) {
    cart->SetPath(nail->NailPath());
    // On a later nail the cart still stands where the last scrape left it, so it must go back to
    // the start of the new path.
    cart->SetPosition(0.0f);
  }
  scraper->GetScraper(nail->Dirt());
  scrapeDone_ = engine::Connect(scraper->OnScrapeDone, [this] { CheckNailList(); });
}

// Drops the connection first, so one scrape counts once; the next step connects anew. nailsDone_
// counts finished nails, whereas fingerIndex counts started ones.
void FingernailScrapeMiniGameHandler::CheckNailList() {
  scrapeDone_.Reset();
  nailsDone_ += 1;
  const auto level = CurrentLevel();
  const std::size_t count = level ? level->fingers.size() : 0;
  Report("nail", "scraped " + std::to_string(nailsDone_) + " of " + std::to_string(count));
  StartRoutine(CheckNailListAsync());
}

engine::Routine FingernailScrapeMiniGameHandler::CheckNailListAsync() {
  co_await engine::routine::Seconds(kNextNailSeconds);
  const auto level = CurrentLevel();
  const int count = level ? static_cast<int>(level->fingers.size()) : 0;
  // With two fingers, fingerIndex is 1 after the first nail, so nail 1 follows; after the second
  // it is 2 and the dish step begins.
  if (fingerIndex < count) {
    NailController* next = NailAt(fingerIndex);
    if (next) StartRoutine(StartNailScrapeStepAsync(engine::Ref<NailController>(*next), false));
  } else {
    StartRoutine(StartPetriDishStep());
  }
}

engine::Routine FingernailScrapeMiniGameHandler::StartPetriDishStep() {
  HideInGameShopUI();
  PetriDishController* dish = spawnedPetriDishController.Get();
  if (!dish) co_return;
  // The routine holds a Ref instead of the raw pointer, because the dish may be destroyed during
  // the waits.
  const engine::Ref<PetriDishController> dishRef(*dish);
  EnableCamera(dish->MovementCamera());
  co_await engine::routine::NextFrame();
  auto blending = [] { return MainBrainBlending(); };
  co_await engine::routine::While(blending);
  co_await engine::routine::Seconds(kPauseSeconds);
  if (!dishRef) co_return;
  glm::vec3 to = dishRef->transform().position();
  to.x = kDishTripX;
  to.y = kDishTripY;
  // Speed, not duration, is fixed: a dish at (0.1, 1, 0) has about 1.32 units to go, which takes
  // some 1.9 s at 0.7.
  const engine::Tween trip = engine::Tweens::MoveAtSpeed(dishRef->transform(), to, kDishTripSpeed);
  auto tripRunning = [trip] { return trip.IsActive(); };
  co_await engine::routine::While(tripRunning);
  co_await engine::routine::Seconds(kPauseSeconds);
  if (!dishRef) co_return;
  const engine::Tween turn = engine::Tweens::Rotate(dishRef->transform(), kDishTurn, kDishTurnSeconds);
  auto turning = [turn] { return turn.IsActive(); };
  co_await engine::routine::While(turning);
  for (const auto& pose : petriDishPoses) {
    co_await engine::routine::Seconds(kPauseSeconds);
    // A missing pose is skipped and the trip goes on to the next one.
    if (!dishRef || !pose) continue;
    const glm::vec3 target = pose->position();
    const engine::Tween leg = engine::Tweens::MoveAtSpeed(dishRef->transform(), target, kWaypointSpeed);
    auto moving = [leg] { return leg.IsActive(); };
    co_await engine::routine::While(moving);
  }
  if (!dishRef) co_return;
  EnableCamera(dishRef->PetriDishCamera());
  co_await engine::routine::NextFrame();
  co_await engine::routine::While(blending);
  if (!dishRef) co_return;
  engine::GameObject* object = engine::Object::Instantiate(dropperController, &dishRef->transform());
  DropperController* dropper = object ? object->GetComponent<DropperController>() : nullptr;
  if (!dropper) {
    engine::Debug::LogError(std::string(kMiniGameName) + " needs the dropper prefab '" + dropperController + "'");
    co_return;
  }
  spawnedDropperController = engine::Ref<DropperController>(*dropper);
  dropper->Init();
  dropper->ShowDropperTutorial();
  // Connected only after Init and the tutorial, so the level can finish only with a dropper that
  // has been set up.
  liquidDone_ = engine::Connect(dropper->OnLiquidDone, [this] { FinishTheGame(); });
}

void FingernailScrapeMiniGameHandler::FinishTheGame() {
  liquidDone_.Reset();
  Report("drop", "released " + std::to_string(DropperController::kDropsToFinish) + " of " +
                     std::to_string(DropperController::kDropsToFinish));
  CompleteLevel(false);
}

// The old model goes first and its reference is cleared, so the early returns leave no model
// rather than an outdated one.
void FingernailScrapeMiniGameHandler::OnUpgradeObjectChanged(UpgradeableObject& upgradeableObject) {
  if (engine::GameObject* old = spawnedScrapeModel.Get()) engine::Destroy(*old);
  spawnedScrapeModel = {};
  if (upgradeableObject.objectTemplates.empty()) {
    engine::Debug::LogError(std::string(kMiniGameName) + ": the shop variant '" + upgradeableObject.objectID +
                            "' has no model");
    return;
  }
  engine::GameObject* model = engine::Object::Instantiate(upgradeableObject.objectTemplates.front(), nullptr);
  if (!model) {
    engine::Debug::LogError(std::string(kMiniGameName) + ": the model '" + upgradeableObject.objectTemplates.front() +
                            "' cannot be made");
    return;
  }
  spawnedScrapeModel = engine::Ref<engine::GameObject>(*model);
  if (spawnedNailScraperController) {
    AttachModel();
  } else {
    // No scraper to hang it on yet: scale 0 keeps the model out of sight until AttachModel, called
    // when the scraper spawns, resets it to 1.
    model->transform().SetLocalScale(glm::vec3(0.0f));
  }
}

}  // namespace Corvane::MiniGames::FingernailScrape
