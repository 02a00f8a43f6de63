#pragma once
// A piece of evidence: its body and collider (while they exist the piece can be detected), its
// ring, its marker, its icon in the screen's list and the camera that photographs it. A full
// ring numbers the piece, and after a moment the piece stops being evidence: its body and
// collider go, its icon is ticked, it tells the handler and its photo pops up.
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/CrimeScenePhotography/CrimeSceneTargetProgress.h"
#include "minigames/CrimeScenePhotography/EvidencePieces.h"
#include "minigames/CrimeScenePhotography/Polaroid.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

class CrimeSceneTarget : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(CrimeSceneTarget, destructionTime, icon, renderCam, rb, collider, marker, progress)

  /// Seconds from the full ring to the photo.
  float destructionTime = 0.5f;
  /// May be absent: a piece outside the list.
  engine::Ref<TargetIcon> icon;
  /// Frames the piece; draws only when the photo is taken, into its target texture.
  engine::Ref<engine::Camera> renderCam;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> collider;
  engine::Ref<EvidenceMarker> marker;
  engine::Ref<CrimeSceneTargetProgress> progress;

  engine::Event<CrimeSceneTarget&> OnDetection;

  /// Still evidence: its body has not gone.
  bool Available() const { return static_cast<bool>(rb); }
  bool DetectionBegan() const { return detectionBegan; }
  void SetPolaroid(Polaroid* card) { polaroid = engine::Ref<Polaroid>(card); }
  Polaroid* GetPolaroid() const { return polaroid.Get(); }

  /// The full ring's work; once.
  void GetDetected();

 protected:
  void Start() override;

 private:
  engine::Routine Photograph();
  engine::Routine ShootPhoto();

  bool detectionBegan = false;
  engine::Ref<Polaroid> polaroid;
  engine::ScopedConnection completed_;
};

}  // namespace Corvane::MiniGames::CrimeScenePhotography
