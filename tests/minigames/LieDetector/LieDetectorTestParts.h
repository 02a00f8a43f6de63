#pragma once
// The interrogation's actors on a bare stage: a machine with one model (graph and lamps, each
// lamp's glass in material slot 1) and a suspect with its animator, head and particles, each
// with tuning set in code. Frames are 1/60 s.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/ui/Animator.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"

namespace Corvane::MiniGames::LieDetector::Testing {

inline constexpr double kDt = 1.0 / 60.0;
inline constexpr std::int64_t kFrameUs = 16667;

/// Frames from the one in which a wait or tween starts until it has run `seconds`.
inline int FramesFor(double seconds) {
  const auto us = static_cast<std::int64_t>(std::llround(static_cast<double>(static_cast<float>(seconds)) * 1e6));
  return static_cast<int>((us + kFrameUs - 1) / kFrameUs);
}

inline std::shared_ptr<engine::Material> Glass(const std::string& name) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(engine::Material::kEmissionColor, engine::Color::White());
  return material;
}

inline engine::ParticleSystem& Particle(const engine::testing::ObjectBuilder& parent, const std::string& name) {
  return parent.Child(name).Add<engine::ParticleSystem>([](engine::ParticleSystem& p) { p.playOnAwake = false; });
}

/// A model under `machine`: its graph and two lamps.
inline void AddModel(const engine::testing::ObjectBuilder& machine, const std::string& name, int lampSlots = 2) {
  auto model = machine.Child(name);
  model.Child("Graph").Add<engine::Animator>([](engine::Animator& a) {
    a.parameters = {{LieDetectorMachineHandler::kGraphSpeed, engine::AnimatorParameterType::Float, 0.0f}};
  });
  auto truth = model.Child("TruthLamp");
  auto& truthRenderer = truth.Add<engine::MeshRenderer>();
  auto lie = model.Child("LieLamp");
  auto& lieRenderer = lie.Add<engine::MeshRenderer>();
  if (lampSlots == 2) {
    truthRenderer.SetMaterials({std::make_shared<engine::Material>("Body"), Glass("TruthGlass")});
    lieRenderer.SetMaterials({std::make_shared<engine::Material>("Body"), Glass("LieGlass")});
  } else {
    truthRenderer.SetMaterials({std::make_shared<engine::Material>("Body")});
    lieRenderer.SetMaterials({std::make_shared<engine::Material>("Body")});
  }
  auto& truthParticle = Particle(truth, "TruthParticle");
  auto& lieParticle = Particle(lie, "LieParticle");
  truth.Add<TruthLamp>([&](TruthLamp& l) {
    l.truthMeshRenderer = engine::Ref<engine::MeshRenderer>(truthRenderer);
    l.truthParticle = engine::Ref<engine::ParticleSystem>(truthParticle);
  });
  lie.Add<LieLamp>([&](LieLamp& l) {
    l.lieMeshRenderer = engine::Ref<engine::MeshRenderer>(lieRenderer);
    l.lieParticle = engine::Ref<engine::ParticleSystem>(lieParticle);
  });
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

/// A suspect on the stage; call Init on it after the builder has woken.
inline LieDetectorCharacterHandler& AddSuspect(engine::testing::SceneBuilder& scene) {
  auto root = scene.Object("Suspect");
  auto tuning = SuspectTuning();
  auto& animator = root.Add<engine::Animator>([&](engine::Animator& a) {
    for (const std::string& name : {tuning->idleAnimation, tuning->angryAnimation, tuning->relaxAnimation,
                                    tuning->panicAnimation, tuning->cryAnimation, tuning->panicShortAnimation,
                                    tuning->relaxShortAnimation, tuning->panicFaceAnimation, tuning->idleFaceAnimation,
                                    tuning->relaxFaceAnimation}) {
      a.parameters.push_back({name, engine::AnimatorParameterType::Trigger, 0.0f});
    }
    a.layers = {"Base", "Face", "UpperBody"};
  });
  (void)animator;
  auto head = root.Child("Head");
  auto& renderer = head.Add<engine::MeshRenderer>();
  renderer.SetMaterials({std::make_shared<engine::Material>("Skin"), Glass("HeadGlow")});
  auto& truthParticle = Particle(head, "HeadTruthParticle");
  auto& lieParticle = Particle(head, "HeadLieParticle");
  return root.Add<LieDetectorCharacterHandler>([&](LieDetectorCharacterHandler& c) {
    c.scriptable = tuning;
    c.headMeshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
    c.headTruthParticle = engine::Ref<engine::ParticleSystem>(truthParticle);
    c.headLieParticle = engine::Ref<engine::ParticleSystem>(lieParticle);
    c.truthMat = Glass("TruthGlow");
    c.lieMat = Glass("LieGlow");
  });
}

inline engine::Color EmissionOf(const engine::Material* material) {
  return material ? material->GetColor(engine::Material::kEmissionColor) : engine::Color::Clear();
}

}  // namespace Corvane::MiniGames::LieDetector::Testing
