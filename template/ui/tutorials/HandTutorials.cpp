/*
 * Plays the gesture loops of the concrete hints. SetDefaults fills in timing, scale and caption
 * offset; PlayHandAnimation reads them and builds a tween sequence whose id is the hand container,
 * the handle by which a running gesture is stopped. The tap, the hold and the restarting slide
 * replay by calling PlayHandAnimation(false) when the sequence completes, so changed settings take
 * effect at the next cycle, whereas the ping-pong slide loops one sequence. The figure eight
 * leaves the motion to an animator, and the caption alone scales its rect in and out.
 */
#include "template/ui/tutorials/HandTutorials.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace Corvane::TutorialSystem {
namespace {

// Shadow offsets inside the hand container: a press halves the distance, from 10 to 5 units on
// each axis, so the hand seems to near the surface.
constexpr glm::vec2 kShadowPressed{-5.0f, -5.0f};
constexpr glm::vec2 kShadowRest{-10.0f, -10.0f};

engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
  return image ? image->rectTransform() : nullptr;
}

// The restarting mode's fades of hand and shadow around a cycle.
void AppendFade(engine::Sequence& sequence, engine::Image* hand, engine::Image* shadow, bool in) {
  // With either image absent no fade is appended, and the cycle is shorter by kFadeDuration at
  // each end.
  if (!hand || !shadow) return;
  sequence.Append(engine::Tweens::Fade(*hand, in ? 1.0f : 0.0f, BaseHandTutorial::kFadeDuration));
  // Joined, so the two fades run together and take 0.15 s, not 0.3 s.
  sequence.Join(engine::Tweens::Fade(*shadow, in ? BaseHandTutorial::kShadowAlpha : 0.0f, BaseHandTutorial::kFadeDuration));
}

}  // namespace

// --- tap ----------------------------------------------------------------------------------

void TapHandTutorial::SetDefaults() {
  // Runs first, so the values below win over the base's.
  BaseHandTutorial::SetDefaults();
  repeatType = RepeatType::PingPong;
  duration = 0.3f;
  scale = 1.0f;
  rotation = 0.0f;
  delayBetweenLoops = 0.3f;
  ease = engine::Ease::InOutSine;
  textOffset = {0.0f, -150.0f};
}

// Move, press, release. With the defaults the first cycle takes 0.3 + 0.3 = 0.6 s and later ones
// 0.9 s, as the move is put in front; Restart adds two fades of 0.15 s.
void TapHandTutorial::PlayHandAnimation(bool isFirst) {
  engine::RectTransform* container = handContainer.Get();
  engine::RectTransform* rect = Rect();
  if (!container || !rect) return;
  container->SetLocalScale(glm::vec3(scale));
  const bool restart = repeatType == RepeatType::Restart;
  if (!restart) ShowHandAtOnce();
  engine::RectTransform* shadow = RectOf(shadowImage);
  auto sequence = engine::Tweens::Sequence();
  // The pause between loops is this move to the next position; with a single position the hand
  // waits out the time in place. In the restarting mode it is hidden meanwhile, since the cycle
  // before ended with a fade out.
  if (!isFirst) sequence.Append(engine::Tweens::AnchorPos(*rect, RandomPosition(), delayBetweenLoops));
  if (restart) AppendFade(sequence, handImage.Get(), shadowImage.Get(), true);
  sequence.Append(engine::Tweens::Scale(*container, kPressScale * scale, duration).SetEase(ease));
  if (shadow) sequence.Join(engine::Tweens::AnchorPos(*shadow, kShadowPressed, kShadowMove));
  sequence.Append(engine::Tweens::Scale(*container, scale, duration).SetEase(ease));
  if (shadow) sequence.Join(engine::Tweens::AnchorPos(*shadow, kShadowRest, kShadowMove));
  if (restart) AppendFade(sequence, handImage.Get(), shadowImage.Get(), false);
  // The completion builds the next cycle afresh. The callback captures this, so the sequence must
  // not outlive the hint.
  sequence.SetId(container).OnComplete([this] { PlayHandAnimation(false); });
}

// --- tap and hold ---------------------------------------------------------------------------

void TapAndHoldHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  repeatType = RepeatType::PingPong;
  duration = 2.0f;
  scale = 1.0f;
  rotation = 0.0f;
  delayBetweenLoops = 0.5f;
  ease = engine::Ease::InOutSine;
  textOffset = {0.0f, -150.0f};
}

void TapAndHoldHandTutorial::PlayHandAnimation(bool isFirst) {
  engine::RectTransform* container = handContainer.Get();
  engine::RectTransform* rect = Rect();
  engine::RectTransform* hand = RectOf(handImage);
  engine::RectTransform* shadow = RectOf(shadowImage);
  engine::RectTransform* circle = RectOf(circleImage);
  // The circle is optional, but the press moves both images, so nothing plays without them.
  if (!container || !rect || !hand || !shadow) return;
  // Tweens left on these targets would compete with the new sequence for the same scale, alpha and
  // size.
  engine::Tweens::Kill(hand);
  engine::Tweens::Kill(handImage.Get());
  if (circle) {
    engine::Tweens::Kill(circle);
    engine::Tweens::Kill(circleImage.Get());
  }
  container->SetLocalScale(glm::vec3(scale));
  if (circle) circle->SetSizeDelta({0.0f, 0.0f});
  const bool restart = repeatType == RepeatType::Restart;
  if (!restart) ShowHandAtOnce();
  auto sequence = engine::Tweens::Sequence();
  if (!isFirst) sequence.Append(engine::Tweens::AnchorPos(*rect, RandomPosition(), delayBetweenLoops));
  if (restart) AppendFade(sequence, handImage.Get(), shadowImage.Get(), true);
  sequence.Append(engine::Tweens::Scale(*hand, kPressScale * scale, kPressDuration));
  sequence.Join(engine::Tweens::Scale(*shadow, kPressScale * scale, kPressDuration));
  sequence.Join(engine::Tweens::AnchorPos(*shadow, kShadowPressed, kPressDuration));
  // Shakes about z alone, which keeps the hand in the screen plane.
  sequence.Append(engine::Tweens::ShakeRotation(*container, duration, {0.0f, 0.0f, 30.0f}, 4, 90.0f, true));
  // The joined growth lasts 4 s against the default shake of 2 s, so in a first ping-pong cycle
  // the release starts at 0.25 + 4 = 4.25 s.
  if (circle) sequence.Join(engine::Tweens::SizeDelta(*circle, kCircleSize, kCircleGrowth).SetEase(engine::Ease::OutQuad));
  sequence.Append(engine::Tweens::Scale(*hand, scale, kPressDuration));
  sequence.Join(engine::Tweens::Scale(*shadow, scale, kPressDuration));
  if (circle) sequence.Join(engine::Tweens::SizeDelta(*circle, {0.0f, 0.0f}, kPressDuration));
  sequence.Join(engine::Tweens::AnchorPos(*shadow, kShadowRest, kPressDuration));
  if (restart) AppendFade(sequence, handImage.Get(), shadowImage.Get(), false);
  sequence.SetId(container).OnComplete([this] { PlayHandAnimation(false); });
}

// --- slide ------------------------------------------------------------------------------------

void SlideHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  repeatType = RepeatType::PingPong;
  duration = 0.5f;
  scale = 1.0f;
  rotation = 0.0f;
  delayBetweenLoops = 0.5f;
  ease = engine::Ease::InOutSine;
  textOffset = {0.0f, -150.0f};
  to_ = {200.0f, 0.0f};
  hasTapAnimation_ = true;
}

// The flag is ignored: a replay starts from the same place as the first slide.
void SlideHandTutorial::PlayHandAnimation(bool) {
  engine::RectTransform* container = handContainer.Get();
  engine::RectTransform* rect = Rect();
  if (!container || !rect) return;
  const glm::vec2 at = rect->anchoredPosition();
  container->SetLocalScale(glm::vec3(scale));
  // The panel stays at the appear position and the container alone slides, so a replay first has
  // to bring it back from the end of the last slide.
  container->SetAnchoredPosition({0.0f, 0.0f});
  // The caption sits over the middle of the slide.
  if (engine::RectTransform* area = textArea ? textArea->rectTransform() : nullptr) {
    area->SetAnchoredPosition({textOffset.x + (to_.x - at.x) * 0.5f, textOffset.y});
  }
  engine::RectTransform* shadow = RectOf(shadowImage);
  if (shadow) shadow->SetAnchoredPosition(kShadowRest);
  // The container moves relative to the panel, so the canvas position of the end is made relative
  // too: from x = -100 to x = 200 the container travels to 300, and the caption above is shifted
  // by 150.
  const glm::vec2 target = to_ - at;
  const bool restart = repeatType == RepeatType::Restart;
  if (!restart) ShowHandAtOnce();
  auto sequence = engine::Tweens::Sequence();
  if (restart) AppendFade(sequence, handImage.Get(), shadowImage.Get(), true);
  if (hasTapAnimation_) {
    auto press = engine::Tweens::Scale(*container, kPressScale * scale, kPressDuration);
    if (!restart) press.SetEase(ease);
    sequence.Append(press);
    if (shadow) sequence.Join(engine::Tweens::AnchorPos(*shadow, kShadowPressed, kPressDuration));
  }
  sequence.Append(engine::Tweens::AnchorPos(*container, target, duration).SetEase(ease));
  // Played backwards by the yoyo, this release becomes the press for the way back. A restarting
  // slide stays pressed through its fade out, and the scale set at the top undoes that in the next
  // cycle.
  if (hasTapAnimation_ && !restart) {
    sequence.Append(engine::Tweens::Scale(*container, scale, kPressDuration).SetEase(ease));
    if (shadow) sequence.Join(engine::Tweens::AnchorPos(*shadow, kShadowRest, kPressDuration));
  }
  if (restart) {
    sequence.AppendInterval(kRestBeforeFade);
    AppendFade(sequence, handImage.Get(), shadowImage.Get(), false);
    sequence.SetId(container).OnComplete([this] { PlayHandAnimation(false); });
  } else {
    // Endless, so no completion follows and the method is not run again; settings changed
    // meanwhile are not read by the running loop.
    sequence.SetId(container).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

// --- figure eight -------------------------------------------------------------------------------

engine::Animator* EightSlideHandTutorial::FigureAnimator() {
  // The result is cached; a search that found nothing is repeated at the next call.
  if (!animator_) animator_ = GetComponentInChildren<engine::Animator>();
  return animator_.Get();
}

void EightSlideHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  repeatType = RepeatType::PingPong;
  duration = 1.5f;
  scale = 1.0f;
  rotation = 0.0f;
  delayBetweenLoops = 0.5f;
  ease = engine::Ease::InOutSine;
  textOffset = {0.0f, -250.0f};
  // Holds the clip still until PlayHandAnimation sets its pace.
  if (engine::Animator* animator = FigureAnimator()) animator->speed = 0.0f;
}

void EightSlideHandTutorial::PlayHandAnimation(bool) {
  KillHandTweens();
  if (engine::RectTransform* container = handContainer.Get()) container->SetLocalScale(glm::vec3(scale));
  ShowHandAtOnce();
  // Picked once per call; the clip's own repeats stay at this place.
  if (engine::RectTransform* rect = Rect()) rect->SetAnchoredPosition(RandomPosition());
  if (engine::Animator* animator = FigureAnimator()) {
    animator->Play("");
    // A clip one second long takes duration seconds: 1.5 gives a speed of about 0.67. Zero or less
    // freezes it instead of dividing by zero.
    animator->speed = duration > 0.0f ? 1.0f / duration : 0.0f;
  }
}

// --- caption alone ---------------------------------------------------------------------------------

void TextTutorial::SetDefaults() {
  // The base is not called here, so repeatType and delayBetweenLoops keep their values.
  duration = 0.15f;
  scale = 1.0f;
  rotation = 0.0f;
  ease = engine::Ease::OutBack;
  textOffset = {0.0f, 0.0f};
  text.clear();
  appearPositions = {{0.0f, 0.0f}};
}

void TextTutorial::SetAnchor(engine::RectTransform* anchor) {
  if (!anchor) return;
  anchorRT = anchor;
  const glm::vec3 at = anchor->localPosition();
  // The place is copied, so a later move of the anchor goes unnoticed until Reposition.
  appearPositions = {{at.x, at.y}};
}

void TextTutorial::Reposition() {
  engine::RectTransform* anchor = anchorRT.Get();
  if (!anchor) return;
  const glm::vec3 at = anchor->localPosition();
  appearPositions = {{at.x, at.y}};
  if (engine::RectTransform* rect = Rect()) rect->SetAnchoredPosition(AppearPosition());
}

void TextTutorial::PreAppear() {
  // Goes straight to BasePanel, past the hand hint's PreAppear, because the caption makes its own
  // entrance below.
  BasePanel::PreAppear();
  if (textArea) textArea->transform().SetEulerAngles({0.0f, 0.0f, rotation});
  if (engine::RectTransform* rect = Rect()) {
    rect->SetAnchoredPosition(RandomPosition());
    // A scale tween still running would overwrite the zero that the entrance starts from.
    engine::Tweens::Kill(rect);
    rect->SetLocalScale(glm::vec3(0.0f));
    // OutBack overshoots the target scale a little before settling on it.
    engine::Tweens::Scale(*rect, scale, duration).SetEase(ease);
  }
  if (textArea) {
    if (IsBlank(text)) {
      engine::Debug::Log("Text is null!");
      textArea->gameObject().SetActive(false);
    } else {
      SetText(text, false);
    }
  }
}

void TextTutorial::PreDisappear() {
  BasePanel::PreDisappear();
  engine::RectTransform* rect = Rect();
  // With no rect there is nothing to animate, so the hint goes at once.
  if (!rect) {
    SetDefaults();
    engine::Destroy(gameObject());
    return;
  }
  engine::Tweens::Kill(rect);
  // The object lives until the shrink completes, as the callback is what destroys it.
  engine::Tweens::Scale(*rect, 0.0f, duration).SetEase(engine::Ease::InBack).OnComplete([this] {
    SetDefaults();
    engine::Destroy(gameObject());
  });
}

}  // namespace Corvane::TutorialSystem
