#pragma once
// Base of every hint: a panel that fades in at its appear position (canvas units), plays its
// gesture in a loop until hidden, fades out and destroys itself. A hint is used once. The
// gesture's tweens are known by the hand container, the fades by the hint's canvas group, so a
// new show or a hide stops what ran before.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/ui/panels/BasePanel.h"
#include "template/ui/tutorials/IHandTutorial.h"

namespace Corvane::TutorialSystem {

/// The authored members of BaseHandTutorial, for a subclass's ENGINE_AUTHORED list.
#define CORVANE_BASE_HAND_TUTORIAL_FIELDS \
  CORVANE_BASE_PANEL_FIELDS, handImage, shadowImage, handContainer, textArea, textMesh

class BaseHandTutorial : public PanelSystem::BasePanel, public IHandTutorial {
 public:
  /// Seconds of the fade in and out of a hand hint.
  static constexpr float kFadeDuration = 0.15f;
  static constexpr float kShadowAlpha = 0.25f;
  /// The caption area is the caption's size times this.
  static constexpr float kTextAreaScale = 1.35f;

  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::Image> shadowImage;
  /// Holds the hand and the shadow.
  engine::Ref<engine::RectTransform> handContainer;
  /// Behind the caption.
  engine::Ref<engine::Image> textArea;
  engine::Ref<engine::Text> textMesh;

  float Duration() const { return duration; }
  void SetDuration(float value) { duration = value; }
  float Scale() const { return scale; }
  void SetScale(float value) { scale = value; }
  /// Degrees about the screen axis.
  float Rotation() const { return rotation; }
  void SetRotation(float value) { rotation = value; }
  float DelayBetweenLoops() const { return delayBetweenLoops; }
  void SetDelayBetweenLoops(float value) { delayBetweenLoops = value; }
  TutorialSystem::RepeatType RepeatType() const { return repeatType; }
  void SetRepeatType(TutorialSystem::RepeatType value) { repeatType = value; }
  const std::string& Text() const { return text; }
  void SetText(const std::string& value) { text = value; }
  glm::vec2 TextOffset() const { return textOffset; }
  void SetTextOffset(glm::vec2 value) { textOffset = value; }
  engine::Ease Ease() const { return ease; }
  void SetEase(engine::Ease value) { ease = value; }
  const std::vector<glm::vec2>& AppearPositions() const { return appearPositions; }
  void SetAppearPositions(std::vector<glm::vec2> value) { appearPositions = std::move(value); }
  bool AppearInOrder() const { return appearInOrder; }
  void SetAppearInOrder(bool value) { appearInOrder = value; }

  /// The next position: in order from the second element on (wrapping), else a random one;
  /// (0, 0) when there is none.
  glm::vec2 AppearPosition();
  /// Replaces the positions by this one; the in-order index is kept.
  void SetAppearPosition(glm::vec2 value) { appearPositions = {value}; }

  /// Replaces the caption; the area is shown exactly when the text is not blank.
  void SetText(const std::string& targetText, bool withAnimation);

  void OnSpawn();
  void OnDespawn();

 protected:
  BaseHandTutorial() = default;

  /// Overrides call the base.
  void Initialize() override;
  void OnDestroy() override;
  void PreAppear() override;
  void PreDisappear() override;

  virtual void SetDefaults();
  virtual void PlayHandAnimation(bool isFirst) = 0;
  virtual engine::Routine CRUpdateText(std::string targetText, bool withAnimation);

  /// Both images at their sprites' native size, pivoted at the hand sprite's pivot.
  void FitImages();
  void KillHandTweens();
  /// A random element of the positions; (0, 0) when there is none.
  glm::vec2 RandomPosition() const;
  engine::RectTransform* Rect() const;
  /// The hand at full alpha and the shadow at its own, at once.
  void ShowHandAtOnce();
  static bool IsBlank(const std::string& value);

  float duration = 0.0f;
  float scale = 0.0f;
  float rotation = 0.0f;
  float delayBetweenLoops = 0.0f;
  TutorialSystem::RepeatType repeatType = TutorialSystem::RepeatType::PingPong;
  std::string text;
  glm::vec2 textOffset{0.0f};
  engine::Ease ease = engine::Ease::Linear;
  std::vector<glm::vec2> appearPositions;
  bool appearInOrder = false;
  int currentPositionIndex = 0;
};

}  // namespace Corvane::TutorialSystem
