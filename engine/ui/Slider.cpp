/*
 * Turns the pointer's horizontal position into a value between the bounds. Press, drag start and
 * drag share Take, which goes through ValueAt and SetValue, so listeners hear of changed values
 * and not of repeats.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float v) {
  // std::clamp needs its bounds in order, and minValue may be the larger one for a reversed
  // slider.
  const float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::ValueAt(float screenX) const {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) return value_;
  const auto corners = rect->GetWorldCorners();
  const float left = std::min(corners[0].x, corners[2].x);
  const float right = std::max(corners[0].x, corners[2].x);
  if (right <= left) return value_;
  const float fraction = std::clamp((screenX - left) / (right - left), 0.0f, 1.0f);
  // With bounds 10 and 20 and edges at x = 100 and 300, a pointer at 150 gives the fraction 0.25
  // and the value 12.5.
  return minValue + (maxValue - minValue) * fraction;
}

void Slider::Take(const PointerEventData& data) {
  if (!interactable || !enabled()) return;
  SetValue(ValueAt(data.position.x));
}

void Slider::OnPointerDown(PointerEventData& data) { Take(data); }
void Slider::OnBeginDrag(PointerEventData& data) { Take(data); }
void Slider::OnDrag(PointerEventData& data) { Take(data); }

}  // namespace engine
