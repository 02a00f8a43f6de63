#pragma once
// What the beam looks for inside the eye: the target, its ring and the picture the ring reveals.
// The ring fills while the beam rests on the target in a frame's update stage and drains at a
// quarter of that speed otherwise; full, it reveals the picture for good and the target reports
// its hit once.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "template/ui/minigame/FillRing.h"

namespace Corvane::MiniGames::KillersImage {

class EyeTargetProgress : public LevelSystem::FillRing {
 public:
  ENGINE_AUTHORED(EyeTargetProgress, completionTime, ring)

  /// Off the target the ring drains at this share of the fill speed.
  static constexpr float kDrainSpeed = 0.25f;

  EyeTargetProgress() : FillRing(kDrainSpeed, Phase::LateUpdate, Ending::DestroyObject, true) {}
};

class LaserTarget : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(LaserTarget, progress)

  engine::Ref<EyeTargetProgress> progress;

  /// Raised the first time the ring is full.
  engine::Event<> OnHit;

  /// The beam is on the target this frame.
  void StartDetection();
  void StopDetection();
  bool RevealedOnce() const { return revealedOnce; }

 protected:
  void Awake() override;

 private:
  void RevealImage();

  bool revealedOnce = false;
  engine::ScopedConnection complete_;
};

/// The killer's picture: its material's reveal follows the ring's fill.
class KillersImage : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(KillersImage, progress, image)

  /// The picture shader's reveal, 0 hidden to 1 shown.
  static constexpr const char* kRevealProperty = "_Reveal";

  engine::Ref<EyeTargetProgress> progress;
  engine::Ref<engine::Image> image;

  void SetReveal(float value);
  /// The reveal as the picture's material holds it; 0 without a material.
  float Reveal() const;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<engine::Material> imageMaterial;
  engine::ScopedConnection step_;
};

}  // namespace Corvane::MiniGames::KillersImage
