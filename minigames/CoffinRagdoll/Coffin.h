#pragma once
// The coffin a body is thrown into, its lids, and the marker that removes an object as it wakes.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Corvane::MiniGames::CoffinRagdoll {

class ThrowableRagdoll;

class CoffinLid : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(CoffinLid, _lidTransform, target)
  /// Seconds a lid may take to shut: each picks its own in this range.
  static constexpr float kMinCloseSeconds = 0.4f;
  static constexpr float kMaxCloseSeconds = 0.8f;

  engine::Ref<engine::Transform> _lidTransform;
  /// Local Euler angles of the shut lid.
  glm::vec3 target{0.0f};

  /// The lid, this object's own transform when unset (and kept from then on).
  engine::Transform& LidTransform();
  /// Turns the lid shut over a duration it picks, and gives that duration.
  float CloseLid();
};

class Coffin : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Coffin, lids, anchor, PS)
  /// Seconds from the slowest lid to the shrinking, and of the shrinking.
  static constexpr float kShrinkDelay = 0.5f;
  static constexpr float kShrinkSeconds = 0.5f;

  std::vector<engine::Ref<CoffinLid>> lids;
  /// Where a thrown body is delivered.
  engine::Ref<engine::Transform> anchor;
  /// Played when the first lid has shut.
  engine::Ref<engine::ParticleSystem> PS;

  /// The anchor's position, the zero vector without an anchor.
  glm::vec3 AnchorPosition() const;
  /// Shuts the lids; the body is removed as the slowest lid shuts, then the coffin shrinks away.
  /// The body's removal is its own delayed call, so it happens even when the coffin goes first.
  void SignSealDeliver(ThrowableRagdoll& ragdoll);
  /// The lids' shortest and longest durations of the last sealing.
  float SealMin() const { return sealMin_; }
  float SealMax() const { return sealMax_; }

 private:
  float sealMin_ = 0.0f;
  float sealMax_ = 0.0f;
};

/// Destroys its own object when it wakes.
class DestroyOnAwake : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(DestroyOnAwake)

 protected:
  void Awake() override;
};

}  // namespace Corvane::MiniGames::CoffinRagdoll
