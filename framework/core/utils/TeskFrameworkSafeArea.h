#pragma once
// Fits a UI rectangle's anchors to the screen's safe area, again whenever the safe area, the
// screen size or the orientation changes.
#include "engine/input/Rect.h"
#include "engine/input/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Framework {

class TeskFrameworkSafeArea : public engine::Behaviour {
 public:
  /// A simulated device for the authoring editor; this build has no editor, so it stays None.
  enum class SimDevice : int { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };
  static constexpr SimDevice Sim = SimDevice::None;

  /// Fit the left and right edges.
  bool ConformX = true;
  /// Fit the bottom and top edges.
  bool ConformY = true;
  /// Log a line for every safe area applied.
  bool Logging = false;

  /// The rectangle it fits; null once that rectangle is gone and the object has no other.
  engine::RectTransform* Panel() const { return panel_.Get(); }
  const engine::Rect& LastSafeArea() const { return lastSafeArea_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  /// The rectangle to fit, found again when the object's rectangle was replaced.
  engine::RectTransform* FindPanel();
  engine::Rect GetSafeArea() const;
  void ApplySafeArea(const engine::Rect& r);

  engine::Ref<engine::RectTransform> panel_;
  engine::Rect lastSafeArea_;
  int lastScreenWidth_ = 0;
  int lastScreenHeight_ = 0;
  engine::ScreenOrientation lastOrientation_ = engine::ScreenOrientation::AutoRotation;
};

}  // namespace Corvane::Framework
