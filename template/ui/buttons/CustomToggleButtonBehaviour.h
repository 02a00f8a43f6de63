#pragma once
// The sliding-switch look of a toggle on the same object: a ball that slides between two marks, a
// background that changes colour and an "on" and an "off" label that cross-fade.
#include <cstdint>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/ui/buttons/BaseToggleButton.h"

namespace Corvane {

class CustomToggleButtonBehaviour final : public engine::Behaviour {
 public:
  /// Seconds of scaled time of a slide after a click, and its wait.
  static constexpr float kSlideDuration = 0.2f;
  static constexpr float kSlideDelay = 0.05f;
  /// The labels fade over this share of the slide.
  static constexpr float kTextFadeShare = 0.65f;
  static constexpr std::uint32_t kOnBackgroundColorCode = 0xEAFAE7FF;
  static constexpr std::uint32_t kOffBackgroundColorCode = 0xF3F3F3FF;

  ENGINE_AUTHORED(CustomToggleButtonBehaviour, ball, background, ballOnPosition, ballOffPosition, onText, offText,
                  onBackgroundColor, offBackgroundColor)
  engine::Ref<engine::Transform> ball;
  engine::Ref<engine::Image> background;
  /// Where the ball rests when on and when off (their local positions).
  engine::Ref<engine::Transform> ballOnPosition;
  engine::Ref<engine::Transform> ballOffPosition;
  engine::Ref<engine::Text> onText;
  engine::Ref<engine::Text> offText;
  engine::Color onBackgroundColor = DefaultOnBackgroundColor();
  engine::Color offBackgroundColor = DefaultOffBackgroundColor();

  static engine::Color DefaultOnBackgroundColor();
  static engine::Color DefaultOffBackgroundColor();

  /// Shows `state` at once.
  void Initialize(bool state);
  /// After `delay` seconds, slides to on over `duration` seconds (scaled time).
  void SetOn(float duration, float delay);
  void SetOff(float duration, float delay);
  bool State() const { return toggleState_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Slide(bool on, float duration, float delay);

  engine::Ref<BaseToggleButton> baseToggleButton_;
  bool toggleState_ = false;
  engine::ScopedConnection onConnection_;
  engine::ScopedConnection offConnection_;
};

}  // namespace Corvane
