#pragma once
// Toggles bound to a saved switch of a service: the sound, the music and the haptics. Their state
// is the service's switch; a click saves the inverted switch before anything else, so the click's
// own sound and haptic pulse already follow the new setting.
#include "template/ui/buttons/BaseToggleButton.h"

namespace Corvane {

class ServiceToggleButton : public BaseToggleButton {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  ServiceToggleButton() = default;
  /// Shows the service's switch as it is saved.
  void Start() override;
  /// Stores the switch through the service; nothing without the service.
  virtual void SaveSwitch(bool value) = 0;
};

class ToggleSoundButton final : public ServiceToggleButton {
 public:
  ENGINE_AUTHORED(ToggleSoundButton, CORVANE_BASE_TOGGLE_BUTTON_FIELDS)
  /// The sound service's saved switch; false without the service.
  bool ToggleState() const override;

 protected:
  void SaveSwitch(bool value) override;
};

class ToggleMusicButton final : public ServiceToggleButton {
 public:
  ENGINE_AUTHORED(ToggleMusicButton, CORVANE_BASE_TOGGLE_BUTTON_FIELDS)
  /// The music service's saved switch; false without the service.
  bool ToggleState() const override;

 protected:
  void SaveSwitch(bool value) override;
};

class ToggleHapticButton final : public ServiceToggleButton {
 public:
  ENGINE_AUTHORED(ToggleHapticButton, CORVANE_BASE_TOGGLE_BUTTON_FIELDS)
  /// The data service's saved haptic switch; false without the service.
  bool ToggleState() const override;

 protected:
  void SaveSwitch(bool value) override;
};

}  // namespace Corvane
