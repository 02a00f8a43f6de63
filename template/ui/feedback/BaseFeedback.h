#pragma once
// Base of every feedback: a panel that pops its content in with a tilt, wobbles while it floats
// away and fades (or rights itself and shrinks away), then hides and destroys itself. A feedback
// is used once. Its tweens are one sequence known by the content rectangle, so a new show, a
// spawn or the end of the object stops what ran before.
#include <glm/vec2.hpp>

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/feedback/IFeedback.h"
#include "template/ui/panels/BasePanel.h"

namespace Corvane::FeedbackSystem {

/// The authored members of BaseFeedback, for a subclass's ENGINE_AUTHORED list.
#define CORVANE_BASE_FEEDBACK_FIELDS CORVANE_BASE_PANEL_FIELDS, content

class BaseFeedback : public PanelSystem::BasePanel, public IFeedback, public engine::IPoolable {
 public:
  /// Seconds of the pop in and of the shrink away.
  static constexpr float kPopDuration = 0.25f;
  /// The tilt starts this long after the pop.
  static constexpr float kTiltDelay = 0.1f;
  /// Seconds of the float away and the fade.
  static constexpr float kFadeDuration = 0.5f;

  static constexpr float kDefaultDuration = 0.25f;
  static constexpr float kDefaultScale = 1.0f;
  static constexpr float kDefaultRotationAngle = 30.0f;
  static constexpr int kDefaultRotationRepeat = 5;
  static constexpr glm::vec2 kDefaultAppearPosition{0.0f, 0.0f};
  static constexpr glm::vec2 kDefaultDisappearPosition{0.0f, 50.0f};

  /// Authored: holds what is seen; it is what scales, turns and floats.
  engine::Ref<engine::RectTransform> content;

  /// Seconds of one wobble; the tilt and the righting take half of it.
  float Duration() const { return duration; }
  void SetDuration(float value) { duration = value; }
  float Scale() const { return scale; }
  void SetScale(float value) { scale = value; }
  /// Degrees about the screen axis of the first tilt; each show may turn it to the other side.
  float RotationAngle() const { return rotationAngle; }
  void SetRotationAngle(float value) { rotationAngle = value; }
  /// Wobbles in all.
  int RotationRepeat() const { return rotationRepeat; }
  void SetRotationRepeat(int value) { rotationRepeat = value; }
  /// Canvas units.
  glm::vec2 AppearPosition() const { return appearPosition; }
  void SetAppearPosition(glm::vec2 value) { appearPosition = value; }
  /// Where the content floats to while it fades, canvas units.
  glm::vec2 DisappearPosition() const { return disappearPosition; }
  void SetDisappearPosition(glm::vec2 value) { disappearPosition = value; }
  bool HasFadeOnDisappear() const { return hasFadeOnDisappear; }
  void SetHasFadeOnDisappear(bool value) { hasFadeOnDisappear = value; }

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  BaseFeedback() = default;

  /// Overrides call the base.
  void Initialize() override;
  void OnDestroy() override;
  void PreAppear() override;
  void PostDisappear() override;

  /// The defaults above, the group fully opaque and the content shrunk to nothing.
  virtual void SetDefaults();
  void KillContentTweens();

  float duration = kDefaultDuration;
  float scale = kDefaultScale;
  float rotationAngle = kDefaultRotationAngle;
  int rotationRepeat = kDefaultRotationRepeat;
  glm::vec2 appearPosition = kDefaultAppearPosition;
  glm::vec2 disappearPosition = kDefaultDisappearPosition;
  bool hasFadeOnDisappear = true;

 private:
  void PlayShow();
};

}  // namespace Corvane::FeedbackSystem
