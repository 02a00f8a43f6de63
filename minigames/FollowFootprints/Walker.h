#pragma once
// The detective: a joystick step moves and turns it, a fan of sight rays in its walking direction
// lights the footprints and finds the hidden objects on "BlackLight" (an "Obstacle" within a
// ray's reach blinds that whole ray), and its walk speed eases towards the joystick's deflection.
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Animator.h"

namespace Corvane::MiniGames::FollowFootprints {

class Footprint;
class Target;

class Walker : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Walker, animator, waitingAnimationTime, walkSpeedAnimMapping, walkSpeedMultiplier, fov, rayCount,
                  footprintGaze)

  static constexpr const char* kWalkSpeedParameter = "walkSpeed";
  static constexpr const char* kWaitingTrigger = "waitingTrigger";
  /// The animator's walk speed is the mapped speed times this.
  static constexpr float kAnimatorSpeedScale = 1.33f;
  /// Share of the way the facing and the walk speed move each step or frame.
  static constexpr float kSmoothing = 0.1f;
  static constexpr float kSpeedSnap = 0.001f;
  /// An obstacle this near in the walking direction stops the walk.
  static constexpr float kBlockDistance = 0.5f;

  engine::Ref<engine::Animator> animator;
  /// Seconds between idle animations while the idle clock ticks.
  float waitingAnimationTime = 5.0f;
  engine::AnimationCurve walkSpeedAnimMapping = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// World units moved per joystick step at full deflection.
  float walkSpeedMultiplier = 1.0f;
  /// Degrees the fan spans.
  float fov = 60.0f;
  int rayCount = 6;
  /// Metres the sight rays reach.
  float footprintGaze = 3.0f;

  /// One joystick step: `delta` is the stick, at most unit length; x is world x, y world z.
  void Move(glm::vec2 delta);
  void StartWalking();
  void StopWalking();
  void ResetWaitTimer(bool state);
  /// The fan's directions in the ground plane, unit length, clockwise from -fov/2 seen from above.
  std::vector<glm::vec3> MakeRays() const;
  void Raycast();
  void OnRaycastHit(bool& seen, const std::vector<engine::RaycastHit>& hits);

  float WalkSpeed() const { return walkSpeed; }
  float TargetWalkSpeed() const { return targetWalkSpeed; }
  glm::vec2 Direction() const { return direction; }
  bool Blocked() const { return blocked; }
  float WaitingTime() const { return waitingTime; }
  bool TickWaiting() const { return tickWaiting; }
  glm::vec3 LookAt() const { return lookAt; }
  Target* LastTarget() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // What a collider the fan may hit bears, found once at Start so a hit costs no component search.
  struct Sight {
    engine::Ref<engine::Collider> collider;
    engine::Ref<Target> target;
    engine::Ref<Footprint> footprint;
  };
  const Sight* SightOf(engine::Collider& collider);
  void SetLastTarget(Target* target);

  std::unordered_map<const engine::Collider*, Sight> sights_;

  float walkSpeed = 0.0f;
  float targetWalkSpeed = 0.0f;
  float waitingTime = 0.0f;
  bool tickWaiting = true;
  glm::vec3 lookAt{0.0f, 0.0f, 1.0f};
  glm::vec2 direction{0.0f};
  bool blocked = false;
  int obstacleMask = 0;
  int blackLightMask = 0;
  engine::Ref<Target> lastTarget;
};

}  // namespace Corvane::MiniGames::FollowFootprints
