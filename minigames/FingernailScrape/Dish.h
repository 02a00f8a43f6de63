#pragma once
// The end of the level: the petri dish that catches the dirt and the drops, the dropper squeezed
// by pressing and holding (a second's hold lets one drop go), and the drops.
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::FingernailScrape {

class PetriDishController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(PetriDishController, visual, movementCamera, petriDishCamera, splashParticle, boilingParticle,
                  liquidMesh)

  static constexpr float kSlideFromX = 0.3f;
  static constexpr float kSlideSeconds = 0.2f;
  /// Each landing drop lowers the liquid's shape weight so much.
  static constexpr float kLiquidStep = 33.0f;
  static constexpr float kLiquidSeconds = 0.3f;

  engine::Ref<engine::GameObject> visual;
  engine::Ref<engine::VirtualCamera> movementCamera;
  engine::Ref<engine::VirtualCamera> petriDishCamera;
  engine::Ref<engine::ParticleSystem> splashParticle;
  engine::Ref<engine::ParticleSystem> boilingParticle;
  engine::Ref<engine::SkinnedMeshRenderer> liquidMesh;

  engine::VirtualCamera* MovementCamera() const { return movementCamera.Get(); }
  engine::VirtualCamera* PetriDishCamera() const { return petriDishCamera.Get(); }

  void PlayInitialTween();
  void SetPetriLiquid();
  void PlayBoilingParticle();
  void PlaySplashParticle();
  void Move(glm::vec3 targetPos, float time);
};

class Droplet : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_CLONEABLE(Droplet)

  engine::Rigidbody* Body();
  engine::SkinnedMeshRenderer* Mesh();

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::SkinnedMeshRenderer> mesh_;
};

class DropperController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(DropperController, skinnedMesh, liquid, droplet, dropper)

  static constexpr const char* kLiquidOffsetProperty = "_LiquidOffset";
  static constexpr float kFullOffset = 0.06f;
  /// The liquid level falls so much per drop, and over a whole squeeze.
  static constexpr float kOffsetPerDrop = 0.02f;
  /// Seconds of holding that let a drop go.
  static constexpr float kSqueezeSeconds = 1.0f;
  /// The timer's mark of a drop being let go.
  static constexpr float kReleasing = 100.0f;
  static constexpr float kReleaseSeconds = 0.3f;
  static constexpr float kRelaxSeconds = 0.3f;
  static constexpr int kDropsToFinish = 3;
  static constexpr float kSlideFromY = 0.5f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kHapticAmplitude = 0.39f;
  static constexpr float kHapticFrequency = 0.39f;
  static constexpr float kHapticSeconds = 100.0f;
  static constexpr float kHintY = -50.0f;
  static constexpr float kHintRotation = 40.0f;

  engine::Ref<engine::SkinnedMeshRenderer> skinnedMesh;
  engine::Ref<engine::Renderer> liquid;
  /// Prefab of a drop.
  std::string droplet;
  engine::Ref<engine::Transform> dropper;

  /// The third drop was let go.
  engine::Event<> OnLiquidDone;

  void Init();
  void OpenInput();
  void ShowDropperTutorial();
  void HideScrapperTutorial();
  TutorialSystem::TapAndHoldHandTutorial* Tutorial() const { return dropperTutorial.Get(); }

  void PrepareLiquid(engine::Finger& finger);
  void DropLiquid(engine::Finger& finger);
  void ResetDropper(engine::Finger& finger);

  float Timer() const { return timer; }
  int DropCount() const { return dropCount; }
  float CurrentLiquidOffset() const { return currentLiquidOffset; }
  Droplet* SpawnedDroplet() const { return spawnedDroplet.Get(); }
  bool TakingTouches() const { return fingers_.Bound(); }

 protected:
  void OnDisable() override;

 private:
  void SpawnDroplet();
  void Released();
  engine::Routine ReleaseAfterDelay();
  void SetLiquidOffset(float value);
  float LiquidOffset();

  float currentLiquidOffset = 0.0f;
  float timer = 0.0f;
  int dropCount = 0;
  engine::Ref<Droplet> spawnedDroplet;
  engine::Ref<TutorialSystem::TapAndHoldHandTutorial> dropperTutorial;
  bool isTutorialDisappear = false;
  bool isSelected = false;
  bool isTouchEnd = false;
  engine::FingerBinding fingers_;
  engine::FingerBinding updates_;
};

}  // namespace Corvane::MiniGames::FingernailScrape
