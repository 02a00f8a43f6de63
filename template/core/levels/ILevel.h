#pragma once
#include <string>

namespace Corvane::LevelSystem {

/// What the level choice reads of a level asset.
class ILevel {
 public:
  virtual ~ILevel() = default;
  virtual std::string ID() const = 0;
  /// The level may be replayed once the level set is used up.
  virtual bool CanRepeat() const = 0;
};

}  // namespace Corvane::LevelSystem
