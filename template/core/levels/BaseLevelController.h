#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/errors.h"
#include "engine/di/TypeName.h"
#include "engine/scene/Component.h"
#include "template/core/levels/ILevelController.h"

namespace Corvane::LevelSystem {

/// A controller of levels of class T (a BaseLevel class).
template <class T>
class BaseLevelController : public engine::Behaviour, public ILevelController {
 public:
  std::type_index LevelType() const override { return typeid(T); }

  /// Keeps the level as a T; a level of another class throws engine::InvalidCastException.
  void Initialize(std::shared_ptr<ILevel> level) override {
    auto typed = std::dynamic_pointer_cast<T>(level);
    if (level && !typed) {
      throw engine::InvalidCastException("The level '" + level->ID() + "' is no " + engine::di::TypeName<T>() +
                                         " for " + engine::di::TypeName(typeid(*this)));
    }
    currentLevel_ = std::move(typed);
  }

  const std::shared_ptr<T>& CurrentLevel() const { return currentLevel_; }

 private:
  std::shared_ptr<T> currentLevel_;
};

}  // namespace Corvane::LevelSystem
