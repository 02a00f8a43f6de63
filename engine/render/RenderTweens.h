#pragma once
// Tween makers for lights and materials (see engine/tween/Tweens.h for the common rules). A
// material tween is known by its material (`Tweens::Kill(material)`), ends silently when the
// material is destroyed or when the renderer that owns it as its own instance is, and reads its
// start value from the material when it starts.
#include <string_view>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine::Tweens {

/// A light's intensity.
Tween Intensity(Light& target, float to, float duration);

/// A colour property of a material, by name or id (HDR values kept as given).
Tween Color(Material& target, engine::Color to, std::string_view property, float duration);
Tween Color(Material& target, engine::Color to, int propertyId, float duration);
/// The main colour ("_BaseColor").
Tween Color(Material& target, engine::Color to, float duration);
/// A float property of a material, by name or id.
Tween Float(Material& target, float to, std::string_view property, float duration);
Tween Float(Material& target, float to, int propertyId, float duration);

/// One blend shape's weight of a skinned mesh, from its weight when the tween starts; known by
/// the renderer (`Tweens::Kill(renderer)`), it ends silently when the renderer is destroyed.
Tween BlendShapeWeight(SkinnedMeshRenderer& target, int index, float to, float duration);

}  // namespace engine::Tweens
