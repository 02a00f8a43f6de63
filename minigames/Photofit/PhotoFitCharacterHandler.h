#pragma once
// A suspect of the carousel: its guilt and idle animation, the templates of its neighbours in the
// ring, the slide and grow that bring it to the centre (its buttons count as active once it has
// arrived) and its animator triggers, set only when its animator has a controller.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "minigames/Photofit/PhotofitScriptables.h"

namespace Corvane::MiniGames::Photofit {

class PhotoFitCharacterHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(PhotoFitCharacterHandler, characterScriptable, nextCharacter, previousCharacter, createParticle)

  static constexpr const char* kSadTrigger = "Sad";
  static constexpr const char* kAngryTrigger = "Angry";

  std::shared_ptr<const PhotoFitCharacterScriptable> characterScriptable;
  /// Prefab names of its neighbours in the ring.
  std::string nextCharacter;
  std::string previousCharacter;
  /// Optional; played when its grow completes.
  engine::Ref<engine::ParticleSystem> createParticle;

  /// Raised when a slide or grow of this suspect starts.
  engine::Event<> OnMoveStarted;

  const std::string& PreviousCharacter() const { return previousCharacter; }
  const std::string& NextCharacter() const { return nextCharacter; }
  /// False without a character asset.
  bool IsGuilty() const { return characterScriptable && characterScriptable->isGuilty; }
  bool IsButtonActive() const { return isButtonActive; }
  /// The first animator on this object or below it, looked up once; null without one.
  engine::Animator* CharacterAnimator();
  /// An animator with a controller declares its parameters; one without declares none.
  bool HasController();

  void Init();
  /// Slides the world X by `amount` (nothing when `decided`); a suspect that `leaves` the centre
  /// is destroyed when its slide ends.
  void Move(const PhotoFitGameSettingsScriptable& tuning, float amount, bool decided, bool leaves = false);
  /// Grows from zero to the tuning's scale in place (nothing when `decided`).
  void Create(const PhotoFitGameSettingsScriptable& tuning, bool decided);
  void Inactivate();
  void Sad();
  void Angry();
  engine::Routine Idle(float delay);

  /// The running slide or grow; none before the first.
  const engine::Tween& MoveTween() const { return tween_; }

 private:
  void Started();
  void Trigger(const char* name);

  bool isButtonActive = false;
  engine::Ref<engine::Animator> animator;
  bool animatorLooked_ = false;
  engine::Tween tween_;
};

}  // namespace Corvane::MiniGames::Photofit
