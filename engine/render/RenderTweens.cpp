/*
 * Builds tweens that read and write one property of a light, a material or a skinned mesh through
 * small accessors. The name and main-colour overloads turn their property into an id and end in
 * LaunchOnMaterial, which pairs the material with its life token. Accessors look the target up
 * again on each read or write, so a tween may outlast what it animates.
 */
#include "engine/render/RenderTweens.h"

#include <memory>
#include <type_traits>

namespace engine {
namespace {

struct LightIntensity {
  static float Get(const Light& l) { return l.intensity; }
  static void Set(Light& l, float v) { l.intensity = v; }
};

/// One property of a material, colour or float; gone with the material or its owner.
template <class T>
struct MaterialAccess {
  Material* material;
  std::weak_ptr<const void> life;
  int id;

  // The token is tested first because `material` is a plain pointer that keeps nothing alive: it
  // may be followed only while `life` has not expired.
  bool Alive() const { return !life.expired() && material->OwnerAlive(); }
  T Get() const {
    // A material that is gone reads as a zero value, just as Set then writes nothing and
    // Instance() gives 0.
    if (!Alive()) return T{};
    if constexpr (std::is_same_v<T, float>) {
      return material->GetFloat(id);
    } else {
      // The main colour reads white until set, as Material::color() does.
      static const int mainColor = Shader::PropertyToID(Material::kMainColor);
      return id == mainColor ? material->color() : material->GetColor(id);
    }
  }
  void Set(const T& v) {
    if (Alive()) Write(*material, v);
  }
  Material* Live() const { return Alive() ? material : nullptr; }
  std::int64_t Instance() const { return Alive() ? material->GetInstanceID() : 0; }
  void Write(Material& m, const T& v) const {
    if constexpr (std::is_same_v<T, float>) {
      m.SetFloat(id, v);
    } else {
      m.SetColor(id, v);
    }
  }
};

template <class T>
Tween LaunchOnMaterial(Material& target, T to, int id, float duration) {
  return detail::LaunchProperty<T>(MaterialAccess<T>{&target, target.LifeToken(), id}, to, duration);
}

}  // namespace

namespace Tweens {

Tween Intensity(Light& target, float to, float duration) {
  return detail::LaunchProperty<float>(detail::RefAccess<Light, LightIntensity>{Ref<Light>(target)}, to, duration);
}

// The type is written engine::Color because inside this namespace plain Color names these
// functions.
Tween Color(Material& target, engine::Color to, std::string_view property, float duration) {
  return Color(target, to, Shader::PropertyToID(property), duration);
}
Tween Color(Material& target, engine::Color to, int propertyId, float duration) {
  return LaunchOnMaterial<engine::Color>(target, to, propertyId, duration);
}
Tween Color(Material& target, engine::Color to, float duration) {
  return Color(target, to, Material::kMainColor, duration);
}
Tween Float(Material& target, float to, std::string_view property, float duration) {
  return Float(target, to, Shader::PropertyToID(property), duration);
}
Tween Float(Material& target, float to, int propertyId, float duration) {
  return LaunchOnMaterial<float>(target, to, propertyId, duration);
}

Tween BlendShapeWeight(SkinnedMeshRenderer& target, int index, float to, float duration) {
  // Both lambdas hold their own copy of the Ref and resolve it per call; a destroyed renderer
  // reads as 0 and takes no writes.
  const Ref<SkinnedMeshRenderer> renderer(target);
  return To(
             [renderer, index] {
               const SkinnedMeshRenderer* r = renderer.Get();
               return r ? r->GetBlendShapeWeight(index) : 0.0f;
             },
             [renderer, index](float weight) {
               if (SkinnedMeshRenderer* r = renderer.Get()) r->SetBlendShapeWeight(index, weight);
             },
             to, duration)
      .SetId(TweenId(target))
      .SetLink(renderer);
}

}  // namespace Tweens
}  // namespace engine
