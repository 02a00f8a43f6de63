#pragma once
// What the horizontal and the vertical layout groups share: their settings, and being laid
// out in the Layout stage (see UiSystem.h) or at once through LayoutRebuilder.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;
class Transform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class HorizontalOrVerticalLayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// Carried with the other settings (a switch between the two kinds keeps them); the
  /// layout does not scale children's sizes by them.
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  /// Padding plus the children's row or stack, in canvas units.
  virtual glm::vec2 GetPreferredSize() const = 0;
  /// Places and sizes the children now.
  virtual void SetLayout() = 0;

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
  void OnEnable() override;
  void OnDisable() override;
};

/// Lines the active children up left to right, `spacing` apart, inside the padding: the
/// mirror image of VerticalLayoutGroup (the row placed by childAlignment, each child placed
/// across by it; control gives the preferred size, force-expand shares the width left over
/// or stretches across).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_CLONEABLE(HorizontalLayoutGroup)
  HorizontalLayoutGroup() = default;
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;

  glm::vec2 GetPreferredSize() const override;
  void SetLayout() override;
};

namespace detail {
/// The children a group lays out: active ones with a RectTransform, in sibling order.
std::vector<RectTransform*> LaidOutChildren(const Transform& parent);
/// Alignment fractions: x 0 left to 1 right; y 0 top to 1 bottom.
float AlignX(TextAnchor a);
float AlignY(TextAnchor a);
}  // namespace detail

}  // namespace engine
