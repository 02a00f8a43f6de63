/*
 * Runs the report screen as a chain of tweens, delayed steps and one-way flags. PreInit hides the
 * controls, Init brings up the view finder after a wait, and CheckCorrectPosition starts the photo
 * button's pulse once the finder is triggered. TakePhoto's sequence then calls SetCorpseImage,
 * AppearPolaroid, DisappearButton and MoveFile in that order, and the end of the file's slide
 * enables signing. Update polls the signature counter, announcing the first traced ink and pulsing
 * the done button at the desired ratio.
 */
#include "minigames/AutopsyReport/AutopsyReportUIHandler.h"

#include <utility>

#include "engine/render/Material.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Corvane::MiniGames::AutopsyReport {

void AutopsyReportUIHandler::PreInit() {
  if (engine::GameObject* file = reportFile.Get()) file->SetActive(false);
  if (SignArea* area = signArea.Get()) area->EnableSignBrush(false);
  // Hidden by scale rather than by deactivation, so a scale tween alone can bring the button up
  // later.
  if (engine::Button* done = doneSigningButton.Get()) done->transform().SetLocalScale(glm::vec3(0.0f));
  if (engine::Button* photo = enablePhotoButton.Get()) {
    if (auto* image = photo->gameObject().GetComponent<engine::Image>()) image->sprite = disablePhotoSprite;
    photo->transform().SetLocalScale(glm::vec3(0.0f));
    // This class does not set the flag back to true; CheckCorrectPosition swaps the sprite and
    // starts the pulse, and returns true so that its caller can react.
    photo->interactable = false;
  }
}

void AutopsyReportUIHandler::Init(const AutopsyReportMiniGame::MiniGameSettings& settings, float delay,
                                  std::function<void()> action) {
  StartRoutine(InitAfterDelay(settings, delay, std::move(action)));
}

// The parameters are taken by value because the coroutine outlives the call: a reference to the
// caller's action could dangle by the time the wait ends.
engine::Routine AutopsyReportUIHandler::InitAfterDelay(AutopsyReportMiniGame::MiniGameSettings settings, float delay,
                                                       std::function<void()> action) {
  if (ViewFinder* finder = viewFinder.Get()) finder->Init(settings);
  co_await engine::routine::Seconds(delay);
  // Fetched again after the wait, since a pointer taken before it could be stale.
  if (ViewFinder* finder = viewFinder.Get()) {
    finder->gameObject().SetActive(true);
    finder->Enable();
    if (engine::GameObject* plane = finder->ViewPlaneObject()) plane->SetActive(true);
  }
  if (action) action();
  if (engine::Button* photo = enablePhotoButton.Get()) {
    engine::Tweens::Scale(photo->transform(), 1.0f, kPhotoButtonGrowSeconds).SetEase(engine::Ease::OutBack);
  }
}

bool AutopsyReportUIHandler::CheckCorrectPosition(const AutopsyReportMiniGame::MiniGameSettings& settings) {
  (void)settings;
  ViewFinder* finder = viewFinder.Get();
  // The flag set below makes this a one-time latch: later calls return false even while the finder
  // stays triggered, so the pulse is not restarted.
  if (isInCorrectPos || !finder || !finder->IsTriggered()) return false;
  if (engine::Button* photo = enablePhotoButton.Get()) AppearButton(*photo);
  isInCorrectPos = true;
  return true;
}

void AutopsyReportUIHandler::AppearButton(engine::Button& button) {
  if (engine::Button* photo = enablePhotoButton.Get()) {
    if (auto* image = photo->gameObject().GetComponent<engine::Image>()) image->sprite = enablePhotoSprite;
  }
  // The grow of the photo button may still run: the pulse takes over.
  engine::Tweens::Kill(engine::TweenId(&button.transform()));
  // Only the latest pulse is remembered. DisappearButton must end one button's pulse before
  // another starts, or the first can no longer be stopped through this handle.
  buttonTween = engine::Tweens::Pulse(button, scriptable.buttonAppearScale, scriptable.buttonAppearDuration,
                                      EaseNamed(scriptable.buttonAppearEase),
                                      LoopTypeNamed(scriptable.buttonAppearLoopType));
  pulsing_ = engine::Ref<engine::Transform>(button.transform());
}

void AutopsyReportUIHandler::DisappearButton(engine::Button& button) {
  // The pulse is finished at its full scale, then killed: the shrink starts from there.
  if (buttonTween.IsActive()) {
    buttonTween.Kill();
    // Killing leaves the scale wherever the pulse was. With the default tuning, a button caught at
    // 1.05 is set to 1.15 and then shrinks to 0 in 0.1 seconds.
    if (engine::Transform* pulsed = pulsing_.Get()) pulsed->SetLocalScale(glm::vec3(scriptable.buttonAppearScale));
  }
  buttonTween = {};
  pulsing_ = {};
  engine::Tweens::Scale(button.transform(), 0.0f, kButtonShrinkSeconds).SetEase(engine::Ease::InOutSine);
}

void AutopsyReportUIHandler::SetCorpseImage(const engine::Texture2D& texture) {
  engine::RawImage* photo = corpsePhoto.Get();
  if (!photo) return;
  photo->texture = texture;
  if (photo->material) photo->material->SetMainTexture(texture);
  // Off and on again, so it is drawn anew.
  photo->SetEnabled(false);
  photo->SetEnabled(true);
}

void AutopsyReportUIHandler::AppearPolaroid(std::optional<float> delay) {
  // Raised before the polaroid is looked up, so listeners are told, and the spotlight plays, even
  // when there is no polaroid to scale.
  OnCameraPlace();
  if (engine::TweenAnimation* light = spotLightAnimation.Get()) light->Play();
  engine::Transform* card = polaroid.Get();
  if (!card) return;
  // The callback runs after the tween's delay, so it holds a Ref and checks it then instead of
  // keeping a raw pointer.
  const engine::Ref<engine::TweenAnimation> fade = fadeAnimation;
  engine::Tweens::Scale(*card, glm::vec3(kPolaroidShownScale), scriptable.appearPolaroidDuration)
      .SetDelay(delay ? *delay : scriptable.appearPolaroidDelay)
      .SetEase(EaseNamed(scriptable.appearPolaroidEase))
      .OnStart([fade] {
        if (engine::TweenAnimation* animation = fade.Get()) animation->Play();
      });
}

void AutopsyReportUIHandler::PlacePolaroid() {
  engine::Transform* card = polaroid.Get();
  if (!card) return;
  // The target is worked out once, before the rise begins. Without a photo place, the polaroid
  // returns to its present position plus the offset.
  const glm::vec3 place = (photoPlace ? photoPlace->position() : card->position()) + kPhotoPlaceOffset;
  placeSequence = engine::Tweens::Sequence();
  // The joined scale runs alongside the flight, not the rise. With the default tuning the rise
  // takes 0.4 seconds and the flight 0.6, so the polaroid lands after 1.0 second, half a second
  // before the file's slide (0.5 delay plus 1.0) ends.
  placeSequence.Append(engine::Tweens::MoveY(*card, card->position().y + kPolaroidRise, scriptable.upDuration))
      .Append(engine::Tweens::Move(*card, place, scriptable.placeDuration).SetEase(engine::Ease::InBack))
      .Join(engine::Tweens::Scale(*card, glm::vec3(kPolaroidPlacedScale), scriptable.placeDuration));
}

void AutopsyReportUIHandler::MoveFile() {
  engine::GameObject* file = reportFile.Get();
  if (!file) return;
  file->SetActive(true);
  PlacePolaroid();
  engine::Transform& moved = file->transform();
  const engine::Ref<AutopsyReportUIHandler> self(*this);
  // The target is relative to where the file is now, so a second call would push it a further step
  // along.
  engine::Tweens::LocalMove(moved, moved.localPosition() + kReportFileMove, scriptable.moveDuration)
      .SetDelay(scriptable.moveDelay)
      .SetEase(EaseNamed(scriptable.moveEase))
      .OnComplete([self] {
        if (AutopsyReportUIHandler* ui = self.Get()) ui->SigningEnabled();
      });
}

void AutopsyReportUIHandler::SigningEnabled() {
  // Reached from the end of the file's slide, so the brush that PreInit switched off stays off
  // while the report is still moving.
  if (SignArea* area = signArea.Get()) {
    area->EnableSignBrush(true);
    area->ColorizeTexture();
  }
  OnShow();
  canDrawingSign = true;
}

void AutopsyReportUIHandler::CloseViewPlane() {
  ViewFinder* finder = viewFinder.Get();
  if (engine::GameObject* plane = finder ? finder->ViewPlaneObject() : nullptr) plane->SetActive(false);
}

void AutopsyReportUIHandler::DisableFrame() {
  if (ViewFinder* finder = viewFinder.Get()) finder->Disable();
}

void AutopsyReportUIHandler::Update() { CheckSigning(); }

void AutopsyReportUIHandler::CheckSigning() {
  SignArea* area = signArea.Get();
  engine::ChangeCounter* counter = area ? area->ChangeCounter() : nullptr;
  if (!counter) return;
  const float ratio = counter->Ratio();
  // Each threshold fires once, guarded by its own flag. With a desired ratio of 0.6, a ratio of
  // 0.01 raises OnHide and exactly 0.6 is enough for the done button; a jump from 0 to 0.7 does
  // both in the same frame.
  if (ratio > 0.0f && !isStartDrawing) {
    OnHide();
    isStartDrawing = true;
  }
  if (ratio >= area->DesiredRatio() && !doneSigning) {
    if (engine::Button* done = doneSigningButton.Get()) AppearButton(*done);
    doneSigning = true;
  }
}

}  // namespace Corvane::MiniGames::AutopsyReport
