#pragma once
// The loose fragments and the slots they belong in: a fragment entering the slot of its own id
// snaps into it, one entering another slot only buzzes.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenAnimation.h"

namespace Corvane::MiniGames::DnaMatch {

class StaticDna;

class PlayableDna : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_AUTHORED(PlayableDna, child)

  /// Seconds of the snap into a slot and of the slide back.
  static constexpr float kSnapSeconds = 0.2f;
  static constexpr float kReturnSeconds = 0.2f;

  /// The visible part, which moves into the slot.
  engine::Ref<engine::Transform> child;

  void Init(const engine::Transform& createdPos);
  void SetId(int i) { id_ = i; }
  int Id() const { return id_; }
  glm::vec3 InitialPosition() const { return initialPosition_; }
  bool IsPositioned() const { return isPositioned_; }
  /// Its selectable and its box collider together.
  void EnableSelectable(bool isEnabled);
  bool IsSelectable() const;
  void Positionate(StaticDna& staticDna);
  void ReturnInitialPosition(float duration, std::function<void()> action);

  /// Raised on a slot of its own id (after the snap starts) and on a wrong one.
  engine::Event<StaticDna&> OnPositioned;
  engine::Event<StaticDna&> OnWrongSlot;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void SnapCorrectPosition(glm::vec3 correctPosition, float duration);

  glm::vec3 initialPosition_{0.0f};
  int id_ = 0;
  bool isPositioned_ = false;
};

class StaticDna : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(StaticDna, rotateAnim, scaleParticle, transparent, snapTransform, bottomTransform)

  /// The ghost's colour property, faded out when its fragment arrives.
  static constexpr const char* kGhostColor = "_AlbedoColor";
  static constexpr float kGhostFadeSeconds = 0.2f;
  /// The pop: each axis grows by kPopGrowth over kPopSeconds and comes back.
  static constexpr float kPopGrowth = 0.2f;
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kDefaultPopDelay = 0.1f;

  engine::Ref<engine::TweenAnimation> rotateAnim;
  engine::Ref<engine::ParticleSystem> scaleParticle;
  engine::Ref<engine::GameObject> transparent;
  engine::Ref<engine::Transform> snapTransform;
  engine::Ref<engine::Transform> bottomTransform;

  void Init(const engine::Transform& createdPos);
  void SetId(int i) { id_ = i; }
  int ID() const { return id_; }
  glm::vec3 InitialPosition() const { return initialPosition_; }
  engine::Transform* GetCorrectSnapPos() const { return snapTransform.Get(); }
  engine::Transform* BottomTransform() const { return bottomTransform.Get(); }
  bool IsScaled() const { return isScaled_; }
  void DestroyTransparent();
  void ScaleAnimation(float delay = kDefaultPopDelay);
  void PlayRotateAnimation();

 private:
  glm::vec3 initialPosition_{0.0f};
  int id_ = 0;
  bool isScaled_ = false;
};

}  // namespace Corvane::MiniGames::DnaMatch
