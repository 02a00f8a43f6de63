#pragma once
// The trigger that travels with the search camera: the piece of evidence it last touched is the
// one the camera locks onto, every frame, until that piece is no longer evidence.
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

class CrimeSceneTarget;

class DetectionSphere : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_AUTHORED(DetectionSphere)

  engine::Event<CrimeSceneTarget&> OnTargetTrigger;

  CrimeSceneTarget* LastTarget() const { return lastTarget.Get(); }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Update() override;

 private:
  engine::Ref<CrimeSceneTarget> lastTarget;
};

}  // namespace Corvane::MiniGames::CrimeScenePhotography
