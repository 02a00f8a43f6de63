#pragma once
// A liquid surface that sways when its object moves and settles back: each frame it writes the
// sway into the renderer's material as "_Wobble" (x, 0, z, 0). A game switches it off through its
// enabled flag once the liquid is at rest.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Corvane {

class Wobble : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Wobble, renderer, MaxWobble, WobbleSpeed, Recovery)
  static constexpr const char* kProperty = "_Wobble";

  /// The liquid's renderer; nothing is written without one.
  engine::Ref<engine::Renderer> renderer;
  float MaxWobble = 0.03f;
  /// Sways a second.
  float WobbleSpeed = 1.0f;
  /// How fast the sway dies out, a fraction a second.
  float Recovery = 1.0f;

  /// The sway written last, x and z.
  glm::vec2 Amount() const { return amount_; }
  /// The sway still to add, x and z.
  glm::vec2 AmountToAdd() const { return toAdd_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float time_ = 0.5f;
  glm::vec2 amount_{0.0f};
  glm::vec2 toAdd_{0.0f};
  glm::vec3 lastPosition_{0.0f};
  glm::vec3 lastEuler_{0.0f};
};

}  // namespace Corvane
