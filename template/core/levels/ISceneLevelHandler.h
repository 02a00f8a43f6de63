#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::LevelSystem {

/// The mini-game's side of a scene level, as its controller sees it.
class ISceneLevelHandler {
 public:
  virtual ~ISceneLevelHandler() = default;
  /// Raised with the level number when the level starts.
  virtual engine::Event<std::int32_t>& OnLevelStart() = 0;
  /// Raised with the level number and whether the level was failed.
  virtual engine::Event<std::int32_t, bool>& OnLevelComplete() = 0;
  /// A level of another class than the handler's own arrives as null.
  virtual void Init(std::shared_ptr<SceneLevel> level) = 0;
};

}  // namespace Corvane::LevelSystem
