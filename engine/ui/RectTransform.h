#pragma once
// The transform of UI objects: a rectangle placed by anchors inside its parent's rectangle.
//
// The parent rectangle is the parent RectTransform's rect (zero size under a plain
// Transform). The anchor rectangle is the part of it between anchorMin and anchorMax
// (fractions); the own size is the anchor rectangle's size plus sizeDelta; the pivot (a
// fraction of the own rectangle) sits at anchoredPosition from the anchor reference point
// (the anchor rectangle's point at the pivot's fraction). The pose is kept in the Transform
// (localPosition is the pivot), so tweens and code that move the transform and the ones that
// set anchoredPosition agree. Changing a rectangle's size or pivot keeps its children's
// anchored positions, as anchoring promises.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/Rect.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other) = default;

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  /// Keep the anchored position and the size delta.
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  /// Keeps the anchored position.
  void SetPivot(glm::vec2 value);

  /// Canvas units from the anchor reference point to the pivot.
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 value);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 value);
  /// Lower-left corner relative to the lower-left anchor, and upper-right to upper-right.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  /// Each keeps the other corner where it is.
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);

  /// The rectangle in its own space: position is the lower-left corner relative to the pivot.
  Rect rect() const;
  /// Sets the size along one axis (0: x, 1: y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// Corners in world space: lower-left, upper-left, upper-right, lower-right. Under a root
  /// canvas, world space is screen pixels.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  std::array<glm::vec3, 4> GetLocalCorners() const;

  /// True when the point (world space, z ignored) lies inside the rectangle.
  bool ContainsWorldPoint(glm::vec2 world) const;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

 protected:
  void CopyPoseFrom(const Transform& other) override;
  bool OwnRect(glm::vec2& min, glm::vec2& max) const override;

 private:
  Rect ParentRect() const;
  glm::vec2 SizeIn(const Rect& parentRect) const;
  glm::vec2 AnchorReference(const Rect& parentRect) const;
  Rect RectIn(const Rect& parentRect) const;
  /// After this rectangle changed from `before`: children keep their anchored positions.
  void Reanchor(const Rect& before);
  /// Applies a change of anchors, pivot or size delta, keeping the anchored position.
  template <class Change>
  void Reshape(Change&& change);

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
