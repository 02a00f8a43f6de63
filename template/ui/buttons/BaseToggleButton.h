#pragma once
// A two-state button: each click switches its state and shows it through the icon's colour, the
// icon's sprite, the label's text or a pair of objects, whichever it is set to use.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/ui/buttons/BaseButton.h"

namespace Corvane {

#define CORVANE_BASE_TOGGLE_BUTTON_FIELDS                                                                    \
  CORVANE_BASE_BUTTON_FIELDS, buttonIcon, buttonText, useColor, enabledColor, disabledColor, useIcon,       \
      enabledIcon, disabledIcon, useText, enabledText, disabledText, useSceneObject, enabledSceneObject, \
      disabledSceneObject

class BaseToggleButton : public BaseButton {
 public:
  engine::Ref<engine::Image> buttonIcon;
  engine::Ref<engine::Text> buttonText;
  bool useColor = false;
  engine::Color enabledColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color disabledColor{1.0f, 1.0f, 1.0f, 0.2f};
  bool useIcon = false;
  engine::Sprite enabledIcon;
  engine::Sprite disabledIcon;
  bool useText = false;
  std::string enabledText = "ON";
  std::string disabledText = "OFF";
  bool useSceneObject = false;
  engine::Ref<engine::GameObject> enabledSceneObject;
  engine::Ref<engine::GameObject> disabledSceneObject;
  /// Bound in the scene (not copied): raised by a click that switched it on, or off.
  engine::Event<> onToggleOnEvent;
  engine::Event<> onToggleOffEvent;

  engine::Event<>& OnToggleOnEvent() { return onToggleOnEvent; }
  engine::Event<>& OnToggleOffEvent() { return onToggleOffEvent; }

  /// False at start.
  virtual bool ToggleState() const { return toggleState_; }
  virtual void SetToggleState(bool value) { toggleState_ = value; }
  /// The starting state: shows the parts it uses, hides the others, and shows the state.
  virtual void Initialize(bool toggleState);

  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  BaseToggleButton() = default;

  /// Switches the state, raises the on or off event and shows the new state.
  virtual void OnToggle();
  /// Colour, icon, text and objects, in this order.
  virtual void UpdateButton();
  virtual void UpdateColor();
  virtual void UpdateIcon();
  virtual void UpdateText();
  virtual void UpdateSceneObject();
  /// "ButtonEnabled" or "ButtonDisabled" for the state as it is now, "ButtonInactive" when the
  /// button is not interactable.
  void PlaySound() override;

 private:
  bool toggleState_ = false;
};

class DefaultToggleButton final : public BaseToggleButton {
 public:
  ENGINE_AUTHORED(DefaultToggleButton, CORVANE_BASE_TOGGLE_BUTTON_FIELDS)
};

}  // namespace Corvane
