#pragma once
// Three small handlers of the game's screens: the level label, the retry button and the settings
// button.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"

namespace Corvane::StandardUiComponents {

/// Writes "Level N" (the saved level number plus one) once the first frame has ended.
class LevelIndicatorHandler final : public engine::Behaviour {
 public:
  static constexpr const char* kLevelFormat = "Level {0}";

  ENGINE_AUTHORED(LevelIndicatorHandler, levelText)
  engine::Ref<engine::Text> levelText;

 protected:
  void Start() override;

 private:
  engine::Routine ShowLevel();
};

class RetryButtonHandler final : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(RetryButtonHandler)
  /// Reloads the game scene, with the reload's interstitial; only the first call counts.
  void OnRetryButtonClick();
  bool IsClicked() const { return isClicked_; }

 private:
  bool isClicked_ = false;
};

class SettingsButtonHandler final : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(SettingsButtonHandler)
  /// Makes and shows a new settings popup, on every call.
  void OnSettingsButtonClick();
};

}  // namespace Corvane::StandardUiComponents
