/*
 * Runs the level's screen in stages: Start hides the bar and the card, ShowSlider grows the bar
 * and then brings the hint, UpdateSlider follows the progress, and ShowPhoto activates the card
 * and fills it through Photo. Photo hands its rendered texture back through SetPhotoImage. The
 * tweens' callbacks hold Refs and test them, since their targets can go before the tween ends.
 */
#include "minigames/ChalkOutline/UIController.h"

#include <algorithm>
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "minigames/ChalkOutline/ChalkOutlineMiniGameHandler.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::ChalkOutline {

void Photo::SetPhoto() {
  if (UIController* ui = uIController.Get()) ui->SetPhotoImage(RTImage());
}

engine::Texture2D Photo::RTImage() {
  engine::Camera* camera = photoCamera.Get();
  // Without a camera or a positive size the result is an empty texture, which SetPhoto still puts
  // on the card.
  if (!camera || width < 1 || height < 1) return {};
  auto target = std::make_shared<engine::RenderTexture>("ChalkOutlinePhoto", width, height, kPhotoDepth);
  camera->targetTexture = target;
  camera->Render();
  engine::Texture2D photograph = target->ReadPixels();
  // The target goes with this call; the camera draws nowhere until the next photo.
  camera->targetTexture = nullptr;
  return photograph;
}

void UIController::Start() {
  if (engine::RectTransform* card = photo.Get()) {
    // ShowPhoto scales up from this zero without setting it itself; ShowSlider does set the bar's,
    // so the bar is only deactivated here.
    card->SetLocalScale(glm::vec3(0.0f));
    card->gameObject().SetActive(false);
  }
  if (engine::RectTransform* bar = slider.Get()) bar->gameObject().SetActive(false);
}

void UIController::ShowSlider() {
  engine::RectTransform* bar = slider.Get();
  if (!bar) return;
  bar->gameObject().SetActive(true);
  bar->SetLocalScale(glm::vec3(0.0f));
  const engine::Ref<UIController> self(*this);
  // showTutorial is read when the bar has grown, so a HideTutorial during that half second still
  // cancels the hint.
  engine::Tweens::Scale(*bar, 1.0f, kSliderScaleSeconds).OnComplete([self] {
    if (UIController* ui = self.Get(); ui && ui->showTutorial) ui->ShowTutorial();
  });
}

void UIController::ShowTutorial() {
  // Set before the service is asked, so HideTutorial takes its later branch even when no hint
  // could be made.
  tutorialShown = true;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = service ? service->Create<TutorialSystem::TapAndHoldHandTutorial>() : nullptr;
  if (!hint) return;
  tutorial = engine::Ref<TutorialSystem::TapAndHoldHandTutorial>(*hint);
  const glm::vec3 at = handTutorialPosition ? handTutorialPosition->localPosition() : glm::vec3(0.0f);
  hint->SetAppearPosition({at.x, at.y});
  hint->SetRotation(kTutorialRotation);
  hint->SetRepeatType(TutorialSystem::RepeatType::Restart);
  hint->Appear();
}

void UIController::HideTutorial() {
  if (!tutorialShown) {
    showTutorial = false;
    return;
  }
  if (tutorialHidden) return;
  if (TutorialSystem::TapAndHoldHandTutorial* hint = tutorial.Get()) hint->Disappear();
  tutorialHidden = true;
}

void UIController::HideSlider() {
  engine::RectTransform* bar = slider.Get();
  if (!bar) return;
  const engine::Ref<engine::RectTransform> target(*bar);
  engine::Tweens::Scale(*bar, 0.0f, kSliderScaleSeconds).OnComplete([target] {
    if (engine::RectTransform* b = target.Get()) b->gameObject().SetActive(false);
  });
}

void UIController::UpdateSlider(float percentage) {
  engine::RectTransform* fill = sliderFill.Get();
  if (!fill) return;
  // Half the path with the default width gives 0.5 * 600 = 300 units; a percentage of 1.2 is
  // clamped to the full 600.
  const glm::vec2 size{std::clamp(percentage, 0.0f, 1.0f) * sliderFillMaxWidth, kFillHeight};
  // The first call gets past this, as fillTarget_ starts with a height of -1 and a real size has
  // kFillHeight.
  if (size == fillTarget_) return;
  fillTarget_ = size;
  // Not killed: a tween first moves the frame after it is made, so killing the last one every
  // frame would keep the fill still while the chalk moves. The newest, written last, wins.
  engine::Tweens::SizeDelta(*fill, size, kFillSeconds);
}

void UIController::ShowPhoto() {
  engine::RectTransform* card = photo.Get();
  if (!card) return;
  card->gameObject().SetActive(true);
  if (Photo* camera = photoController.Get()) camera->SetPhoto();
  engine::Tweens::Scale(*card, 1.0f, kPhotoScaleSeconds).SetEase(engine::Ease::OutBack);
}

void UIController::SetPhotoImage(const engine::Texture2D& texture) {
  if (engine::RawImage* image = photoImage.Get()) image->texture = texture;
}

void UIController::WinGame() {
  // The handler is held by its base type; a null one, or one of another class, makes the cast give
  // null and the button does nothing.
  if (auto* h = dynamic_cast<ChalkOutlineMiniGameHandler*>(handler.Get())) h->WinGame(true);
}

}  // namespace Corvane::MiniGames::ChalkOutline
