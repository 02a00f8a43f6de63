#pragma once
// The scene half of a level controller whose level is a scene of its own: loads it over the game
// scene behind the loading panel and tells the level service once it is in; on unload reloads the
// game scene and tells the level service once the level's scene is gone.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ScopedConnection.h"
#include "template/core/levels/ILevel.h"

namespace Corvane::LevelSystem {

class LevelSceneLoading {
 public:
  /// Read when the scene service reports, so the level service hears of the level current then.
  using CurrentLevel = std::function<std::shared_ptr<ILevel>()>;

  /// Loads `scenePath` at order index 1 for `level`; a warning and nothing without a level, an
  /// error and nothing without a scene service.
  void Load(const ILevel* level, std::string scenePath, CurrentLevel current);
  /// Reloads the game scene; nothing without a scene service.
  void Unload(CurrentLevel current);

  /// The level scene asked for last.
  const std::string& ScenePath() const { return scenePath_; }

 private:
  std::string scenePath_;
  engine::ScopedConnection loaded_;
  engine::ScopedConnection unloaded_;
};

}  // namespace Corvane::LevelSystem
