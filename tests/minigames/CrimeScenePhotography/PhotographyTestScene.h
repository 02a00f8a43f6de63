#pragma once
// A bare stage for the photography level's parts: pieces of evidence made by the level's own
// builder, a detection sphere on a kinematic body that a test moves by hand, and the card.
// Frames are kDt long (60 per second).
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/testing/Frames.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiObject.h"
#include "minigames/CrimeScenePhotography/CrimeSceneTarget.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyContent.h"
#include "minigames/CrimeScenePhotography/DetectionSphere.h"
#include "minigames/CrimeScenePhotography/Polaroid.h"

namespace Corvane::MiniGames::CrimeScenePhotography::Testing {

inline constexpr double kDt = engine::kDefaultDelta;
inline constexpr float kSphereRadius = 0.3f;
/// Where the sphere rests between pieces: out of reach of all of them.
inline constexpr glm::vec3 kAway{0.0f, 0.0f, -5.0f};

using engine::testing::FramesFor;

inline CrimeSceneTarget& Piece(engine::testing::SceneBuilder& scene, const std::string& name, glm::vec3 at) {
  EvidenceData data;
  data.name = name;
  data.position = at;
  return BuildEvidence(scene.Object(name), data);
}

inline DetectionSphere& Sphere(engine::testing::SceneBuilder& scene, glm::vec3 at = kAway) {
  auto object = scene.Object("DetectionSphere");
  object.object().transform().SetPosition(at);
  auto& ball = object.object().AddComponent<engine::SphereCollider>();
  ball.radius = kSphereRadius;
  ball.isTrigger = true;
  object.object().AddComponent<engine::Rigidbody>().SetKinematic(true);
  return object.object().AddComponent<DetectionSphere>();
}

inline Polaroid& Card(engine::testing::SceneBuilder& scene) {
  auto canvas = scene.Object("Canvas");
  canvas.object().AddComponent<engine::RectTransform>();
  canvas.object().AddComponent<engine::Canvas>();
  canvas.object().AddComponent<engine::GraphicRaycaster>();
  engine::UiObject card("Polaroid", canvas.object());
  card.Size(kPolaroidSize).AddImage(true);
  engine::UiObject photo("Photo", card);
  photo.Size({kPhotoSide, kPhotoSide});
  auto& raw = photo.object().AddComponent<engine::RawImage>();
  auto& polaroid = card.object().AddComponent<Polaroid>();
  polaroid.renderContainer = engine::Ref<engine::RawImage>(raw);
  return polaroid;
}

inline float RingFill(const CrimeSceneTarget& target) {
  const CrimeSceneTargetProgress* ring = target.progress.Get();
  engine::Material* material = ring ? ring->ring->material() : nullptr;
  return material ? material->GetFloat(CrimeSceneTargetProgress::kProgressProperty) : -1.0f;
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography::Testing
