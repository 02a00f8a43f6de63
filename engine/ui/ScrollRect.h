#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging or by setting the
// normalized position. Deterministic: no inertia and no elastic overshoot; unless its movement
// is unrestricted the content is kept covering the viewport (on an axis where it is smaller
// than the viewport it does not move). Normalized positions run 0 to 1: left to right, and bottom (0) to top (1).
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  /// Its own rectangle when none.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  /// Unrestricted moves the content wherever a drag takes it; Elastic and Clamped both keep
  /// it covering the viewport (there is no overshoot to spring back from).
  enum class MovementType { Unrestricted, Elastic, Clamped };
  MovementType movementType = MovementType::Elastic;
  /// Raised with the normalized position whenever the content moves; not copied.
  Event<glm::vec2> onValueChanged;
  ENGINE_AUTHORED(ScrollRect, content, viewport, horizontal, vertical, movementType)

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);

  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  RectTransform* View() const;
  /// The content's rectangle in the viewport's space.
  Rect ContentInView() const;
  void SetAxis(int axis, float value);
  /// Moves the content by `delta` viewport units, kept covering the viewport unless unrestricted.
  void MoveContent(glm::vec2 delta);

  bool dragging_ = false;
};

}  // namespace engine
