/*
 * Takes a draggable frame from hidden, through shown, to locked onto its target. Init gives it its
 * look and picks the target frame for the body, Enable and Disable switch dragging and visibility
 * together, and the trigger callback recolours the frame, ends dragging and starts the snap.
 * Colour and alpha changes go through Colorize and FadeInFadeOut, which both begin by killing the
 * tween under the image's id, so a new change replaces the running one. Init has to come first,
 * since it sets the accept colour and the target that the trigger callback uses.
 */
#include "minigames/AutopsyReport/ViewFinder.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiTweens.h"

namespace Corvane::MiniGames::AutopsyReport {

void ViewFinder::Init(const AutopsyReportMiniGame::MiniGameSettings& settings) {
  const ViewFinderScriptable& look = settings.viewFinderScriptable;
  transform().SetLocalScale(glm::vec3(look.scaleAmount));
  PlaceSpecific(settings);
  acceptColor = ToColor(look.acceptColor);
  if (engine::Image* frame = outline.Get()) {
    frame->sprite.name = look.outline;
    // The colour comes first because Colorize without a duration overwrites the whole colour,
    // alpha included; the fade to 0 after it is what hides the frame.
    Colorize(*frame, ToColor(look.outlineColor), 0.0f);
    FadeInFadeOut(*frame, 0.0f, 0.0f);
  }
  for (const auto& ref : corners) {
    if (engine::Image* corner = ref.Get()) {
      Colorize(*corner, ToColor(look.rejectColor), 0.0f);
      FadeInFadeOut(*corner, 0.0f, 0.0f);
      corner->SetEnabled(false);
    }
  }
  if (engine::GameObject* plane = viewPlane.Get()) plane->SetActive(false);
}

void ViewFinder::PlaceSpecific(const AutopsyReportMiniGame::MiniGameSettings& settings) {
  const ViewFinderScriptable& look = settings.viewFinderScriptable;
  if (look.placeSpecific) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
      rect->SetAnchoredPosition({look.rectTransformPos.x, look.rectTransformPos.y});
      // The local position is read back after the anchored position is set, so x and y keep their
      // new values and only z is replaced.
      glm::vec3 local = rect->localPosition();
      local.z = look.rectTransformPos.z;
      rect->SetLocalPosition(local);
    }
  }
  // A female body picks entry 1, so a list with a single frame leaves requiredRect empty and logs
  // an error; Snap then has nowhere to move.
  const std::size_t entry = settings.isMale ? 0 : 1;
  if (entry < requiredRectList.size() && requiredRectList[entry]) {
    requiredRect = requiredRectList[entry];
  } else {
    requiredRect = {};
    engine::Debug::LogError(std::string(kMiniGameName) + ": the view finder '" + gameObject().name() +
                            "' has no required frame " + std::to_string(entry) + " (it has " +
                            std::to_string(requiredRectList.size()) + ")");
  }
}

void ViewFinder::Enable() {
  EnableInput(true);
  if (engine::Image* frame = outline.Get()) FadeInFadeOut(*frame, 1.0f, kShowSeconds);
  for (const auto& ref : corners) {
    if (engine::Image* corner = ref.Get()) {
      FadeInFadeOut(*corner, 1.0f, kShowSeconds);
      corner->SetEnabled(true);
    }
  }
}

void ViewFinder::Disable() {
  EnableInput(false);
  if (engine::Image* frame = outline.Get()) FadeInFadeOut(*frame, 0.0f, 0.0f);
  for (const auto& ref : corners) {
    if (engine::Image* corner = ref.Get()) {
      FadeInFadeOut(*corner, 0.0f, 0.0f);
      corner->SetEnabled(false);
    }
  }
}

void ViewFinder::EnableInput(bool on) {
  if (engine::Behaviour* drag = dragTranslate.Get()) drag->SetEnabled(on);
}

void ViewFinder::DecideFrameColor(engine::Color color, float duration) {
  for (const auto& ref : corners) {
    if (engine::Image* corner = ref.Get()) Colorize(*corner, color, duration);
  }
}

void ViewFinder::DecideOutlineColor(engine::Color color, float duration) {
  if (engine::Image* frame = outline.Get()) Colorize(*frame, color, duration);
}

// "At once" is this frame: a tween of no length would land only at the next Tweens stage.
void ViewFinder::FadeInFadeOut(engine::Image& image, float alpha, float duration) {
  // Ends a fade or recolour still running on this image, which would otherwise go on writing over
  // the new alpha.
  engine::Tweens::Kill(engine::TweenId(&image));
  if (duration <= 0.0f) {
    image.SetAlpha(alpha);
    return;
  }
  engine::Tweens::Fade(image, alpha, duration).SetEase(engine::Ease::Linear);
}

void ViewFinder::Colorize(engine::Image& image, engine::Color color, float duration) {
  engine::Tweens::Kill(engine::TweenId(&image));
  if (duration <= 0.0f) {
    image.color = color;
    return;
  }
  engine::Tweens::Color(image, color, duration).SetEase(engine::Ease::Linear);
}

void ViewFinder::OnTriggerEnter(engine::Collider& other) {
  (void)other;
  DecideFrameColor(acceptColor, kAcceptSeconds);
  DecideOutlineColor(acceptColor, kAcceptSeconds);
  // Dragging ends before Snap, so that the finger and the snap tween do not both move the frame.
  EnableInput(false);
  Snap();
  isTriggered = true;
}

void ViewFinder::Snap() {
  engine::Haptics::StopAllHaptics();
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  engine::RectTransform* to = requiredRect.Get();
  if (rect && to) engine::Tweens::AnchorPos(*rect, to->anchoredPosition(), kSnapSeconds);
  // Set as the slide starts, and also when there is no frame to slide to.
  isSnapped = true;
}

}  // namespace Corvane::MiniGames::AutopsyReport
