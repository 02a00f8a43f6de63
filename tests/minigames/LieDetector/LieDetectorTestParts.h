#pragma once
// The interrogation's actors on a bare stage, built as the content builds them: a machine with one
// model (graph and lamps, each lamp's glass in material slot 1) and a suspect with its animator,
// head and particles, each with tuning set in code. Frames are 1/60 s.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Frames.h"
#include "engine/testing/SceneBuilder.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorContent.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"

namespace Corvane::MiniGames::LieDetector::Testing {

inline constexpr double kDt = engine::kDefaultDelta;
using engine::testing::FramesFor;

/// The content's model under `machine`; with `lampSlots` below 2 each lamp keeps its body only.
inline void AddModel(const engine::testing::ObjectBuilder& machine, const std::string& name, int lampSlots = 2) {
  auto model = machine.Child(name);
  BuildMachineModel(model, "Body");
  if (lampSlots >= 2) return;
  for (engine::MeshRenderer* renderer : model.object().GetComponentsInChildren<engine::MeshRenderer>()) {
    renderer->SetMaterials({renderer->sharedMaterials()[0]});
  }
}

inline std::shared_ptr<Corvane::LieDetectorMachineHandlerScriptable> MachineTuning() {
  auto tuning = std::make_shared<Corvane::LieDetectorMachineHandlerScriptable>();
  tuning->defaultSpeed = 1.0f;
  tuning->returnDelay = 0.25f;
  tuning->increaseRandomSpeedMin = 2.0f;
  tuning->increaseRandomSpeedMax = 3.0f;
  tuning->increaseDuration = 0.5f;
  tuning->increaseEase = "OutQuad";
  tuning->decreaseRandomSpeedMin = 0.25f;
  tuning->decreaseRandomSpeedMax = 0.5f;
  tuning->decreaseDuration = 0.75f;
  tuning->decreaseEase = "InOutSine";
  return tuning;
}

inline std::shared_ptr<SuspectCharacterScriptable> SuspectTuning() {
  auto s = std::make_shared<SuspectCharacterScriptable>();
  s->isGuilty = true;
  s->idleAnimation = "Idle";
  s->angryAnimation = "Angry";
  s->relaxAnimation = "Relax";
  s->panicAnimation = "Panic";
  s->cryAnimation = "Cry";
  s->panicShortAnimation = "PanicShort";
  s->relaxShortAnimation = "RelaxShort";
  s->panicFaceAnimation = "PanicFace";
  s->idleFaceAnimation = "IdleFace";
  s->relaxFaceAnimation = "RelaxFace";
  s->layerWeightDuration = 0.5f;
  s->angryLayerWeight = 0.75f;
  return s;
}

/// The content's suspect on the stage, with SuspectTuning; call Init on it after the builder has
/// woken.
inline LieDetectorCharacterHandler& AddSuspect(engine::testing::SceneBuilder& scene) {
  auto root = scene.Object("Suspect");
  BuildSuspect(root, SuspectTuning());
  return *root.object().GetComponent<LieDetectorCharacterHandler>();
}

inline engine::Color EmissionOf(const engine::Material* material) {
  return material ? material->GetColor(engine::Material::kEmissionColor) : engine::Color::Clear();
}

}  // namespace Corvane::MiniGames::LieDetector::Testing
