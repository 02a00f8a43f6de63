#pragma once
// The posable characters: each full-body effector of a character has a draggable target with a
// screen indicator, an optional box it is kept in and a destination marker; the character is
// done once every target has snapped onto its destination. The touch router hands the finger to
// the target it lands on, or else to the next target still to place.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/LimbIK.h"
#include "engine/camera/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::CrimeSceneIK {

class IKTarget;

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(const engine::RaycastHit& hit) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(glm::vec2 screenDelta) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

/// A destination marker: only its position matters.
class IKTargetDestination : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(IKTargetDestination)
  void Init(const std::string& name, glm::vec3 position);
};

/// The screen mark that follows a target: its colour and size tell how close it is.
class TargetIndicator : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(TargetIndicator, visual, defaultColor, completeColor)
  /// The ratio at which the colour is fully `completeColor` is 1 / this.
  static constexpr float kColorGain = 1.3f;
  /// The scale at ratio 1.
  static constexpr float kCompleteScale = 0.6f;
  static constexpr float kCloseSeconds = 0.5f;
  static constexpr float kCloseRise = 100.0f;

  engine::Ref<engine::Image> visual;
  engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color completeColor{0.2f, 0.9f, 0.3f, 1.0f};

  /// At the canvas point (pos.x, pos.y, 0).
  void SetPosition(glm::vec3 pos);
  void SetIndicatorByProximityRatio(float ratio);
  /// Fades out while rising.
  void Close();
};

/// The box a target is kept in, about the bone it was set up from.
class IKTargetConstraint : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(IKTargetConstraint, offset, size, target, center)
  glm::vec3 offset{0.0f};
  glm::vec3 size{1.0f};
  engine::Ref<engine::Transform> target;
  glm::vec3 center{0.0f};

  void CalculateBoundaries();
  /// Authoring: takes the bone of the target on this object and its position.
  void ResetPosition();
  glm::vec3 ClampPosition(glm::vec3 pos) const;
  glm::vec3 MinBoundary() const { return minBoundary; }
  glm::vec3 MaxBoundary() const { return maxBoundary; }

 protected:
  void Awake() override { CalculateBoundaries(); }

 private:
  glm::vec3 minBoundary{0.0f};
  glm::vec3 maxBoundary{0.0f};
};

/// A drag plane, stored with a target and not consulted by the drag.
class Plane : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Plane, planeCenterPosition, planeAlignment)
  glm::vec3 planeCenterPosition{0.0f};
  glm::vec3 planeAlignment{0.0f};

  void SetPlane();
  /// Where the ray meets the plane in front of its origin; the zero vector otherwise.
  glm::vec3 GetPos(const engine::Ray& ray) const;
  glm::vec3 Normal() const { return normal_; }
  glm::vec3 Point() const { return point_; }

 protected:
  void Start() override { SetPlane(); }

 private:
  glm::vec3 normal_{0.0f};
  glm::vec3 point_{0.0f};
};

class TargetBehaviour : public engine::Behaviour, public ISelectHandler, public IDragHandler, public IDeselectHandler {
 public:
  struct Authored {
    float acceptableProximityRatio = 0.5f;
    std::string blendTreeParameter;
    /// Prefab of the indicator.
    std::string targetIndicator;
  };

  Authored authored;
  engine::Ref<IKTargetDestination> targetDestination;

  IKTargetDestination* TargetDestination() const { return targetDestination.Get(); }
  bool IsCloseEnoughToDestination() const { return isCloseEnoughToDestination; }
  float ProximityRatio() const { return proximityRatio; }
  float CurrentDistance() const { return currentDistance; }
  TargetIndicator* SpawnedIndicator() const { return spawnedTargetIndicator.Get(); }

  void SpawnIndicators(engine::Canvas* canvas);
  void AdjustIndicator();

  void OnSelect(const engine::RaycastHit& hit) override;
  void OnDrag(glm::vec2 screenDelta) override;
  void OnDeselect() override {}
  virtual void OnReachedToDestination();

  engine::Event<const std::string&, float> OnMove;
  engine::Event<> OnReachToDestination;

 protected:
  void Start() override;
  void Update() override;
  /// The indicator placed at the target and the ratio recomputed and shown.
  void ShowProximity();

  engine::Ref<TargetIndicator> spawnedTargetIndicator;
  engine::Ref<engine::Canvas> miniGameCanvas;
  engine::Ref<engine::Camera> mainCamera;
  float currentDistance = 0.0f;
  float proximityRatio = 0.0f;
  bool isCloseEnoughToDestination = false;
  /// The move onto the destination runs.
  bool snapping_ = false;
};

class IKTarget : public TargetBehaviour {
 public:
  ENGINE_AUTHORED(IKTarget, authored, targetDestination, attachedBone, plane)
  /// The target moves this many times as far as the finger's scaled movement.
  static constexpr float kDragGain = 4.4f;
  /// Seconds of the return to the bone and of the snap onto the destination.
  static constexpr float kMoveSeconds = 0.2f;

  engine::Ref<engine::Transform> attachedBone;
  engine::Ref<Plane> plane;

  engine::Transform* AttachedBone() const { return attachedBone.Get(); }
  void Init(const std::string& name, engine::Transform& bone, Plane* dragPlane);
  void SetTargetDestination(IKTargetDestination& destination) { targetDestination = engine::Ref<IKTargetDestination>(destination); }
  void ResetPosition();
  void SetTutorialHand(TutorialSystem::SlideHandTutorial* hint);
  TutorialSystem::SlideHandTutorial* Tutorial() const { return tutorial.Get(); }

  void OnSelect(const engine::RaycastHit& hit) override;
  void OnDrag(glm::vec2 screenDelta) override;
  void OnDeselect() override;
  void OnReachedToDestination() override;

 private:
  IKTargetConstraint* Constraint();
  engine::Collider* OwnCollider();

  engine::Ref<TutorialSystem::SlideHandTutorial> tutorial;
  engine::Ref<IKTargetConstraint> ikTargetConstraint;
  engine::Ref<engine::Collider> collider;
  bool lookedUp_ = false;
};

/// The posable character, beside its full-body solver and its animator.
class CharacterHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(CharacterHandler, completeParticle, ikTargets, ikTargetDestinations)
  engine::Ref<engine::ParticleSystem> completeParticle;
  std::vector<engine::Ref<IKTarget>> ikTargets;
  std::vector<engine::Ref<IKTargetDestination>> ikTargetDestinations;

  const std::vector<engine::Ref<IKTarget>>& IKTargets() const { return ikTargets; }
  const std::vector<engine::Ref<IKTargetDestination>>& IkTargetDestinations() const { return ikTargetDestinations; }
  engine::Canvas* MiniGameCanvas() const { return miniGameCanvas.Get(); }
  void SetMiniGameCanvas(engine::Canvas* canvas);
  int CompleteCount() const { return completeCount; }

  void StartFBIK();
  engine::Routine StartFBIKAsync();
  void SetBlendTree(const std::string& id, float value);
  void CloseFBIK();
  void CloseAnimator();
  void OpenAnimator();
  void CheckCharacter();
  void SetIKTargets(std::vector<engine::Ref<IKTarget>> list) { ikTargets = std::move(list); }
  void SetIKTargetDestinations(std::vector<engine::Ref<IKTargetDestination>> list) {
    ikTargetDestinations = std::move(list);
  }
  engine::FullBodyIK* Solver();
  engine::Animator* CharacterAnimator();

  engine::Event<> OnAllTargetReachedToDestination;

  const std::shared_ptr<const engine::AnimatorController>& DefaultAnimatorController() const {
    return defaultAnimatorController;
  }

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Canvas> miniGameCanvas;
  engine::Ref<engine::FullBodyIK> fullBodyBipedIK;
  engine::Ref<engine::Animator> animator;
  std::shared_ptr<const engine::AnimatorController> defaultAnimatorController;
  std::vector<engine::ScopedConnection> targetConnections_;
  int completeCount = 0;
  bool allReported_ = false;
};

/// The mini-game's touch router.
class InputHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(InputHandler, targets)
  std::vector<engine::Ref<IKTarget>> targets;

  void ToggleTouchEvents(bool bind);
  bool TouchEventsOn() const { return binding_ && binding_->Bound(); }
  void SetDefaultIKTargets(std::vector<engine::Ref<IKTarget>> list) { targets = std::move(list); }
  void TryGetInterfaces(engine::Transform& transform);
  void ResetInterfaces();
  IKTarget* DefaultTarget() const { return defaultTarget.Get(); }

  void OnFingerDown(engine::Finger& finger);
  void OnFingerUpdate(engine::Finger& finger);
  void OnFingerUp(engine::Finger& finger);

 protected:
  void OnDisable() override { ToggleTouchEvents(false); }

 private:
  engine::Camera* MainCamera();

  engine::Ref<engine::Camera> mainCamera;
  // The handlers of the object under the finger, as the target component that implements them.
  engine::Ref<TargetBehaviour> selectHandler;
  engine::Ref<TargetBehaviour> dragHandler;
  engine::Ref<TargetBehaviour> deselectHandler;
  engine::Ref<IKTarget> defaultTarget;
  std::shared_ptr<engine::FingerBinding> binding_;
};

/// Authoring of a character's targets and destinations, as scene builders run it.
class IKTargetCreator : public engine::Behaviour {
 public:
  struct IKTargetDefinition {
    std::string ID;
    engine::EffectorKind effectorType = engine::EffectorKind::Body;
    engine::FullBodyIK::Effector* ikEffector = nullptr;
    engine::Ref<engine::Transform> bipedReference;
  };
  ENGINE_AUTHORED(IKTargetCreator, ikTarget, ikTargetDestination, effectors)
  /// Prefabs of a target and a destination.
  std::string ikTarget;
  std::string ikTargetDestination;
  std::vector<engine::EffectorKind> effectors;

  std::vector<IKTargetDefinition> SetIKDefinitions();
  void CreateIKTargets();
  void CreateIKTargetDestination();
  engine::GameObject& CreateIKTargetParentObject();
  engine::GameObject& CreateIKTargetDestinationParentObject();
};

}  // namespace Corvane::MiniGames::CrimeSceneIK
