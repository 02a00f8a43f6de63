#pragma once
// A light as scene state: colour, intensity, kind and range. Nothing is lit headless; a
// front-end reads it, and game code casts rays from its object's position.
#include "engine/scene/Component.h"
#include "engine/ui/Color.h"

namespace engine {

enum class LightType : unsigned char { Spot, Directional, Point };

class Light : public Behaviour {
 public:
  ENGINE_CLONEABLE(Light)
  Light() = default;
  Light(const Light&) = default;

  LightType type = LightType::Point;
  engine::Color color = engine::Color::White();
  /// Brightness multiplier, not clamped (above 1 is brighter).
  float intensity = 1.0f;
  /// World units; spot and point lights only.
  float range = 10.0f;
};

}  // namespace engine
