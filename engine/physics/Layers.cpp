/*
 * Translates between layer names and indices by scanning one fixed table in either direction, and
 * builds masks from names through the same lookup.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 7> kNamedLayers{{
    {LayerMask::kDefault, "Default"},
    {LayerMask::kIgnoreRaycast, "Ignore Raycast"},
    {LayerMask::kUI, "UI"},
    {LayerMask::kBlackLight, "BlackLight"},
    {LayerMask::kCorpse, "Corpse"},
    {LayerMask::kObstacle, "Obstacle"},
    {LayerMask::kCursorArrow, "CursorArrow"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (const auto& [index, layerName] : kNamedLayers) {
    if (layerName == name) return index;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  for (const auto& [index, layerName] : kNamedLayers) {
    if (index == layer) return std::string(layerName);
  }
  return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // An unknown name comes back as -1 and must be skipped, since a negative shift is undefined.
    // "Default" and "UI" give 1 | 32 = 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
