#pragma once
#include <memory>
#include <typeindex>
#include <variant>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "template/core/levels/ILevel.h"

namespace Corvane::LevelSystem {

/// What a loaded level is in the scene: its own scene, or the object copied for it.
using LevelReference = std::variant<engine::Scene, engine::Ref<engine::GameObject>>;

/// The one controller under the level service that puts the chosen level into the game.
class ILevelController {
 public:
  virtual ~ILevelController() = default;
  /// The level class it plays.
  virtual std::type_index LevelType() const = 0;
  virtual void Initialize(std::shared_ptr<ILevel> level) = 0;
  virtual void LoadLevel() = 0;
  virtual void UnloadLevel() = 0;
};

}  // namespace Corvane::LevelSystem
