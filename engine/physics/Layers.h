#pragma once
// Named physics layers. An object's layer (GameObject::layer) is an index 0..31; a layer mask has
// bit i set for layer i. The names are fixed for the whole game, so content and code agree on them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}  // NOLINT: masks are plain ints in calls
  constexpr operator int() const { return value; }

  static constexpr int kLayerCount = 32;
  static constexpr int kDefault = 0;
  /// Left out of the default queries (Physics::kDefaultRaycastLayers).
  static constexpr int kIgnoreRaycast = 1;
  static constexpr int kUI = 5;
  static constexpr int kBlackLight = 8;
  static constexpr int kCorpse = 9;
  static constexpr int kObstacle = 10;
  static constexpr int kCursorArrow = 11;

  /// The index of a named layer: "Default" 0, "Ignore Raycast" 1, "UI" 5, "BlackLight" 8,
  /// "Corpse" 9, "Obstacle" 10, "CursorArrow" 11; -1 for any other name.
  static int NameToLayer(std::string_view name);
  /// The name of a layer index; "" for an unnamed or out-of-range index.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(Names&&... names) {
    return GetMask({std::string_view(names)...});
  }
  /// True when the mask holds the layer (out-of-range layers never match).
  static constexpr bool Contains(int mask, int layer) {
    return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
  }
};

}  // namespace engine
