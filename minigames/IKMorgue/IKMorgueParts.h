/*
 * Declares the behaviours that let a finger hold and move a limb. BaseSelector keeps the touch
 * subscriptions and the references a grab needs, and leaves the response to three hooks;
 * LimbSelector fills them in with a joint, and carries the joint's transform, the drag depth and
 * the lift time from one call to the next. CharacterController groups the selectors with the
 * puppet and the animator they belong to, while ConditionChecker answers trigger contacts.
 * Selectors and checkers read the level's settings through shared pointers to const, so neither
 * changes them.
 */
#pragma once
// The body-fitting level's pieces: the screen indicator over a limb, the selector that grabs a
// limb and drags it on a spring at the depth where it was touched (raising it to a working
// height), the character with its selectors, and the volumes that colour the indicators.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/Touch.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RagdollPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "minigames/IKMorgue/IKMorgueMiniGame.h"

namespace engine {
// Below, this class and CameraService appear only as pointers, so their names are enough here;
// code that uses the objects has to include their headers.
class Camera;
}  // namespace engine

namespace Corvane {
class CameraService;
}

namespace Corvane::MiniGames::IKMorgue {

class IndicatorHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(IndicatorHandler, _image)
  static constexpr float kFadeSeconds = 0.2f;

  engine::Ref<engine::Image> _image;
  engine::Image* image();
  /// The colour last set through SetColor; all zero before.
  engine::Color imageColor{0.0f, 0.0f, 0.0f, 0.0f};

  void SetPosition(glm::vec3 pos);
  void SetColor(engine::Color targetColor);
  void SetSprite(const engine::Sprite& sprite);
  /// Fades out, then the indicator's object goes.
  void Destroy();
};

class BaseSelector : public engine::Behaviour {
 public:
  bool IsSelected = false;
  engine::Color selectColor;

  engine::SelectableObject* Selectable();
  IndicatorHandler* Indicator() const { return indicatorHandler.Get(); }
  const IKMorgueMiniGame* MiniGame() const { return ikMorgueMiniGame.get(); }

  // Taken by value and moved in: the selector owns a share, so the settings live at least as long
  // as it holds them.
  void SetMiniGameScriptable(std::shared_ptr<const IKMorgueMiniGame> miniGame) { ikMorgueMiniGame = std::move(miniGame); }
  void SetIndicator(IndicatorHandler& indicator, engine::Canvas* canvas, engine::Color color);
  void ToggleTouchEvents(bool bind);
  void OnSelected(engine::Finger* finger);
  void OnFingerUpdate(engine::Finger& finger);
  void OnDeselected(engine::Finger* finger);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  // The start and the end of a grab pass a pointer, so an override has to allow for null; a drag
  // passes a reference and has a finger for certain.
  virtual void OnSelect(engine::Finger* finger) = 0;
  virtual void OnDrag(engine::Finger& finger) = 0;
  virtual void OnDeselect(engine::Finger* finger) = 0;

  engine::Ref<engine::SelectableObject> selectable_;
  engine::Ref<IndicatorHandler> indicatorHandler;
  engine::Ref<engine::Canvas> gameCanvas;
  // Plain pointers that own nothing and start null, so they need a value before they are followed.
  CameraService* cameraService = nullptr;
  engine::Camera* mainCamera = nullptr;
  std::shared_ptr<const IKMorgueMiniGame> ikMorgueMiniGame;

 private:
  bool bound_ = false;
  engine::SubscriptionId selected_ = 0, updated_ = 0, up_ = 0;
};

class LimbSelector : public BaseSelector {
 public:
  ENGINE_AUTHORED(LimbSelector, force, damping, targetY)
  /// How far a grab's ray reaches, and the lift's rate (1 / seconds to reach targetY).
  static constexpr float kRayLength = 100.0f;
  // At 5 per second the lift takes 1 / 5 = 0.2 seconds.
  static constexpr float kLiftRate = 5.0f;
  static constexpr float kMaximumForce = 1000.0f;
  static constexpr const char* kAttachmentName = "Attachment Point";

  float force = 600.0f;
  float damping = 6.0f;
  float targetY = 2.5f;

  engine::Transform* JointTransform() const { return jointTrans.Get(); }
  float DragDepth() const { return dragDepth; }
  float LiftTime() const { return time; }

  void SetJoint(glm::vec2 screenPosition);
  void DragLimb(glm::vec2 screenPosition);
  void DestroyJoint();
  // The body comes in by reference, so the caller must have found one before calling; the result
  // is a reference too, leaving no null to signal failure.
  engine::Transform& AttachJoint(engine::Rigidbody& body, glm::vec3 attachmentPosition);
  // Const and returning by value: it changes nothing in the selector, so the drive has no effect
  // until the caller assigns the result to a joint.
  engine::JointDrive SetJointDrive(float spring, float damper) const;

 protected:
  void OnSelect(engine::Finger* finger) override;
  void OnDrag(engine::Finger& finger) override;
  void OnDeselect(engine::Finger* finger) override;

 private:
  engine::Ref<engine::Transform> jointTrans;
  float dragDepth = 0.0f;
  float time = 0.0f;
};

class CharacterController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(CharacterController, puppet, animator, selectors)
  static constexpr const char* kPoseParameter = "poseIndex";

  engine::Ref<engine::RagdollPuppet> puppet;
  engine::Ref<engine::Animator> animator;
  std::vector<engine::Ref<BaseSelector>> selectors;
  const std::vector<engine::Ref<BaseSelector>>& Selectors() const { return selectors; }

  void SetPose(int poseIndex);
  void SetSelectors();
  void SetPuppetState(engine::PuppetState state);
};

class ConditionChecker : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_AUTHORED(ConditionChecker, isInner)
  bool isInner = false;
  engine::Color color;

  void SetMiniGameScriptable(std::shared_ptr<const IKMorgueMiniGame> miniGame);
  void SetColor();
  void OnTriggerStay(engine::Collider& other) override;

 private:
  // Empty after construction, so a contact can only use the settings once SetMiniGameScriptable
  // has supplied them.
  std::shared_ptr<const IKMorgueMiniGame> morgueMiniGame;
};

}  // namespace Corvane::MiniGames::IKMorgue
