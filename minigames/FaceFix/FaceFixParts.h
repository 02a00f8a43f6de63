#pragma once
// The face's adjustable parts: bones and blend-shape entries with a start and a correct pose, the
// body part that a handle's two fractions drive and that snaps once its pose is close enough, and
// the handle in the world that the player drags.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/input/DragHandle.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace Corvane::MiniGames::FaceFix {

class BodyPart;

/// A bone's start and correct pose in its local space. From the part's set-up on, the two
/// positions hold world positions stored as (world x, world z, world y).
class AdjustableBone : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(AdjustableBone, startPosition, correctPosition, startRotation, correctRotation,
                  horizontalPositionLimit, verticalPositionLimit)

  glm::vec3 startPosition{0.0f};
  glm::vec3 correctPosition{0.0f};
  /// Euler angles, degrees.
  glm::vec3 startRotation{0.0f};
  glm::vec3 correctRotation{0.0f};
  /// Lowest and highest offset of the world x, respectively z, from the correct one.
  glm::vec2 horizontalPositionLimit{0.0f};
  glm::vec2 verticalPositionLimit{0.0f};

  engine::Transform& BoneTransform() { return transform(); }
  glm::vec3 StartPosition() const { return startPosition; }
  void StartPosition(glm::vec3 value) { startPosition = value; }
  glm::vec3 CorrectPosition() const { return correctPosition; }
  void CorrectPosition(glm::vec3 value) { correctPosition = value; }

  void SetStart();
  void SetCorrect();
  void ApplyStart();
  void ApplyCorrect();
};

/// One blend shape of a mesh with its start and correct weight (0 to 100).
class AdjustableBlendShape : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(AdjustableBlendShape, skinnedMeshRenderer, blendShapeKey, startValue, correctValue)

  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  int blendShapeKey = 0;
  float startValue = 0.0f;
  float correctValue = 0.0f;

  int BlendShapeKey() const { return blendShapeKey; }
  float StartValue() const { return startValue; }
  float CorrectValue() const { return correctValue; }
  engine::SkinnedMeshRenderer* Mesh() const { return skinnedMeshRenderer.Get(); }

  void SetStart();
  void SetCorrect();
  void ApplyStart();
  void ApplyCorrect();
};

/// The handle of a body part: it rests off its place at first, grows in when shown, is dragged
/// within its limits and turns the drag into the part's two fractions.
class IndicatorController : public engine::DragHandle {
 public:
  ENGINE_AUTHORED(IndicatorController, bodyPart, indicatorImage, collider, wrongColor, rightColor, particle,
                  initialOffset, horizontalMovementLimit, verticalMovementLimit, sensitivity)

  static constexpr float kShowSeconds = 0.25f;
  static constexpr float kSelectScale = 1.2f;
  static constexpr float kScaleSeconds = 0.25f;
  static constexpr float kRightColorSeconds = 0.15f;

  engine::Ref<BodyPart> bodyPart;
  /// The handle's visual: its transform scales, its material's colour tweens.
  engine::Ref<engine::Renderer> indicatorImage;
  engine::Ref<engine::BoxCollider> collider;
  engine::Color wrongColor{1.0f, 0.3f, 0.3f, 1.0f};
  engine::Color rightColor{0.3f, 1.0f, 0.4f, 1.0f};
  engine::Ref<engine::ParticleSystem> particle;

  glm::vec3 StartPosition() const { return RestPosition(); }
  bool IsDisabled() const { return isDisabled_; }

  /// `m` is world units per second before `sensitivity`.
  void MoveIndicator(glm::vec3 m);
  void SelectIndicator();
  void DeselectIndicator();
  void DisableIndicator();
  void ShowIndicator();

 protected:
  void Start() override;

 private:
  void KillTweens();
  bool isDisabled_ = false;
};

/// A part of the face: bones and blend shapes driven by its handle, checked every frame once
/// armed, snapped into the correct pose when close enough.
class BodyPart : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(BodyPart, bones, blendShapes, indicatorController, positionDifferenceThreshold,
                  moveToCorrectPositionDuration, horizontalControlEnabled, verticalControlEnabled)

  /// Frames the start pose waits for, and seconds from the first frame to the armed check.
  static constexpr int kStartPoseFrames = 2;
  static constexpr float kArmSeconds = 3.0f;
  /// Bone offsets are compared in thousandths of a world unit.
  static constexpr float kBoneThresholdScale = 1000.0f;

  std::vector<engine::Ref<AdjustableBone>> bones;
  std::vector<engine::Ref<AdjustableBlendShape>> blendShapes;
  engine::Ref<IndicatorController> indicatorController;
  /// Bones: thousandths of a world unit; blend shapes: weight units.
  float positionDifferenceThreshold = 10.0f;
  float moveToCorrectPositionDuration = 0.3f;
  bool horizontalControlEnabled = true;
  bool verticalControlEnabled = true;

  /// Raised by every part, once, when it becomes correct.
  static engine::Event<BodyPart&> OnCorrect;

  IndicatorController* Indicator() const { return indicatorController.Get(); }
  bool IsInteractable() const { return isInteractable_; }
  bool IsSelected() const { return isSelected_; }
  bool CheckArmed() const { return checkProximity_; }
  bool EveryPartClose() const { return everyPartClose_; }
  const std::vector<engine::Ref<engine::Transform>>& BoneControllers() const { return boneControllers_; }

  virtual void Select();
  virtual void Deselect();
  /// A drag vector of the handle's touch input.
  virtual void MoveBodyPart(glm::vec2 movementVector);
  void AdjustParts(float xPercent, float yPercent);
  virtual void SetCorrect();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine SetStartPosition();
  bool Close() const;

  std::vector<engine::Ref<engine::Transform>> boneControllers_;
  bool isInteractable_ = true;
  bool isSelected_ = false;
  bool checkProximity_ = false;
  bool everyPartClose_ = false;
};

/// The scene binding of a handle's touch input: select on touch, the drag while touching (the
/// finger's scaled delta times `dragScale`), deselect on release.
class IndicatorTouch : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(IndicatorTouch, bodyPart, dragScale)
  engine::Ref<BodyPart> bodyPart;
  float dragScale = 1.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::SubscriptionId> ids_;
  engine::FingerBinding binding_;
};

}  // namespace Corvane::MiniGames::FaceFix
