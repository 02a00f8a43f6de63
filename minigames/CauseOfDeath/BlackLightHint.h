#pragma once
// A hidden mark on the body, on the "BlackLight" layer: its image shows more as its ring fills
// under the lamp, and a full ring reveals it once, turns its own camera on and reports it.
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "minigames/CauseOfDeath/HintHelper.h"
#include "minigames/CauseOfDeath/HintProgress.h"

namespace Corvane::MiniGames::CauseOfDeath {

class BlackLightHint : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(BlackLightHint, meshRenderer, image, cam, hintProgress, shortDescription, correctChoice)

  static constexpr const char* kRevealOverride = "_RevealOverride";
  static constexpr const char* kRevealMultiplier = "_RevealMultiplier";
  static constexpr const char* kBaseMap = "_BaseMap";
  /// The multiplier of a hidden mark; it rises to 1 with the ring's fill.
  static constexpr float kHiddenMultiplier = 0.3f;
  static constexpr float kRevealSeconds = 0.5f;

  engine::Ref<engine::Renderer> meshRenderer;
  engine::Texture2D image;
  /// Off until the reveal.
  engine::Ref<engine::VirtualCamera> cam;
  engine::Ref<HintProgress> hintProgress;
  std::string shortDescription;
  /// This mark is a right answer to the question.
  bool correctChoice = false;

  engine::Event<BlackLightHint&> OnDetection;

  bool Detected() const { return detected; }
  const std::string& Description() const { return description; }
  const std::string& ShortDescription() const { return shortDescription; }
  bool Correct() const { return correctChoice; }
  /// The colour tag of the right or wrong colour, then the short description; short description
  /// alone before InitializeLongDescription.
  std::string ColoredShortDescription() const;

  /// The short description, an empty line, then the coloured verdict (the tag left open).
  void InitializeLongDescription(const HintHelper& helper);
  void DisableCam();
  /// Shown at once, for placing marks: such a mark is never detected in play.
  void EnableEditmode();
  void StartProgress();
  void StopProgress();
  /// Once only.
  void Reveal();
  /// The multiplier follows the ring's fill `v` (0 to 1).
  void Fade(float v);

 protected:
  void Awake() override;

 private:
  engine::Material* Material();

  bool detected = false;
  std::string description;
  HintHelper helper;
  bool hasHelper_ = false;
  engine::ScopedConnection completed_;
  engine::ScopedConnection stepped_;
};

}  // namespace Corvane::MiniGames::CauseOfDeath
