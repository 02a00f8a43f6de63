#pragma once
// The polygraph: its graph animator speeds up while the suspect lies and slows down while the
// suspect tells the truth, and its two lamps light. The visible model (lamps and graph) is the
// shop's chosen variant, made by the level handler; the machine looks its parts up again one
// frame after every model change.
#include <functional>
#include <memory>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Color.h"
#include "minigames/LieDetector/LieDetectorScriptables.h"

namespace Corvane::MiniGames::LieDetector {

class LieDetectorMiniGameHandler;

/// The lamp's material is material 1 of its renderer; it shows emission from its first frame.
class TruthLamp : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(TruthLamp, truthMeshRenderer, truthParticle)
  engine::Ref<engine::MeshRenderer> truthMeshRenderer;
  engine::Ref<engine::ParticleSystem> truthParticle;
  /// Material 1 of the renderer; null (logged) when it has none.
  engine::Material* truthMaterial();

 protected:
  void Start() override;
};

class LieLamp : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(LieLamp, lieMeshRenderer, lieParticle)
  engine::Ref<engine::MeshRenderer> lieMeshRenderer;
  engine::Ref<engine::ParticleSystem> lieParticle;
  engine::Material* lieMaterial();

 protected:
  void Start() override;
};

class LieDetectorMachineHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(LieDetectorMachineHandler, scriptable)

  /// The graph animator's speed parameter.
  static constexpr const char* kGraphSpeed = "FirstGraphSpeed";
  /// Seconds of a lamp's tween to its lit colour.
  static constexpr float kLampDuration = 0.2f;
  /// Emission intensities: the lit lie lamp, the lit truth lamp, and the two at rest.
  static constexpr engine::Color kLieLit{255.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color kTruthLit{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color kLieRest{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kTruthRest{255.0f, 255.0f, 255.0f, 1.0f};

  std::shared_ptr<const Corvane::LieDetectorMachineHandlerScriptable> scriptable;

  /// Looks up the model's lamps and graph one frame later; then, while an answer is live, shows
  /// its reading again at once.
  void Init();
  void SetMiniGameHandler(LieDetectorMiniGameHandler& handler);
  /// The graph to a random lie speed, from maxAnimSpeedControl.
  void Increase();
  /// The graph to a random truth speed, from minAnimSpeedControl.
  void Decrease();
  /// After returnDelay seconds, maxAnimSpeedControl itself back to the default speed.
  void ReturnFromIncrease();
  void ReturnFromDecrease();
  /// Lights the lie lamp (a lie) or the truth lamp.
  void ChangEmission(bool isLie);
  /// Both lamps at their rest colours at the next tween stage.
  void ResetEmission();

  bool IsLive() const { return isLive; }
  void SetIsLive(bool value) { isLive = value; }
  engine::Animator* GraphAnimator() const { return animator.Get(); }
  TruthLamp* GetTruthLamp() const { return truthLamp.Get(); }
  LieLamp* GetLieLamp() const { return lieLamp.Get(); }
  engine::Material* truthMaterial() const;
  engine::Material* lieMaterial() const;
  engine::ParticleSystem* TruthParticle() const;
  engine::ParticleSystem* LieParticle() const;
  float defaultSpeed() const;
  /// Each read draws a new speed from the tuning's inclusive range.
  float increaseRandomSpeed() const;
  float decreaseRandomSpeed() const;
  float MaxAnimSpeedControl() const { return maxAnimSpeedControl; }
  float MinAnimSpeedControl() const { return minAnimSpeedControl; }

 private:
  engine::Routine InitRoutine();
  const Corvane::LieDetectorMachineHandlerScriptable& Tuning() const;
  void WriteSpeed(float speed);
  /// Tweens the value behind get and set (read when the tween starts) to `to`, writing it as
  /// the graph speed on every update; the tween dies with this machine.
  void TweenSpeed(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                  engine::Ease ease, float delay);

  engine::Ref<engine::Animator> animator;
  engine::Ref<TruthLamp> truthLamp;
  engine::Ref<LieLamp> lieLamp;
  engine::Ref<LieDetectorMiniGameHandler> miniGameHandler;
  bool isLive = false;
  float maxAnimSpeedControl = 0.0f;
  float minAnimSpeedControl = 0.0f;
};

}  // namespace Corvane::MiniGames::LieDetector
