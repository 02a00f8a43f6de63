#pragma once
// The face level's handler: 2 s after the start it shows the tap hint and every handle; each part
// that becomes correct leaves the list, and `winDelay` after the last one the level is won. The
// face itself keeps its animator's first pose so that the parts own the bones.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"
#include "minigames/FaceFix/FaceFixMiniGame.h"
#include "minigames/FaceFix/FaceFixParts.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::FaceFix {

/// The handles of the face.
class UIController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(UIController, indicators)
  std::vector<engine::Ref<IndicatorController>> indicators;
  void ShowIndicators();
};

/// The face: it lets its animator set the first pose, then switches it off.
class CorpseController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(CorpseController, visualRenderer, visualEyebrowsRenderer, visualAnimator)
  engine::Ref<engine::SkinnedMeshRenderer> visualRenderer;
  engine::Ref<engine::SkinnedMeshRenderer> visualEyebrowsRenderer;
  engine::Ref<engine::Animator> visualAnimator;

 protected:
  void Start() override;

 private:
  engine::Routine ReleaseAnimator();
};

class FaceFixMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<FaceFixMiniGame> {
 public:
  ENGINE_AUTHORED(FaceFixMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, bodyParts,
                  uIController, gameCompleteParticle, winDelay, tapHandTutorialPosition)

  /// The kind of its progress reports: "correct <n> of <m>" as the listed parts are corrected.
  static constexpr const char* kReportKind = "face";
  /// Seconds from the start to the tap hint and the handles.
  static constexpr float kShowDelay = 2.0f;
  static constexpr float kTutorialRotation = 45.0f;
  static constexpr const char* kStartedLine = "Test mini game started";
  static constexpr const char* kCompletedLine = "Test mini game completed";

  std::vector<engine::Ref<BodyPart>> bodyParts;
  engine::Ref<UIController> uIController;
  engine::Ref<engine::ParticleSystem> gameCompleteParticle;
  float winDelay = 1.0f;
  engine::Ref<engine::Transform> tapHandTutorialPosition;

  void LevelStarted() override;
  void LevelCompleted(bool isFail) override;

  void ShowTutorial();
  void HideTutorial();
  engine::ParticleSystem* GameCompleteParticle() const { return gameCompleteParticle.Get(); }
  TutorialSystem::TapHandTutorial* TapHint() const { return tapHandTutorial_.Get(); }
  bool IsSubscribed() const { return correctId_ != 0; }

 protected:
  void OnDestroy() override;

 private:
  void CorrectBodyPart(BodyPart& part);
  void WinGame();
  void Unsubscribe();

  engine::Ref<TutorialSystem::TapHandTutorial> tapHandTutorial_;
  bool hidden_ = false;
  engine::SubscriptionId correctId_ = 0;
  int listed_ = 0;
  int corrected_ = 0;
};

}  // namespace Corvane::MiniGames::FaceFix
