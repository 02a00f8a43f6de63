#pragma once
// The emission colour of a material as a tween (the rules of engine/render/RenderTweens.h): known
// by the material, started from the emission colour the material holds when the tween starts
// (clear when it holds none). It turns no keyword on: a material drawn with emission has it on.
#include "engine/render/RenderTweens.h"

namespace engine::Tweens {

inline Tween EmissionColor(Material& target, engine::Color to, float duration) {
  return Color(target, to, Material::kEmissionColor, duration);
}

}  // namespace engine::Tweens
