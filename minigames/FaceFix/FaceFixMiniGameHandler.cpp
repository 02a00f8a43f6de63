/*
 * Takes a face level from its start to its win. LevelStarted subscribes to the event that parts
 * raise when they are corrected and, after a delay, shows the tap hint and the handles. Each
 * listed part that reports in is removed and counted, and the last one starts the delayed win.
 * Both delayed steps hold a Ref, since the handler may be destroyed before they run. The
 * subscription ends on completion or destruction.
 */
#include "minigames/FaceFix/FaceFixMiniGameHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::FaceFix {

void UIController::ShowIndicators() {
  for (const auto& indicator : indicators) {
    if (IndicatorController* handle = indicator.Get()) handle->ShowIndicator();
  }
}

void CorpseController::Start() { StartRoutine(ReleaseAnimator()); }

engine::Routine CorpseController::ReleaseAnimator() {
  co_await engine::routine::NextFrame();
  if (engine::Animator* animator = visualAnimator.Get()) animator->SetEnabled(false);
}

void FaceFixMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<FaceFixMiniGame>::LevelStarted();
  // A second start would otherwise overwrite the old id, and that subscription, which captures a
  // plain `this`, could no longer be removed.
  Unsubscribe();
  // Taken before any part is erased, so the total in the reports stays fixed while the list
  // shrinks.
  listed_ = static_cast<int>(bodyParts.size());
  correctId_ = BodyPart::OnCorrect += [this](BodyPart& part) { CorrectBodyPart(part); };
  const engine::Ref<FaceFixMiniGameHandler> self(*this);
  engine::Tweens::Sequence().AppendInterval(kShowDelay).AppendCallback([self] {
    FaceFixMiniGameHandler* handler = self.Get();
    if (!handler) return;
    handler->ShowTutorial();
    if (UIController* ui = handler->uIController.Get()) ui->ShowIndicators();
  });
  engine::Debug::Log(kStartedLine);
}

void FaceFixMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<FaceFixMiniGame>::LevelCompleted(isFail);
  Unsubscribe();
  engine::Debug::Log(kCompletedLine);
}

void FaceFixMiniGameHandler::OnDestroy() {
  // A level left unfinished must not leave this handler on the class-wide event.
  Unsubscribe();
  BaseSceneLevelHandler<FaceFixMiniGame>::OnDestroy();
}

void FaceFixMiniGameHandler::Unsubscribe() {
  if (correctId_ != 0) BodyPart::OnCorrect -= correctId_;
  correctId_ = 0;
}

void FaceFixMiniGameHandler::ShowTutorial() {
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  TutorialSystem::TapHandTutorial* hint = service ? service->Create<TutorialSystem::TapHandTutorial>() : nullptr;
  // Without the service or the hint the level goes on: the handles are shown by a separate call
  // after this one.
  if (!hint) return;
  tapHandTutorial_ = engine::Ref<TutorialSystem::TapHandTutorial>(*hint);
  if (const engine::Transform* marker = tapHandTutorialPosition.Get()) {
    const glm::vec3 at = marker->localPosition();
    hint->SetAppearPosition({at.x, at.y});
  }
  hint->SetScale(1.0f);
  hint->SetRotation(kTutorialRotation);
  hint->Appear();
}

void FaceFixMiniGameHandler::HideTutorial() {
  TutorialSystem::TapHandTutorial* hint = tapHandTutorial_.Get();
  if (hidden_ || !hint) return;
  hint->Disappear();
  hidden_ = true;
}

void FaceFixMiniGameHandler::CorrectBodyPart(BodyPart& part) {
  const auto listed = std::find_if(bodyParts.begin(), bodyParts.end(),
                                   [&part](const engine::Ref<BodyPart>& p) { return p.Get() == &part; });
  // The event is shared by all parts, so one from elsewhere is ignored here. Erasing a listed part
  // also keeps it from being counted twice. With three parts the reports run from "correct 1 of 3"
  // to "correct 3 of 3", and the third empties the list and wins.
  if (listed == bodyParts.end()) return;
  bodyParts.erase(listed);
  ++corrected_;
  Report(kReportKind, "correct " + std::to_string(corrected_) + " of " + std::to_string(listed_));
  if (bodyParts.empty()) WinGame();
}

void FaceFixMiniGameHandler::WinGame() {
  const engine::Ref<FaceFixMiniGameHandler> self(*this);
  engine::Tweens::Sequence().AppendInterval(winDelay).AppendCallback([self] {
    FaceFixMiniGameHandler* handler = self.Get();
    if (!handler) return;
    if (engine::ParticleSystem* particle = handler->GameCompleteParticle()) particle->Play();
    handler->CompleteLevel(false);
  });
}

}  // namespace Corvane::MiniGames::FaceFix
