/*
 * Plays a feedback's whole life as one tween sequence. PreAppear starts PlayShow, which builds the
 * sequence from the current settings; its completion calls Disappear, and PostDisappear destroys
 * the object. Initialize and the pool hooks put the settings back to their defaults, so a caller's
 * setters have to run after creation and before Appear.
 */
#include "template/ui/feedback/BaseFeedback.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace Corvane::FeedbackSystem {

void BaseFeedback::Initialize() {
  BasePanel::Initialize();
  SetDefaults();
}

void BaseFeedback::OnDestroy() {
  BasePanel::OnDestroy();
  KillContentTweens();
}

void BaseFeedback::OnSpawn() {
  // Killed before the reset, or a tween still running could overwrite the scale and alpha that
  // SetDefaults writes.
  KillContentTweens();
  SetDefaults();
}

void BaseFeedback::OnDespawn() {
  KillContentTweens();
  SetDefaults();
}

void BaseFeedback::KillContentTweens() {
  if (content) engine::Tweens::Kill(content.Get());
}

// Leaves the content at scale zero, which is where the pop in PlayShow starts from, and undoes the
// sign flip PlayShow may have stored in rotationAngle.
void BaseFeedback::SetDefaults() {
  duration = kDefaultDuration;
  scale = kDefaultScale;
  rotationAngle = kDefaultRotationAngle;
  rotationRepeat = kDefaultRotationRepeat;
  appearPosition = kDefaultAppearPosition;
  disappearPosition = kDefaultDisappearPosition;
  hasFadeOnDisappear = true;
  if (engine::CanvasGroup* group = CanvasGroup()) group->alpha = 1.0f;
  if (engine::RectTransform* shown = content.Get()) shown->SetLocalScale(glm::vec3(0.0f));
}

void BaseFeedback::PreAppear() {
  BasePanel::PreAppear();
  PlayShow();
}

void BaseFeedback::PlayShow() {
  KillContentTweens();
  // Half of the shows tilt the other way first.
  if (engine::Random::Range(0, 2) == 1) rotationAngle = -rotationAngle;
  const float angle = rotationAngle;
  if (engine::RectTransform* rect = RectTransform()) rect->SetAnchoredPosition(appearPosition);
  engine::RectTransform* shown = content.Get();
  if (!shown) return;

  engine::Sequence show = engine::Tweens::Sequence();
  // KillContentTweens looks tweens up by this same pointer.
  show.SetId(shown);
  show.Append(engine::Tweens::Scale(*shown, scale, kPopDuration).SetEase(engine::Ease::OutBack));
  // With the defaults the pop runs from 0 to 0.25 s and the tilt from 0.1 to 0.225 s, so the tilt
  // is done before the wobbles. A duration above 0.3 makes the tilt outlast the pop.
  show.Insert(kTiltDelay, engine::Tweens::LocalRotate(*shown, {0.0f, 0.0f, angle}, duration * 0.5f)
                              .SetEase(engine::Ease::InOutSine));
  show.Append(engine::Tweens::LocalRotate(*shown, {0.0f, 0.0f, -angle}, duration)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(rotationRepeat, engine::LoopType::Yoyo));
  if (hasFadeOnDisappear) {
    show.Join(engine::Tweens::AnchorPos(*shown, disappearPosition, kFadeDuration).SetEase(engine::Ease::OutSine));
    if (engine::CanvasGroup* group = CanvasGroup()) show.Join(engine::Tweens::Fade(*group, 0.0f, kFadeDuration));
  } else {
    show.Append(engine::Tweens::LocalRotate(*shown, {0.0f, 0.0f, 0.0f}, duration * 0.5f)
                    .SetEase(engine::Ease::InOutSine));
    show.Append(engine::Tweens::Scale(*shown, 0.0f, kPopDuration).SetEase(engine::Ease::InBack));
  }
  // Ends silently with the feedback, which is never hidden after it is gone.
  show.SetLink(engine::Ref<BaseFeedback>(*this));
  show.OnComplete([this] { Disappear(); });
}

void BaseFeedback::PostDisappear() {
  BasePanel::PostDisappear();
  engine::Destroy(gameObject());
}

}  // namespace Corvane::FeedbackSystem
