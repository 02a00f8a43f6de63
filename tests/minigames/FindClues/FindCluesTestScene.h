#pragma once
// A bare stage for the search level's parts on their own: a main camera at kEye looking along +z with the
// camera service that finds it, and helpers for colliders. Frames are kDt long.
#include <string>

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"
#include "engine/testing/SceneBuilder.h"
#include "template/core/camera/CameraService.h"

namespace Corvane::MiniGames::FindClues::Testing {

inline constexpr double kDt = 1.0 / 64.0;
inline constexpr glm::vec3 kEye{0.0f, 0.0f, -10.0f};

/// Frames of kDt from the one in which a tween or wait starts until it has run `seconds`.
inline int FramesFor(double seconds) { return engine::testing::FramesFor(seconds, kDt); }

struct Stage {
  engine::Camera* camera = nullptr;

  /// Call inside an open SceneBuilder.
  void Build(engine::testing::SceneBuilder& scene) {
    auto eye = scene.Object("Main Camera");
    eye.object().SetTag(std::string(engine::Camera::kMainCameraTag));
    eye.transform().SetPosition(kEye);
    camera = &eye.Add<engine::Camera>();
    scene.Object("CameraService").Add<CameraService>();
  }
};

inline engine::BoxCollider& Blocker(engine::testing::SceneBuilder& scene, const std::string& name, glm::vec3 at,
                                    glm::vec3 size) {
  auto object = scene.Object(name);
  object.transform().SetPosition(at);
  auto& box = object.Add<engine::BoxCollider>();
  box.size = size;
  return box;
}

}  // namespace Corvane::MiniGames::FindClues::Testing
