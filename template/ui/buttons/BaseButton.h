#pragma once
// The template's button behaviour, beside a UI button on the same object: a sound and a haptic
// pulse on every click (the inactive ones when the button cannot be clicked), sounds on press and
// release, a log line and three scene events. Pointer events reach it whether or not the button
// is interactable; only the click's log line and event wait for an interactable button.
#include <string>

#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Corvane {

#define CORVANE_BASE_BUTTON_FIELDS description, playClickSound, playDownSound, playUpSound, triggerHaptic, logEvent

class BaseButton : public engine::Behaviour,
                   public engine::IPointerClickHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  std::string description;
  bool playClickSound = true;
  bool playDownSound = true;
  bool playUpSound = true;
  bool triggerHaptic = true;
  bool logEvent = true;
  /// Bound in the scene; not copied with the component, the handlers belong to their owners.
  engine::Event<> onPointerClickEvent;
  engine::Event<> onPointerDownEvent;
  engine::Event<> onPointerUpEvent;

  /// The description, or the class name when it is empty.
  std::string Description() const;
  /// The button's interactable flag; false without a button.
  bool IsInteractable() const;
  engine::Event<>& OnPointerClickEvent() { return onPointerClickEvent; }
  engine::Event<>& OnPointerDownEvent() { return onPointerDownEvent; }
  engine::Event<>& OnPointerUpEvent() { return onPointerUpEvent; }
  /// The UI button beside it, found when it wakes.
  engine::Button* button() const { return button_.Get(); }

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  /// Switches the whole object.
  virtual void SetActive(bool isActive = true);
  virtual void SetInteractable(bool isInteractable = true);

 protected:
  BaseButton() = default;

  void Awake() override;
  /// "ButtonTap" when interactable, "ButtonInactive" when not.
  virtual void PlaySound();
  /// The selection preset when interactable, the warning preset when not.
  virtual void TriggerHaptic();
  virtual void LogEvent();

 private:
  engine::Ref<engine::Button> button_;
};

class DefaultButton final : public BaseButton {
 public:
  ENGINE_AUTHORED(DefaultButton, CORVANE_BASE_BUTTON_FIELDS)
};

}  // namespace Corvane
