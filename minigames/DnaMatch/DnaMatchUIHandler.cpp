/*
 * Plays the level's screen effects in two separate phases. At the start it tints the scanner frame
 * and covers the screen, running the caller's action behind the cover before clearing it again.
 * After the stack it pops the scanner in, then runs the sweep and the gauge side by side. The
 * sweep only changes the text; it is the end of the gauge that leads through CompleteDelay to
 * OnCompleted, the event the handler waits for.
 */
#include "minigames/DnaMatch/DnaMatchUIHandler.h"

#include <cstddef>

#include "engine/haptics/Haptics.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Corvane::MiniGames::DnaMatch {

void DnaMatchUIHandler::Init() {
  // Has to come before Colorize, which tints only the images gathered here.
  FindAll();
  Colorize(defaultColor);
}

// Looks at the frame's direct children only. Those with a ScanFade are left out, so neither the
// opening tint nor the completion tint touches them.
void DnaMatchUIHandler::FindAll() {
  engine::RectTransform* frame = scanner.Get();
  if (!frame) return;
  for (int i = 0; i < frame->childCount(); ++i) {
    engine::Transform& child = frame->GetChild(i);
    if (child.GetComponent<ScanFade>()) continue;
    if (auto* image = child.GetComponent<engine::Image>()) images.emplace_back(*image);
  }
}

void DnaMatchUIHandler::Colorize(engine::Color color) {
  for (const auto& ref : images) {
    if (engine::Image* image = ref.Get()) {
      engine::Tweens::Color(*image, color, kColorizeSeconds).SetEase(engine::Ease::OutBack);
    }
  }
}

// Waits, fades to opaque, then runs the callback that clears the screen. Without a fade image the
// callback still runs, straight after the wait, so the caller's action does not depend on the
// image.
void DnaMatchUIHandler::Fade(engine::GameObject* microscopeCamera, std::function<void()> action) {
  if (microscopeCamera) microscopeCamera->SetActive(true);
  engine::Image* fade = fadeImage.Get();
  const engine::Ref<engine::Image> fadeRef = fadeImage;
  engine::Ref<engine::GameObject> cameraRef;
  if (microscopeCamera) cameraRef = engine::Ref<engine::GameObject>(*microscopeCamera);
  auto opaque = [fadeRef, cameraRef, action = std::move(action)] {
    // Runs while the image is still opaque, before the fade-out is started, so changes to the
    // scene stay hidden.
    if (action) action();
    if (engine::Image* image = fadeRef.Get()) {
      engine::Tweens::Fade(*image, 0.0f, kFadeOutSeconds).SetEase(engine::Ease::Linear);
    }
    if (engine::GameObject* camera = cameraRef.Get()) camera->SetActive(false);
  };
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.AppendInterval(kFadeWaitSeconds);
  if (fade) sequence.Append(engine::Tweens::Fade(*fade, 1.0f, kFadeInSeconds).SetEase(engine::Ease::Linear));
  sequence.AppendCallback(std::move(opaque));
}

void DnaMatchUIHandler::AppearScanner() {
  engine::RectTransform* frame = scanner.Get();
  if (!frame) return;
  const engine::Ref<DnaMatchUIHandler> self(*this);
  engine::Tweens::Scale(*frame, kScannerScale, kScannerPopSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self] {
        DnaMatchUIHandler* ui = self.Get();
        if (!ui) return;
        engine::Haptics::PlayPreset(engine::HapticPreset::SoftImpact);
        ui->PlayAnimations();
        if (engine::Text* text = ui->scanText.Get()) text->text = kScanning;
        engine::RectTransform* sweep = ui->scanner.Get();
        if (!sweep) return;
        // Two yoyo loops take the frame to kSweepY and back, so the text changes after twice
        // kSweepSeconds.
        engine::Tweens::AnchorPosY(*sweep, kSweepY, kSweepSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo)
            .OnComplete([self] {
              DnaMatchUIHandler* done = self.Get();
              if (engine::Text* text = done ? done->scanText.Get() : nullptr) text->text = kScanned;
            });
      });
}

void DnaMatchUIHandler::PlayAnimations() {
  if (engine::TweenAnimation* outer = outerTween.Get()) outer->Play();
  if (engine::TweenAnimation* inner = innerTween.Get()) inner->Play();
  Fill(kFillSeconds);
}

// Fills the gauge and, through its end, finishes the level. Without a gauge image it returns at
// once, and then no completion follows from here.
void DnaMatchUIHandler::Fill(float duration) {
  engine::Image* gauge = fillerImage.Get();
  if (!gauge) return;
  const engine::Ref<DnaMatchUIHandler> self(*this);
  const engine::Ref<engine::Image> gaugeRef(*gauge);
  engine::Tweens::FillAmount(*gauge, 1.0f, duration)
      .SetEase(engine::Ease::Linear)
      .OnStart([self, gaugeRef, duration] {
        // The buzz and the gradient get the same duration as the fill, so all three run side by
        // side.
        engine::Haptics::PlayConstant(kFillAmplitude, kFillFrequency, duration);
        DnaMatchUIHandler* ui = self.Get();
        engine::Image* image = gaugeRef.Get();
        if (ui && image) engine::Tweens::GradientColor(*image, ui->blendableFillerColor, duration);
      })
      .OnUpdate([self] {
        if (DnaMatchUIHandler* ui = self.Get()) ui->ActivateArrow();
      })
      .OnComplete([self] {
        engine::Haptics::StopAllHaptics();
        DnaMatchUIHandler* ui = self.Get();
        if (!ui) return;
        if (engine::Text* matched = ui->dnaMatchedText.Get()) {
          engine::Tweens::Scale(matched->transform(), kMatchedScale, kMatchedSeconds).SetEase(engine::Ease::OutBack);
        }
        ui->Colorize(ui->completeColor);
        // The pause starts together with the text's pop and the completion tint, not after them.
        ui->StartRoutine(ui->CompleteDelay());
      });
}

// Called on each step of the fill; it tints the arrow of the quarter just reached. The highest
// limit is tested first, since a full gauge also passes the lower ones: 0.6 fails 1 and 0.75,
// passes 0.5 and lights arrows[1], while arrows[3] waits for a full gauge.
void DnaMatchUIHandler::ActivateArrow() {
  const engine::Image* gauge = fillerImage.Get();
  const float f = gauge ? gauge->fillAmount : 0.0f;
  if (f >= 1.0f) {
    arrowPassed = 3;
  } else if (f >= 0.75f) {
    arrowPassed = 2;
  } else if (f >= 0.5f) {
    arrowPassed = 1;
  } else if (f >= 0.25f) {
    arrowPassed = 0;
  }
  // In the first quarter no arrow is due, and arrowPassed has not been set by the tests above.
  if (f < 0.25f) return;
  const std::size_t index = static_cast<std::size_t>(arrowPassed);
  // The content check asks for the four arrows; a short list lights what it has.
  engine::Image* arrow = index < arrows.size() ? arrows[index].Get() : nullptr;
  if (arrow) engine::Tweens::Color(*arrow, completeColor, kArrowSeconds);
}

engine::Routine DnaMatchUIHandler::CompleteDelay() {
  co_await engine::routine::Seconds(kCompleteDelaySeconds);
  OnCompleted.Invoke();
}

}  // namespace Corvane::MiniGames::DnaMatch
