#pragma once
// A bare stage for the footprints level's parts: a detective at the origin, looking along +z
// until a joystick step turns it, hidden objects made by the level's own builder, footprints and
// obstacles. Frames are kDt long (60 per second).
#include <cmath>
#include <memory>
#include <string>

#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Frames.h"
#include "engine/testing/SceneBuilder.h"
#include "minigames/FollowFootprints/Footprint.h"
#include "minigames/FollowFootprints/FollowFootprintsContent.h"
#include "minigames/FollowFootprints/Target.h"
#include "minigames/FollowFootprints/Walker.h"

namespace Corvane::MiniGames::FollowFootprints::Testing {

inline constexpr double kDt = engine::kDefaultDelta;
/// The hidden objects' side: narrower than the gap between two rays 2 m away.
inline constexpr float kTargetSide = 0.3f;

using engine::testing::FramesFor;

inline Walker& Detective(engine::testing::SceneBuilder& scene) {
  return scene.Object("Detective").object().AddComponent<Walker>();
}

inline Target& Hidden(engine::testing::SceneBuilder& scene, Walker& walker, const std::string& name, glm::vec3 at,
                      const char* type = "Hint") {
  TargetData data;
  data.name = name;
  data.type = type;
  data.position = at;
  data.size = glm::vec3(kTargetSide);
  return BuildTarget(scene.Object(name).object(), data, walker);
}

inline engine::GameObject& Obstacle(engine::testing::SceneBuilder& scene, glm::vec3 at, glm::vec3 size) {
  auto& object = scene.Object("Obstacle").object();
  object.transform().SetPosition(at);
  object.SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
  object.AddComponent<engine::BoxCollider>().size = size;
  return object;
}

inline Footprint& Print(engine::testing::SceneBuilder& scene, glm::vec3 at) {
  auto& object = scene.Object("Print").object();
  object.transform().SetPosition(at);
  object.SetLayer(engine::LayerMask::NameToLayer("BlackLight"));
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = {0.3f, 0.05f, 0.3f};
  box.isTrigger = true;
  auto& look = object.AddComponent<engine::MeshRenderer>();
  look.SetSharedMaterial(std::make_shared<engine::Material>("Footprint"));
  auto& print = object.AddComponent<Footprint>();
  print.footprintRenderer = engine::Ref<engine::Renderer>(look);
  return print;
}

/// A point `distance` from the origin, `degrees` clockwise from +z seen from above (towards +x).
inline glm::vec3 Ahead(float degrees, float distance) {
  const float a = glm::radians(degrees);
  return {distance * std::sin(a), 0.0f, distance * std::cos(a)};
}

}  // namespace Corvane::MiniGames::FollowFootprints::Testing
