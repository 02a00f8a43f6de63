#pragma once
// The hand and what lies under its nails: each nail's model (carrying the path the scraper rides)
// and its dirt, whose sweeping trigger frees the pieces it touches; a freed piece falls under the
// level's gravity and sticks to the first "DirtHolder" it touches.
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/spline/Spline.h"
#include "minigames/FingernailScrape/FingernailScrapeMiniGame.h"

namespace Corvane::MiniGames::FingernailScrape {

/// The tag of the dish's colliders that catch dirt and drops.
inline constexpr const char* kDirtHolderTag = "DirtHolder";

class DirtPiece : public engine::Behaviour, public engine::ICollisionHandler {
 public:
  ENGINE_CLONEABLE(DirtPiece)
  /// Seconds from touching a holder to resting in it.
  static constexpr float kCloseSeconds = 0.15f;

  /// It falls under the level's gravity.
  void OpenRigidBody();
  engine::Routine CloseRigidBodyAsync();
  engine::Rigidbody* Body();

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<engine::Rigidbody> body_;
};

class DirtController : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_AUTHORED(DirtController, trigger)
  /// The trigger's local x at cart position 0, and how far it goes by position 1.
  static constexpr float kSweepStart = -0.06f;
  static constexpr float kSweepLength = 0.016f;

  /// Disabled until the scraper reaches this nail.
  engine::Ref<engine::SphereCollider> trigger;

  void StartTrigger();
  void MoveTrigger(float value);

  void OnTriggerEnter(engine::Collider& other) override;
};

/// On the trigger's own object, where its callbacks arrive: hands them to the dirt it sweeps for.
class DirtTrigger : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_AUTHORED(DirtTrigger, dirt)
  engine::Ref<DirtController> dirt;
  void OnTriggerEnter(engine::Collider& other) override;
};

class NailController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(NailController, finger, nailCamera, test, holder, dirtController)

  Finger finger = Finger::Ring;
  engine::Ref<engine::VirtualCamera> nailCamera;
  /// Prefab of the nail model; its root carries the scraper's path.
  std::string test;
  engine::Ref<engine::Transform> holder;
  /// Prefab of the nail's dirt.
  std::string dirtController;

  Finger GetFinger() const { return finger; }
  engine::VirtualCamera* NailCamera() const { return nailCamera.Get(); }
  engine::Spline* NailPath() const { return path.Get(); }
  DirtController* Dirt() const { return dirt.Get(); }
  engine::GameObject* SpawnedNail() const { return spawnedNail.Get(); }

  void SetNail();
  void SetDirt();

 private:
  engine::Ref<engine::GameObject> spawnedNail;
  engine::Ref<engine::Spline> path;
  engine::Ref<DirtController> dirt;
};

/// The hand of this level.
class CharacterController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(CharacterController, nailControllers)

  std::vector<engine::Ref<NailController>> nailControllers;
  const std::vector<engine::Ref<NailController>>& NailControllers() const { return nailControllers; }

  /// Every nail gets its model; only the listed fingers' nails get dirt.
  void SetNails(const std::vector<Finger>& selectedFingers);
  /// The first nail of that finger, or null.
  NailController* GetNail(Finger finger) const;
  /// Refills the list from the children.
  void GetNailControllers();
};

}  // namespace Corvane::MiniGames::FingernailScrape
