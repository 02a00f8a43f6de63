/*
 * Runs the level from its opening wait to its ending. Init dims the light and starts the opening,
 * which shows the shop and bar and lets the chalk move. Update then reads the path's progress
 * until the path's end or the win button starts the ending. While the level runs, a change in the
 * shop swaps the chalk model and the line's color.
 */
#include "minigames/ChalkOutline/ChalkOutlineMiniGameHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/RenderTweens.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::ChalkOutline {

namespace {
constexpr int kQuarters = 4;
}

engine::Color ChalkOutlineMiniGameHandler::LineColor(const std::string& objectID) {
  if (objectID == kGreenChalk) return kGreenLine;
  if (objectID == kGoldChalk) return kGoldLine;
  return kWhiteLine;
}

void ChalkOutlineMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<ChalkOutlineMiniGame>::Init(std::move(level));
  CurrentRatio = 0.0f;
  if (engine::Light* room = light.Get()) engine::Tweens::Intensity(*room, 0.0f, lightCloseDuration).SetDelay(kLightDelay);
  ChalkController* controller = chalkController.Get();
  engine::Transform* visual = controller ? controller->Visual() : nullptr;
  // The model built with the scene counts as the spawned one, so the first change of chalk removes
  // it like any other.
  spawnedObject = visual ? engine::Ref<engine::GameObject>(visual->gameObject()) : engine::Ref<engine::GameObject>();
  StartRoutine(Opening());
}

engine::Routine ChalkOutlineMiniGameHandler::Opening() {
  co_await engine::routine::Seconds(gameStartDelay);
  ShowInGameShopUI(0, 0.0f);
  if (UIController* ui = uIController.Get()) ui->ShowSlider();
  if (ChalkController* controller = chalkController.Get()) controller->CanMove = true;
}

void ChalkOutlineMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<ChalkOutlineMiniGame>::LevelStarted();
  engine::Debug::Log("Test mini game started");
  const auto* chalks = LevelSystem::CheckedAt(CurrentInGameShopDataSet(), 0, kMiniGameName, Level().get(), "shop set");
  if (!chalks) return;
  // The connection is kept in a member so that LevelCompleted can end it; after that, shop changes
  // no longer reach this handler.
  chalkChanged_ = engine::Connect((*chalks)->OnDataChanged, [this](UpgradeableObject& v) { ChangeChalk(v); });
}

void ChalkOutlineMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<ChalkOutlineMiniGame>::LevelCompleted(isFail);
  engine::Debug::Log("Test mini game completed");
  chalkChanged_.Reset();
}

void ChalkOutlineMiniGameHandler::Update() {
  if (gameWon) return;
  ChalkController* controller = chalkController.Get();
  engine::SplineFollower* follower = controller ? controller->Follower() : nullptr;
  if (!follower) return;
  CurrentRatio = follower->Percent();
  if (UIController* ui = uIController.Get()) ui->UpdateSlider(CurrentRatio);
  // Whole quarters passed: 0.6 * 4 = 2.4 gives 2. The cap keeps the count at four.
  const int quarters = std::min(kQuarters, static_cast<int>(CurrentRatio * kQuarters));
  // A loop and not a single test, so a frame that jumps from 0.2 to 0.6 reports both 25% and 50%,
  // each once and in order.
  for (; reportedQuarters_ < quarters; ++reportedQuarters_) {
    Report("outline", "drawn " + std::to_string((reportedQuarters_ + 1) * 100 / kQuarters) + "%");
  }
  // Comes after the reports, because Update stops working once the game is won and 100% would
  // otherwise go unreported.
  if (CurrentRatio >= 1.0f) WinGame(false);
}

void ChalkOutlineMiniGameHandler::WinGame(bool winGameButtonPressed) {
  // A second win (the button after the path's end) would run the ending twice.
  if (gameWon) return;
  engine::Debug::Log("Win");
  gameWon = true;
  StartRoutine(Ending(winGameButtonPressed));
}

engine::Routine ChalkOutlineMiniGameHandler::Ending(bool winGameButtonPressed) {
  // The pause is for a line that was just finished; a press of the button goes straight on.
  if (!winGameButtonPressed) co_await engine::routine::Seconds(kWinDelay);
  HideInGameShopUI();
  if (engine::Transform* holder = chalk.Get()) engine::Tweens::Scale(*holder, 0.0f, kChalkScaleSeconds);
  // Looked up after the wait and used with no further wait in between, so the pointer is not
  // carried across a pause.
  UIController* ui = uIController.Get();
  if (ui) ui->HideSlider();
  if (ChalkController* controller = chalkController.Get()) controller->SetEnabled(false);
  engine::Haptics::StopAllHaptics();
  if (ui) ui->ShowPhoto();
  Report("photo", "shown");
  co_await engine::routine::Seconds(kPhotoSeconds);
  CompleteLevel(false);
}

void ChalkOutlineMiniGameHandler::ChangeChalk(UpgradeableObject& upgradeableObject) {
  // The old model goes first, so two chalks do not share the holder.
  if (engine::GameObject* old = spawnedObject.Get()) engine::Object::Destroy(*old);
  spawnedObject = {};
  engine::Transform* holder = chalk.Get();
  const std::string* model =
      LevelSystem::CheckedAt(upgradeableObject.objectTemplates, 0, kMiniGameName, Level().get(),
                             "model of the chalk '" + upgradeableObject.objectID + "', entry");
  if (model && holder && !engine::PrefabRegistry::Has(*model)) {
    engine::Debug::LogError(LevelSystem::detail::Where(kMiniGameName, Level().get()) + ": the chalk model '" + *model +
                            "' is not there");
  } else if (model && holder) {
    engine::GameObject* made = engine::Object::Instantiate(*model, holder);
    if (made) {
      // Zero relative to the holder, which itself rides along the path.
      made->transform().SetLocalPosition(glm::vec3(0.0f));
      made->transform().SetLocalEulerAngles(kChalkRotation);
      spawnedObject = engine::Ref<engine::GameObject>(*made);
    }
  }
  // Does not depend on the model: the line takes its color even when no new chalk could be made.
  if (engine::PaintableTexture* line = texture.Get()) line->color = LineColor(upgradeableObject.objectID);
}

}  // namespace Corvane::MiniGames::ChalkOutline
