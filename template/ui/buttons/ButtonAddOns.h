#pragma once
// Add-ons that give a plain UI button a haptic pulse or the common button sounds. Neither looks at
// whether the button is interactable.
#include "engine/haptics/Haptics.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace Corvane {

class ButtonHaptic final : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
 public:
  ENGINE_AUTHORED(ButtonHaptic, hapticPresetType)
  engine::HapticPreset hapticPresetType = engine::HapticPreset::SoftImpact;

  /// The device's plain vibration, for binding in the scene.
  void HapticFix();

  /// The preset, on press and again on release.
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

class ButtonSound final : public engine::Behaviour,
                          public engine::IPointerClickHandler,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
 public:
  ENGINE_AUTHORED(ButtonSound, playTapSound, playDownSound, playUpSound)
  bool playTapSound = true;
  bool playDownSound = false;
  bool playUpSound = false;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace Corvane
