/*
 * Moves the detective and looks around for it. Move stores the stick, turns and steps at once;
 * Update then casts the fan along the stored direction, ticks the idle clock and eases walkSpeed.
 * The two meet in blocked, which Raycast sets and the next Move obeys. Hits are resolved through
 * the sights_ cache, and lastTarget remembers whose detection is running so that it can be
 * stopped.
 */
#include "minigames/FollowFootprints/Walker.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "minigames/FollowFootprints/Footprint.h"
#include "minigames/FollowFootprints/Target.h"

namespace Corvane::MiniGames::FollowFootprints {

void Walker::Awake() {
  obstacleMask = engine::LayerMask::GetMask("Obstacle");
  blackLightMask = engine::LayerMask::GetMask("BlackLight");
}

void Walker::Start() {
  // Fills the cache ahead of play; a collider that appears later is added at its first hit.
  for (Target* target : engine::GameObject::FindObjectsByType<Target>()) {
    for (engine::Collider* c : target->gameObject().GetComponents<engine::Collider>()) SightOf(*c);
  }
  for (Footprint* print : engine::GameObject::FindObjectsByType<Footprint>()) {
    for (engine::Collider* c : print->gameObject().GetComponents<engine::Collider>()) SightOf(*c);
  }
}

// The pointer returned stays good when later colliders are added, since an unordered_map does not
// move its elements as it grows.
const Walker::Sight* Walker::SightOf(engine::Collider& collider) {
  auto found = sights_.find(&collider);
  // A new collider at a freed one's address is looked at afresh.
  if (found != sights_.end() && found->second.collider.Get() == &collider) return &found->second;
  engine::GameObject& object = collider.gameObject();
  Sight sight;
  sight.collider = engine::Ref<engine::Collider>(collider);
  if (Target* t = object.GetComponent<Target>()) sight.target = engine::Ref<Target>(*t);
  if (Footprint* f = object.GetComponent<Footprint>()) sight.footprint = engine::Ref<Footprint>(*f);
  return &(sights_[&collider] = sight);
}

Target* Walker::LastTarget() const { return lastTarget.Get(); }

void Walker::Move(glm::vec2 delta) {
  direction = delta;
  targetWalkSpeed = glm::length(delta);
  const glm::vec3 step{walkSpeedMultiplier * delta.x, 0.0f, walkSpeedMultiplier * delta.y};
  // Only the facing is eased; the position takes the full step. From (0, 0, 1), a step of (1, 0,
  // 0) gives (0.1, 0, 0.9), a turn of about 6 degrees.
  lookAt += (step - lookAt) * kSmoothing;
  if (lookAt.x != 0.0f || lookAt.z != 0.0f) {
    // Turns +Z towards the facing, in the ground plane.
    transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(lookAt.x, lookAt.z)), 0.0f});
  }
  // A blocked detective still turns and stores its direction, so steering away lets the next
  // Raycast clear the block.
  if (!blocked) transform().SetPosition(transform().position() + step);
}

void Walker::StartWalking() { ResetWaitTimer(true); }

void Walker::StopWalking() {
  ResetWaitTimer(false);
  // Just the target drops to 0; walkSpeed eases down in Update, and direction keeps its last
  // value, so the fan still points that way.
  targetWalkSpeed = 0.0f;
}

void Walker::ResetWaitTimer(bool state) {
  tickWaiting = state;
  waitingTime = 0.0f;
}

std::vector<glm::vec3> Walker::MakeRays() const {
  // A zero direction cannot be normalized, so before the first step the fan faces +Z.
  const glm::vec2 base = direction == glm::vec2(0.0f) ? glm::vec2(0.0f, 1.0f) : direction;
  std::vector<glm::vec3> rays;
  // A negative count would turn into a huge size in reserve; it gives an empty fan instead.
  const int count = rayCount > 0 ? rayCount : 0;
  rays.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // With 60 degrees and 6 rays the steps are 12 degrees, giving -30, -18, -6, 6, 18 and 30. A
    // single ray gets half the span, so it points straight ahead and nothing is divided by zero.
    const float spread = count > 1 ? static_cast<float>(i) * fov / static_cast<float>(count - 1) : fov / 2.0f;
    const float a = glm::radians(-fov / 2.0f + spread);
    const glm::vec2 turned{base.x * std::cos(a) - base.y * std::sin(a), base.x * std::sin(a) + base.y * std::cos(a)};
    rays.push_back(glm::normalize(glm::vec3(turned.x, 0.0f, turned.y)));
  }
  return rays;
}

void Walker::Raycast() {
  const glm::vec3 from = transform().position();
  bool seen = false;
  for (const auto& hits :
       engine::Physics::RaycastAllUnlessBlocked(from, MakeRays(), footprintGaze, blackLightMask, obstacleMask)) {
    OnRaycastHit(seen, hits);
  }
  // Stops the last target's detection as soon as no ray of the whole fan reaches a target.
  if (!seen) SetLastTarget(nullptr);
  blocked = engine::Physics::Raycast(from, glm::vec3(direction.x, 0.0f, direction.y), kBlockDistance, obstacleMask);
}

void Walker::OnRaycastHit(bool& seen, const std::vector<engine::RaycastHit>& hits) {
  const float gazeSqrd = footprintGaze * footprintGaze;
  for (const engine::RaycastHit& hit : hits) {
    const Sight* sight = SightOf(*hit.collider);
    if (Target* target = sight->target.Get()) {
      seen = true;
      // Several rays can hit the same target in one frame; its detection is started just once.
      if (target != lastTarget.Get()) SetLastTarget(target);
    }
    if (Footprint* footprint = sight->footprint.Get()) footprint->Reveal(transform().position(), gazeSqrd);
  }
}

void Walker::SetLastTarget(Target* target) {
  if (Target* previous = lastTarget.Get(); previous && previous != target) previous->StopDetection();
  lastTarget = target ? engine::Ref<Target>(*target) : engine::Ref<Target>();
  if (target) target->StartDetection();
}

void Walker::Update() {
  Raycast();
  if (tickWaiting) {
    waitingTime += engine::Time::deltaTime();
    if (waitingTime >= waitingAnimationTime) {
      waitingTime = 0.0f;
      if (engine::Animator* a = animator.Get()) a->SetTrigger(kWaitingTrigger);
    }
  }
  const float towards = blocked ? 0.0f : targetWalkSpeed;
  walkSpeed += (towards - walkSpeed) * kSmoothing;
  // Easing only approaches 0, while Target tests for a speed above 0 to tell walking from
  // standing, so the last remainder is cut off.
  if (walkSpeed < kSpeedSnap) walkSpeed = 0.0f;
  // Only a change is passed on: the animator records every call.
  const float animated = walkSpeedAnimMapping.Evaluate(walkSpeed) * kAnimatorSpeedScale;
  if (engine::Animator* a = animator.Get(); a && a->GetFloat(kWalkSpeedParameter) != animated) {
    a->SetFloat(kWalkSpeedParameter, animated);
  }
}

}  // namespace Corvane::MiniGames::FollowFootprints
