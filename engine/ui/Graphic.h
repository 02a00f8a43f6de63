#pragma once
// Base of what a canvas draws: a colour and whether it takes pointer hits.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  /// Takes pointer hits (the hit test looks only at these).
  bool raycastTarget = true;
  /// The material it is drawn with, shared with its copies; null: the plain UI material.
  std::shared_ptr<Material> material;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// The object's RectTransform; null when it has a plain Transform.
  RectTransform* rectTransform() const;
  /// The nearest canvas at or above this object; null outside canvases.
  Canvas* canvas() const;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

}  // namespace engine
