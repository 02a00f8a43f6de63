/*
 * Lays image tweens at absolute times on the sequence it is given, so that they overlap instead of
 * following one another. Both build hooks work through two helpers that skip a missing picture,
 * and both close with an empty callback that pins the end time.
 */
#include "template/ui/panels/MaskFadePanelExtension.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Corvane::PanelSystem {

namespace {
// `at` counts from the start of the sequence, so a null image adds nothing and leaves the times of
// the other tweens unchanged.
void InsertScale(engine::Sequence& sequence, float at, engine::Image* image, float to, float duration, engine::Ease ease) {
  if (image) sequence.Insert(at, engine::Tweens::Scale(image->transform(), to, duration).SetEase(ease));
}
void InsertFade(engine::Sequence& sequence, float at, engine::Image* image, float to, float duration) {
  if (image) sequence.Insert(at, engine::Tweens::Fade(*image, to, duration).SetEase(engine::Ease::Linear));
}
}  // namespace

void MaskFadePanelExtension::ApplyInitialState() {
  for (engine::Image* image : {loadingImage.Get(), coloredLoadingImage.Get()}) {
    if (image) image->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  if (engine::RectTransform* rect = RectTransform()) rect->SetAnchoredPosition({0.0f, 0.0f});
}

void MaskFadePanelExtension::BuildAppear(engine::Sequence& sequence, float, float) {
  InsertScale(sequence, 0.0f, loadingImage.Get(), 1.0f, 0.4f, engine::Ease::OutSine);
  InsertScale(sequence, 0.0f, coloredLoadingImage.Get(), 1.0f, 0.4f, engine::Ease::OutSine);
  InsertFade(sequence, 0.0f, backgroundImage.Get(), 1.0f, 0.2f);
  // Lasts 0.55 - 0.3 = 0.25 s, so it finishes exactly at kAppearEnd.
  InsertFade(sequence, 0.3f, coloredLoadingImage.Get(), 1.0f, kAppearEnd - 0.3f);
  // The end step lands at the same moment whichever pictures are authored.
  sequence.InsertCallback(kAppearEnd, [] {});
}

void MaskFadePanelExtension::BuildDisappear(engine::Sequence& sequence, float, float) {
  InsertScale(sequence, 0.2f, loadingImage.Get(), kDisappearScale, 0.6f, engine::Ease::InSine);
  InsertScale(sequence, 0.2f, coloredLoadingImage.Get(), kDisappearScale, 0.6f, engine::Ease::InSine);
  InsertFade(sequence, 0.3f, coloredLoadingImage.Get(), 0.0f, 0.25f);
  // Starts 0.1 s before the growth ends at 0.2 + 0.6 = 0.8 s and lasts 0.9 - 0.7 = 0.2 s, ending
  // at kDisappearEnd.
  InsertFade(sequence, 0.7f, backgroundImage.Get(), 0.0f, kDisappearEnd - 0.7f);
  sequence.InsertCallback(kDisappearEnd, [] {});
}

}  // namespace Corvane::PanelSystem
