#pragma once
// Automatic layout: a vertical stack of children (the horizontal row is in
// HorizontalOrVerticalLayoutGroup.h) and a fitter that sizes an object to its
// content. Both run in the Layout stage (see UiSystem.h) or at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate.
//
// Preferred size of an object: that of its enabled horizontal or vertical layout group (padding plus the
// stacked children), else of its enabled Text (the measured size), else its current
// rectangle size.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class RectTransform;

/// Stacks the active children top to bottom, `spacing` apart, inside the padding. The
/// stack as a whole is placed by childAlignment; each child is placed across by it too.
/// With childControlWidth/Height a child is given its preferred size on that axis;
/// childForceExpandWidth then stretches it to the full inner width, and
/// childForceExpandHeight shares the height left over among the children. Without
/// control a child keeps its size (the expand flags do nothing).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_CLONEABLE(VerticalLayoutGroup)
  VerticalLayoutGroup() = default;
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;

  glm::vec2 GetPreferredSize() const override;
  void SetLayout() override;
};

/// Sizes its own rectangle to its preferred size on the axes set to PreferredSize.
class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  ENGINE_CLONEABLE(ContentSizeFitter)
  ContentSizeFitter() = default;
  ContentSizeFitter(const ContentSizeFitter&) = default;

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Fits one axis now.
  void SetLayoutHorizontal();
  void SetLayoutVertical();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class LayoutUtility {
 public:
  /// The preferred size of the object (see the file comment).
  static glm::vec2 GetPreferredSize(const RectTransform& rect);
};

class LayoutRebuilder {
 public:
  /// Lays out `root` and everything under it now, as the Layout stage would.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
