#pragma once
// One named loading step and the provider of the ordered step list.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework {

struct LoadingStep {
  std::string Name;
  /// The service; may be none (such a step counts in the total but never runs).
  std::shared_ptr<ITeskFrameworkInitializable> Initializable;
};

class ILoadingStepProvider {
 public:
  virtual ~ILoadingStepProvider() = default;
  /// A new list of the steps in their fixed order.
  virtual std::vector<LoadingStep> GetLoadingSteps() = 0;
};

}  // namespace Corvane::Framework
