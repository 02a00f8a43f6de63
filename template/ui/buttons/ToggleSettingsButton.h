#pragma once
// The settings strip's arrow button: a click opens the strip (it grows to its full size and the
// arrow turns half a turn) or closes it again; an open strip closes by itself after a while.
#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/buttons/BaseToggleButton.h"

namespace Corvane {

class ToggleSettingsButton final : public BaseToggleButton {
 public:
  ENGINE_AUTHORED(ToggleSettingsButton, CORVANE_BASE_TOGGLE_BUTTON_FIELDS, iconTransform, parentTransform,
                  animDuration, autoCloseWaitTime, minSize, maxSize)
  /// The arrow icon.
  engine::Ref<engine::RectTransform> iconTransform;
  /// The strip.
  engine::Ref<engine::RectTransform> parentTransform;
  /// Seconds of scaled time of the turn and the resize.
  float animDuration = 0.3f;
  /// Seconds of scaled time an open strip stays open.
  float autoCloseWaitTime = 5.0f;
  /// Canvas units.
  glm::vec2 minSize{128.0f, 128.0f};
  glm::vec2 maxSize{128.0f, 256.0f};

  /// Nothing when open already.
  void OpenSettings();
  /// Nothing when closed already; a pending automatic close is dropped.
  void CloseSettings();
  bool IsOpen() const { return ToggleState(); }

  void OnPointerClick(engine::PointerEventData& eventData) override;

 private:
  /// Turns the arrow by `degrees` and resizes the strip to `size`.
  void Animate(float degrees, glm::vec2 size);
  engine::Routine AutoClose();

  engine::RoutineHandle autoCloseRoutine_;
};

}  // namespace Corvane
