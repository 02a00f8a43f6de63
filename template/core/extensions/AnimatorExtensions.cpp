/*
 * Answers whether a parameter exists by asking the animator itself, with no extra lookup.
 */
#include "template/core/extensions/AnimatorExtensions.h"

#include "engine/ui/Animator.h"

namespace Corvane {

bool AnimatorExtensions::HasParameter(const engine::Animator& animator, const std::string& paramName) {
  return animator.HasParameter(paramName);
}

}  // namespace Corvane
