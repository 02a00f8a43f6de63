#pragma once
// What the mouth swab level moves and reads: the look-at points, the mouth surfaces the swab
// slides on (the tongue and the uvula among them, with their small animations), the swab and its
// tip, the saliva patches and the zones that group them, the dish and the progress bar.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

namespace Corvane::MiniGames::MouthSwab {

class MouthSwabMiniGameHandler;
class MouthSalivaController;

class LookAtTarget : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(LookAtTarget)
  glm::vec3 GetLookAtPosition() const;
};

/// The steering ray lands only on objects that carry one (or whose child does).
class MouthPart : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MouthPart)
};

/// The idle loops' random wait between two idle plays, seconds.
inline constexpr float kIdleWaitMinSeconds = 5.0f;
inline constexpr float kIdleWaitMaxSeconds = 10.0f;

/// Plays "Action" while the swab's tip touches it, "Empty" when the touch ends, and now and then
/// "Idle", never while the action plays.
class Tongue : public MouthPart, public engine::ICollisionHandler {
 public:
  ENGINE_AUTHORED(Tongue, animator)
  static constexpr const char* kEmptyState = "Empty";
  static constexpr const char* kIdleState = "Idle";
  static constexpr const char* kActionState = "Action";

  engine::Ref<engine::Animator> animator;

  bool IsPlayingActionAnimation() const { return isPlayingActionAnimation; }
  /// One more idle loop beside the one started at the first frame.
  void PlayIdleAnimation();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 protected:
  void Start() override;

 private:
  engine::Routine IdleLoop();
  void Play(const char* state);

  bool isPlayingActionAnimation = false;
};

/// Plays "Idle" now and then; it does not react to the swab.
class Uvula : public MouthPart {
 public:
  ENGINE_AUTHORED(Uvula, animator)
  static constexpr const char* kIdleState = "Idle";

  engine::Ref<engine::Animator> animator;

  /// One more idle loop beside the one started at the first frame.
  void PlayIdleAnimation();

 protected:
  void Start() override;

 private:
  engine::Routine IdleLoop();
};

class MouthSwabController;

class SwabControllerTip : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(SwabControllerTip, salivaParticleSystem)
  /// On an object of its own: switching it off leaves the tip's collider on.
  engine::Ref<engine::ParticleSystem> salivaParticleSystem;

  void Init(MouthSwabController& controller);
  MouthSwabController* Controller() const { return mouthSwabController.Get(); }
  /// Nothing without a swab.
  void SetLookAtTarget(LookAtTarget* target);
  LookAtTarget* GetLookAtTarget() const;
  void SetSalivaParticleState(bool isActive);
  void DisableParticle();
  void EnableParticle();

 private:
  engine::Ref<MouthSwabController> mouthSwabController;
};

/// One saliva patch: blend shape 2 of its renderer shows how far it is wiped, its mesh collider
/// is a trigger the tip wipes it through.
class MouthSalivaHandler : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_AUTHORED(MouthSalivaHandler, targetSalivaRatio, salivaChangeSpeed)
  static constexpr int kWipeBlendShape = 2;
  static constexpr float kCompleteSeconds = 0.25f;
  static constexpr float kFullRatio = 100.0f;

  /// The wipe value that must be exceeded.
  float targetSalivaRatio = 95.0f;
  /// Added per physics step while the tip stays inside.
  float salivaChangeSpeed = 1.0f;

  void Init(MouthSwabMiniGameHandler& handler, MouthSalivaController& zone);
  void UpdateSalivaRatio(float delta);
  float GetSalivaHandlerRatio() const { return currentSalivaRatio; }
  bool IsComplete() const { return isComplete; }
  LookAtTarget* GetLookAtTarget() const { return lookAtTarget.Get(); }
  engine::SkinnedMeshRenderer* Renderer() const { return skinnedMeshRenderer.Get(); }
  engine::MeshCollider* Collider() const { return meshCollider.Get(); }
  engine::Event<MouthSalivaHandler&> OnComplete;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SetRatio(float value);

  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  engine::Ref<engine::MeshCollider> meshCollider;
  engine::Ref<LookAtTarget> lookAtTarget;
  MouthSwabMiniGameHandler* miniGameHandler = nullptr;
  MouthSalivaController* salivaController = nullptr;
  float currentSalivaRatio = 0.0f;
  bool isComplete = false;
  engine::Tween completeTween;
};

/// One zone of the mouth: its patches, its camera and the point the swab looks at in it.
class MouthSalivaController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MouthSalivaController, lookAtTarget)
  engine::Ref<LookAtTarget> lookAtTarget;

  void Init(MouthSwabMiniGameHandler& handler);
  void SetActiveState(bool isActive);
  bool IsActive() const { return isActive; }
  bool IsComplete() const;
  int GetSalivaHandlersCount() const { return static_cast<int>(salivaHandlers.size()); }
  float GetSalivaControllerRatio() const;
  LookAtTarget* GetLookAtTarget() const { return lookAtTarget.Get(); }
  engine::VirtualCamera* VirtualCamera() const { return virtualCamera.Get(); }
  std::vector<MouthSalivaHandler*> SalivaHandlers() const;
  engine::Event<MouthSalivaController&> OnComplete;

 private:
  void OnSalivaHandlerComplete(MouthSalivaHandler& patch);

  std::vector<engine::Ref<MouthSalivaHandler>> salivaHandlers;
  engine::Ref<engine::VirtualCamera> virtualCamera;
  MouthSwabMiniGameHandler* miniGameHandler = nullptr;
  bool isActive = false;
  bool completeRaised = false;
};

class PetriDishController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(PetriDishController, visualTransform, splineFollower, mouthSwabPosition, inspectionPosition)
  engine::Ref<engine::Transform> visualTransform;
  /// Off until the closing starts it.
  engine::Ref<engine::SplineFollower> splineFollower;
  /// Where and how the swab lies on the dish, scale included.
  engine::Ref<engine::Transform> mouthSwabPosition;
  engine::Ref<engine::Transform> inspectionPosition;

  static constexpr float kInspectionSeconds = 2.0f;

  /// Hides the visual at once.
  void Init();
  /// Scales the visual to one (active) or zero.
  engine::Tween SetVisualState(bool isActive, float duration);
  /// Turns and moves the visual to `target`; the move tween.
  engine::Tween MoveToPosition(engine::Transform& target, float duration);
  engine::Tween MoveToInspectionPosition();
  void MoveToInspectionPositionSpline();
  engine::Transform* GetMouthSwabPosition() const { return mouthSwabPosition.Get(); }
};

class MouthSwabProgressionHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MouthSwabProgressionHandler, progressBackground, progressFill)
  engine::Ref<engine::Image> progressBackground;
  engine::Ref<engine::Image> progressFill;
  /// 0 to 100.
  void UpdateProgress(float progressValue);

 protected:
  void Awake() override;
};

class MouthSwabUIController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MouthSwabUIController, progressionHandler)
  engine::Ref<MouthSwabProgressionHandler> progressionHandler;
  MouthSwabProgressionHandler* ProgressionHandler() const { return progressionHandler.Get(); }
  void Init(MouthSwabMiniGameHandler& handler) { miniGameHandler = &handler; }
  MouthSwabMiniGameHandler* miniGameHandler = nullptr;
};

/// The swab: a finger drag moves a point in the main camera's viewport; the swab slides toward
/// the first mouth surface the ray through that point meets, at a capped speed and turn rate,
/// pointing at its look-at point.
class MouthSwabController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MouthSwabController, mouthSwabTipMeshRenderer, appearParticle, targetSalivaColor, inputMultiplier,
                  viewportRayVector)
  static constexpr int kSoakBlendShape = 0;
  static constexpr int kTipMaterialSlot = 1;
  static constexpr float kViewportMinX = 0.1f;
  static constexpr float kViewportMaxX = 0.9f;
  static constexpr float kViewportMinY = 0.1f;
  static constexpr float kViewportMaxY = 0.9f;
  static constexpr float kRayLength = 100.0f;
  /// Units a second and degrees a second.
  static constexpr float kMoveSpeed = 10.0f;
  static constexpr float kTurnSpeed = 300.0f;
  static constexpr float kHapticAmplitude = 0.3f;
  static constexpr float kHapticFrequency = 0.1f;
  static constexpr float kHapticSeconds = 30.0f;
  static constexpr float kDishSeconds = 1.0f;

  engine::Ref<engine::SkinnedMeshRenderer> mouthSwabTipMeshRenderer;
  engine::Ref<engine::ParticleSystem> appearParticle;
  engine::Color targetSalivaColor{1.0f, 1.0f, 0.8f, 1.0f};
  /// Viewport units moved per screen size dragged.
  float inputMultiplier = 2.0f;
  /// Kept between fingers and zones; never reset.
  glm::vec2 viewportRayVector{0.5f, 0.5f};

  void Init(MouthSwabMiniGameHandler& handler);
  bool IsInputEnabled = false;
  LookAtTarget* GetLookAtTarget() const { return lookAtTarget.Get(); }
  void SetLookAtTarget(LookAtTarget* target);
  SwabControllerTip* GetSwabControllerTip() const { return swabControllerTip.Get(); }
  engine::Material* TipMaterial() const { return mouthSwabTipMeshRenderer ? swabTipMaterial : nullptr; }

  void SetPositionAndDirection(glm::vec3 targetPosition, glm::vec3 targetDirection);
  void UpdateMouthSwabTip(float progress);
  engine::Tween Appear(float duration);
  engine::Tween Disappear(float duration);
  engine::Tween MoveToPosition(engine::Transform& target, float duration);
  engine::Tween MoveToProxyMouthPosition(engine::Transform& proxy, float duration);
  void MoveToCharacterMouthPosition(engine::Transform& mouthPosition);
  engine::Tween MoveToPetriDish(PetriDishController& dish);

  void OnFingerDown(engine::Finger& finger);
  void OnFingerUpdate(engine::Finger& finger);
  void OnFingerUp(engine::Finger& finger);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  MouthSwabMiniGameHandler* miniGameHandler = nullptr;
  engine::Ref<LookAtTarget> lookAtTarget;
  engine::Ref<SwabControllerTip> swabControllerTip;
  engine::Material* swabTipMaterial = nullptr;
  engine::Color initialTipColor;
  engine::FingerBinding fingers_;
};

}  // namespace Corvane::MiniGames::MouthSwab
