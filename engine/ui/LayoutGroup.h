#pragma once
// Automatic layout: a vertical stack of children and a fitter that sizes an object to its
// content. Both run in the Layout stage (see UiSystem.h) or at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate.
//
// Preferred size of an object: that of its enabled vertical layout group (padding plus the
// stacked children), else of its enabled Text (the measured size), else its current
// rectangle size.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

/// Stacks the active children top to bottom, `spacing` apart, inside the padding. The
/// stack as a whole is placed by childAlignment; each child is placed across by it too.
/// With childControlWidth/Height a child is given its preferred size on that axis;
/// childForceExpandWidth then stretches it to the full inner width, and
/// childForceExpandHeight shares the height left over among the children. Without
/// control a child keeps its size (the expand flags do nothing).
class VerticalLayoutGroup : public Behaviour {
 public:
  ENGINE_CLONEABLE(VerticalLayoutGroup)
  VerticalLayoutGroup() = default;
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;

  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  /// Padding plus the children's stack, in canvas units.
  glm::vec2 GetPreferredSize() const;
  /// Places and sizes the children now.
  void SetLayout();

 protected:
  void OnEnable() override;
  void OnDisable() override;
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
