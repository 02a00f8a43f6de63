#pragma once
// A bare stage for the morgue level's parts: a lamp whose light sits kLampHeight above the
// table and aims straight down, and marks on the "BlackLight" layer, each made by the level's
// own builders. Frames are kDt long (60 per second).
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Material.h"
#include "engine/testing/Frames.h"
#include "engine/testing/SceneBuilder.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "minigames/CauseOfDeath/BlackLightSource.h"
#include "minigames/CauseOfDeath/CauseOfDeathContent.h"
#include "minigames/CauseOfDeath/HintProgress.h"

namespace Corvane::MiniGames::CauseOfDeath::Testing {

inline constexpr double kDt = engine::kDefaultDelta;
inline constexpr float kLampHeight = 1.0f;

using engine::testing::FramesFor;

/// A mark whose top face lies `depth` below the lamp's light, at (x, z); its image is the name
/// followed by "Image".
inline BlackLightHint& Mark(engine::testing::SceneBuilder& scene, const std::string& name, float x, float z,
                            float depth, bool correct = false) {
  constexpr float kThickness = 0.02f;
  MorgueMarkData data;
  data.name = name;
  data.position = {x, kLampHeight - depth - kThickness / 2, z};
  data.size = {0.2f, kThickness, 0.2f};
  data.image = name + "Image";
  data.shortDescription = name;
  data.correctChoice = correct;
  auto object = scene.Object(name);
  BuildMark(object, data);
  return *object.object().GetComponent<BlackLightHint>();
}

/// The lamp at (x, kLampHeight, z), its aim point one unit below its light.
inline BlackLightSource& Lamp(engine::testing::SceneBuilder& scene, glm::vec2 bounds, float moveSpeed, float x = 0.0f,
                              float z = 0.0f) {
  MorgueLampData data;
  data.position = {x, kLampHeight, z};
  data.bounds = bounds;
  data.moveSpeed = moveSpeed;
  return BuildLamp(scene.Object("UVLamp"), data);
}

inline float Float(BlackLightHint& mark, const char* property) {
  engine::Material* material = mark.meshRenderer->material();
  return material ? material->GetFloat(property) : -1.0f;
}

inline float RingFill(BlackLightHint& mark) {
  HintProgress* ring = mark.hintProgress.Get();
  engine::Material* material = ring ? ring->ring->material() : nullptr;
  return material ? material->GetFloat(HintProgress::kProgressProperty) : -1.0f;
}

}  // namespace Corvane::MiniGames::CauseOfDeath::Testing
