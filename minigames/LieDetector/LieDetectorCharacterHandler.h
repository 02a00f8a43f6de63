#pragma once
// The suspect: a character driven by named animator triggers, with a stress state that picks the
// calm or the panicked idle and talking faces, an upper-body layer whose weight is tweened for the
// angry reactions, a head glow that turns to a lie or truth material, and head particles.
#include <memory>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Color.h"
#include "minigames/LieDetector/LieDetectorScriptables.h"

namespace Corvane::MiniGames::LieDetector {

enum class CharacterStress : int { Relax = 0, Panic = 1 };

class LieDetectorCharacterHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(LieDetectorCharacterHandler, scriptable, headTruthParticle, headLieParticle, headMeshRenderer,
                  truthMat, lieMat, topMaskLayerIndex)

  /// The head glow's rest colour, an emission intensity.
  static constexpr engine::Color kRestEmission{255.0f, 255.0f, 255.0f, 1.0f};
  /// Seconds of the glow's tween to a lie or truth colour.
  static constexpr float kGlowDuration = 0.2f;
  /// Seconds between the two faces of Talk.
  static constexpr float kTalkFaceSeconds = 0.5f;
  /// Seconds before Idle lowers the upper-body layer.
  static constexpr float kIdleLayerDelay = 1.0f;

  std::shared_ptr<const SuspectCharacterScriptable> scriptable;
  engine::Ref<engine::ParticleSystem> headTruthParticle;
  engine::Ref<engine::ParticleSystem> headLieParticle;
  /// Its material 1 glows.
  engine::Ref<engine::MeshRenderer> headMeshRenderer;
  std::shared_ptr<engine::Material> truthMat;
  std::shared_ptr<engine::Material> lieMat;
  /// The animator layer of the upper-body mask.
  int topMaskLayerIndex = 2;

  engine::ParticleSystem* HeadTruthParticle() const { return headTruthParticle.Get(); }
  engine::ParticleSystem* HeadLieParticle() const { return headLieParticle.Get(); }
  /// False without a suspect asset.
  bool IsGuilty() const { return scriptable && scriptable->isGuilty; }
  CharacterStress Stress() const { return characterStress; }
  float LayerWeight() const { return layerWeight; }
  /// The first animator on this object or below it; null without one.
  engine::Animator* CharacterAnimator();

  /// Once, after the suspect is made: the idle trigger, calm, the head glow at rest at once.
  void Init();
  void Talk();
  void Idle();
  void Angry();
  void PanicShort();
  void Relax();
  void Smile();
  void Cry();
  void BePanic() { characterStress = CharacterStress::Panic; }
  void BeRelax() { characterStress = CharacterStress::Relax; }
  /// Lie: the lie material and red; else the truth material and black.
  void ChangEmission(bool isLie);
  /// The head's material list becomes its material 0 and `material`, whose emission is then
  /// tweened to `color` over kGlowDuration.
  void SetMaterial(const std::shared_ptr<engine::Material>& material, engine::Color color);
  /// Tweens the emission of whichever material is in the head's slot 1 to the rest colour over
  /// `duration` seconds.
  void ResetEmission(float duration);
  /// The upper-body layer's weight, from its value now to `weight` over the asset's duration
  /// (linear), after `delay` seconds.
  void ChangeTopMaskLayerWeight(float weight, float delay);

 private:
  engine::Routine TalkRoutine();
  engine::Routine LayerWeightRoutine(float weight, float delay);
  void Trigger(const std::string& name);
  bool Panicked() const { return characterStress == CharacterStress::Panic; }

  CharacterStress characterStress = CharacterStress::Relax;
  engine::Ref<engine::Animator> animator;
  bool animatorLooked_ = false;
  float layerWeight = 0.0f;
};

}  // namespace Corvane::MiniGames::LieDetector
