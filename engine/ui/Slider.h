#pragma once
// A horizontal slider: a value between two bounds that a press or drag across its rectangle sets,
// as the fraction of its width left of the finger.
#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {

class Slider : public Behaviour, public IPointerDownHandler, public IBeginDragHandler, public IDragHandler {
 public:
  ENGINE_AUTHORED(Slider, minValue, maxValue, interactable, value_)
  float minValue = 0.0f;
  float maxValue = 1.0f;
  /// Off: presses and drags change nothing (code still sets the value).
  bool interactable = true;

  float value() const { return value_; }
  /// Clamped to the bounds; raises `onValueChanged` with the new value when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value a pointer at screen `x` gives: the bounds at the rectangle's left and right edges.
  float ValueAt(float screenX) const;

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  void Take(const PointerEventData& data);
  float value_ = 0.0f;
};

}  // namespace engine
