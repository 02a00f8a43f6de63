#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"

namespace Corvane::LevelSystem {

/// What the level controller hears of a multi-mini-game level, whatever its level class.
class IMiniGameLevelEvents {
 public:
  virtual ~IMiniGameLevelEvents() = default;
  /// Level number.
  virtual engine::Event<std::int32_t>& OnLevelStart() = 0;
  /// Mini-game id, mini-game index.
  virtual engine::Event<int, int>& OnMiniGameStart() = 0;
  /// Step index.
  virtual engine::Event<int>& OnStepStart() = 0;
  /// Step index, failed.
  virtual engine::Event<int, bool>& OnStepComplete() = 0;
  /// Mini-game id, mini-game index, failed.
  virtual engine::Event<int, int, bool>& OnMiniGameComplete() = 0;
  /// Level number, failed.
  virtual engine::Event<std::int32_t, bool>& OnLevelComplete() = 0;
};

/// The scene's side of a multi-mini-game level of class T.
template <class T>
class IMiniGameLevelHandler : public IMiniGameLevelEvents {
 public:
  /// A level of another class than T arrives as null.
  virtual void Init(std::shared_ptr<T> level) = 0;
};

}  // namespace Corvane::LevelSystem
