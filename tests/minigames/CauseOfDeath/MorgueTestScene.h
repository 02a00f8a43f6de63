#pragma once
// A bare stage for the morgue level's parts: a lamp whose light sits kLampHeight above the
// table and aims straight down, and marks on the "BlackLight" layer made like the authored ones.
// Frames are kDt long (60 per second).
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneBuilder.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "minigames/CauseOfDeath/BlackLightSource.h"
#include "minigames/CauseOfDeath/HintProgress.h"

namespace Corvane::MiniGames::CauseOfDeath::Testing {

inline constexpr double kDt = 1.0 / 60.0;
inline constexpr float kLampHeight = 1.0f;

/// Frames from the one in which a wait starts until it has run `seconds`.
inline int FramesFor(double seconds) {
  int frames = 0;
  while (frames * kDt < seconds - 1e-9) ++frames;
  return frames;
}

inline engine::MeshRenderer& Drawn(const engine::testing::ObjectBuilder& object, const std::string& material) {
  auto& renderer = object.Add<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
  return renderer;
}

/// A mark whose top face lies `depth` below the lamp's light, at (x, z).
inline BlackLightHint& Mark(engine::testing::SceneBuilder& scene, const std::string& name, float x, float z,
                            float depth, bool correct = false) {
  auto object = scene.Object(name);
  object.object().SetLayer(engine::LayerMask::NameToLayer("BlackLight"));
  constexpr float kThickness = 0.02f;
  object.transform().SetPosition({x, kLampHeight - depth - kThickness / 2, z});
  object.Add<engine::BoxCollider>().size = {0.2f, kThickness, 0.2f};
  auto& renderer = Drawn(object, "Mark");
  auto ring = object.Child("Ring");
  auto& progress = ring.Add<HintProgress>();
  progress._renderer = engine::Ref<engine::Renderer>(Drawn(ring, "Ring"));
  auto view = object.Child("Camera");
  auto& cam = view.Add<engine::VirtualCamera>();
  cam.SetEnabled(false);
  auto& hint = object.Add<BlackLightHint>();
  hint.meshRenderer = engine::Ref<engine::Renderer>(renderer);
  hint.image = engine::Texture2D{name + "Image", 64, 64};
  hint.cam = engine::Ref<engine::VirtualCamera>(cam);
  hint.hintProgress = engine::Ref<HintProgress>(progress);
  hint.shortDescription = name;
  hint.correctChoice = correct;
  return hint;
}

/// The lamp at (x, kLampHeight, z), its aim point one unit below its light.
inline BlackLightSource& Lamp(engine::testing::SceneBuilder& scene, glm::vec2 bounds, float moveSpeed, float x = 0.0f,
                              float z = 0.0f) {
  auto object = scene.Object("UVLamp");
  object.transform().SetPosition({x, kLampHeight, z});
  auto light = object.Child("Light");
  auto& lamp = object.Add<BlackLightSource>();
  lamp.lightSource = engine::Ref<engine::Light>(light.Add<engine::Light>());
  auto aim = object.Child("Target");
  aim.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
  lamp.target = engine::Ref<engine::Transform>(aim.transform());
  lamp.bounds = bounds;
  lamp.moveSpeed = moveSpeed;
  return lamp;
}

inline float Float(BlackLightHint& mark, const char* property) {
  engine::Material* material = mark.meshRenderer->material();
  return material ? material->GetFloat(property) : -1.0f;
}

inline float RingFill(BlackLightHint& mark) {
  HintProgress* ring = mark.hintProgress.Get();
  engine::Material* material = ring ? ring->_renderer->material() : nullptr;
  return material ? material->GetFloat(HintProgress::kProgressProperty) : -1.0f;
}

}  // namespace Corvane::MiniGames::CauseOfDeath::Testing
