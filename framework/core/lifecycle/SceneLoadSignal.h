#pragma once
// Sent on the container's signal bus when a scene starts or finishes loading; a completed load
// starts the framework's post-load phase.
#include <string>

namespace Corvane::Framework {

enum class LoadingStatus : int {
  LoadStart = 0,
  LoadComplete = 1,
};

struct SceneLoadSignal {
  std::string SceneName;
  LoadingStatus Status = LoadingStatus::LoadStart;
};

}  // namespace Corvane::Framework
