#pragma once
// A handle in the world that a drag moves within a rectangle of world x and z about its resting
// place, and the rule by which the two fractions of where it stands drive bones and blend shapes:
// a face part pulled into shape, a dial slid along a groove.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class DragHandle : public Behaviour {
 public:
  ENGINE_AUTHORED(DragHandle, initialOffset, horizontalMovementLimit, verticalMovementLimit, sensitivity)

  /// World x and z offset from the resting place at the start.
  glm::vec2 initialOffset{0.0f};
  /// Lowest and highest offset of the world x, respectively z, from the resting place.
  glm::vec2 horizontalMovementLimit{0.0f};
  glm::vec2 verticalMovementLimit{0.0f};
  float sensitivity = 1.0f;

  /// Its world position at its first frame.
  glm::vec3 RestPosition() const { return rest_; }
  /// Moves by `m` × frame time × `sensitivity` (world units a second before it) in world x and z,
  /// clamped to the limits, its height kept; gives the fractions of where it then stands.
  glm::vec2 MoveHandle(glm::vec3 m);
  /// World x between its two bounds and world z between its two, each 0 to 1, 0 where a pair of
  /// bounds is equal.
  glm::vec2 Fractions() const;

 protected:
  /// Takes the resting place, then stands off it by `initialOffset`.
  void Start() override;

 private:
  glm::vec2 FractionsAt(glm::vec3 at) const;
  glm::vec3 rest_{0.0f};
};

/// How a handle's two fractions drive what it moves. With one axis on, both of a bone's world x
/// and z follow that axis's fraction, and blend weights follow it too; with both or neither on,
/// world x follows the first fraction, world z the second, and blend weights stay as they are.
struct HandleDrive {
  bool horizontal = true;
  bool vertical = true;

  /// The fractions (each clamped to 0..1 first) that a bone's world x and z follow.
  glm::vec2 BoneFractions(glm::vec2 fractions) const;
  /// The weight blend shapes take: 100 at the axis's fraction 0, 0 at 1; none with both or neither.
  std::optional<float> BlendWeight(glm::vec2 fractions) const;
  /// A bone's world x and z (as x and y) for its fractions: from its correct x and z plus each
  /// lowest offset to them plus each highest.
  static glm::vec2 Place(glm::vec2 correct, glm::vec2 horizontalLimit, glm::vec2 verticalLimit,
                         glm::vec2 boneFractions);
};

}  // namespace engine
