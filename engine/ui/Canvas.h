#pragma once
// Canvases, their raycaster marker and canvas groups.
//
// A root canvas (one with no canvas above it) covers the screen: its RectTransform is
// placed so that world space under it is screen pixels (origin bottom-left), its rectangle
// is the screen size divided by the scale factor, and its centre is the screen centre. So
// one canvas unit times the scale factor is one screen pixel, and anchored positions of its
// centre-anchored children are measured from the screen centre. The placement is refreshed
// when the canvas is enabled, when its scale factor changes, in every Layout stage and
// before every hit test. Nested canvases draw inline with their root (no own sorting).
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
 public:
  ENGINE_CLONEABLE(Canvas)
  Canvas() = default;
  Canvas(const Canvas&) = default;

  /// Among root canvases, higher draws on top (and is hit first).
  int sortingOrder = 0;
  /// Placeholder for a camera-space canvas; the placement is the same either way.
  Ref<Component> worldCamera;

  float scaleFactor() const { return scaleFactor_; }
  /// Values at or below 0 are refused (the canvas size divides by it).
  void SetScaleFactor(float value);

  bool isRootCanvas() const;
  /// The root canvas above (itself for a root).
  Canvas& rootCanvas();
  RectTransform* rectTransform() const;

  /// Screen pixels to canvas units from the canvas centre, and back.
  glm::vec2 ScreenToCanvasPoint(glm::vec2 screen) const;
  glm::vec2 CanvasToScreenPoint(glm::vec2 canvas) const;
  /// Canvas size in canvas units (screen size / scale factor).
  glm::vec2 size() const;

  /// Puts a root canvas's rectangle over the screen; nothing for nested canvases.
  void UpdatePlacement();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  detail::ComponentList ListedIn() const override { return detail::ComponentList::Canvases; }

 private:
  float scaleFactor_ = 1.0f;
};

/// Marks a root canvas whose graphics take pointer hits; removing or disabling it stops
/// hits on that canvas at once.
class GraphicRaycaster : public Behaviour {
 public:
  ENGINE_CLONEABLE(GraphicRaycaster)
  GraphicRaycaster() = default;
  GraphicRaycaster(const GraphicRaycaster&) = default;
};

/// Alpha and input switches for a whole subtree.
class CanvasGroup : public Behaviour {
 public:
  ENGINE_CLONEABLE(CanvasGroup)
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup&) = default;

  float alpha = 1.0f;
  /// Buttons under it react only when every group above them is interactable.
  bool interactable = true;
  /// False: nothing under it takes pointer hits (hits go to what lies beneath).
  bool blocksRaycasts = true;
};

}  // namespace engine
