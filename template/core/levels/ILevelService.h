#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "template/core/levels/ILevelController.h"
#include "template/core/levels/LevelSet.h"

namespace Corvane::LevelSystem {

class ILevelService {
 public:
  virtual ~ILevelService() = default;
  /// The active set, chosen on first read and kept for the life of the service; null when none.
  virtual const LevelSetData* CurrentLevelSet() = 0;
  virtual std::int32_t CurrentLevelNumber() const = 0;
  virtual void SetCurrentLevelNumber(std::int32_t number) = 0;
  virtual std::shared_ptr<ILevel> CurrentLevel() const = 0;
  /// Raised by the controller once the level's content is in place.
  engine::Event<std::shared_ptr<ILevel>, LevelReference> OnLevelLoaded;
  engine::Event<std::shared_ptr<ILevel>> OnLevelUnLoaded;
  virtual void SetLevelIndex(std::int32_t number) = 0;
  virtual void SetLevelId(const std::string& id) = 0;
  virtual void SetLevel() = 0;
  virtual void SetController() = 0;
  virtual void LoadLevel() = 0;
  virtual void UnloadLevel() = 0;
  virtual void LevelLoaded(std::shared_ptr<ILevel> level, LevelReference levelRef) = 0;
  virtual void LevelUnLoaded(std::shared_ptr<ILevel> level) = 0;
};

}  // namespace Corvane::LevelSystem
