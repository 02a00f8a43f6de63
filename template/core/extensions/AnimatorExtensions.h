#pragma once
// Parameter lookup on an animator.
#include <string>

namespace engine {
class Animator;
}

namespace Corvane {

class AnimatorExtensions {
 public:
  /// True when a parameter has exactly that name (letter case counts).
  static bool HasParameter(const engine::Animator& animator, const std::string& paramName);
};

}  // namespace Corvane
