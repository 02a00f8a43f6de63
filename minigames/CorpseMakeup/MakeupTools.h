#pragma once
// The make-up tools and what they paint: the finger's delta steers the tool in the horizontal
// plane (against the finger, kept over the corpse), each tool stands on the surface under it;
// the lipstick paints where it points every frame, the sponge one dab a puff. Painting goes
// through one painter that casts from the paint camera; the corpse holds the two paintable
// textures, the full make-up and the face that relaxes at the end.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/Touch.h"
#include "engine/painting/Painting.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Animator.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"

namespace Corvane::MiniGames::CorpseMakeup {

class CorpseMakeupMiniGameHandler;
class PainterController;

/// The rotation whose forward is `forward`, its up as near world up as it can be.
glm::quat LookRotation(const glm::vec3& forward);
/// `from` turned towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

class MakeupItemController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MakeupItemController, miniGameHandler)

  engine::Ref<LevelSystem::SceneLevelHandlerBase> miniGameHandler;
  CorpseMakeupMiniGameHandler* MiniGameHandler() const;

  /// The finger's last screen delta (z 0); kept until set again or reset.
  glm::vec3 DeltaMovement{0.0f};
  void SetDeltaMovement(const engine::Finger& finger);
  void ResetDeltaMovement() { DeltaMovement = glm::vec3(0.0f); }
};

#define CORPSE_MAKEUP_ITEM_FIELDS \
  particle, makeupItemController, painter, Visual, moveSpeedX, moveSpeedY, rotationSpeed, radius

class MakeupItem : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MakeupItem, CORPSE_MAKEUP_ITEM_FIELDS)

  /// Seconds of the tool's shrinking in HideItem.
  static constexpr float kHideSeconds = 0.35f;
  /// Length of the rays cast down from the tool.
  static constexpr float kRayLength = 10.0f;

  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<MakeupItemController> makeupItemController;
  engine::Ref<PainterController> painter;
  /// Shows the tool; replaced by the shop's variant.
  engine::Ref<engine::Transform> Visual;
  float moveSpeedX = 1.0f;
  float moveSpeedY = 1.0f;
  /// Degrees a second, for the tools that turn smoothly.
  float rotationSpeed = 360.0f;
  float radius = 0.05f;
  float Radius() const { return radius; }

  void PlayParticle();
  void HideItem();
  /// Casts down, 10 units, against the corpse; false when it hits nothing.
  bool CheckMovement() const;
  virtual void SetNormal();

 protected:
  void Start() override { FirstFrame(); }
  void Update() override { Step(); }
  virtual void FirstFrame();
  virtual void Step();
  bool GameWon() const;
  float FrameTime() const;

  glm::vec3 particleOffset{0.0f};
  int corpseLayer = 0;
};

class Lipstick : public MakeupItem {
 public:
  ENGINE_AUTHORED(Lipstick, CORPSE_MAKEUP_ITEM_FIELDS)
  void SetNormal() override;

 protected:
  void FirstFrame() override;
  void Step() override;

 private:
  int lipLayer = 0;
};

/// The foundation sponge.
class BeautyBlender : public MakeupItem {
 public:
  ENGINE_AUTHORED(BeautyBlender, CORPSE_MAKEUP_ITEM_FIELDS, puffParticle, puffFrequency)

  /// The punch of a puff and its seconds; the squash of its blend shape and each half's seconds.
  static constexpr glm::vec3 kPuffPunch{0.0f, -0.03f, 0.0f};
  static constexpr float kPunchSeconds = 0.2f;
  static constexpr float kSquashWeight = 65.0f;
  static constexpr float kSquashSeconds = 0.1f;
  static constexpr int kPuffParticles = 15;
  /// The timer starts this short of a puff, so the first comes almost at once.
  static constexpr float kFirstPuffLead = 0.02f;

  engine::Ref<engine::ParticleSystem> puffParticle;
  /// Seconds between puffs.
  float puffFrequency = 0.2f;
  /// The skinned mesh of Visual; its blend shape 0 squashes the sponge.
  engine::Ref<engine::SkinnedMeshRenderer> VisualRenderer;

  void Puff();
  void ResetPuffTimer() { puffTimer = puffFrequency - kFirstPuffLead; }
  void SetNormal() override;
  float PuffTimer() const { return puffTimer; }
  glm::vec3 HitPosition() const { return hitPosition; }

 protected:
  void FirstFrame() override;

 private:
  float puffTimer = 0.0f;
  glm::vec3 hitPosition{0.0f};
};

class PainterController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(PainterController, corpseMakeupMiniGameHandler, paintCamera, decal)

  engine::Ref<LevelSystem::SceneLevelHandlerBase> corpseMakeupMiniGameHandler;
  /// Only the origin of the paint rays.
  engine::Ref<engine::Camera> paintCamera;
  /// The handler's painter, retargeted per stage.
  engine::Ref<engine::DecalPainter> decal;

  /// Stamps where the ray from the paint camera through `paintPosition` meets a surface, while
  /// the handler allows painting. Texels changed.
  int Paint(const glm::vec3& paintPosition);
};

class CorpseController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(CorpseController, visualRenderer, visualAnimator, puffParticle, paintableTextureLip,
                  paintableTextureFace, fullMakeupMaterial)

  /// Seconds of each face shape's relaxing.
  static constexpr float kRelaxSeconds = 0.2f;
  /// The first shape that relaxes; the ones before it keep their weights.
  static constexpr int kFirstRelaxedShape = 2;

  engine::Ref<engine::SkinnedMeshRenderer> visualRenderer;
  engine::Ref<engine::Animator> visualAnimator;
  engine::Ref<engine::ParticleSystem> puffParticle;
  engine::Ref<engine::PaintableTexture> paintableTextureLip;
  engine::Ref<engine::PaintableTexture> paintableTextureFace;
  std::shared_ptr<engine::Material> fullMakeupMaterial;

  engine::SkinnedMeshRenderer* VisualRenderer() const { return visualRenderer.Get(); }
  engine::PaintableTexture* PaintableTextureLip() const { return paintableTextureLip.Get(); }
  engine::PaintableTexture* PaintableTextureFace() const { return paintableTextureFace.Get(); }

  void PlayPuffParticle();
  void FixMouth() { StartRoutine(Wait()); }
  void ShowFullMakeup();
  /// Waits a frame, then relaxes every face shape from the third on.
  engine::Routine Wait();
  void SetBlendShapeWeight(int index, float weight, float duration);

 protected:
  void Start() override;
};

/// The scene's fingers: a moving finger steers the tool, a held one puffs the sponge; lifting it
/// stops both; the first press off the interface hides the paint hint.
class MakeupTouchInput : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(MakeupTouchInput, controller, blender, uiController)

  engine::Ref<MakeupItemController> controller;
  engine::Ref<BeautyBlender> blender;
  engine::Ref<engine::Behaviour> uiController;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Down(engine::Finger& finger);
  void Held(engine::Finger& finger);
  void Up(engine::Finger& finger);

  engine::FingerBinding fingers_;
};

}  // namespace Corvane::MiniGames::CorpseMakeup
