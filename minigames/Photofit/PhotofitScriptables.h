#pragma once
// The carousel's authored data objects: its slide and grow tuning, each suspect's guilt and idle
// animation, the interface's show and hide tuning, and the suspects' templates with their ring
// links. Each is a JSON asset under resources, read by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/haptics/Haptics.h"
#include "engine/json/JsonRecord.h"
#include "engine/tween/Ease.h"

namespace Corvane::MiniGames::Photofit {

/// An ease as authored by its name ("OutBack"); none for an unknown name.
std::optional<engine::Ease> FindEase(std::string_view name);
/// As FindEase, but an unknown name logs an error and gives the tween library's default ease.
engine::Ease EaseNamed(std::string_view name);
/// A haptics preset by its name ("Failure"); none for an unknown name.
std::optional<engine::HapticPreset> FindHaptic(std::string_view name);

/// Delays and durations are seconds of scaled time.
struct PhotoFitGameSettingsScriptable {
  /// World units along X of one slide.
  float moveAmount = 3.0f;
  float moveDuration = 0.5f;
  float moveDelay = 0.0f;
  std::string moveEase = "OutQuad";
  /// Euler degrees given to every suspect made.
  glm::vec3 defaultRotation{0.0f, 180.0f, 0.0f};
  /// Uniform scale of a shown suspect.
  float scaleAmount = 1.0f;
  float scaleDuration = 0.4f;
  float scaleDelay = 0.0f;
  std::string scaleEase = "OutBack";

  ENGINE_JSON_MEMBERS(PhotoFitGameSettingsScriptable, moveAmount, moveDuration, moveDelay, moveEase, defaultRotation,
                      scaleAmount, scaleDuration, scaleDelay, scaleEase)
};

struct PhotoFitCharacterScriptable {
  bool isGuilty = false;
  /// Animator trigger; empty for none.
  std::string idleAnimationName;
  float idleAnimationStartDelay = 0.0f;

  ENGINE_JSON_MEMBERS(PhotoFitCharacterScriptable, isGuilty, idleAnimationName, idleAnimationStartDelay)
};

struct PhotofitUIScriptable {
  /// Scale of each button when shown.
  float scaleAmount = 1.0f;
  /// Seconds of the show and of the hide.
  float scaleDuration = 0.3f;
  std::string scaleUpEase = "OutBack";
  std::string scaleDownEase = "InBack";
  /// Seconds from the show to the tutorial hand.
  float showTutorialAppearDelay = 1.0f;
  /// Scale of the clipboard when shown.
  float clippadScaleAmount = 1.0f;

  ENGINE_JSON_MEMBERS(PhotofitUIScriptable, scaleAmount, scaleDuration, scaleUpEase, scaleDownEase,
                      showTutorialAppearDelay, clippadScaleAmount)
};

/// One suspect template: its prefab, its character asset, its neighbours' prefabs and the look
/// of its body.
struct PhotofitSuspect {
  std::string prefab;
  std::string character;
  std::string nextCharacter;
  std::string previousCharacter;
  /// Without one its animator has no parameters and gets no trigger.
  bool hasAnimatorController = true;
  /// Linear RGB of its body.
  glm::vec3 colour{0.5f, 0.5f, 0.5f};

  ENGINE_JSON_MEMBERS(PhotofitSuspect, prefab, character, nextCharacter, previousCharacter, hasAnimatorController,
                      colour)
};

/// The suspects' templates, and the carousel's list of them (entry 1 is shown first).
struct PhotofitCarouselScriptable {
  std::vector<PhotofitSuspect> suspects;
  std::vector<std::string> characters;

  ENGINE_JSON_MEMBERS(PhotofitCarouselScriptable, suspects, characters)
};

}  // namespace Corvane::MiniGames::Photofit
