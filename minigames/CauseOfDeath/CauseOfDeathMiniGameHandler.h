#pragma once
// The morgue level's handler: it lays out the level's hidden marks and the counter bar, dims the
// room while the lamp is held, shows a notice per revealed mark and, once every mark is revealed
// and its notice dismissed, asks how she died; the right answer wins the level, a wrong one
// fails it. The lamp's model follows the first shop set. It reports each revealed mark ("mark",
// "revealed 2 of 3") and the first answer ("answer", "correct" or "wrong").
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "minigames/CauseOfDeath/BlackLightSource.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGame.h"
#include "minigames/CauseOfDeath/InvestigationProgressBar.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/panels/BasePanel.h"

namespace Corvane::MiniGames::CauseOfDeath {

class CauseOfDeathMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<CauseOfDeathMiniGame> {
 public:
  ENGINE_AUTHORED(CauseOfDeathMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, progressBar,
                  lightSource, roomLight, dimmedIntensity, fullIntensity, gameUIContainer, inGamePanel,
                  textNotificationPF, multiChoicePanelPf, uvLightUpgradable, upgradableContainer)

  static constexpr const char* kQuestion = "How did she die?";
  /// Where a notice stands in the container, canvas units.
  static constexpr glm::vec2 kNoticePosition{0.0f, -250.0f};
  /// Seconds from a notice's end to the next piece of the bar.
  static constexpr float kIncrementDelay = 0.5f;
  /// Seconds of a change of the room light.
  static constexpr float kRoomLightSeconds = 1.0f;

  engine::Ref<InvestigationProgressBar> progressBar;
  engine::Ref<BlackLightSource> lightSource;
  engine::Ref<engine::Light> roomLight;
  /// The room light while the lamp is held, and otherwise.
  float dimmedIntensity = 0.5f;
  float fullIntensity = 2.0f;
  /// Parent of the notices and of the question.
  engine::Ref<engine::RectTransform> gameUIContainer;
  engine::Ref<PanelSystem::BasePanel> inGamePanel;
  /// Prefabs of the notice and of the question panel.
  std::string textNotificationPF;
  std::string multiChoicePanelPf;
  /// The lamp model shown now, and the parent of a new one.
  engine::Ref<engine::GameObject> uvLightUpgradable;
  engine::Ref<engine::Transform> upgradableContainer;

  /// The marks of this play, in the level's order.
  const std::vector<engine::Ref<BlackLightHint>>& Hints() const { return hints; }
  int RevealedCount() const;
  /// Every mark is revealed.
  bool AllRevealed() const;

 protected:
  void Start() override;
  void OnDisable() override;
  void LevelStarted() override;

 private:
  void SetUp();
  void StartGame(engine::Finger& finger);
  void DimLights();
  void TurnLightOn();
  void ChangeRoomLight(float intensity);
  void NewEvidenceFound(BlackLightHint& mark);
  void PostEvidenceInspection();
  void Choose(const engine::Ref<BlackLightHint>& mark);
  void CorrectChoice();
  void WrongChoice();
  engine::Routine IncrementAfterDelay();

  std::vector<engine::Ref<BlackLightHint>> hints;
  std::vector<engine::ScopedConnection> detections_;
  engine::ScopedConnection picked_;
  engine::ScopedConnection released_;
  // The first finger down shows the in-game panel.
  engine::FingerBinding startGame_;
  LevelSystem::ShopModel lampModel_;
  /// Whether the chosen answer was right; none before the choice.
  std::optional<bool> answer_;
  bool setUp_ = false;
};

}  // namespace Corvane::MiniGames::CauseOfDeath
