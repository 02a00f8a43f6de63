#pragma once
// A clip player for authored UI motions. Each state is a closed path of anchored positions
// (canvas units), evenly spaced in time over the state's length and played in a loop; `speed`
// multiplies scaled time (0 holds the pose). No blending, transitions or parameters. The
// first state plays from the moment the component wakes.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Animator : public Behaviour {
 public:
  struct State {
    std::string name;
    /// Seconds of one pass at speed 1.
    float length = 1.0f;
    /// Key poses; after the last the path closes back to the first.
    std::vector<glm::vec2> path;
  };

  ENGINE_AUTHORED(Animator, states, target, speed)
  std::vector<State> states;
  /// The animated rectangle; this object's own when none.
  Ref<RectTransform> target;
  float speed = 1.0f;

  /// Restarts `state` from its first pose; an empty name restarts the current state. An unknown
  /// name logs an error and changes nothing.
  void Play(const std::string& state);
  /// Empty when there are no states.
  const std::string& currentState() const;
  /// Passes of the current state played since it was last started, the fraction included.
  float normalizedTime() const { return normalizedTime_; }

 protected:
  void Update() override;

 private:
  void Apply();

  std::size_t current_ = 0;
  float normalizedTime_ = 0.0f;
};

}  // namespace engine
