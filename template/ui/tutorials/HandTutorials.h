#pragma once
// The concrete hints: tap, tap and hold, slide, figure eight, and a caption alone.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "template/ui/tutorials/BaseHandTutorial.h"

namespace Corvane::TutorialSystem {

class TapHandTutorial : public BaseHandTutorial {
 public:
  ENGINE_AUTHORED(TapHandTutorial, CORVANE_BASE_HAND_TUTORIAL_FIELDS)
  static constexpr float kPressScale = 0.8f;
  /// Seconds of each shadow move.
  static constexpr float kShadowMove = 0.25f;

 protected:
  void SetDefaults() override;
  void PlayHandAnimation(bool isFirst) override;
};

class TapAndHoldHandTutorial : public BaseHandTutorial {
 public:
  ENGINE_AUTHORED(TapAndHoldHandTutorial, CORVANE_BASE_HAND_TUTORIAL_FIELDS, circleImage)
  /// Grows under the finger while the hand holds.
  engine::Ref<engine::Image> circleImage;
  static constexpr float kPressScale = 0.8f;
  static constexpr float kPressDuration = 0.25f;
  /// The circle grows this long whatever the duration, so it sets the hold's length when longer.
  static constexpr float kCircleGrowth = 4.0f;
  static constexpr glm::vec2 kCircleSize{60.0f, 60.0f};

 protected:
  void SetDefaults() override;
  void PlayHandAnimation(bool isFirst) override;
};

class SlideHandTutorial : public BaseHandTutorial {
 public:
  ENGINE_AUTHORED(SlideHandTutorial, CORVANE_BASE_HAND_TUTORIAL_FIELDS)
  static constexpr float kPressScale = 0.8f;
  static constexpr float kPressDuration = 0.25f;
  /// Seconds the hand rests at the end of a restarting slide before it fades.
  static constexpr float kRestBeforeFade = 0.2f;

  /// Where the slide ends, in the canvas space of the appear position.
  glm::vec2 To() const { return to_; }
  void SetTo(glm::vec2 value) { to_ = value; }
  bool HasTapAnimation() const { return hasTapAnimation_; }
  void SetHasTapAnimation(bool value) { hasTapAnimation_ = value; }

 protected:
  void SetDefaults() override;
  void PlayHandAnimation(bool isFirst) override;

 private:
  glm::vec2 to_{0.0f};
  bool hasTapAnimation_ = false;
};

class EightSlideHandTutorial : public BaseHandTutorial {
 public:
  ENGINE_AUTHORED(EightSlideHandTutorial, CORVANE_BASE_HAND_TUTORIAL_FIELDS)
  /// The first animator among the children; its authored clip draws and repeats the eight.
  engine::Animator* FigureAnimator();

 protected:
  void SetDefaults() override;
  void PlayHandAnimation(bool isFirst) override;

 private:
  engine::Ref<engine::Animator> animator_;
};

/// A caption alone: it scales in at its position and out again; no gesture.
class TextTutorial : public BaseHandTutorial {
 public:
  ENGINE_AUTHORED(TextTutorial, CORVANE_BASE_HAND_TUTORIAL_FIELDS)
  /// Stands for the caption's anchor point; the level scene marks it.
  engine::Ref<engine::RectTransform> anchorRT;

  /// Anchors the caption at the anchor's local position; nothing without one.
  void SetAnchor(engine::RectTransform* anchor);
  /// Moves the caption to the anchor's current place.
  void Reposition();

 protected:
  void SetDefaults() override;
  void PlayHandAnimation(bool) override {}
  void PreAppear() override;
  void PreDisappear() override;
};

/// Where a level scene wants its caption shown.
class TextTutorialPosition : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(TextTutorialPosition)
};

}  // namespace Corvane::TutorialSystem
