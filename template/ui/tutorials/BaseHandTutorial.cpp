/*
 * Shows a tutorial hand with an optional caption, then fades it out and destroys its object.
 * PreAppear reads the scale, rotation, positions and text, so they must be set after Initialize or
 * OnSpawn, which both put the defaults back. Captions go through SetText to the routine
 * CRUpdateText, which finishes the sizing at the end of the frame.
 */
#include "template/ui/tutorials/BaseHandTutorial.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTweens.h"
#include "template/core/extensions/IEnumerableExtensions.h"

namespace Corvane::TutorialSystem {

glm::vec2 BaseHandTutorial::AppearPosition() {
  // Also keeps the modulus below from dividing by zero.
  if (appearPositions.empty()) return {0.0f, 0.0f};
  if (appearInOrder) {
    // The index moves before it is used and wraps at the end: with three positions, index 2
    // becomes (2 + 1) % 3 = 0.
    currentPositionIndex = (currentPositionIndex + 1) % static_cast<int>(appearPositions.size());
    return appearPositions[static_cast<std::size_t>(currentPositionIndex)];
  }
  return RandomPosition();
}

glm::vec2 BaseHandTutorial::RandomPosition() const {
  if (appearPositions.empty()) return {0.0f, 0.0f};
  return IEnumerableExtensions::GetRandom(appearPositions);
}

engine::RectTransform* BaseHandTutorial::Rect() const { return GetComponent<engine::RectTransform>(); }

bool BaseHandTutorial::IsBlank(const std::string& value) {
  // An empty string counts as blank, since all_of is true for an empty range. The unsigned char
  // parameter matters because isspace is undefined for negative values other than EOF.
  return std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void BaseHandTutorial::Initialize() {
  BasePanel::Initialize();
  SetDefaults();
}

void BaseHandTutorial::OnDestroy() {
  BasePanel::OnDestroy();
  // Ends the hand's tweens so that none goes on for a container that is being destroyed.
  KillHandTweens();
}

void BaseHandTutorial::KillHandTweens() {
  if (handContainer) engine::Tweens::Kill(handContainer.Get());
}

// Replaces whatever the caller has set, the position list included, but leaves
// currentPositionIndex as it is.
void BaseHandTutorial::SetDefaults() {
  repeatType = RepeatType::PingPong;
  duration = 1.0f;
  scale = 1.0f;
  rotation = 0.0f;
  delayBetweenLoops = 0.5f;
  ease = engine::Ease::InOutSine;
  textOffset = {0.0f, -150.0f};
  text.clear();
  appearPositions = {{0.0f, 0.0f}};
  appearInOrder = true;
  FitImages();
}

void BaseHandTutorial::FitImages() {
  engine::Image* hand = handImage.Get();
  engine::Image* shadow = shadowImage.Get();
  if (!hand || !shadow) return;
  // The native size must be set first, because the pivot below is divided by the resulting size.
  hand->SetNativeSize();
  shadow->SetNativeSize();
  engine::RectTransform* handRect = hand->rectTransform();
  if (!handRect) return;
  const glm::vec2 size = handRect->rect().size();
  // An image without a sprite has no pivot to take.
  if (size.x == 0.0f || size.y == 0.0f) return;
  // Turns the sprite's pivot into a fraction of the size: (50, 100) in a 200 by 100 image gives
  // (0.25, 1). The shadow takes the same fraction, so both images turn about matching points.
  const glm::vec2 pivot = hand->sprite.pivot / size;
  handRect->SetPivot(pivot);
  if (engine::RectTransform* shadowRect = shadow->rectTransform()) shadowRect->SetPivot(pivot);
}

void BaseHandTutorial::OnSpawn() {
  KillHandTweens();
  SetDefaults();
  FitImages();
}

// Despawning does the same reset, so no hand tween or caller's setting outlasts the use.
void BaseHandTutorial::OnDespawn() { OnSpawn(); }

void BaseHandTutorial::ShowHandAtOnce() {
  if (engine::Image* hand = handImage.Get()) hand->SetAlpha(1.0f);
  if (engine::Image* shadow = shadowImage.Get()) shadow->SetAlpha(kShadowAlpha);
}

void BaseHandTutorial::PreAppear() {
  BasePanel::PreAppear();
  if (engine::RectTransform* container = handContainer.Get()) container->SetLocalScale(glm::vec3(scale));
  for (engine::Image* image : {handImage.Get(), shadowImage.Get()}) {
    if (image) image->transform().SetEulerAngles({0.0f, 0.0f, rotation});
  }
  // In ordered mode this call advances the index, so each appearance takes the next position.
  if (engine::RectTransform* rect = Rect()) rect->SetAnchoredPosition(AppearPosition());
  if (engine::CanvasGroup* group = CanvasGroup()) {
    engine::Tweens::Kill(group);
    // The hand starts to move only once it is fully faded in; without a canvas group it starts at
    // once.
    engine::Tweens::Fade(*group, 1.0f, kFadeDuration).OnComplete([this] { PlayHandAnimation(true); });
  } else {
    PlayHandAnimation(true);
  }
  if (textArea) {
    if (IsBlank(text)) {
      textArea->gameObject().SetActive(false);
    } else {
      SetText(text, false);
    }
  }
}

void BaseHandTutorial::PreDisappear() {
  BasePanel::PreDisappear();
  // Stops the hand first, so it holds still while it fades out.
  KillHandTweens();
  auto finish = [this] {
    SetDefaults();
    FitImages();
    engine::Destroy(gameObject());
  };
  if (engine::CanvasGroup* group = CanvasGroup()) {
    // Also ends an unfinished fade-in, whose completion would otherwise start the hand animation
    // again.
    engine::Tweens::Kill(group);
    engine::Tweens::Fade(*group, 0.0f, kFadeDuration).OnComplete(finish);
  } else {
    finish();
  }
}

// Blank text hides the area, yet the routine still runs, so the stored text and the mesh are
// updated too.
void BaseHandTutorial::SetText(const std::string& targetText, bool withAnimation) {
  if (textArea) textArea->gameObject().SetActive(!IsBlank(targetText));
  StartRoutine(CRUpdateText(targetText, withAnimation));
}

// The text is taken by value because the routine can outlive the caller's string.
engine::Routine BaseHandTutorial::CRUpdateText(std::string targetText, bool withAnimation) {
  text = targetText;
  if (engine::Text* mesh = textMesh.Get()) mesh->text = targetText;
  engine::RectTransform* area = textArea ? textArea->rectTransform() : nullptr;
  if (area) area->SetAnchoredPosition(textOffset);
  // The caption's rectangle is sized by the Layout stage, which has run by the end of a frame.
  co_await engine::routine::EndOfFrame();
  // Fetched again after the wait, since the caption's objects may have been destroyed in the
  // meantime.
  area = textArea ? textArea->rectTransform() : nullptr;
  const engine::RectTransform* meshRect = textMesh ? textMesh->rectTransform() : nullptr;
  if (area && meshRect) area->SetSizeDelta(meshRect->rect().size() * kTextAreaScale);
  if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) {
    fitter->SetLayoutVertical();
    fitter->SetLayoutHorizontal();
  }
  // Rebuilds now, so the new sizes are in place before the punch starts.
  if (engine::RectTransform* rect = Rect()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  if (withAnimation && area) {
    // The punch is a tenth of the current scale: 0.1 on each axis at scale 1, 0.2 at scale 2.
    engine::Tweens::PunchScale(*area, area->localScale() * 0.1f, 0.1f, 10, 1.0f);
  }
}

}  // namespace Corvane::TutorialSystem
